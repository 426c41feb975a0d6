#pragma once

#include "players/CompetitionStatus.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class HelpTips;

// "Reverses the Competition Status of Players": binds the two lists and the
// buttons to CompetitionStatus. E&xit and Esc close it.
class CompetitionStatusForm : public QDialog {
    Q_OBJECT
public:
    CompetitionStatusForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);

    CompetitionStatus& logic() { return logic_; }
    QListWidget* upperList() const { return upper_; }
    QListWidget* lowerList() const { return lower_; }
    QLabel* pickedPanel() const { return picked_; }

private:
    QPushButton* button(const char* caption, const char* name);
    void showLists();
    void showPicked();
    void pick(QListWidgetItem* item);
    void unpick(QListWidgetItem* item);

    CompetitionStatus logic_;
    HelpTips* tips_ = nullptr;
    QListWidget* upper_ = nullptr;
    QListWidget* lower_ = nullptr;
    QLabel* picked_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
