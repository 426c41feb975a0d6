/*
 * Shows a rules reference dialog with a bold title panel naming the current category, a list of
 * that category's entries, two arrow buttons that step the category, a close button and a
 * help-tips line. The RulesReference member holds the category state. Every step, whether by arrow
 * button or by key, calls spinUp or spinDown and then showCategory, which rebuilds the title and
 * list from the logic. Keys reach the buttons through an event filter on the list, which takes the
 * focus when the dialog opens.
 */
#include "ui/RulesReferenceForm.h"

#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace fairlog::ui {

RulesReferenceForm::RulesReferenceForm(bool helpTips, Dialogs* dialogs, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(q(RulesReference::kCaption));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    // The title font is 1.3 times the default size, and the panel below is made two text lines
    // high.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title_->setFont(titleFont);
    title_->setMinimumHeight(title_->fontMetrics().height() * 2);
    top->addWidget(title_, 1);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("spinUp"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("spinDown"));
    down_->setArrowType(Qt::DownArrow);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    top->addLayout(arrows);
    root->addLayout(top);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("rules"));
    QFont listFont = list_->font();
    listFont.setBold(true);
    // The entries get a fixed 8.25-point bold font, whatever the system size.
    listFont.setPointSizeF(8.25);
    list_->setFont(listFont);
    // With NoSelection the list is only for reading, so no row is ever highlighted.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // The minimum width is that of 58 'n' characters, and the minimum height is 24 text lines.
    list_->setMinimumSize(list_->fontMetrics().horizontalAdvance(QString(58, QLatin1Char('n'))),
                          list_->fontMetrics().height() * 24);
    root->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    bottom->addStretch();
    bottom->addWidget(close);
    root->addLayout(bottom);
    tipLine_ = new QLabel(this);
    tipLine_->setObjectName(QStringLiteral("tipLine"));
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    tips_ = new HelpTips(this, tipLine_, helpTips, dialogs);
    tips_->add(title_, q(RulesReference::kTitleTip));
    tips_->add(list_, q(RulesReference::kListTip));

    // Each arrow changes the logic first and redraws after, so the title and list always match the
    // logic's current category.
    connect(up_, &QToolButton::clicked, this, [this] {
        logic_.spinUp();
        showCategory();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        logic_.spinDown();
        showCategory();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The filter turns Left, Right, - and + on the list into arrow-button clicks.
    list_->installEventFilter(this);
    // Fills the title and list before the dialog is first shown.
    showCategory();
    list_->setFocus(Qt::OtherFocusReason);
}

bool RulesReferenceForm::eventFilter(QObject* watched, QEvent* event)
{
    // Left and Right (or - and +) step the categories from the list, which
    // keeps Up and Down for reading.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Right:
        // Clicking the button, rather than calling the logic, keeps keys and mouse on one path.
        // Returning true stops the list from also handling the key.
        case Qt::Key_Plus: up_->click(); return true;
        case Qt::Key_Left:
        case Qt::Key_Minus: down_->click(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RulesReferenceForm::showCategory()
{
    title_->setText(q(std::string(logic_.title())));
    // The list is emptied before refilling, so entries never pile up across categories.
    list_->clear();
    for (std::string_view entry : logic_.entries())
        list_->addItem(q(std::string(entry)));
    // Each new category starts at its first entry.
    list_->scrollToTop();
}

} // namespace fairlog::ui
