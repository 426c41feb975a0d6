/*
 * Builds the Email Players dialog and binds it to the EmailPlayers in logic_. Before each user
 * action the handlers call collect, which copies address, subject and message into logic_, and
 * then call the matching logic method. logic_.onChanged calls showAll, which rebuilds the player,
 * page and attachment lists and the status from logic_ and writes address and message back only
 * where they differ. Local files dropped on the window go to logic_.dropFiles. Exit, Esc and
 * destruction all call logic_.cancel.
 */
#include "ui/EmailPlayersForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace fairlog::ui {

EmailPlayersForm::EmailPlayersForm(Workspace& ws, Dialogs& dialogs, const CredentialStore* logins,
                                   QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), logic_(ws, dialogs, runner_, logins)
{
    setObjectName(QStringLiteral("emailPlayers"));
    setWindowTitle(QStringLiteral("Email Players"));
    // Needed for dragEnterEvent and dropEvent to be called.
    setAcceptDrops(true);
    build();
    tips_ = new HelpTips(this, tipLine_, ws.settings.help_tips.is("Y"), &dialogs);
    tips_->add(nameEntry_, q(EmailPlayers::tip(1)));
    tips_->add(players_, q(EmailPlayers::tip(2)));
    tips_->add(address_, q(EmailPlayers::tip(3)));
    tips_->add(subject_, q(EmailPlayers::tip(4)));
    tips_->add(message_, q(EmailPlayers::tip(5)));
    tips_->add(send_, q(EmailPlayers::tip(6)));
    // The paste button is found by its object name, as build keeps no member for it.
    tips_->add(findChild<QPushButton*>(QStringLiteral("paste")), q(EmailPlayers::tip(7)));
    tips_->add(inCompetition_, q(EmailPlayers::tip(8)));
    tips_->add(selector_, q(EmailPlayers::tip(9)));
    tips_->add(pages_, q(EmailPlayers::tip(10)));
    tips_->add(attachments_, q(EmailPlayers::tip(11)));
    // The callback is set before open, so changes open reports redraw the screen; showAll after
    // open draws it once in any case.
    logic_.onChanged = [this] { showAll(); };
    logic_.open();
    showAll();
}

EmailPlayersForm::~EmailPlayersForm()
{
    // Children going away (focus, selection) must not call back into a half-destroyed screen.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
    // With the callback cleared, cancel below cannot call showAll on widgets being destroyed.
    logic_.onChanged = nullptr;
    logic_.cancel();
}

void EmailPlayersForm::build()
{
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    root->addLayout(grid);

    auto* up = new QToolButton;
    up->setObjectName(QStringLiteral("selectorUp"));
    up->setArrowType(Qt::UpArrow);
    // Holding an arrow repeats the step.
    up->setAutoRepeat(true);
    auto* down = new QToolButton;
    down->setObjectName(QStringLiteral("selectorDown"));
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    selector_ = new QWidget;
    selector_->setObjectName(QStringLiteral("selector"));
    auto* spin = new QVBoxLayout(selector_);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(up);
    spin->addWidget(down);
    selectorCaption_ = new QLabel;
    selectorCaption_->setObjectName(QStringLiteral("selectorCaption"));
    selectorCaption_->setMinimumWidth(120);
    selectorCaption_->setFrameShape(QFrame::Panel);
    selectorCaption_->setFrameShadow(QFrame::Sunken);
    selectorCaption_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    inCompetition_ = new QCheckBox(QStringLiteral("In Competition "));
    inCompetition_->setObjectName(QStringLiteral("inCompetition"));
    auto* top = new QHBoxLayout;
    top->addWidget(selectorCaption_);
    top->addWidget(selector_);
    top->addSpacing(12);
    top->addWidget(inCompetition_);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 2);

    nameEntry_ = named(new FilteredLineEdit(KeyMode::FreeText, &dialogs_), "nameEntry");
    // At most 5 characters of a name are taken for the search.
    nameEntry_->setMaxLength(5);
    nameEntry_->setPlaceholderText(QStringLiteral("Name"));
    players_ = new QListWidget;
    players_->setObjectName(QStringLiteral("players"));
    auto* single = new QWidget;
    single->setObjectName(QStringLiteral("singlePlayer"));
    auto* singleLayout = new QVBoxLayout(single);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->addWidget(nameEntry_);
    singleLayout->addWidget(players_);
    single->setMinimumWidth(260);
    // The name entry and the list sit in one container spanning rows 1 to 4 of column 0, which
    // showAll shows or hides as a whole; column 1 takes the extra width.
    grid->addWidget(single, 1, 0, 4, 1);
    grid->setColumnStretch(1, 1);

    address_ = new QLineEdit;
    address_->setObjectName(QStringLiteral("emailAddress"));
    subject_ = new QLineEdit;
    subject_->setObjectName(QStringLiteral("subject"));
    message_ = new QPlainTextEdit;
    message_->setObjectName(QStringLiteral("message"));
    auto* right = new QGridLayout;
    right->addWidget(new QLabel(QStringLiteral("Email Address")), 0, 0);
    right->addWidget(address_, 0, 1);
    right->addWidget(new QLabel(QStringLiteral("Subject")), 1, 0);
    right->addWidget(subject_, 1, 1);
    right->addWidget(message_, 2, 0, 1, 2);
    auto* paste = new QPushButton(QStringLiteral("&Paste"));
    paste->setObjectName(QStringLiteral("paste"));
    right->addWidget(paste, 3, 1, Qt::AlignRight);
    grid->addLayout(right, 1, 1, 4, 1);

    pages_ = new QListWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    attachments_ = new QListWidget;
    attachments_->setObjectName(QStringLiteral("attachments"));
    auto* files = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Pages (*.htm)")));
    left->addWidget(pages_);
    auto* att = new QVBoxLayout;
    att->addWidget(new QLabel(QStringLiteral("Attachments")));
    att->addWidget(attachments_);
    files->addLayout(left);
    files->addLayout(att, 2);
    root->addLayout(files);

    auto* buttons = new QHBoxLayout;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    send_ = new QPushButton(QStringLiteral("&Send"));
    send_->setObjectName(QStringLiteral("send"));
    auto* exit = new QPushButton(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exit"));
    send_->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(status_, 1);
    buttons->addWidget(send_);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    tipLine_ = new QLabel;
    tipLine_->setObjectName(QStringLiteral("tipLine"));
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);
    resize(760, 560);

    connect(up, &QToolButton::clicked, this, [this] { logic_.spinUp(); });
    connect(down, &QToolButton::clicked, this, [this] { logic_.spinDown(); });
    // The check box writes the logic's field directly and triggers no redraw.
    connect(inCompetition_, &QCheckBox::toggled, this, [this](bool on) { logic_.inCompetition = on; });
    // Leaving the entry hands its text to the logic as it stands.
    connect(nameEntry_, &FilteredLineEdit::left, this,
            [this] { logic_.leaveNameEntry(u8(nameEntry_->text())); });
    // Enter moves on to the list, which runs the search as leaving does.
    connect(nameEntry_, &FilteredLineEdit::enterPressed, this,
            [this] { players_->setFocus(Qt::OtherFocusReason); });
    connect(players_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        collect();
        // The record number comes from the item's user data set in showAll; collect runs first so
        // a redraw from the logic does not replace typed address or message text with older
        // values.
        logic_.choosePlayer(item->data(Qt::UserRole).toInt());
    });
    connect(players_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        collect();
        logic_.choosePlayer(item->data(Qt::UserRole).toInt());
    });
    connect(paste, &QPushButton::clicked, this, [this] {
        const QMimeData* clip = QApplication::clipboard()->mimeData();
        collect();
        // HTML on the clipboard is preferred to plain text; with no clipboard data only the plain
        // text is read.
        logic_.paste(u8(clip && clip->hasHtml() ? clip->html() : QApplication::clipboard()->text()));
        showAll();
    });
    connect(pages_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        collect();
        logic_.clickHtmFile(u8(item->text()));
    });
    connect(attachments_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        collect();
        // Attachments are identified by row, pages by their shown text.
        logic_.clickAttachment(attachments_->row(item));
    });
    connect(send_, &QPushButton::clicked, this, [this] {
        collect();
        logic_.send();
    });
    // Exit goes through reject, which also stops the tips and cancels the logic.
    connect(exit, &QPushButton::clicked, this, &EmailPlayersForm::reject);
}

void EmailPlayersForm::collect()
{
    logic_.emailAddress = u8(address_->text());
    logic_.subject = u8(subject_->text());
    logic_.message = u8(message_->toPlainText());
}

void EmailPlayersForm::showAll()
{
    selectorCaption_->setText(q(logic_.selectorCaption()));
    // The name entry and the list show only in single-player mode.
    nameEntry_->parentWidget()->setVisible(logic_.singlePlayer());
    players_->clear();
    for (const auto& p : logic_.players()) {
        auto* item = new QListWidgetItem(q(p.text), players_);
        item->setData(Qt::UserRole, p.record);
    }
    // Address and message are written only when different, so a box being typed in keeps its
    // cursor; the subject is never written back.
    if (address_->text() != q(logic_.emailAddress))
        address_->setText(q(logic_.emailAddress));
    if (message_->toPlainText() != q(logic_.message))
        message_->setPlainText(q(logic_.message));
    pages_->clear();
    for (const std::string& name : logic_.htmFiles())
        pages_->addItem(q(name));
    attachments_->clear();
    for (const std::string& path : logic_.attachments())
        attachments_->addItem(q(path));
    status_->setText(q(logic_.status()));
    // Send is disabled while the logic reports a send in progress.
    send_->setEnabled(!logic_.sending());
}

void EmailPlayersForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying URLs are accepted; others are refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void EmailPlayersForm::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    // URLs that are not local files are left out without notice.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(u8(url.toLocalFile()));
    collect();
    logic_.dropFiles(paths);
    event->acceptProposedAction();
}

void EmailPlayersForm::reject()
{
    // Tips stop and the logic cancels before the dialog closes.
    tips_->stop();
    logic_.cancel();
    QDialog::reject();
}

} // namespace fairlog::ui
