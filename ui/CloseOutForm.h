#pragma once

#include "players/CloseOut.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class HelpTips;

// The "&Clear" tab of the player screen, "Reset for Next Tournament or
// Season": the four close-out boxes and the run button, bound to CloseOut.
class CloseOutForm : public QWidget {
    Q_OBJECT
public:
    CloseOutForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);

    // Unchecks every box and sets the third box's caption from the settings.
    void open();
    void addTips(HelpTips* tips);

    CloseOut& logic() { return logic_; }
    QCheckBox* addBox() const { return add_; }
    QCheckBox* clearBox() const { return clear_; }
    QCheckBox* postBox() const { return post_; }
    QCheckBox* clearSeasonBox() const { return clearSeason_; }
    QPushButton* runButton() const { return run_; }

signals:
    // The close-out ran to "Done": the records changed.
    void closedOut();

private:
    void showBoxes();

    CloseOut logic_;
    QCheckBox* add_ = nullptr;
    QCheckBox* clear_ = nullptr;
    QCheckBox* post_ = nullptr;
    QCheckBox* clearSeason_ = nullptr;
    QPushButton* run_ = nullptr;
};

} // namespace fairlog::ui
