/*
 * A folder chooser over the Backup logic: a path line, a folder tree from a QFileSystemModel kept
 * in step with the line, an optional new-folder row, and the action and close buttons. The text of
 * the path line is the one source of the chosen folder. Picking in the tree writes into it, while
 * typing and background folder loads move the tree to it. After an action that the logic reports
 * done, the folder is stored in the settings and the tournament file that was open is reopened if
 * the copy closed it.
 */
#include "ui/BackupForm.h"

#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "ui/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>
#include <QVBoxLayout>

namespace fairlog::ui {
namespace {

// Read in the constructor and written in act() only when the logic reports done, so a failed copy
// never becomes the folder offered next time.
constexpr const char* kLastFolderKey = "backup/lastFolder";

} // namespace

BackupForm::BackupForm(Workspace& ws, Dialogs& dialogs, Backup::Mode mode, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), logic_(ws, dialogs, mode)
{
    setObjectName(QStringLiteral("backup"));
    setWindowTitle(q(logic_.caption()));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(mode == Backup::Mode::Save
                                   ? QStringLiteral("Save the files into this folder:")
                                   : QStringLiteral("Restore the files from this folder:")));
    path_ = new QLineEdit;
    path_->setObjectName(QStringLiteral("folderPath"));
    root->addWidget(path_);
    model_ = new QFileSystemModel(this);
    // The tree lists folders and drives only, without the "." and ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView;
    tree_->setObjectName(QStringLiteral("folders"));
    tree_->setModel(model_);
    // Only column 0, the name, stays visible; size, type and date columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        tree_->hideColumn(c);
    tree_->header()->hide();
    root->addWidget(tree_, 1);

    auto* add = new QHBoxLayout;
    newFolder_ = new QLineEdit;
    newFolder_->setObjectName(QStringLiteral("newFolder"));
    newFolder_->setPlaceholderText(QStringLiteral("New folder"));
    auto* addButton = new QPushButton(QStringLiteral("&Add Folder"));
    addButton->setObjectName(QStringLiteral("addFolder"));
    // With auto-default off, Enter in the new-folder box does not also press a dialog button.
    addButton->setAutoDefault(false);
    add->addWidget(newFolder_, 1);
    add->addWidget(addButton);
    root->addLayout(add);
    newFolder_->setVisible(logic_.offersNewFolder());
    addButton->setVisible(logic_.offersNewFolder());

    auto* buttons = new QHBoxLayout;
    action_ = new QPushButton(q(logic_.actionCaption()));
    action_->setObjectName(QStringLiteral("action"));
    // Enter in the new-folder box adds the folder and nothing more; Enter in
    // the folder box acts.
    action_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(action_);
    buttons->addWidget(close);
    root->addLayout(buttons);
    resize(520, 480);

    // A pick in the tree writes the model's full path into the line; showInTree blocks this signal
    // while it moves the selection itself, so the two never feed each other in a loop.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { path_->setText(model_->filePath(index)); });
    // Paths are not known to the model until their folder has been read, so each finished load
    // gives showInTree another chance to find the typed path.
    connect(model_, &QFileSystemModel::directoryLoaded, this, &BackupForm::showInTree);
    // The tree follows the folder as it is typed.
    connect(path_, &QLineEdit::textEdited, this, &BackupForm::showInTree);
    connect(path_, &QLineEdit::returnPressed, this, &BackupForm::act);
    connect(action_, &QPushButton::clicked, this, &BackupForm::act);
    connect(addButton, &QPushButton::clicked, this, &BackupForm::addFolder);
    connect(newFolder_, &QLineEdit::returnPressed, this, &BackupForm::addFolder);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    const QString last = QSettings().value(QLatin1String(kLastFolderKey)).toString();
    // Falls back to the folder that holds the data folder when nothing was saved or the saved
    // folder no longer exists as a folder.
    setFolder(!last.isEmpty() && QFileInfo(last).isDir() ? std::filesystem::path(u8(last)) : ws.dataDir().parent_path());
}

BackupForm::~BackupForm()
{
    // The model and the view going away must not call back into a half-destroyed screen.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
}

std::filesystem::path BackupForm::folder() const
{
    // Surrounding spaces are dropped; an empty line gives an empty path.
    return u8(path_->text().trimmed());
}

void BackupForm::setFolder(const std::filesystem::path& folder)
{
    path_->setText(q(folder.string()));
    showInTree();
}

void BackupForm::showInTree()
{
    // The model reads folders in the background: this runs again as they arrive.
    const QModelIndex index = model_->index(path_->text().trimmed());
    // Stops when the path is not loaded yet or is already current, which also avoids scrolling
    // again each time a folder load arrives.
    if (!index.isValid() || tree_->currentIndex() == index)
        return;
    // Without the blocker, moving the selection would rewrite the line with the model's form of
    // the path while the user is still typing in it.
    const QSignalBlocker block(tree_->selectionModel());
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void BackupForm::act()
{
    // The open file's name is taken before the action, because the action may close the tournament
    // file.
    const std::string open = ws_.hasTournamentFile() ? ws_.tournamentName : std::string();
    const Backup::Outcome outcome = logic_.act(folder());
    if (logic_.done()) {
        QSettings().setValue(QLatin1String(kLastFolderKey), q(folder().string()));
        // The copy closed the files; the organiser goes on with the same file.
        if (!open.empty() && !ws_.hasTournamentFile()) {
            const Status reopened = openTournamentWithItsCourse(ws_, open, &dialogs_);
            // The workspace counts as loaded only if the reopen succeeded.
            ws_.loaded = static_cast<bool>(reopened);
            showNotices(dialogs_, ws_);
            if (!reopened)
                showFileError(dialogs_, reopened);
            else if (logic_.mode() == Backup::Mode::Restore)
                dialogs_.message(open + " has been restored and is open again.", "Attention",
                                 Dialogs::Icon::Information);
        }
    }
    // A Close outcome ends the dialog whether or not the action was done.
    if (outcome == Backup::Outcome::Close)
        reject();
}

void BackupForm::addFolder()
{
    // When the logic makes the folder, the chooser moves to it; the new-folder box is cleared
    // either way.
    if (const auto made = logic_.addFolder(folder(), u8(newFolder_->text())))
        setFolder(*made);
    newFolder_->clear();
}

} // namespace fairlog::ui
