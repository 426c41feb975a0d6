/*
 * Builds the help dialog around a QTextBrowser, together with the viewer that keeps one such
 * window in front of whichever screen asked for help. The buttons drive the browser's history. Its
 * backwardAvailable and forwardAvailable signals enable Back and Forward only when there is a page
 * to go to. QtHelpViewer creates the window on the first request and reparents it to the asking
 * screen. It watches that screen with an event filter; when the screen hides, the window is hidden
 * and made parentless instead of being destroyed with it.
 */
#include "ui/HelpWindow.h"

#include "ui/HelpTopics.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace fairlog::ui {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpWindow"));
    setModal(false);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* contents = named(new QPushButton(QStringLiteral("&Contents")), "helpContents");
    back_ = named(new QPushButton(QStringLiteral("&Back")), "helpBack");
    forward_ = named(new QPushButton(QStringLiteral("&Forward")), "helpForward");
    auto* close = named(new QPushButton(QStringLiteral("Cl&ose")), "helpClose");
    for (auto* b : {contents, back_, forward_, close}) {
        // Enter in the page follows the link it is on, never a button.
        b->setAutoDefault(false);
        // TabFocus: a click on a button leaves the focus in the page.
        b->setFocusPolicy(Qt::TabFocus);
    }
    bar->addWidget(contents);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch(1);
    bar->addWidget(close);
    root->addLayout(bar);

    browser_ = named(new QTextBrowser, "helpBrowser");
    // The browser loads every link itself, in this window.
    browser_->setOpenExternalLinks(false);
    // At least sixty 'n' widths wide and twenty-four lines tall in the dialog's font.
    browser_->setMinimumSize(fontMetrics().horizontalAdvance(QString(60, QLatin1Char('n'))),
                             fontMetrics().height() * 24);
    root->addWidget(browser_, 1);

    connect(contents, &QPushButton::clicked, this, [this] { showTopic(HelpViewer::kContents); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    // There is no history to move through before the first page is shown.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    resize(640, 560);
}

void HelpWindow::showTopic(int topic)
{
    const QUrl page = helpPageUrl(topic);
    // Asking again for the page already shown scrolls it back to the top instead of loading it
    // anew.
    if (browser_->source() == page)
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->setSource(page);
    browser_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::showTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Fairlog Help")
                                   : QStringLiteral("Fairlog Help - ") + title);
}

QtHelpViewer::~QtHelpViewer()
{
    // A window with a parent is deleted along with that parent, so only a parentless one is
    // deleted here.
    if (window_ && !window_->parentWidget())
        delete window_;
}

void QtHelpViewer::showTopic(int topic)
{
    // The screen the question came from: the one that blocks the others when
    // there is one, else the window in front. F1 in the help itself keeps it
    // where it is.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // F1 inside the help window itself keeps the window's current parent as the owner.
    if (window_ && owner == window_)
        owner = window_->parentWidget();
    if (!window_)
        window_ = new HelpWindow(owner);
    belongTo(owner);
    window_->showTopic(topic);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtHelpViewer::belongTo(QWidget* owner)
{
    if (owner_)
        owner_->removeEventFilter(this);
    owner_ = owner;
    // Passing the window's own flags keeps it a separate dialog window under its new parent.
    // setParent leaves it hidden, which is why showTopic shows it afterwards.
    if (window_->parentWidget() != owner) {
        window_->hide();
        window_->setParent(owner, window_->windowFlags());
    }
    // The owner is null when no window was active; then no screen is watched.
    if (owner_)
        owner_->installEventFilter(this);
}

bool QtHelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The screen closes: its help goes with it, and the window lives on for
    // the next question.
    if (watched == owner_ && event->type() == QEvent::Hide && window_) {
        owner_->removeEventFilter(this);
        owner_ = nullptr;
        window_->hide();
        // Made parentless, the window outlives its owner's deletion, so window_ stays set for the
        // next request.
        window_->setParent(nullptr, window_->windowFlags());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fairlog::ui
