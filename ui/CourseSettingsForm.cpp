/*
 * Builds the course settings dialog: a name box, a fixed-pitch list of saved settings, one tab per
 * side holding 18 par boxes, 18 handicap-hole boxes, a par total, a rating and a slope, then Save,
 * Delete and Exit and a tip line. Every user edit, box exit, list choice and command is handed to
 * the CourseSettings in logic_, and refresh then copies the logic's whole state back into the
 * widgets. refresh raises updating_ so the list signals it sets off are not taken as user choices,
 * and it rebuilds the list only when the logic's list generation changes. outsideTabs_ records
 * that the cursor has left both tab pages, so that coming back calls enterTabs just once.
 */
#include "ui/CourseSettingsForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/RangeMarks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fairlog::ui {

namespace {

using Box = CourseSettings::Box;
using Side = CourseSettings::Side;
using Field = CourseSettings::Field;

std::size_t sideIndex(Side side)
{
    // Index into tabWidgets_: Men is 0 and every other side is 1, the same order as the tabs.
    return side == Side::Men ? 0 : 1;
}

// "menPar1" .. "menPar18", "menHole1" .., "menRating", "menSlope"; "ladies..." likewise.
QString boxName(Box id)
{
    const QString side = id.side == Side::Men ? QStringLiteral("men") : QStringLiteral("ladies");
    // Holes are zero-based, so the men's par box of hole 0 is named "menPar1"; Slope breaks out to
    // the return after the switch, so every field yields a name.
    switch (id.field) {
    case Field::Par: return side + QStringLiteral("Par%1").arg(id.hole + 1);
    case Field::Hole: return side + QStringLiteral("Hole%1").arg(id.hole + 1);
    case Field::Rating: return side + QStringLiteral("Rating");
    case Field::Slope: break;
    }
    return side + QStringLiteral("Slope");
}

void setIfDifferent(QLineEdit* edit, const QString& text)
{
    // Writing only changed text keeps the cursor and selection of a box being typed in, because
    // setText moves the cursor to the end.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

CourseSettingsForm::CourseSettingsForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), logic_(ws, dialogs)
{
    setWindowTitle(q("Ratings, Pars & Handicap Holes"));

    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    nameCaption_ = named(new QLabel(q("Add New Setting"), this), "nameCaption");
    // Typing goes through an upper-case filter, is cut at kNameWidth characters, and entering the
    // box selects its text.
    name_ = named(new FilteredLineEdit(KeyMode::Upper, &dialogs_, this), "name");
    name_->setMaxLength(CourseSettings::kNameWidth);
    name_->setSelectOnEntry(true);
    nameCaption_->setBuddy(name_);
    nameRow->addWidget(nameCaption_);
    nameRow->addWidget(name_, 1);
    layout->addLayout(nameRow);

    // Fixed pitch, so the record numbers at the ends of the entries line up.
    list_ = named(new QListWidget(this), "courseList");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // When the system font is not fixed-pitch, named monospace families and a typewriter hint are
    // asked for instead.
    if (!QFontInfo(fixed).fixedPitch()) {
        // Some platforms name no fixed font of their own.
        fixed.setFamilies({q("monospace"), q("DejaVu Sans Mono"), q("Courier New")});
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
    }
    list_->setFont(fixed);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics listMetrics(fixed);
    // The list is as wide as 52 wide glyphs plus 30 pixels and 8 text lines high.
    list_->setMinimumWidth(listMetrics.horizontalAdvance(QString(52, QLatin1Char('M'))) + 30);
    list_->setMinimumHeight(listMetrics.height() * 8);
    layout->addWidget(list_);

    tabs_ = named(new QTabWidget(this), "tabs");
    // Men's tab is index 0 and ladies' index 1; showProblemBox chooses the tab by these numbers.
    tabs_->addTab(buildTab(Side::Men), q("Men's Pars and Handicap Holes"));
    tabs_->addTab(buildTab(Side::Ladies), q("Ladies' Pars and Handicap Holes"));
    layout->addWidget(tabs_);

    auto* buttons = new QHBoxLayout;
    save_ = named(new QPushButton(q("&Save"), this), "saveButton");
    delete_ = named(new QPushButton(q("&Delete"), this), "deleteButton");
    exit_ = named(new QPushButton(q("E&xit"), this), "exitButton");
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(delete_);
    buttons->addWidget(exit_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    tipsLine_ = named(new QLabel(this), "tipsLine");
    tipsLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    tipsLine_->setMinimumHeight(tipsLine_->fontMetrics().height() + 6);
    layout->addWidget(tipsLine_);

    tips_ = new HelpTips(this, tipsLine_, ws_.settings.help_tips.is("Y"), &dialogs_);
    tips_->add(save_, q(" Saves a new or edited course setting and clears the form"));
    tips_->add(delete_, q(" Deletes the selected setting (if previously saved)"));
    // Only the men's handicap-hole boxes get a tip; the ladies' boxes have none.
    for (FilteredLineEdit* hole : tabWidgets_[sideIndex(Side::Men)].holes)
        tips_->add(hole,
                   q(" Enter or edit the men's handicap holes. Enter 1{TAB} for 1st handicap hole rating"));

    // textEdited fires for typing only, not for setText from refresh, so refresh never feeds the
    // name back into setName.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.setName(u8(text));
        nameCaption_->setText(q(logic_.nameCaption()));
    });
    // Row changes made by refresh arrive here too; onListRowChanged drops them while updating_ is
    // set.
    connect(list_, &QListWidget::currentRowChanged, this, &CourseSettingsForm::onListRowChanged);
    // Each command goes through runCommand so a shortcut moves the focus onto the button first, as
    // a click would.
    connect(save_, &QPushButton::clicked, this, [this] { runCommand(save_, &CourseSettingsForm::onSave); });
    connect(delete_, &QPushButton::clicked, this,
            [this] { runCommand(delete_, &CourseSettingsForm::onDelete); });
    connect(exit_, &QPushButton::clicked, this, [this] { runCommand(exit_, &CourseSettingsForm::onExit); });
    connect(name_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveNameBox();
        refresh();
    });

    // The logic opens before the first refresh, so the widgets start from its state.
    logic_.open();
    refresh();
    name_->setFocus();
}

CourseSettingsForm::~CourseSettingsForm()
{
    // The boxes may report the focus moving while they are torn down; the
    // logic they would call is gone by then.
    for (auto* child : findChildren<QWidget*>())
        child->disconnect(this);
}

QWidget* CourseSettingsForm::buildTab(Side side)
{
    // The page has no parent yet; addTab takes it over.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // A reference into tabWidgets_, so the boxes stored here are the ones box() and refresh find
    // later.
    TabWidgets& w = tabWidgets_[sideIndex(side)];
    const QString sideName = side == Side::Men ? QStringLiteral("men") : QStringLiteral("ladies");

    // Row 0 holds the hole numbers 1 to 18 in columns 1 to kHoles, then TOT in column kHoles + 1;
    // range hints go in column kHoles + 2.
    for (int h = 0; h < CourseSettings::kHoles; ++h) {
        auto* number = new QLabel(QString::number(h + 1), page);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 0, h + 1);
    }
    auto* tot = new QLabel(q("TOT"), page);
    tot->setAlignment(Qt::AlignCenter);
    grid->addWidget(tot, 0, CourseSettings::kHoles + 1);

    grid->addWidget(new QLabel(q("Par"), page), 1, 0);
    for (int h = 0; h < CourseSettings::kHoles; ++h) {
        // Par boxes take digits only, at most 2.
        w.pars[static_cast<std::size_t>(h)] = addBox({side, Field::Par, h}, KeyMode::Digits, 2);
        grid->addWidget(w.pars[static_cast<std::size_t>(h)], 1, h + 1);
    }
    // The total is read-only and takes no focus, so Tab skips it; only refresh writes it, from
    // parTotalText.
    w.parTotal = new QLineEdit(page);
    w.parTotal->setObjectName(sideName + QStringLiteral("ParTotal"));
    w.parTotal->setReadOnly(true);
    w.parTotal->setFocusPolicy(Qt::NoFocus);
    w.parTotal->setAlignment(Qt::AlignCenter);
    w.parTotal->setMaximumWidth(w.parTotal->fontMetrics().horizontalAdvance(q("0000")) + 14);
    grid->addWidget(w.parTotal, 1, CourseSettings::kHoles + 1);
    grid->addWidget(rangeLabel(CourseSettings::rangeHint(Field::Par), sideName + QStringLiteral("ParRange")),
                    1, CourseSettings::kHoles + 2);

    grid->addWidget(new QLabel(q("Handicap Hole"), page), 2, 0);
    for (int h = 0; h < CourseSettings::kHoles; ++h) {
        w.holes[static_cast<std::size_t>(h)] = addBox({side, Field::Hole, h}, KeyMode::Digits, 2);
        grid->addWidget(w.holes[static_cast<std::size_t>(h)], 2, h + 1);
    }
    // The handicap-hole range hint spans the TOT and hint columns, since that row has no total.
    grid->addWidget(
        rangeLabel(CourseSettings::rangeHint(Field::Hole), sideName + QStringLiteral("HoleRange")), 2,
        CourseSettings::kHoles + 1, 1, 2);

    auto* ratings = new QHBoxLayout;
    auto* ratingLabel = new QLabel(q("Course Rating"), page);
    // The rating takes a decimal of up to 5 characters, the slope up to 3 digits.
    w.rating = addBox({side, Field::Rating, 0}, KeyMode::Decimal, 5);
    w.rating->setMaximumWidth(w.rating->fontMetrics().horizontalAdvance(q("000000")) + 14);
    ratingLabel->setBuddy(w.rating);
    auto* slopeLabel = new QLabel(q("Slope Rating"), page);
    w.slope = addBox({side, Field::Slope, 0}, KeyMode::Digits, 3);
    w.slope->setMaximumWidth(w.slope->fontMetrics().horizontalAdvance(q("00000")) + 14);
    slopeLabel->setBuddy(w.slope);
    ratings->addWidget(ratingLabel);
    ratings->addWidget(w.rating);
    ratings->addWidget(
        rangeLabel(CourseSettings::rangeHint(Field::Rating), sideName + QStringLiteral("RatingRange")));
    ratings->addSpacing(24);
    ratings->addWidget(slopeLabel);
    ratings->addWidget(w.slope);
    ratings->addWidget(
        rangeLabel(CourseSettings::rangeHint(Field::Slope), sideName + QStringLiteral("SlopeRange")));
    ratings->addStretch(1);
    // The ratings row spans all kHoles + 3 grid columns.
    grid->addLayout(ratings, 3, 0, 1, CourseSettings::kHoles + 3);
    // Only the ladies' tab has the copy button; after the logic copies, refresh shows the copied
    // values.
    if (side == Side::Ladies) {
        auto* copy = new QPushButton(q("Copy men's pars and holes"), page);
        copy->setObjectName(QStringLiteral("copyMensPars"));
        // Not an auto-default, so Enter in a box does not press it.
        copy->setAutoDefault(false);
        connect(copy, &QPushButton::clicked, this, [this] {
            logic_.copyMenToLadies();
            refresh();
        });
        auto* row = new QHBoxLayout;
        row->addWidget(copy);
        row->addStretch(1);
        grid->addLayout(row, 4, 0, 1, CourseSettings::kHoles + 3);
    }

    // Pars, then handicap holes, then the ratings: the order the card is read in.
    QWidget* previous = w.pars[0];
    // Each call links the previous widget to the next and moves on; from pars[0] Tab goes through
    // pars 2 to 18, holes 1 to 18, rating, then slope.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (std::size_t h = 1; h < w.pars.size(); ++h)
        chain(w.pars[h]);
    for (FilteredLineEdit* e : w.holes)
        chain(e);
    chain(w.rating);
    chain(w.slope);
    return page;
}

FilteredLineEdit* CourseSettingsForm::addBox(Box id, KeyMode mode, int maxLength)
{
    // Created without a parent; adding it to the grid gives it the page as parent.
    auto* edit = new FilteredLineEdit(mode, &dialogs_);
    edit->setObjectName(boxName(id));
    edit->setMaxLength(maxLength);
    // Entering a box selects its whole text, so a digit replaces the value.
    edit->setSelectOnEntry(true);
    edit->setAlignment(Qt::AlignCenter);
    // Par and hole boxes are kept about three digits wide; rating and slope are sized by buildTab.
    if (id.field == Field::Par || id.field == Field::Hole)
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(q("000")) + 14);
    // id is captured by value, so each box reports its own Box to the logic.
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) { onBoxEdited(id, text); });
    connect(edit, &FilteredLineEdit::left, this, [this, id] { onBoxLeft(id); });
    // entered carries no Box: entering any box calls the same handler, which acts only after the
    // cursor was outside the tabs.
    connect(edit, &FilteredLineEdit::entered, this, &CourseSettingsForm::onBoxEntered);
    return edit;
}

QLineEdit* CourseSettingsForm::nameBox() const
{
    return name_;
}

QLineEdit* CourseSettingsForm::box(Box id) const
{
    const TabWidgets& w = tabWidgets_[sideIndex(id.side)];
    // Hole is clamped to 0..kHoles - 1, so hole 20 gives the box of hole 18; Rating and Slope
    // ignore the hole.
    const auto h = static_cast<std::size_t>(std::clamp(id.hole, 0, CourseSettings::kHoles - 1));
    switch (id.field) {
    case Field::Par: return w.pars[h];
    case Field::Hole: return w.holes[h];
    case Field::Rating: return w.rating;
    case Field::Slope: break;
    }
    return w.slope;
}

QLineEdit* CourseSettingsForm::parTotalBox(Side side) const
{
    return tabWidgets_[sideIndex(side)].parTotal;
}

void CourseSettingsForm::onBoxEdited(Box id, const QString& text)
{
    // When editBox returns a box, the cursor moves there as Tab would.
    if (const auto next = logic_.editBox(id, u8(text)))
        box(*next)->setFocus(Qt::TabFocusReason);
}

void CourseSettingsForm::onBoxLeft(Box id)
{
    logic_.leaveBox(id);
    refresh();
    // The cursor has already moved on: note whether it left the two tabs.
    if (!tabs_->isAncestorOf(QApplication::focusWidget()))
        outsideTabs_ = true;
}

void CourseSettingsForm::onBoxEntered()
{
    // outsideTabs_ starts true, so the first entry into any box also calls enterTabs.
    if (!outsideTabs_)
        return;
    outsideTabs_ = false;
    logic_.enterTabs();
    refresh();
}

void CourseSettingsForm::onListRowChanged(int row)
{
    // Rows set by refresh and row -1 (an emptied list) are not user choices.
    if (updating_ || row < 0)
        return;
    logic_.chooseEntry(row);
    refresh();
}

void CourseSettingsForm::runCommand(QPushButton* button, void (CourseSettingsForm::*command)())
{
    // A shortcut leaves the box being edited just as a click on the button does.
    if (!button->hasFocus())
        button->setFocus(Qt::ShortcutFocusReason);
    (this->*command)();
}

void CourseSettingsForm::onSave()
{
    // A refused save leaves the values in place; showProblemBox then puts the cursor on the box at
    // fault.
    logic_.save();
    refresh();
    showProblemBox();
}

void CourseSettingsForm::showProblemBox()
{
    const auto where = logic_.problemBox();
    // With no problem box the cursor stays where it is.
    if (!where)
        return;
    // The tab is switched first so the box is visible when it takes the focus.
    tabs_->setCurrentIndex(where->side == Side::Men ? 0 : 1);
    box(*where)->setFocus(Qt::OtherFocusReason);
}

void CourseSettingsForm::onDelete()
{
    logic_.deleteSelected();
    refresh();
}

void CourseSettingsForm::onExit()
{
    // When the logic declines to exit, the dialog stays open with the cursor on the box at fault.
    if (!logic_.exit()) {
        refresh();
        showProblemBox();
        return;
    }
    tips_->stop();
    accept();
}

void CourseSettingsForm::closeEvent(QCloseEvent* event)
{
    // The close box follows the same check as Exit; ignoring the event keeps the window open.
    if (!logic_.exit()) {
        refresh();
        showProblemBox();
        event->ignore();
        return;
    }
    tips_->stop();
    event->accept();
    // Calling accept as well gives the dialog the Accepted result, as Exit does.
    accept();
}

void CourseSettingsForm::reject()
{
    // Esc passes through escape and never asks exit, so it leaves whatever state the logic is in.
    logic_.escape();
    tips_->stop();
    QDialog::reject();
}

void CourseSettingsForm::refresh()
{
    updating_ = true;
    // shownGeneration_ starts at -1; the list is cleared and refilled only when the logic's
    // generation differs from the one last shown.
    if (shownGeneration_ != logic_.listGeneration()) {
        list_->clear();
        for (const ListEntry& entry : logic_.entries())
            list_->addItem(q(entry.text));
        shownGeneration_ = logic_.listGeneration();
    }
    if (list_->currentRow() != logic_.selectedRow()) {
        // Row -1 leaves no current row, but a highlighted item can remain, so the selection is
        // cleared as well.
        list_->setCurrentRow(logic_.selectedRow());
        if (logic_.selectedRow() < 0)
            list_->clearSelection();
    }
    setIfDifferent(name_, q(logic_.name()));
    nameCaption_->setText(q(logic_.nameCaption()));
    // Every box of both sides is rewritten and re-marked on each refresh; setIfDifferent leaves
    // unchanged texts alone.
    for (Side side : {Side::Men, Side::Ladies}) {
        const TabWidgets& w = tabWidgets_[sideIndex(side)];
        for (int h = 0; h < CourseSettings::kHoles; ++h) {
            const auto i = static_cast<std::size_t>(h);
            setIfDifferent(w.pars[i], q(logic_.boxText({side, Field::Par, h})));
            setIfDifferent(w.holes[i], q(logic_.boxText({side, Field::Hole, h})));
            markProblem(w.pars[i], logic_.boxProblem({side, Field::Par, h}));
            markProblem(w.holes[i], logic_.boxProblem({side, Field::Hole, h}));
        }
        setIfDifferent(w.parTotal, q(logic_.parTotalText(side)));
        setIfDifferent(w.rating, q(logic_.boxText({side, Field::Rating, 0})));
        setIfDifferent(w.slope, q(logic_.boxText({side, Field::Slope, 0})));
        markProblem(w.rating, logic_.boxProblem({side, Field::Rating, 0}));
        markProblem(w.slope, logic_.boxProblem({side, Field::Slope, 0}));
    }
    // Cleared last, so every list signal raised above is still ignored.
    updating_ = false;
}

} // namespace fairlog::ui
