#pragma once

#include "groupings/PlayerGroupings.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace fairlog {
class Clock;
class Dialogs;
class Random;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Player Groupings": binds the ungrouped list, the four-row group grid, the
// spins and panels, "Automatic Selection", the event boxes and the starting
// sheet's destinations to PlayerGroupings. "E&xit" and the close box leave
// through PlayerGroupings::exit(); Esc closes at once.
class PlayerGroupingsForm : public QDialog {
    Q_OBJECT
public:
    PlayerGroupingsForm(Workspace& ws, Dialogs& dialogs, Random& random, const Clock& clock,
                        QWidget* parent = nullptr);
    ~PlayerGroupingsForm() override;

    PlayerGroupings& logic() { return logic_; }

    // Where "&Continue" hands the starting sheet; without a writer it stops
    // after the recount.
    void setStartingSheetWriter(StartingSheetWriter* writer) { writer_ = writer; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void addTips(bool enabled);
    QPushButton* button(const char* caption, const char* name);
    QLabel* panel(const char* name);
    void showAll();
    void showList();
    void showGroup();
    void showSelection();
    void clickListItem(QListWidgetItem* item);
    void clickGridRow(int row);
    void exitScreen();

    PlayerGroupings logic_;
    Dialogs& dialogs_;
    StartingSheetWriter* writer_ = nullptr;
    bool escaping_ = false;

    HelpTips* tips_ = nullptr;
    QListWidget* list_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QSpinBox* groupSpin_ = nullptr;
    QLabel* teeTime_ = nullptr;
    QLabel* interval_ = nullptr;
    QGroupBox* automatic_ = nullptr;
    QListWidget* arrangements_ = nullptr;
    QListWidget* pairing_ = nullptr;
    QSpinBox* sizeSpin_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* roundLabel_ = nullptr;
    QLabel* robinNote_ = nullptr; // who takes part in the round robin
    FilteredLineEdit* total_ = nullptr;
    FilteredLineEdit* round_ = nullptr;
    QLabel* menLabel_ = nullptr;
    QLabel* ladiesLabel_ = nullptr;
    QLabel* men_ = nullptr;
    QLabel* ladies_ = nullptr;
    QPushButton* sort_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QButtonGroup* destinations_ = nullptr;
    FilteredLineEdit* eventName_ = nullptr;
    FilteredLineEdit* eventDate_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
