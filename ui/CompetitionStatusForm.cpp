/*
 * Builds a dialog of two fixed-pitch lists with side buttons and a tip line, and forwards every
 * button press and list pick to the CompetitionStatus in logic_. Each button handler runs one
 * logic step and then rebuilds both lists and the picked count from logic_ with showLists. Picking
 * or unpicking instead moves a single row, and only after logic_ accepts that row. Row numbers in
 * the upper list are passed to logic_ as they stand, so they must keep matching the order of
 * logic_.upper().
 */
#include "ui/CompetitionStatusForm.h"

#include "data/Workspace.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fairlog::ui {

CompetitionStatusForm::CompetitionStatusForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs)
{
    setWindowTitle(QStringLiteral("Reverses the Competition Status of Players"));
    // The fixed-pitch font keeps the columns of each entry aligned; the upper list is at least 48
    // wide glyphs across and 12 text lines high, the lower one 6 lines high.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    upper_ = new QListWidget(this);
    upper_->setObjectName(QStringLiteral("upper"));
    upper_->setFont(fixed);
    upper_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(48, QLatin1Char('W'))));
    upper_->setMinimumHeight(QFontMetrics(fixed).height() * 12);
    lower_ = new QListWidget(this);
    lower_->setObjectName(QStringLiteral("lower"));
    lower_->setFont(fixed);
    lower_->setMinimumHeight(QFontMetrics(fixed).height() * 6);
    // The stretch factors 2 and 1 give the upper list two thirds of any extra height.
    lists->addWidget(upper_, 2);
    lists->addWidget(lower_, 1);
    body->addLayout(lists, 1);

    auto* side = new QVBoxLayout;
    auto* displayIn = button("Display &In", "displayIn");
    auto* displayOut = button("Display &Out", "displayOut");
    auto* redo = button("&Redo List", "redoButton");
    auto* save = button("&Save", "saveButton");
    auto* exit = button("E&xit", "exitButton");
    picked_ = new QLabel(QStringLiteral("0"), this);
    picked_->setObjectName(QStringLiteral("picked"));
    picked_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picked_->setAlignment(Qt::AlignCenter);
    side->addWidget(displayIn);
    side->addWidget(displayOut);
    side->addSpacing(12);
    side->addWidget(redo);
    side->addWidget(save);
    side->addWidget(picked_);
    side->addStretch();
    side->addWidget(exit);
    body->addLayout(side);
    root->addLayout(body);

    tipLine_ = named(new QLabel(this), "tipsLine");
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    // The third argument is true only when the help_tips setting is "Y".
    tips_ = new HelpTips(this, tipLine_, ws.settings.help_tips.is("Y"), &dialogs);
    tips_->add(upper_, QStringLiteral(" Click item to transfer to reverse competition list"));
    tips_->add(lower_, QStringLiteral(" Click to remove from reverse listing "));
    tips_->add(redo, QStringLiteral(" Redo from start (before saving only)"));
    tips_->add(displayIn, QStringLiteral(" Display all players in competition "));
    tips_->add(save, QStringLiteral(" Saves the players' new competition setting "));
    tips_->add(displayOut, QStringLiteral(" Displays all players out of competition"));

    // After each logic step both lists are rebuilt, so the view matches logic_ whatever the step
    // changed.
    connect(displayIn, &QPushButton::clicked, this, [this] {
        logic_.displayIn();
        showLists();
    });
    connect(displayOut, &QPushButton::clicked, this, [this] {
        logic_.displayOut();
        showLists();
    });
    connect(redo, &QPushButton::clicked, this, [this] {
        logic_.redoList();
        showLists();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        logic_.save();
        showLists();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // A click and an activation (such as Enter on the current row) both lead to the same handler,
    // so keyboard users can pick and unpick too.
    connect(upper_, &QListWidget::itemClicked, this, &CompetitionStatusForm::pick);
    connect(upper_, &QListWidget::itemActivated, this, &CompetitionStatusForm::pick);
    connect(lower_, &QListWidget::itemClicked, this, &CompetitionStatusForm::unpick);
    connect(lower_, &QListWidget::itemActivated, this, &CompetitionStatusForm::unpick);

    QWidget::setTabOrder(upper_, lower_);
    QWidget::setTabOrder(lower_, displayIn);
    QWidget::setTabOrder(displayIn, displayOut);
    QWidget::setTabOrder(displayOut, redo);
    QWidget::setTabOrder(redo, save);
    QWidget::setTabOrder(save, exit);
    // The dialog opens with the cursor on Display In, so Enter there does not pick a list entry.
    displayIn->setFocus();
}

QPushButton* CompetitionStatusForm::button(const char* caption, const char* name)
{
    auto* b = named(new QPushButton(q(caption), this), name);
    // Enter on a list picks the entry; it must not press a button too.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void CompetitionStatusForm::showLists()
{
    // Row i of the upper list is built from entry i of logic_.upper(), which keeps the row that
    // pick passes to logic_ in step with the logic's index.
    upper_->clear();
    for (std::size_t i = 0; i < logic_.upper().size(); ++i) {
        auto* item = new QListWidgetItem(q(logic_.upper()[i].text), upper_);
        // The heading only labels the columns.
        if (logic_.isHeading(static_cast<int>(i)))
            item->setFlags(Qt::NoItemFlags);
    }
    lower_->clear();
    for (const auto& entry : logic_.lower())
        lower_->addItem(q(entry.text));
    showPicked();
}

void CompetitionStatusForm::showPicked()
{
    // The count comes from logic_ each time rather than being tracked here.
    picked_->setText(QString::number(logic_.picked()));
}

void CompetitionStatusForm::pick(QListWidgetItem* item)
{
    // A signal can deliver no item; there is then nothing to pick.
    if (!item)
        return;
    const int row = upper_->row(item);
    // When logic_ refuses the row (for example the heading, which has no flags), neither list
    // changes.
    if (!logic_.pick(row))
        return;
    // Move the one item, so the list keeps its place for the next pick.
    delete upper_->takeItem(row);
    // The new lower row takes its text from the last entry of logic_.lower(), the one this pick
    // has just added there.
    lower_->addItem(q(logic_.lower().back().text));
    showPicked();
}

void CompetitionStatusForm::unpick(QListWidgetItem* item)
{
    if (!item)
        return;
    const int row = lower_->row(item);
    if (!logic_.unpick(row))
        return;
    // Only the lower list loses the row here; the upper list is not rebuilt, so the entry shows
    // there again only at the next showLists.
    delete lower_->takeItem(row);
    showPicked();
}

} // namespace fairlog::ui
