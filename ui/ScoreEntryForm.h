#pragma once

#include "scoring/ScoreEntry.h"

#include <QWidget>
#include <array>

class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace fairlog {
class Clock;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;
class PlayerListModel;

// The score-entry part of the main screen: the player list, the selected
// player's panels, the hole labels with their Par/Hcp toggle, the 18 hole
// boxes, the total box and net total, and "St&ats", "&Clear", "Sa&ve".
// Each entered hole is marked against par by colour and shape, the strokes
// received are dots above the boxes, and the list shows each saved score.
// Binds the widgets to ScoreEntry; the keyboard alone carries a whole field:
// Enter or Space on the list picks a player, digits walk the holes, hole 18
// lands on "Sa&ve", Enter or Space there saves and returns to the list.
class ScoreEntryForm : public QWidget {
    Q_OBJECT
public:
    ScoreEntryForm(Workspace& ws, Dialogs& dialogs, Clock& clock, QWidget* parent = nullptr);

    // The main screen became active again: fresh list, cleared boxes, the
    // "St&ats" button by the settings, cursor in the list.
    void refresh();
    // Registers the tips of this panel's controls on the screen's tips line.
    void setHelpTips(HelpTips* tips);
    void setStatsVisible(bool visible);
    // Before the program closes: unsaved scores are asked about
    // (ScoreEntry::mayClose); false keeps the program open.
    bool mayClose();
    // A phone changed record `record` (live scoring): the card shown follows
    // it, asking first when it holds unsaved entries.
    void changedFromCourse(int record);
    // Shows the card of `record` (a leaderboard row chosen), asking first
    // about unsaved entries as picking from the list does.
    void openCard(int record);
    // The place beside the list, under the player panels, for the main
    // screen's leaderboard.
    void setSidePanel(QWidget* panel);

    ScoreEntry& logic() { return logic_; }
    int selectedRecord() const { return logic_.selectedRecord(); }
    int playerInSight() const { return logic_.playerInSight(); }

    QListView* playerList() const { return list_; }
    // The list's rows as shown (name and saved score).
    QString rowText(int row) const;
    FilteredLineEdit* holeBox(int h) const { return holes_[static_cast<std::size_t>(h - 1)]; }
    FilteredLineEdit* totalBox() const { return total_; }
    QLabel* netTotalPanel() const { return netTotal_; }
    QLabel* grossToParLabel() const { return grossToPar_; }
    QLabel* netToParLabel() const { return netToPar_; }
    QLabel* strokeDots(int h) const { return dots_[static_cast<std::size_t>(h - 1)]; }
    QLabel* holeLabel(int h) const { return labels_[static_cast<std::size_t>(h - 1)]; }
    QLabel* totalLabel() const { return totalLabel_; }
    QPushButton* toggleButton() const { return toggle_; }
    QPushButton* statsButton() const { return stats_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* namePanel() const { return name_; }
    QLabel* flightPanel() const { return flight_; }
    QLabel* handicapPanel() const { return handicap_; }

signals:
    // A score was saved or cleared (the orders changed).
    void scoresChanged();
    // Another player's card is shown (or none).
    void playerShown(int record);
    // A line for the status line: "Saved: NAME 75 / net 70".
    void statusMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void pick(int row);
    void showHighlight();
    void enterHoleBox(int hole);
    void saveClicked();
    void clearClicked();
    void statsClicked();
    // Runs a logic step, then shows its state and follows its cursor request.
    template <class Step>
    void act(Step&& step, bool deferFocus = false);
    void showState();
    void fillList();
    void moveFocus();
    void updateLabelTips();
    // Leaves the box that has the cursor, for commands reached by shortcut.
    void commitFocusedBox();
    int holeOf(QObject* object) const;

    ScoreEntry logic_;
    int shownRecord_ = 0;
    Workspace& ws_;
    Dialogs& dialogs_;
    HelpTips* tips_ = nullptr;

    QListView* list_ = nullptr;
    PlayerListModel* model_ = nullptr;
    QVBoxLayout* side_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* flight_ = nullptr;
    QLabel* handicap_ = nullptr;
    QPushButton* toggle_ = nullptr;
    std::array<QLabel*, 18> labels_{};
    QLabel* totalLabel_ = nullptr;
    std::array<FilteredLineEdit*, 18> holes_{};
    std::array<QLabel*, 18> dots_{};
    QLabel* grossToPar_ = nullptr;
    QLabel* netToPar_ = nullptr;
    FilteredLineEdit* total_ = nullptr;
    QLabel* netTotal_ = nullptr;
    QPushButton* stats_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* save_ = nullptr;
    int shownColour_ = -1;
    int shownPars_ = -1;
};

} // namespace fairlog::ui
