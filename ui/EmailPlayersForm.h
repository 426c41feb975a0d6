/*
 * Declares the Email Players dialog. It holds its worker runner and the EmailPlayers logic by
 * value, a reference to the Dialogs port, and pointers to its child widgets, all null until they
 * are built. It handles drag and drop events, overrides reject(), and logic() hands out the logic
 * object by reference.
 */
#pragma once

#include "communication/EmailPlayers.h"
#include "communication/Runner.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace fairlog {
class CredentialStore;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Email Players": binds the controls to EmailPlayers. The send runs on a
// worker thread; the screen stays live and shows the sender's status.
class EmailPlayersForm : public QDialog {
    Q_OBJECT
public:
    EmailPlayersForm(Workspace& ws, Dialogs& dialogs, const CredentialStore* logins,
                     QWidget* parent = nullptr);
    ~EmailPlayersForm() override;

    EmailPlayers& logic() { return logic_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void reject() override;

private:
    void build();
    void showAll();
    void collect();

    // Declared before logic_, so it is constructed before the logic and destroyed after it.
    ThreadRunner runner_;
    Dialogs& dialogs_;
    EmailPlayers logic_;
    HelpTips* tips_ = nullptr;
    QWidget* selector_ = nullptr;
    QLabel* selectorCaption_ = nullptr;
    QCheckBox* inCompetition_ = nullptr;
    FilteredLineEdit* nameEntry_ = nullptr;
    QListWidget* players_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QListWidget* pages_ = nullptr;
    QListWidget* attachments_ = nullptr;
    QPushButton* send_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
