#pragma once

#include "spreadsheet/PlayerImport.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

// "Import Players (CSV)": the preview of a spreadsheet file bound to
// PlayerImport. Above each column a choice of the record field it goes to;
// each row says whether it adds, updates or is skipped; below, the counts and
// every row with a note. "&Import" writes, "&Close" and Esc leave.
class PlayerImportForm : public QDialog {
    Q_OBJECT
public:
    PlayerImportForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);

    // Reads the file into the preview; false when it cannot be imported.
    bool load(const std::filesystem::path& file);

    PlayerImport& logic() { return logic_; }
    QTableWidget* preview() const { return table_; }

private:
    void showPlan();
    void importPlayers();

    PlayerImport logic_;
    QLabel* file_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QListWidget* notes_ = nullptr;
    QPushButton* import_ = nullptr;
};

} // namespace fairlog::ui
