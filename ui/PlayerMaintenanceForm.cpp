/*
 * A player-maintenance dialog that keeps no player data of its own: every value lives in the
 * PlayerMaintenance object `logic_`, and the widgets only mirror it. Keystrokes are written into
 * `logic_.boxes` as they happen, leaving a number box calls the matching leave step, and each
 * button calls one logic action that returns a Focus. After every action the show functions
 * repaint the widgets from the logic, and only then does apply() or showProblemBox() place the
 * cursor. The constructor must run build(), then addTips(), then addCloseOutTab(), because each
 * step uses widgets or the tips object made by the one before it.
 */
#include "ui/PlayerMaintenanceForm.h"

#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "ui/CloseOutForm.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/RangeMarks.h"
#include "ui/StepSpin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace fairlog::ui {
namespace {

QLabel* panel(QWidget* parent = nullptr)
{
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    // Wide enough for four digits, so a count or percentage never squeezes the label narrower than
    // its contents.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    return l;
}

// QLineEdit::setText moves the cursor to the end, clears the selection and the undo history, so
// rewriting a box with the text it already holds would throw the user's cursor around mid-typing.
// setText never emits textEdited, so repainting cannot feed back into the logic.
void setIfDifferent(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

// The order below matters: the tips need the tip line from build(), and the close-out tab hands
// those tips on. The focus that open() returns is applied before showAll() fills the list.
PlayerMaintenanceForm::PlayerMaintenanceForm(Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), logic_(ws, dialogs)
{
    setWindowTitle(QStringLiteral("Add/Edit Tournament Players"));
    build();
    addTips(ws.settings.help_tips.is("Y"));
    addCloseOutTab(ws);
    apply(logic_.open());
    showAll();
    search_->setFocus();
}

PlayerMaintenanceForm::~PlayerMaintenanceForm()
{
    // The boxes report losing the focus while they are torn down; the logic
    // they would call is gone by then.
    for (auto* child : findChildren<QWidget*>())
        child->disconnect(this);
}

// Loads the given record through the logic, moves the cursor where open() asks, then repaints
// every widget from the loaded state.
void PlayerMaintenanceForm::showPlayer(int record)
{
    apply(logic_.open(record));
    showAll();
}

// Switching the tab also fires the currentChanged handler from build(), which calls
// logic_.showTab() and repaints. The final showAll() repaints after openForClearing() as well.
void PlayerMaintenanceForm::openForClearing()
{
    logic_.openForClearing();
    tabs_->setCurrentWidget(closeOut_);
    showAll();
    closeOut_->addBox()->setFocus(Qt::OtherFocusReason);
}

// The close-out form is a separate widget with its own tab. The tab-order links below splice its
// five controls between the Address tab's last box and the first flight limit, replacing the
// homeCourse_ to limits_[0] link that setTabOrder() made.
void PlayerMaintenanceForm::addCloseOutTab(Workspace& ws)
{
    closeOut_ = new CloseOutForm(ws, dialogs_, this);
    // The tab's position must equal the enum value, because the currentChanged handler casts the
    // tab index straight back to PlayerMaintenance::Tab.
    tabs_->insertTab(static_cast<int>(PlayerMaintenance::Tab::Clear), closeOut_, QStringLiteral("&Clear"));
    closeOut_->addTips(tips_);
    QWidget* previous = homeCourse_;
    for (QWidget* w :
         std::initializer_list<QWidget*>{closeOut_->addBox(), closeOut_->clearBox(), closeOut_->postBox(),
                                         closeOut_->clearSeasonBox(), closeOut_->runButton()}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    QWidget::setTabOrder(previous, limits_[0]);
    // A close-out changes the stored scores, so the selected player is read again and the boxes
    // redrawn. The list and flights are left as they were.
    connect(closeOut_, &CloseOutForm::closedOut, this, [this] {
        logic_.reloadSelected();
        showBoxes();
    });
}

// Every entry box is built here with the form's key filter mode and length cap. The object name is
// what lets the box be found with findChild.
FilteredLineEdit* PlayerMaintenanceForm::box(const char* name, KeyMode mode, int maxLength)
{
    auto* e = new FilteredLineEdit(mode, &dialogs_, this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// Both flags are cleared so that QDialog never makes this button the one Enter presses.
QPushButton* PlayerMaintenanceForm::button(const char* caption, const char* name)
{
    auto* b = named(new QPushButton(q(caption), this), name);
    // Enter never presses a button behind the user's back.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The pointer-to-member picks which PlayerBoxes string the box writes. For example, bindBox(zip_,
// &PlayerBoxes::zipCode) copies each edit into logic_.boxes.zipCode and then calls typed(). Only
// user edits emit textEdited, so showBoxes() writing the same field back does not loop.
void PlayerMaintenanceForm::bindBox(FilteredLineEdit* box, std::string PlayerBoxes::*field)
{
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        logic_.boxes.*field = u8(text);
        logic_.typed();
    });
}

// The tab pages are built before any signal is connected, because the connections below use the
// box pointers that buildNameTab(), buildAddressTab() and buildFlightsTab() fill in. Those
// pointers are null until then.
void PlayerMaintenanceForm::build()
{
    auto* root = new QVBoxLayout(this);

    // Search box and player list.
    auto* top = new QHBoxLayout;
    // The box holds 15 characters, but it is drawn only about eight wide characters across.
    search_ = box("search", KeyMode::Upper, 15);
    search_->setMaximumWidth(search_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("players"));
    // A fixed-pitch font gives every character of an entry the same width, so text padded with
    // spaces lines up from row to row.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumHeight(list_->fontMetrics().height() * 6);
    auto* searchColumn = new QVBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("Find"), this);
    searchLabel->setBuddy(search_);
    searchColumn->addWidget(searchLabel);
    searchColumn->addWidget(search_);
    searchColumn->addStretch();
    top->addLayout(searchColumn);
    top->addWidget(list_, 1);
    root->addLayout(top);

    tabs_ = named(new QTabWidget(this), "tabs");
    tabs_->addTab(buildNameTab(), QStringLiteral("&Name"));
    tabs_->addTab(buildAddressTab(), QStringLiteral("A&ddress"));
    tabs_->addTab(buildFlightsTab(), QStringLiteral("&Flights"));
    root->addWidget(tabs_);

    auto* buttons = new QHBoxLayout;
    add_ = button("&Add", "addButton");
    edit_ = button("&Edit", "editButton");
    clear_ = button("Clea&r", "clearButton");
    delete_ = button("&Delete", "deleteButton");
    exit_ = button("E&xit", "exitButton");
    for (auto* b : {add_, edit_, clear_, delete_, exit_})
        buttons->addWidget(b);
    root->addLayout(buttons);

    tipLine_ = named(new QLabel(this), "tipsLine");
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    // Search and select.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.search = u8(t); });
    // Leaving the search box lets the logic run the search and choose the focus; the list is
    // refilled afterwards from logic_.list().
    connect(search_, &FilteredLineEdit::left, this, [this] {
        apply(logic_.leaveSearch());
        showList();
    });
    // Enter in the search box runs the search by moving on to the list.
    connect(search_, &FilteredLineEdit::enterPressed, this,
            [this] { list_->setFocus(Qt::OtherFocusReason); });
    // One handler serves both a click and activation by keyboard or double-click. It passes the
    // row position, not a record number, to selectPlayer(). A null item is ignored. The boxes are
    // filled before the focus moves, so the cursor lands in boxes that already show the player.
    auto select = [this](QListWidgetItem* item) {
        if (!item)
            return;
        const auto focus = logic_.selectPlayer(list_->row(item));
        showBoxes();
        apply(focus);
    };
    connect(list_, &QListWidget::itemClicked, this, select);
    connect(list_, &QListWidget::itemActivated, this, select);

    // Typing.
    bindBox(lastName_, &PlayerBoxes::lastName);
    bindBox(firstName_, &PlayerBoxes::firstName);
    bindBox(index_, &PlayerBoxes::index);
    bindBox(handicap_, &PlayerBoxes::handicap);
    bindBox(flight_, &PlayerBoxes::flight);
    bindBox(street_, &PlayerBoxes::street);
    bindBox(city_, &PlayerBoxes::city);
    bindBox(zip_, &PlayerBoxes::zipCode);
    bindBox(phone_, &PlayerBoxes::phone);
    bindBox(email_, &PlayerBoxes::email);
    bindBox(homeCourse_, &PlayerBoxes::homeCourse);
    // clicked, unlike toggled, fires only on a user click. showBoxes() calling setChecked()
    // therefore never reports a change back to the logic.
    connect(inCompetition_, &QCheckBox::clicked, this, [this](bool on) {
        logic_.boxes.inCompetition = on;
        logic_.typed();
    });
    // activated fires only on the user's choice, not on setCurrentIndex() from showBoxes(). The
    // change goes through changeSex() rather than the plain field, and the boxes are redrawn with
    // whatever that altered.
    connect(sex_, &QComboBox::activated, this, [this](int row) {
        logic_.changeSex(row);
        showBoxes();
    });
    // The three numeric boxes each have a leave step, and each is followed by a repaint so that
    // any text or problem mark the step changed shows at once.
    connect(index_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveIndex();
        showBoxes();
    });
    connect(handicap_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveHandicap();
        showBoxes();
    });
    connect(flight_, &FilteredLineEdit::left, this, [this] {
        logic_.leaveFlight();
        showBoxes();
    });

    // The tab index is cast straight to PlayerMaintenance::Tab, so the tabs' positions must match
    // that enum's values.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        logic_.showTab(static_cast<PlayerMaintenance::Tab>(index));
        showAll();
    });

    // The buttons.
    connect(add_, &QPushButton::clicked, this, [this] {
        // showAll() must rebuild the list before the scroll, since rowOfRecord() looks up the new
        // player's row in the list as it now stands. A negative row means the record is not
        // listed, and the list is left unscrolled. showProblemBox() runs last so that, when the
        // add was refused, the cursor ends in the box to mend rather than where the returned focus
        // put it.
        const auto focus = logic_.add();
        showAll();
        if (const int row = rowOfRecord(logic_.list(), logic_.lastAdded()); row >= 0)
            list_->scrollToItem(list_->item(row));
        apply(focus);
        showProblemBox();
    });
    connect(edit_, &QPushButton::clicked, this, [this] {
        // Same order as Add: repaint, apply the returned focus, then override it with the problem
        // box if the edit was refused.
        const auto focus = logic_.edit();
        showAll();
        apply(focus);
        showProblemBox();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        logic_.clear();
        showAll();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        const auto focus = logic_.deletePlayer();
        showAll();
        apply(focus);
    });
    connect(exit_, &QPushButton::clicked, this, &PlayerMaintenanceForm::exitScreen);

    // The first full tab chain is set here; addCloseOutTab() later relinks part of it.
    setTabOrder();
}

// The grid has columns 0 to 4, and column 5 stretches so the boxes keep their size as the dialog
// widens. The sex choice sits on the First Name row. The range hints come from the logic, so the
// labels state the same limits the checks use.
QWidget* PlayerMaintenanceForm::buildNameTab()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    nameFrame_ = frame;
    auto* g = new QGridLayout(frame);

    lastName_ = box("lastName", KeyMode::Upper, 15);
    firstName_ = box("firstName", KeyMode::Upper, 12);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("sex"));
    sex_->addItems({QStringLiteral("Man"), QStringLiteral("Lady")});
    // The key modes keep each box to its form: the index may be signed with a decimal point, the
    // handicap signed whole numbers up to four characters, and the flight a single digit.
    index_ = box("index", KeyMode::SignedDecimal, 6);
    percent_ = panel(this);
    percent_->setObjectName(QStringLiteral("percent"));
    handicap_ = box("handicap", KeyMode::SignedDigits, 4);
    flight_ = box("flight", KeyMode::Digits, 1);
    inCompetition_ = new QCheckBox(QStringLiteral(" In Competition"), this);
    inCompetition_->setObjectName(QStringLiteral("inCompetition"));

    auto* lastLabel = new QLabel(QStringLiteral("&Last Name"), this);
    lastLabel->setBuddy(lastName_);
    g->addWidget(lastLabel, 0, 0);
    g->addWidget(lastName_, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("First Name"), this), 1, 0);
    g->addWidget(firstName_, 1, 1, 1, 3);
    g->addWidget(sex_, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("HC Index"), this), 2, 0);
    g->addWidget(index_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2, Qt::AlignRight);
    g->addWidget(percent_, 2, 3);
    using Box = PlayerMaintenance::NumberBox;
    g->addWidget(rangeLabel(PlayerMaintenance::rangeHint(Box::Index), QStringLiteral("indexRange"), this), 2,
                 4);
    g->addWidget(new QLabel(QStringLiteral("Handicap"), this), 3, 0);
    g->addWidget(handicap_, 3, 1);
    g->addWidget(
        rangeLabel(PlayerMaintenance::rangeHint(Box::Handicap), QStringLiteral("handicapRange"), this), 3, 2,
        1, 3);
    g->addWidget(new QLabel(QStringLiteral("Flight "), this), 4, 0);
    g->addWidget(flight_, 4, 1);
    g->addWidget(rangeLabel(PlayerMaintenance::rangeHint(Box::Flight), QStringLiteral("flightRange"), this),
                 4, 2);
    g->addWidget(inCompetition_, 4, 3, 1, 2);
    g->setColumnStretch(5, 1);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

QWidget* PlayerMaintenanceForm::buildAddressTab()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Optional Entry"), page);
    addressFrame_ = frame;
    auto* g = new QGridLayout(frame);
    street_ = box("street", KeyMode::Upper, 31);
    city_ = box("city", KeyMode::Upper, 31);
    zip_ = box("zipCode", KeyMode::Upper, 10);
    phone_ = box("phone", KeyMode::Upper, 12);
    email_ = box("email", KeyMode::FreeText, 40);
    homeCourse_ = box("homeCourse", KeyMode::Upper, 25);
    auto* streetLabel = new QLabel(QStringLiteral("&Street"), this);
    streetLabel->setBuddy(street_);
    g->addWidget(streetLabel, 0, 0);
    g->addWidget(street_, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("City/State/Prov"), this), 1, 0);
    g->addWidget(city_, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Zip-Code/Phone"), this), 2, 0);
    g->addWidget(zip_, 2, 1);
    g->addWidget(phone_, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Email Address"), this), 3, 0);
    g->addWidget(email_, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Home Course"), this), 4, 0);
    g->addWidget(homeCourse_, 4, 1, 1, 2);
    outer->addWidget(frame);
    outer->addStretch();
    return page;
}

// The nine limit boxes sit three to a row, each in a label and box pair of columns. For example, f
// = 4 gives row 4 / 3 = 1, label column (4 % 3) * 2 = 2 and box column 3. The flight count and the
// two count panels sit in columns 6 and 7.
QWidget* PlayerMaintenanceForm::buildFlightsTab()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Automatic Flight Allocation"), page);
    flightsFrame_ = frame;
    auto* g = new QGridLayout(frame);
    for (std::size_t f = 0; f < 9; ++f) {
        const std::string name = "limit" + std::to_string(f + 1);
        limits_[f] = box(name.c_str(), KeyMode::SignedDigits, 3);
        const int col = static_cast<int>(f % 3) * 2;
        const int row = static_cast<int>(f / 3);
        g->addWidget(new QLabel(QStringLiteral("Fl #%1").arg(f + 1), this), row, col);
        g->addWidget(limits_[f], row, col + 1);
        // f is captured by value, so each box writes its own slot in flights().limits on every
        // keystroke. Leaving a box calls only the logic; the limit boxes are redrawn at the next
        // showFlights().
        connect(limits_[f], &QLineEdit::textEdited, this,
                [this, f](const QString& text) { logic_.flights().limits[f] = u8(text); });
        connect(limits_[f], &FilteredLineEdit::left, this, [this] { logic_.flights().leaveLimitBox(); });
    }
    // The number of flights for "Auto&Set": from 9 round to 1 and back, and 0
    // until first used.
    auto* spin = new StepSpin(this);
    spin->setObjectName(QStringLiteral("flightCount"));
    // A positive step count calls spinUp() that many times and a negative one calls spinDown();
    // for example, -2 gives two spinDown() calls. The spin then shows whatever count the logic
    // settled on.
    spin->stepped = [this](int steps) {
        for (int i = 0; i < steps; ++i)
            logic_.flights().spinUp();
        for (int i = 0; i > steps; --i)
            logic_.flights().spinDown();
        showFlights();
    };
    // A typed count outside 1 to 9 is refused with a beep and a note. A count inside that range
    // reaches the logic only through the same spinUp() and spinDown() calls the arrows use.
    // showFlights() runs in both cases, so a refused number is replaced by the logic's count.
    spin->typed = [this](int flights) {
        if (flights < 1 || flights > 9) {
            dialogs_.beep();
            dialogs_.popupNote("Flights must be 1 to 9.");
        } else {
            stepTo(flights, 10, [this] { return logic_.flights().flightsWanted(); },
                   [this] { logic_.flights().spinUp(); }, [this] { logic_.flights().spinDown(); });
        }
        showFlights();
    };
    spin_ = spin;
    players_ = panel(this);
    players_->setObjectName(QStringLiteral("playersCount"));
    perFlight_ = panel(this);
    perFlight_->setObjectName(QStringLiteral("perFlight"));
    autoSet_ = button("Auto&Set", "autoSetButton");
    manual_ = button("&Manual", "manualButton");

    g->addWidget(new QLabel(QStringLiteral("Flights"), this), 0, 6);
    g->addWidget(spin_, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Players"), this), 1, 6);
    g->addWidget(players_, 1, 7);
    g->addWidget(new QLabel(QStringLiteral("Per Flight"), this), 2, 6);
    g->addWidget(perFlight_, 2, 7);
    auto* tools = new QHBoxLayout;
    tools->addWidget(autoSet_);
    tools->addWidget(manual_);
    tools->addStretch();
    g->addLayout(tools, 3, 0, 1, 8);
    outer->addWidget(frame);
    outer->addStretch();

    // Both flight actions can move players between flights, so the whole form is repainted,
    // including the list and the boxes.
    connect(autoSet_, &QPushButton::clicked, this, [this] {
        logic_.autoSetFlights();
        showAll();
    });
    connect(manual_, &QPushButton::clicked, this, [this] {
        logic_.manualFlights();
        showAll();
    });
    return page;
}

// Links each widget to the next in one chain: 16 fixed widgets, the 9 limit boxes, then the spin
// and 7 buttons, for 33 widgets and 32 links.
void PlayerMaintenanceForm::setTabOrder()
{
    QList<QWidget*> chain = {search_, list_,     tabs_,   lastName_,      firstName_, sex_,
                             index_,  handicap_, flight_, inCompetition_, street_,    city_,
                             zip_,    phone_,    email_,  homeCourse_};
    for (auto* l : limits_)
        chain.append(l);
    chain << spin_ << autoSet_ << manual_ << add_ << edit_ << clear_ << delete_ << exit_;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

// Needs tipLine_ from build() and every widget named below. Both name boxes, and all six address
// boxes, share a tip text.
void PlayerMaintenanceForm::addTips(bool enabled)
{
    tips_ = new HelpTips(this, tipLine_, enabled, &dialogs_);
    auto tip = [this](QWidget* w, const char* text) { tips_->add(w, q(text)); };
    tip(sex_, " Required for Rating/Slope selection and mixed competitions.");
    tip(lastName_, " Enter the player's last and (optionally) first names");
    tip(firstName_, " Enter the player's last and (optionally) first names");
    tip(search_, " Enter up to 5 letters of the player's name and select from list");
    tip(edit_, " Saves edited information and clears screen for new entry");
    tip(inCompetition_, " Determines if player entered in sub-tournaments. Also required for league play");
    tip(index_, " Handicap is calculated on the index and slope unless entered manually");
    tip(handicap_, " Handicap is calculated on the index and slope unless entered manually");
    for (auto* w : {street_, city_, zip_, phone_, email_, homeCourse_})
        tip(w, " Optional player information. Home course prints on scoresheet");
    tip(flight_, " Flight defaults to 1 (and manual entry) if first flight entry is blank. (See flights) ");
    tip(percent_, " Percentage of handicap allowed. See [Default Settings]");
    tip(delete_, " Removes player's scores from the tournament and ALL player information");
    tip(players_, " Total number of players in the tournament");
    tip(add_, " Adds a new player and clears the screen for the next entry");
    tip(clear_, " Clears display only for new selection. CLEAR BEFORE ADDING NEW PLAYER");
    tip(nameFrame_, " Enter ALL player data before [Add]ing or [Edit]ing");
    tip(flightsFrame_, " Enter top handicap limit up to flights required (manual entry)");
    tip(autoSet_, " Selects handicap in increments of (total players/flights. Enter all players first");
    tip(manual_, " Resets flights based on displayed handicap limits");
    tip(spin_, " Selects total flights for [Autoset] and/or displays players in each flight");
    tip(perFlight_, " Number of players in each flight based on handicap");
}

// The four player buttons share one enabled flag from the logic, which openForClearing() relies
// on. E&xit is not among them, so the dialog can always be left.
void PlayerMaintenanceForm::showAll()
{
    setIfDifferent(search_, q(logic_.search));
    showList();
    showBoxes();
    showFlights();
    const bool enabled = logic_.playerButtonsEnabled();
    for (auto* b : {add_, edit_, clear_, delete_})
        b->setEnabled(enabled);
}

// The list is rebuilt only when the logic's entries differ from the last ones shown; this keeps
// the scroll position and current row while the user works. clear() drops the current row, so the
// shown player is highlighted again afterwards.
void PlayerMaintenanceForm::showList()
{
    if (shownList_ == logic_.list())
        return;
    shownList_ = logic_.list();
    list_->clear();
    for (const auto& entry : shownList_)
        list_->addItem(q(entry.text));
    // The player shown is the one highlighted in the list.
    if (const int row = rowOfRecord(shownList_, logic_.selectedRecord()); row >= 0)
        list_->setCurrentRow(row);
}

// Each widget is written only when it differs, so the cursor is not moved in a box being typed in.
// The percentage panel and the three problem marks are always recomputed from the logic.
void PlayerMaintenanceForm::showBoxes()
{
    const PlayerBoxes& b = logic_.boxes;
    if (sex_->currentIndex() != b.sex)
        sex_->setCurrentIndex(b.sex);
    setIfDifferent(lastName_, q(b.lastName));
    setIfDifferent(firstName_, q(b.firstName));
    setIfDifferent(index_, q(b.index));
    setIfDifferent(handicap_, q(b.handicap));
    setIfDifferent(flight_, q(b.flight));
    inCompetition_->setChecked(b.inCompetition);
    setIfDifferent(street_, q(b.street));
    setIfDifferent(city_, q(b.city));
    setIfDifferent(zip_, q(b.zipCode));
    setIfDifferent(phone_, q(b.phone));
    setIfDifferent(email_, q(b.email));
    setIfDifferent(homeCourse_, q(b.homeCourse));
    percent_->setText(q(logic_.percentPanel()));
    using Box = PlayerMaintenance::NumberBox;
    markProblem(index_, logic_.boxProblem(Box::Index));
    markProblem(handicap_, logic_.boxProblem(Box::Handicap));
    markProblem(flight_, logic_.boxProblem(Box::Flight));
}

// An empty result means nothing was refused, and the focus is left alone. All three numeric boxes
// are on the Name tab, so that tab is shown first. Any value other than Index or Handicap picks
// the flight box.
void PlayerMaintenanceForm::showProblemBox()
{
    const auto where = logic_.problemBox();
    if (!where)
        return;
    tabs_->setCurrentIndex(static_cast<int>(PlayerMaintenance::Tab::Name));
    FilteredLineEdit* box = *where == PlayerMaintenance::NumberBox::Index      ? index_
                            : *where == PlayerMaintenance::NumberBox::Handicap ? handicap_
                                                                               : flight_;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// The spin is set only when its value differs from the logic's count, so a repaint does not
// disturb a spin the user is working.
void PlayerMaintenanceForm::showFlights()
{
    Flights& f = logic_.flights();
    for (std::size_t i = 0; i < 9; ++i)
        setIfDifferent(limits_[i], q(f.limits[i]));
    if (spin_->value() != f.flightsWanted())
        spin_->setValue(f.flightsWanted());
    players_->setText(QString::number(f.playersShown()));
    perFlight_->setText(q(f.perFlightText()));
}

// For List, when nothing is current, row 0 becomes the current row with NoUpdate, so the selection
// itself is left unchanged. LastName takes effect only while the Name tab is showing; on any other
// tab the focus stays where it was.
void PlayerMaintenanceForm::apply(PlayerMaintenance::Focus focus)
{
    switch (focus) {
    case PlayerMaintenance::Focus::List:
        list_->setFocus(Qt::OtherFocusReason);
        if (list_->count() > 0 && !list_->currentItem())
            list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        break;
    case PlayerMaintenance::Focus::LastName:
        if (tabs_->currentIndex() == static_cast<int>(PlayerMaintenance::Tab::Name)) {
            lastName_->setFocus(Qt::OtherFocusReason);
            lastName_->selectAll();
        }
        break;
    case PlayerMaintenance::Focus::Unchanged: break;
    }
}

// When the logic refuses to exit, the dialog stays open with the offending box focused and
// selected.
void PlayerMaintenanceForm::exitScreen()
{
    if (!logic_.exit()) {
        showAll();
        showProblemBox();
        return;
    }
    dialogs_.popupNote({});
    accept();
}

// event->ignore() keeps the window open when exit is refused. On success accept() also sets the
// dialog's result to Accepted, as E&xit does.
void PlayerMaintenanceForm::closeEvent(QCloseEvent* event)
{
    // The close box leaves as "E&xit" does; Esc still leaves without asking.
    if (!logic_.exit()) {
        event->ignore();
        showAll();
        showProblemBox();
        return;
    }
    dialogs_.popupNote({});
    event->accept();
    accept();
}

// Qt routes Esc here. The logic's escape step runs before the base class closes the dialog with
// the Rejected result.
void PlayerMaintenanceForm::reject()
{
    logic_.escape();
    dialogs_.popupNote({});
    QDialog::reject();
}

} // namespace fairlog::ui
