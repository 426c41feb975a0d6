#include "ui/StatisticsForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fairlog::ui {

StatisticsForm::StatisticsForm(Workspace& ws, Dialogs& dialogs, int record, QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs, record)
{
    setWindowTitle(QStringLiteral("Statistics"));
    auto* root = new QVBoxLayout(this);
    auto* frame = named(new QGroupBox(QStringLiteral("Enter Totals for the Round")), "totalsFrame");
    auto* form = new QFormLayout(frame);
    const char* captions[4] = {"Number of Fairways Hit", "Greens Hit in Regulation", "Bunker Sand Saves",
                               "Number of Putts"};
    const char* names[4] = {"fairways", "greens", "sandSaves", "putts"};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* b = named(new FilteredLineEdit(KeyMode::Digits, &dialogs), names[i]);
        b->setMaxLength(3);
        // Entering a box selects its text, so typing replaces it.
        b->setSelectOnEntry(true);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        boxes_[i] = b;
        form->addRow(q(captions[i]), b);
    }
    root->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    save_ = named(new QPushButton(QStringLiteral("Sa&ve")), "saveButton");
    save_->setAutoDefault(true);
    buttons->addStretch();
    buttons->addWidget(save_);
    root->addLayout(buttons);
    tipLine_ = named(new QLabel, "tipsLine");
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    tipLine_->setMinimumWidth(tipLine_->fontMetrics().horizontalAdvance(QStringLiteral(
                                  " Number of times holeing out in 1 stroke after bunker shot")) +
                              12);
    root->addWidget(tipLine_);

    tips_ = new HelpTips(this, tipLine_, ws.settings.help_tips.is("Y"), &dialogs);
    tips_->add(boxes_[Statistics::Fairways],
               QStringLiteral(" Number of drives within fairway limits for round"));
    tips_->add(boxes_[Statistics::Greens],
               QStringLiteral(" Number of greens hit in regulation (2 less than par)"));
    tips_->add(boxes_[Statistics::SandSaves],
               QStringLiteral(" Number of times holeing out in 1 stroke after bunker shot"));
    tips_->add(boxes_[Statistics::Putts], QStringLiteral(" Total putts per round"));

    connect(save_, &QPushButton::clicked, this, &StatisticsForm::save);

    logic_.open();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(q(logic_.boxes[i]));
}

void StatisticsForm::save()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        logic_.boxes[i] = u8(boxes_[i]->text());
    if (logic_.save()) {
        tips_->stop();
        accept();
    }
}

} // namespace fairlog::ui
