/*
 * A Qt dialog that shows a PlayerGroupings object and lets the user edit it: the ungrouped players
 * list, the four-row grid for the shown group, the group and size spins, "Automatic Selection",
 * the event boxes and the sheet destination. Each widget event calls one logic method and then
 * showList, showGroup or showSelection, which repaint the widgets from the logic's state. The show
 * methods block signals while they write values back, so repainting does not call the logic again.
 * Enter on the list or grid goes through eventFilter. Leaving goes through exitScreen, reject or
 * Esc, and escaping_ keeps logic_.exit() from running twice.
 */
#include "ui/PlayerGroupingsForm.h"

#include "data/Workspace.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "data/Dialogs.h"
#include "ui/StepSpin.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace fairlog::ui {
namespace {

// The list row index is cast to Arrangement and back, so these captions must follow the
// Arrangement order; the list's fixed height in build() allows for six rows.
const char* const kArrangements[] = {"By Handicap",    "Random Sort",    "Round Robin",
                                     "Multi-Round[A]", "Multi-Round[D]", "Mixed Flight"};

// Writing only on a change keeps the cursor and selection when the logic hands back the same text;
// setText does not emit textEdited, so this never echoes back into the logic.
void setIfDifferent(QLineEdit* box, const std::string& text)
{
    const QString t = q(text);
    if (box->text() != t)
        box->setText(t);
}

} // namespace

PlayerGroupingsForm::PlayerGroupingsForm(Workspace& ws, Dialogs& dialogs, Random& random, const Clock& clock,
                                         QWidget* parent)
    : QDialog(parent), logic_(ws, dialogs, random, clock), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Player Groupings"));
    build();
    // Tips are added after build() because they attach to widgets it creates; they are on only
    // when the help_tips setting is "Y".
    addTips(ws.settings.help_tips.is("Y"));
    // The logic is opened before showAll so the first paint shows the opened state.
    logic_.open();
    showAll();
    list_->setFocus(Qt::OtherFocusReason);
}

PlayerGroupingsForm::~PlayerGroupingsForm()
{
    // The boxes report losing the focus while they are torn down; the logic
    // they would call is gone by then.
    for (auto* child : findChildren<QWidget*>())
        child->disconnect(this);
    // The event filter was installed on the list and grid in build(); removing it keeps their key
    // events away from this form while its children are destroyed.
    for (auto* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
}

QPushButton* PlayerGroupingsForm::button(const char* caption, const char* name)
{
    auto* b = new QPushButton(q(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    // Enter on a list clicks its entry; it must not press a button too.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* PlayerGroupingsForm::panel(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    // Sized for a time such as "00:00 AM" plus two spaces; every panel gets this width, the counts
    // panels too.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM  ")));
    return l;
}

// The body row splits its width 3:3:2 between the ungrouped list, the shown group and the right
// column. The event boxes, buttons and the tip line sit below it. The signal connections and the
// tab order are set up last, once every widget exists.
void PlayerGroupingsForm::build()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;

    // The players not in any group.
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ungrouped"));
    list_->setFont(fixed);
    // Thirty 'W's in the fixed font gives room for a full entry; eighteen lines of height.
    list_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(30, QLatin1Char('W'))));
    list_->setMinimumHeight(QFontMetrics(fixed).height() * 18);
    body->addWidget(list_, 3);

    // The group shown: number, tee time, interval and its four rows.
    auto* middle = new QVBoxLayout;
    auto* panels = new QGridLayout;
    auto* spin = new StepSpin(this);
    spin->setObjectName(QStringLiteral("groupNumber"));
    // steps may be negative, and only one loop runs: +2 calls groupUp twice, -2 calls groupDown
    // twice, 0 calls neither. showGroup then puts the logic's group back into the spin.
    spin->stepped = [this](int steps) {
        for (int i = 0; i < steps; ++i)
            logic_.groupUp();
        for (int i = 0; i > steps; --i)
            logic_.groupDown();
        showGroup();
    };
    // A typed number outside 1 to groupLimit() beeps and shows a note. A valid one goes to stepTo
    // together with closures that read the shown group and call groupUp or groupDown. In both
    // cases showGroup writes the logic's group back, so a rejected number is replaced.
    spin->typed = [this](int group) {
        const int limit = logic_.groupLimit();
        if (group < 1 || group > limit) {
            dialogs_.beep();
            dialogs_.popupNote("Group must be 1 to " + std::to_string(limit) + ".");
        } else {
            stepTo(group, limit + 1, [this] { return logic_.shownGroup(); }, [this] { logic_.groupUp(); },
                   [this] { logic_.groupDown(); });
        }
        showGroup();
    };
    groupSpin_ = spin;
    teeTime_ = panel("teeTime");
    interval_ = panel("interval");
    panels->addWidget(new QLabel(QStringLiteral("Group"), this), 0, 0);
    panels->addWidget(new QLabel(QStringLiteral("Tee Time"), this), 0, 1);
    panels->addWidget(new QLabel(QStringLiteral("Interval"), this), 0, 2);
    panels->addWidget(groupSpin_, 1, 0);
    panels->addWidget(teeTime_, 1, 1);
    panels->addWidget(interval_, 1, 2);
    middle->addLayout(panels);

    // One row per player place, four at most, matching the size limit of 2 to 4.
    grid_ = new QTableWidget(4, 1, this);
    grid_->setObjectName(QStringLiteral("groupGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral(" Player's Name")});
    grid_->setVerticalHeaderLabels(
        {QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFont(fixed);
    for (int r = 0; r < 4; ++r)
        grid_->setItem(r, 0, new QTableWidgetItem);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header, four rows and both frame edges, so all four rows fit with the
    // scroll bars off.
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + 4 * grid_->rowHeight(0) +
                          2 * grid_->frameWidth());
    grid_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(32, QLatin1Char('W'))));
    middle->addWidget(grid_);
    middle->addStretch();
    body->addLayout(middle, 3);

    // "Automatic Selection".
    automatic_ = new QGroupBox(QStringLiteral("Automatic Selection"), this);
    automatic_->setObjectName(QStringLiteral("automatic"));
    auto* a = new QGridLayout(automatic_);
    arrangements_ = new QListWidget(automatic_);
    arrangements_->setObjectName(QStringLiteral("arrangements"));
    for (const char* caption : kArrangements)
        arrangements_->addItem(q(caption));
    // Six rows plus 6 pixels of frame, one row for each caption in kArrangements.
    arrangements_->setFixedHeight(arrangements_->sizeHintForRow(0) * 6 + 6);
    pairing_ = new QListWidget(automatic_);
    pairing_->setObjectName(QStringLiteral("pairing"));
    pairing_->addItems({QStringLiteral("Standard"), QStringLiteral("Man/Lady")});
    pairing_->setFixedHeight(pairing_->sizeHintForRow(0) * 2 + 6);
    auto* size = new StepSpin(this);
    size->setObjectName(QStringLiteral("groupSize"));
    // Same stepping scheme as the group spin, through sizeUp and sizeDown.
    size->stepped = [this](int steps) {
        for (int i = 0; i < steps; ++i)
            logic_.sizeUp();
        for (int i = 0; i > steps; --i)
            logic_.sizeDown();
        showSelection();
    };
    // Only 2 to 4 players are accepted; otherwise the note shows and showSelection restores the
    // spin from groupSize().
    size->typed = [this](int players) {
        if (players < 2 || players > 4) {
            dialogs_.beep();
            dialogs_.popupNote("Group size must be 2 to 4.");
        } else {
            logic_.setGroupSize(players);
        }
        showSelection();
    };
    sizeSpin_ = size;
    // Total and round accept digits only, up to five characters.
    total_ = new FilteredLineEdit(KeyMode::Digits, &dialogs_, this);
    total_->setObjectName(QStringLiteral("total"));
    total_->setMaxLength(5);
    round_ = new FilteredLineEdit(KeyMode::Digits, &dialogs_, this);
    round_->setObjectName(QStringLiteral("round"));
    round_->setMaxLength(5);
    totalLabel_ = new QLabel(QStringLiteral("Total"), this);
    roundLabel_ = new QLabel(QStringLiteral("Round"), this);
    men_ = panel("men");
    ladies_ = panel("ladies");
    menLabel_ = new QLabel(QStringLiteral("Men"), this);
    ladiesLabel_ = new QLabel(QStringLiteral("Lad"), this);
    // The boxes shown for one arrangement or pairing keep their room while hidden.
    for (QWidget* wdg : std::initializer_list<QWidget*>{totalLabel_, total_, roundLabel_, round_, menLabel_,
                                                        men_, ladiesLabel_, ladies_}) {
        QSizePolicy policy = wdg->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        wdg->setSizePolicy(policy);
    }
    sort_ = button("&Sort", "sort");
    clearAll_ = button("&Clear All", "clearAll");
    a->addWidget(arrangements_, 0, 0, 1, 4);
    a->addWidget(pairing_, 1, 0, 1, 2);
    a->addWidget(new QLabel(QStringLiteral("In Group"), this), 1, 2);
    a->addWidget(sizeSpin_, 1, 3);
    a->addWidget(totalLabel_, 2, 0);
    a->addWidget(total_, 2, 1);
    a->addWidget(roundLabel_, 2, 2);
    a->addWidget(round_, 2, 3);
    a->addWidget(menLabel_, 3, 0);
    a->addWidget(men_, 3, 1);
    a->addWidget(ladiesLabel_, 3, 2);
    a->addWidget(ladies_, 3, 3);
    a->addWidget(sort_, 4, 0, 1, 2);
    a->addWidget(clearAll_, 4, 2, 1, 2);
    robinNote_ = new QLabel(automatic_);
    robinNote_->setObjectName(QStringLiteral("robinNote"));
    robinNote_->setWordWrap(true);
    robinNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for its lines, kept while another arrangement hides it.
    robinNote_->setMinimumHeight(robinNote_->fontMetrics().lineSpacing() * 5);
    QSizePolicy notePolicy = robinNote_->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    robinNote_->setSizePolicy(notePolicy);
    a->addWidget(robinNote_, 5, 0, 1, 4);
    auto* right = new QVBoxLayout;
    right->addWidget(automatic_);

    // Destination of the starting sheet.
    auto* where = new QGroupBox(this);
    auto* w = new QHBoxLayout(where);
    // Each radio button's id is its SheetDestination value, so idClicked gives the enum directly
    // and showAll finds the button from logic_.destination.
    destinations_ = new QButtonGroup(this);
    const std::pair<const char*, SheetDestination> options[] = {{"&Display", SheetDestination::Display},
                                                                {"&Print", SheetDestination::Print},
                                                                {"&HTML", SheetDestination::Html}};
    // Listed in the same order as options, so names[id] labels the matching button.
    const char* names[] = {"toDisplay", "toPrint", "toHtml"};
    int id = 0;
    for (const auto& [caption, destination] : options) {
        auto* r = new QRadioButton(q(caption), where);
        r->setObjectName(QString::fromLatin1(names[id]));
        destinations_->addButton(r, static_cast<int>(destination));
        w->addWidget(r);
        ++id;
    }
    right->addWidget(where);
    right->addStretch();
    body->addLayout(right, 2);
    root->addLayout(body, 1);

    // The event name and date, and the way out.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Tournament Name and Date"), this));
    eventName_ = new FilteredLineEdit(KeyMode::Upper, &dialogs_, this);
    eventName_->setObjectName(QStringLiteral("eventName"));
    eventName_->setMaxLength(60);
    eventDate_ = new FilteredLineEdit(KeyMode::Upper, &dialogs_, this);
    eventDate_->setObjectName(QStringLiteral("eventDate"));
    eventDate_->setMaxLength(8);
    eventDate_->setFixedWidth(eventDate_->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")));
    continue_ = button("&Continue", "continue");
    exit_ = button("E&xit", "exit");
    bottom->addWidget(eventName_, 1);
    bottom->addWidget(eventDate_);
    bottom->addSpacing(12);
    bottom->addWidget(continue_);
    bottom->addWidget(exit_);
    root->addLayout(bottom);

    tipLine_ = new QLabel(this);
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    connect(list_, &QListWidget::itemClicked, this, &PlayerGroupingsForm::clickListItem);
    // Enter clicks the current entry; a double click is two clicks, not a third move.
    list_->installEventFilter(this);
    grid_->installEventFilter(this);
    // A grid click passes only the row; the grid has a single column.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { clickGridRow(row); });
    // row is negative when the list has no current row. The equality test skips calling the logic
    // when the list already shows its arrangement.
    connect(arrangements_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || static_cast<int>(logic_.arrangement()) == row)
            return;
        logic_.chooseArrangement(static_cast<Arrangement>(row));
        showSelection();
    });
    connect(pairing_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || static_cast<int>(logic_.pairing()) == row)
            return;
        logic_.choosePairing(static_cast<Pairing>(row));
        showSelection();
    });
    // textEdited fires only on typing, not on setText, so the note follows each keystroke while
    // repainting from the logic does not write the box back into it.
    connect(total_, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.totalBox = u8(t);
        robinNote_->setText(q(logic_.robinNote()));
    });
    connect(round_, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.roundBox = u8(t); });
    // When the box loses focus the logic tidies its text, and the box takes whatever the logic
    // kept.
    connect(total_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveTotal();
        setIfDifferent(total_, logic_.totalBox);
    });
    connect(round_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveRound();
        setIfDifferent(round_, logic_.roundBox);
    });
    // textChanged rather than textEdited, so any change to the name box reaches the logic, typed
    // or set.
    connect(eventName_, &QLineEdit::textChanged, this,
            [this](const QString& t) { logic_.eventName = u8(t); });
    // Each typed date goes through typeDate; the box is only rewritten from dateBox() on leaving
    // it or in showAll.
    connect(eventDate_, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.typeDate(u8(t)); });
    connect(eventDate_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveDate();
        setIfDifferent(eventDate_, logic_.dateBox());
    });
    connect(destinations_, &QButtonGroup::idClicked, this,
            [this](int which) { logic_.destination = static_cast<SheetDestination>(which); });
    connect(sort_, &QPushButton::clicked, this, [this] {
        logic_.sort();
        showAll();
    });
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        logic_.clearAll();
        showAll();
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        // writer_ stays null unless setStartingSheetWriter was called, and continueSheet gets it
        // either way.
        logic_.continueSheet(writer_);
        showAll();
    });
    connect(exit_, &QPushButton::clicked, this, &PlayerGroupingsForm::exitScreen);

    // Each widget tabs to the next one in this list, from the ungrouped list to "E&xit".
    const QList<QWidget*> chain = {list_,  grid_, groupSpin_, arrangements_, pairing_,   sizeSpin_, total_,
                                   round_, sort_, clearAll_,  eventName_,    eventDate_, continue_, exit_};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void PlayerGroupingsForm::addTips(bool enabled)
{
    // HelpTips shows its text in tipLine_; only the widgets given tips below have one.
    tips_ = new HelpTips(this, tipLine_, enabled, &dialogs_);
    auto tip = [this](QWidget* w, const char* text) { tips_->add(w, q(text)); };
    tip(sizeSpin_, " Number of players in group (Defaults to 4)");
    tip(list_, " Click on player's name to transfer to group listing");
    tip(grid_, " Players in the grouping. Click to remove player ");
    tip(teeTime_, " Displays tee-off time for selected group ");
    tip(interval_, " Displays time in minutes between start times (Default is 7.5) ");
    tip(groupSpin_, " Number of player groupings  ");
    tip(automatic_, " Group players by handicap/randomly and by pairs  ");
    tip(continue_, " Prints players' data, groupings");
    tip(clearAll_, " Cancels all groupings");
}

// Repaints everything, as after open, sort, clear all or continue, which can change every part of
// the form.
void PlayerGroupingsForm::showAll()
{
    showList();
    showGroup();
    showSelection();
    destinations_->button(static_cast<int>(logic_.destination))->setChecked(true);
    setIfDifferent(eventDate_, logic_.dateBox());
}

void PlayerGroupingsForm::showList()
{
    // The current row is remembered and clamped after the rebuild. For example, row 5 with three
    // entries left becomes row 2, and no current row (-1) becomes row 0. NoUpdate moves the
    // current row without selecting it.
    const int row = list_->currentRow();
    list_->clear();
    for (const auto& entry : logic_.ungrouped()) {
        auto* item = new QListWidgetItem(q(entry.text), list_);
        // The record number stored here is what clickPlayer gets when the entry is clicked.
        item->setData(Qt::UserRole, entry.record);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(std::max(row, 0), list_->count() - 1), QItemSelectionModel::NoUpdate);
}

void PlayerGroupingsForm::showGroup()
{
    {
        // Blocks the spin's signals while its value is set from the logic.
        const QSignalBlocker block(groupSpin_);
        groupSpin_->setValue(logic_.shownGroup());
    }
    teeTime_->setText(q(logic_.teeTimeText()));
    interval_->setText(q(logic_.intervalText()));
    for (int r = 0; r < 4; ++r)
        grid_->item(r, 0)->setText(q(logic_.rows()[static_cast<std::size_t>(r)].text));
}

void PlayerGroupingsForm::showSelection()
{
    {
        // All three are blocked so that writing the logic's values does not fire their change
        // handlers back into it.
        const QSignalBlocker blockA(arrangements_);
        const QSignalBlocker blockP(pairing_);
        const QSignalBlocker blockS(sizeSpin_);
        arrangements_->setCurrentRow(static_cast<int>(logic_.arrangement()));
        pairing_->setCurrentRow(static_cast<int>(logic_.pairing()));
        sizeSpin_->setValue(logic_.groupSize());
    }
    // Total, round and the note are shown only when the logic asks for them; hidden widgets keep
    // their room, so the layout does not jump.
    const bool robin = logic_.robinBoxesShown();
    for (QWidget* wdg : std::initializer_list<QWidget*>{totalLabel_, total_, roundLabel_, round_})
        wdg->setVisible(robin);
    setIfDifferent(total_, logic_.totalBox);
    setIfDifferent(round_, logic_.roundBox);
    robinNote_->setVisible(robin);
    robinNote_->setText(q(logic_.robinNote()));
    const bool counts = logic_.countsShown();
    for (QWidget* wdg : std::initializer_list<QWidget*>{menLabel_, men_, ladiesLabel_, ladies_})
        wdg->setVisible(counts);
    men_->setText(QString::number(logic_.menCount()));
    ladies_->setText(QString::number(logic_.ladiesCount()));
}

void PlayerGroupingsForm::clickListItem(QListWidgetItem* item)
{
    // Enter on an empty list or with no current entry passes null here.
    if (!item)
        return;
    // The row is read before the logic acts, because the item is removed by position below.
    const int row = list_->row(item);
    // If the logic refuses the player the list is left as it is.
    if (!logic_.clickPlayer(item->data(Qt::UserRole).toInt()))
        return;
    // Take out the one item, so the list keeps its place for the next click.
    const QSignalBlocker block(list_);
    delete list_->takeItem(row);
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(row, list_->count() - 1), QItemSelectionModel::NoUpdate);
    showGroup();
}

void PlayerGroupingsForm::clickGridRow(int row)
{
    // The list is rebuilt only when the logic actually moved the player back; the grid is
    // repainted either way.
    if (logic_.clickRow(row))
        showList();
    showGroup();
}

bool PlayerGroupingsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the list or the grid is always consumed, even with no current row, so it never
        // reaches the dialog's default handling; other keys go on as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == list_) {
                clickListItem(list_->currentItem());
                return true;
            }
            if (watched == grid_) {
                if (grid_->currentRow() >= 0)
                    clickGridRow(grid_->currentRow());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PlayerGroupingsForm::exitScreen()
{
    logic_.exit();
    escaping_ = true; // leaving is done; reject() below must not run it twice
    // accept() rather than reject(), so the close path in reject() is not taken.
    QDialog::accept();
}

void PlayerGroupingsForm::keyPressEvent(QKeyEvent* event)
{
    // Esc sets escaping_ before reject(), so the overridden reject skips logic_.exit() and the
    // screen closes without it.
    if (event->key() == Qt::Key_Escape) {
        escaping_ = true;
        QDialog::reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayerGroupingsForm::reject()
{
    // The close box leaves as "E&xit" does.
    if (!escaping_)
        logic_.exit();
    QDialog::reject();
}

} // namespace fairlog::ui
