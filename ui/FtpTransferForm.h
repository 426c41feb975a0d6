/*
 * Declares the FTP Transfer dialog. It holds its worker runner and the FtpTransfer logic by value,
 * plus pointers to the child widgets and the Folder Options actions, all null until built.
 * reject() is overridden so closing passes through the logic, and logic() exposes the logic by
 * reference.
 */
#pragma once

#include "communication/FtpTransfer.h"
#include "communication/Runner.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fairlog {
class CredentialStore;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class HelpTips;

// "FTP Transfer": binds the controls to FtpTransfer; FTP commands run on a
// worker thread and Cancel aborts the running one.
class FtpTransferForm : public QDialog {
    Q_OBJECT
public:
    FtpTransferForm(Workspace& ws, Dialogs& dialogs, const CredentialStore* logins,
                    QWidget* parent = nullptr);
    ~FtpTransferForm() override;

    FtpTransfer& logic() { return logic_; }

protected:
    void reject() override;

private:
    void build();
    void showAll();
    void download();

    // Declared before logic_, which is constructed with it, so the runner outlives the logic.
    ThreadRunner runner_;
    FtpTransfer logic_;
    HelpTips* tips_ = nullptr;
    QListWidget* local_ = nullptr;
    QLineEdit* localBox_ = nullptr;
    QListWidget* remote_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* upload_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* up_ = nullptr;
    QAction* addFolder_ = nullptr;
    QAction* renameFolder_ = nullptr;
    QAction* deleteItem_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
