/*
 * Binds four digit-only boxes to a Statistics object for one record. The constructor opens the
 * logic, builds one box per Statistics::Box in enum order, and copies the logic's values into the
 * boxes last. Leaving a box writes its text back, lets the logic check it, and re-marks every box.
 * Save copies all four texts, then either closes with accept() or marks the problems and puts the
 * focus on the box the logic names.
 */
#include "ui/StatisticsForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/RangeMarks.h"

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
    // The ranges depend on the player's round (a nine has nine greens).
    logic_.open();
    // The index i also serves as the Statistics::Box value, so captions, names and boxes_ must all
    // follow that enum's order.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* b = named(new FilteredLineEdit(KeyMode::Digits, &dialogs), names[i]);
        b->setMaxLength(3);
        // Entering a box selects its text, so typing replaces it.
        b->setSelectOnEntry(true);
        // The box is wide enough for four digits plus padding, though setMaxLength allows only
        // three.
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        boxes_[i] = b;
        const auto which = static_cast<Statistics::Box>(i);
        form->addRow(q(captions[i]), withRange(b, logic_.rangeHint(which)));
        // which is captured by value, so each lambda writes to and checks its own box, while
        // showProblems re-marks all four boxes, not just this one.
        connect(b, &FilteredLineEdit::left, this, [this, which] {
            logic_.boxes[static_cast<std::size_t>(which)] =
                u8(boxes_[static_cast<std::size_t>(which)]->text());
            logic_.leaveBox(which);
            showProblems();
        });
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

    // The boxes are filled after the connections are made, from the values that open() loaded into
    // the logic.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(q(logic_.boxes[i]));
}

// Each box gets whatever problem the logic now reports for it, so marks left from an earlier check
// are replaced.
void StatisticsForm::showProblems()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        markProblem(boxes_[i], logic_.boxProblem(static_cast<Statistics::Box>(i)));
}

void StatisticsForm::save()
{
    // Every box is read again, so the saved values are the ones on screen even for a box not yet
    // left, such as when Enter presses the auto-default Save from inside a box.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        logic_.boxes[i] = u8(boxes_[i]->text());
    if (logic_.save()) {
        // Tips are stopped before accept() closes the dialog.
        tips_->stop();
        accept();
        return;
    }
    showProblems();
    // When the logic names a box, focus goes there and its text is selected, so the next digits
    // typed replace the refused value.
    if (const auto where = logic_.problemBox()) {
        boxes_[static_cast<std::size_t>(*where)]->setFocus(Qt::OtherFocusReason);
        boxes_[static_cast<std::size_t>(*where)]->selectAll();
    }
}

} // namespace fairlog::ui
