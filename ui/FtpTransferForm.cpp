/*
 * Builds the FTP Transfer dialog and keeps it in step with FtpTransfer. Menu actions, buttons and
 * list clicks each call a logic method, and the logic's onChanged callback calls showAll(), which
 * reads every shown value and enable state back from the logic. The local list is filled once at
 * construction, with each item carrying its file name in Qt::UserRole; the remote list is rebuilt
 * on every refresh. Closing goes through reject(), which stops the tips and calls exit(); the
 * destructor cuts the callbacks before it cancels.
 */
#include "ui/FtpTransferForm.h"

#include "data/CodePage.h"
#include "data/Workspace.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fairlog::ui {

FtpTransferForm::FtpTransferForm(Workspace& ws, Dialogs& dialogs, const CredentialStore* logins,
                                 QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs, runner_, logins)
{
    setObjectName(QStringLiteral("ftpTransfer"));
    setWindowTitle(QStringLiteral("FTP Transfer"));
    build();
    // Created after build(), because it needs tipLine_ and the widgets it attaches to.
    tips_ = new HelpTips(this, tipLine_, ws.settings.help_tips.is("Y"), &dialogs);
    // A widget's place in this list picks its tip: local_ gets FtpTransfer::tip(1) and disconnect_
    // gets tip(10).
    const std::vector<QWidget*> order = {local_,  localBox_, upload_,  up_,     remote_,
                                         folder_, download_, connect_, cancel_, disconnect_};
    for (std::size_t i = 0; i < order.size(); ++i)
        tips_->add(order[i], q(FtpTransfer::tip(static_cast<int>(i) + 1)));
    // Set before open(), so any change that open() reports also reaches showAll().
    logic_.onChanged = [this] { showAll(); };
    logic_.open();
    local_->clear();
    for (const std::string& name : logic_.localFiles())
        (new QListWidgetItem(q(name), local_))->setData(Qt::UserRole, q(name));
    // showAll() fills the remote list, the fields and the enable states; it does not touch local_.
    showAll();
}

FtpTransferForm::~FtpTransferForm()
{
    // Children going away (focus, selection) must not call back into a half-destroyed screen.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
    // Cleared before cancel(), so cancelling cannot call showAll() on widgets that are being
    // destroyed.
    logic_.onChanged = nullptr;
    logic_.cancel();
}

void FtpTransferForm::build()
{
    auto* root = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    root->setMenuBar(menus);
    QMenu* connection = named(menus->addMenu(QStringLiteral("&Connection")), "connectionMenu");
    named(connection->addAction(QStringLiteral("&Connect"), this, [this] { logic_.connect(); }),
          "connectAction");
    named(connection->addAction(QStringLiteral("&Disconnect"), this, [this] { logic_.disconnect(); }),
          "disconnectAction");
    named(connection->addAction(QStringLiteral("C&ancel"), this, [this] { logic_.cancel(); }),
          "cancelAction");
    QMenu* folders = named(menus->addMenu(QStringLiteral("&Folder Options")), "folderMenu");
    addFolder_ =
        named(folders->addAction(QStringLiteral("&Add Folder"), this, [this] { logic_.addFolder(); }),
              "addFolderAction");
    // The action acts on the remote row that is current when it is chosen, which is -1 when there
    // is none.
    renameFolder_ = named(folders->addAction(QStringLiteral("&Rename Folder"), this,
                                             [this] { logic_.renameFolder(remote_->currentRow()); }),
                          "renameFolderAction");
    deleteItem_ = named(folders->addAction(QStringLiteral("&Delete File or Folder"), this,
                                           [this] { logic_.deleteItem(remote_->currentRow()); }),
                        "deleteItemAction");
    QAction* exitMenu = named(menus->addAction(QStringLiteral("&Exit")), "exitAction");
    // Exit goes through reject(), the same path as Escape and the window's close button, so the
    // same closing steps run.
    connect(exitMenu, &QAction::triggered, this, &FtpTransferForm::reject);

    auto* grid = new QGridLayout;
    root->addLayout(grid);
    local_ = new QListWidget;
    local_->setObjectName(QStringLiteral("localFiles"));
    localBox_ = new QLineEdit;
    localBox_->setObjectName(QStringLiteral("localBox"));
    localBox_->setReadOnly(true);
    remote_ = new QListWidget;
    remote_->setObjectName(QStringLiteral("remoteList"));
    folder_ = new QLineEdit;
    folder_->setObjectName(QStringLiteral("currentFolder"));
    folder_->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Local pages")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Site")), 0, 1);
    grid->addWidget(local_, 1, 0);
    grid->addWidget(remote_, 1, 1);
    grid->addWidget(localBox_, 2, 0);
    grid->addWidget(folder_, 2, 1);

    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(q(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so Enter in the dialog does not press the focused button.
        b->setAutoDefault(false);
        return b;
    };
    upload_ = button("&Upload", "upload");
    download_ = button("&Download", "download");
    up_ = button("Folder Up", "folderUp");
    connect_ = button("C&onnect", "connect");
    cancel_ = button("Ca&ncel", "cancel");
    disconnect_ = button("D&isconnect", "disconnect");
    auto* exit = button("E&xit", "exit");
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {connect_, disconnect_, cancel_, upload_, download_, up_, exit})
        row->addWidget(b);
    root->addLayout(row);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setFrameShape(QFrame::StyledPanel);
    root->addWidget(status_);
    tipLine_ = new QLabel;
    tipLine_->setObjectName(QStringLiteral("tipLine"));
    // Room for one line of text plus padding, so the layout does not jump when a tip appears or
    // clears.
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);
    resize(760, 520);

    connect(connect_, &QPushButton::clicked, this, [this] { logic_.connect(); });
    connect(disconnect_, &QPushButton::clicked, this, [this] { logic_.disconnect(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { logic_.cancel(); });
    connect(upload_, &QPushButton::clicked, this, [this] { logic_.upload(); });
    // Download may need a target folder first, so it goes through download() instead of straight
    // to the logic.
    connect(download_, &QPushButton::clicked, this, &FtpTransferForm::download);
    connect(up_, &QPushButton::clicked, this, [this] { logic_.folderUp(); });
    connect(exit, &QPushButton::clicked, this, &FtpTransferForm::reject);
    // The repaint lets localBox_ show the file just chosen.
    connect(local_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        logic_.selectLocal(u8(item->data(Qt::UserRole).toString()));
        showAll();
    });
    connect(local_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        logic_.selectLocal(u8(item->data(Qt::UserRole).toString()));
        logic_.upload();
    });
    connect(remote_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The clicked item is made current because download() reads remote_->currentRow().
        remote_->setCurrentItem(item);
        download();
    });
}

void FtpTransferForm::download()
{
    const int row = remote_->currentRow();
    // A row that needs no target folder is opened instead.
    if (!logic_.needsDownloadFolder(row)) {
        logic_.openEntry(row); // a folder opens; anything else does nothing
        return;
    }
    // An empty result means the folder picker was cancelled, so nothing is downloaded.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Download into"));
    if (!folder.isEmpty())
        logic_.download(row, u8(folder));
}

void FtpTransferForm::showAll()
{
    // The current row is saved before clear() and put back only if the new list still has it. For
    // example, row 5 in a list that now has 3 entries leaves nothing current.
    const int row = remote_->currentRow();
    remote_->clear();
    // A name is shown with any control character it holds replaced.
    for (const std::string& e : logic_.remoteList())
        remote_->addItem(q(printableText(e)));
    if (row >= 0 && row < remote_->count())
        remote_->setCurrentRow(row);
    folder_->setText(q(logic_.currentFolder()));
    localBox_->setText(q(logic_.localBox()));
    status_->setText(q(logic_.statusText()));
    connect_->setEnabled(logic_.connectEnabled());
    // Disconnect and Cancel share one enable state, and the three transfer buttons share another.
    for (QPushButton* b : {disconnect_, cancel_})
        b->setEnabled(logic_.stopControlsEnabled());
    for (QPushButton* b : {up_, upload_, download_})
        b->setEnabled(logic_.transferControlsEnabled());
    for (QAction* a : {addFolder_, renameFolder_, deleteItem_})
        a->setEnabled(logic_.folderCommandsEnabled());
}

void FtpTransferForm::reject()
{
    // The tips stop before the logic exits and the dialog closes.
    tips_->stop();
    logic_.exit();
    QDialog::reject();
}

} // namespace fairlog::ui
