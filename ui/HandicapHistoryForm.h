#pragma once

#include "scoring/HandicapHistory.h"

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

class FilteredLineEdit;
class HelpTips;

// "Display/Edit Scores and Handicaps": the player list, the 20-row history
// grid, the four figures and the score and putts boxes, bound to
// HandicapHistory. Esc or "E&xit" closes; every "&Edit" is written at once.
class HandicapHistoryForm : public QDialog {
    Q_OBJECT
public:
    HandicapHistoryForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);

    HandicapHistory& logic() { return logic_; }
    QListWidget* playerList() const { return list_; }
    QTableWidget* grid() const { return grid_; }

private:
    void build();
    void addTips(bool enabled);
    void choosePlayer(int row);
    void chooseRow(int row);
    void edit();
    void sort();
    void showGrid();
    void showBoxes();

    Dialogs& dialogs_;
    HandicapHistory logic_;
    QListWidget* list_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* averageScore_ = nullptr;
    QLabel* averagePutts_ = nullptr;
    QLabel* games_ = nullptr;
    QLabel* esc_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* gamesCaption_ = nullptr;
    FilteredLineEdit* score_ = nullptr;
    FilteredLineEdit* putts_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* sort_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* tipLine_ = nullptr;
    HelpTips* tips_ = nullptr;
};

} // namespace fairlog::ui
