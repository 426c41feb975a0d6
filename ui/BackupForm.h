#pragma once

#include "backup/Backup.h"

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

// "Backup" / "Restore Files": a folder chooser (with a new-folder box in
// save mode) over Backup. It opens on the folder used last (kept in the
// user's settings), or else beside the data folder; after a copy the
// tournament file that was open is open again.
class BackupForm : public QDialog {
    Q_OBJECT
public:
    BackupForm(Workspace& ws, Dialogs& dialogs, Backup::Mode mode, QWidget* parent = nullptr);
    ~BackupForm() override;

    Backup& logic() { return logic_; }
    // The folder the action works on.
    std::filesystem::path folder() const;
    void setFolder(const std::filesystem::path& folder);

private:
    void act();
    void addFolder();
    void showInTree();

    Workspace& ws_;
    Dialogs& dialogs_;
    Backup logic_;
    QFileSystemModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    QLineEdit* path_ = nullptr;
    QLineEdit* newFolder_ = nullptr;
    QPushButton* action_ = nullptr;
};

} // namespace fairlog::ui
