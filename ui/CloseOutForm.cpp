/*
 * The close-out tab: four checkboxes write into the CloseOut choice, and the run button runs the
 * close-out. open() resets the logic and unchecks every box without firing their handlers.
 * showBoxes() redraws the third box (caption, visibility and enabled state) from the logic, after
 * opening and whenever "Clear All Current Scores" changes, since that box follows it. After a run
 * that succeeds, the form opens again and emits closedOut.
 */
#include "ui/CloseOutForm.h"

#include "ui/HelpTips.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fairlog::ui {

CloseOutForm::CloseOutForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), logic_(ws, dialogs)
{
    setObjectName(QStringLiteral("closeOutTab"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Reset for Next Tournament or Season"), this);
    frame->setObjectName(QStringLiteral("closeOutFrame"));
    auto* boxes = new QVBoxLayout(frame);
    // Makes a checkbox inside the frame with its object name and caption, adds it to the frame's
    // column and returns it.
    auto box = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(q(caption), frame);
        b->setObjectName(QString::fromLatin1(name));
        boxes->addWidget(b);
        return b;
    };
    add_ = box("addToSeason", "Add to Multi/Seasonal Total");
    clear_ = box("clearScores", "Clear All Current Scores");
    post_ = box("updateHandicaps", "Update All Handicaps/Stats");
    clearSeason_ = box("clearSeason", "Clear Multi/&Seasonal Totals");
    // The season clear is set apart in red.
    clearSeason_->setStyleSheet(QStringLiteral("QCheckBox { color: #c00000; }"));

    // The run button carries a picture, not a caption.
    run_ = new QPushButton(frame);
    run_->setObjectName(QStringLiteral("runCloseOut"));
    run_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    run_->setIconSize(QSize(32, 32));
    run_->setAccessibleName(QStringLiteral("Run the close-out"));
    run_->setToolTip(QStringLiteral("Run the close-out with the boxes checked"));
    // Auto-default is off, so Enter pressed in a box on the tab does not run the close-out.
    run_->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(run_);
    boxes->addLayout(row);
    outer->addWidget(frame);
    outer->addStretch();

    connect(add_, &QCheckBox::toggled, this, [this](bool on) { logic_.choice.addToSeason = on; });
    connect(clear_, &QCheckBox::toggled, this, [this](bool on) {
        // This box goes through setClearScores instead of writing the choice directly, and the
        // third box is redrawn after it because the logic derives that box's state.
        logic_.setClearScores(on);
        showBoxes();
    });
    connect(post_, &QCheckBox::toggled, this, [this](bool on) { logic_.choice.post = on; });
    connect(clearSeason_, &QCheckBox::toggled, this, [this](bool on) { logic_.choice.clearSeason = on; });
    connect(run_, &QPushButton::clicked, this, [this] {
        // On failure the boxes stay as they were, so the organiser can change them and try again.
        if (!logic_.run())
            return;
        // Done: the boxes start unchecked again, so a second click cannot
        // store the same round twice by accident.
        open();
        emit closedOut();
    });
    open();
}

void CloseOutForm::open()
{
    logic_.open();
    for (auto* b : {add_, clear_, post_, clearSeason_}) {
        // Unchecking under a signal blocker keeps the toggled handlers from writing into the
        // choice that logic_.open() has just reset.
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    showBoxes();
}

void CloseOutForm::showBoxes()
{
    post_->setText(q(logic_.postCaption()));
    post_->setVisible(logic_.postVisible());
    post_->setEnabled(logic_.postEnabled());
}

void CloseOutForm::addTips(HelpTips* tips)
{
    // A null tips object is allowed and adds nothing.
    if (!tips)
        return;
    tips->add(clear_, QStringLiteral(" Clears all players' current scores in preparation for new entries"));
    tips->add(add_, QStringLiteral(" Adds all players' scores to multiple round or seasonal totals"));
    tips->add(clearSeason_,
              QStringLiteral(" Clears 26 round totals in preparation for new season or extra games"));
}

} // namespace fairlog::ui
