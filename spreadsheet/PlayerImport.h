#pragma once

#include "spreadsheet/CsvFile.h"
#include "spreadsheet/ImportPlan.h"
#include "spreadsheet/PlayerColumns.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// "Import Players (CSV)": reads a spreadsheet file, shows its first rows with
// the record field each column goes to (changeable), says which rows add a
// player, which update one and which are skipped and why, and imports them
// into the open tournament file in one safe write.
class PlayerImport {
public:
    static constexpr int kPreviewRows = 20;

    PlayerImport(Workspace& ws, Dialogs& dialogs);

    // Reads the file; a file that cannot be read, or holds no rows under its
    // header, is reported and gives false.
    bool load(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }
    const CsvTable& table() const { return table_; }
    const std::vector<PlayerColumn>& mapping() const { return mapping_; }
    // "12 rows, semicolon separated, Windows-1252".
    std::string fileDescription() const;

    // Sends column `column` to `target`; a column that had that target before
    // is no longer imported. The plan follows.
    void setMapping(int column, PlayerColumn target);

    const ImportPlan& plan() const { return plan_; }
    int previewRows() const;
    // "Add", "Update" or "Skip" for data row `row`.
    std::string actionText(int row) const;
    // The counts and, when no column is the last name, what to do about it.
    std::string summary() const;
    std::vector<std::string> notes() const { return importNotes(plan_); }

    // "&Import": writes the plan. A failed write is reported and the file is
    // left as it was; success shows the summary. True when written.
    bool run();
    bool done() const { return done_; }
    // "&Import" is offered until the import ran, for a plan that adds or
    // updates someone.
    bool importEnabled() const { return !done_ && plan_.added + plan_.updated > 0; }

private:
    void replan();

    Workspace& ws_;
    Dialogs& dialogs_;
    std::filesystem::path file_;
    CsvTable table_;
    std::vector<PlayerColumn> mapping_;
    ImportPlan plan_;
    bool done_ = false;
};

} // namespace fairlog
