#pragma once

#include "scoring/Statistics.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Statistics": the round's fairways, greens, sand saves and putts of one
// player. "Sa&ve" writes them and closes; Esc closes without writing.
class StatisticsForm : public QDialog {
    Q_OBJECT
public:
    StatisticsForm(Workspace& ws, Dialogs& dialogs, int record, QWidget* parent = nullptr);

    Statistics& logic() { return logic_; }
    // In the order of Statistics::Box.
    FilteredLineEdit* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    QPushButton* saveButton() const { return save_; }

private:
    void save();
    void showProblems();

    Statistics logic_;
    std::array<FilteredLineEdit*, 4> boxes_{};
    QPushButton* save_ = nullptr;
    QLabel* tipLine_ = nullptr;
    HelpTips* tips_ = nullptr;
};

} // namespace fairlog::ui
