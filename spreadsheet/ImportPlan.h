#pragma once

#include "data/Records.h"
#include "data/Status.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/PlayerColumns.h"

#include <memory>
#include <string>
#include <vector>

namespace fairlog {

class Workspace;

// What the import does with one row of the spreadsheet.
struct ImportRow {
    enum class Action { Add, Update, Skip };

    int line = 0; // line of the file the row starts on
    Action action = Action::Skip;
    int record = 0; // the record added or updated (ImportPlan::records holds it as it will be written)
    // Why the row is skipped, or which fields were cut.
    std::vector<std::string> notes;
};

struct ImportPlan {
    std::vector<ImportRow> rows;
    int added = 0;
    int updated = 0;
    int skipped = 0;
    // Rows imported with a field cut (counted among added or updated).
    int cut = 0;
    // Every record as the rows leave it: the file's records when planned,
    // then those added. applyImport hands them on as the new file's decoded
    // records when they are what it writes.
    std::shared_ptr<std::vector<Player>> records;
};

// Index and handicap ranges a row may hold.
inline constexpr double kLowestIndex = -10.0;
inline constexpr double kHighestIndex = 54.0;
inline constexpr int kLowestHandicap = -20;
inline constexpr int kHighestHandicap = 99;

// Works out every row of `table` as "&Add" would make it from the boxes,
// against the open tournament file (its course, the settings' allowances and
// flight limits). A row whose last and first name match a player of the file
// (or an earlier row) updates that player: the mapped columns replace what
// he had, the rest stays. Nothing is written.
ImportPlan planImport(Workspace& ws, const CsvTable& table, const std::vector<PlayerColumn>& mapping);

// Writes the plan into the open tournament file at once: every record into a
// new file beside the old one, moved into place when complete, then the
// indexes and counts rebuilt. On failure the file is as it was.
Status applyImport(Workspace& ws, const ImportPlan& plan);

// "Added 12, updated 3, skipped 1." and one line per row with a note:
// "Line 7: skipped: no last name".
std::string importSummary(const ImportPlan& plan);
std::vector<std::string> importNotes(const ImportPlan& plan);

} // namespace fairlog
