/*
 * The selection screen for listings and labels: which players, which printout, where it goes, a
 * player search and the label sizes. Every control writes its choice into ListingSelection, and
 * then showChoices reads the whole state back. It sets list rows with their signals blocked and
 * shows or hides each control as the logic says. Continue asks the logic to produce the run, then
 * opens either a print preview or a DisplayForm grid. When the logic says Continue closes the
 * form, the form hides first and is accepted after the run.
 */
#include "ui/ListingSelectionForm.h"

#include "data/Workspace.h"
#include "ui/DisplayForm.h"
#include "ui/FilteredLineEdit.h"
#include "ui/HelpTips.h"
#include "ui/PrintPreview.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace fairlog::ui {
namespace {

// Gives the index of the first equal item, or -1 when there is none; setCurrentRow takes -1 as no
// current row.
template <class T>
int rowOf(const std::vector<T>& items, T item)
{
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

QListWidget* fixedList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// A list just tall enough for its entries.
void fitRows(QListWidget* list)
{
    // Assumes every row is as tall as the first: row height times the count, plus the frame on
    // both sides and a small margin.
    list->setFixedHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 4);
}

} // namespace

ListingSelectionForm::ListingSelectionForm(Workspace& ws, Dialogs& dialogs, const Clock& clock,
                                           ListingMode mode, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), printer_(this), logic_(ws, dialogs, clock, &printer_, mode)
{
    setWindowTitle(q(ListingSelection::kCaption));
    // The default label size depends on whether the paper is A4. It is set before the controls are
    // built, so the first showChoices marks it.
    logic_.chooseLabelSize(firstLabelSize(paperIsA4()));
    build();
    addTips();
    showChoices();
    selections_->setFocus(Qt::OtherFocusReason);
}

bool ListingSelectionForm::paperIsA4()
{
    // The default printer's paper; without a printer, what the locale measures in.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means there is no default printer.
    if (!printer.isNull())
        return printer.defaultPageSize().id() == QPageSize::A4;
    // A metric locale counts as A4 paper.
    return QLocale().measurementSystem() == QLocale::MetricSystem;
}

void ListingSelectionForm::build()
{
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;

    // Which players.
    auto* left = new QVBoxLayout;
    selections_ = fixedList("selections", this);
    // The rows follow the order of logic_.selections(), and the row handler indexes that vector by
    // row number, so the two must stay aligned. The same holds for kinds and label sizes.
    for (PlayerSelection s : logic_.selections())
        selections_->addItem(q(selectionCaption(s)));
    fitRows(selections_);
    left->addWidget(selections_);
    flightLabel_ = new QLabel(QStringLiteral("&Flight"), this);
    flight_ = new FilteredLineEdit(KeyMode::Digits, &dialogs_, this);
    flight_->setObjectName(QStringLiteral("flight"));
    flight_->setMaxLength(3);
    // Five zero widths wide, room for the three digits allowed.
    flight_->setFixedWidth(flight_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    flightLabel_->setBuddy(flight_);
    auto* flightRow = new QHBoxLayout;
    flightRow->addWidget(flightLabel_);
    flightRow->addWidget(flight_);
    flightRow->addStretch();
    left->addLayout(flightRow);
    left->addStretch();
    body->addLayout(left);

    // Which printout, and where.
    auto* middle = new QVBoxLayout;
    kinds_ = fixedList("kinds", this);
    for (ListingKind k : logic_.kinds())
        kinds_->addItem(q(kindCaption(k)));
    fitRows(kinds_);
    middle->addWidget(kinds_);
    auto* where = new QGroupBox(this);
    where->setObjectName(QStringLiteral("destination"));
    auto* whereRow = new QHBoxLayout(where);
    toDisplay_ = new QRadioButton(QStringLiteral("&Display"), where);
    toDisplay_->setObjectName(QStringLiteral("toDisplay"));
    toPrint_ = new QRadioButton(QStringLiteral("&Print"), where);
    toPrint_->setObjectName(QStringLiteral("toPrint"));
    whereRow->addWidget(toDisplay_);
    whereRow->addWidget(toPrint_);
    destination_ = where;
    middle->addWidget(where);
    doubleSpace_ = new QCheckBox(QStringLiteral("Print Double Space"), this);
    doubleSpace_->setObjectName(QStringLiteral("doubleSpace"));
    middle->addWidget(doubleSpace_);
    middle->addStretch();
    body->addLayout(middle);

    // The single player and the label stock.
    auto* right = new QVBoxLayout;
    playerLabel_ = new QLabel(QStringLiteral("Player"), this);
    search_ = new FilteredLineEdit(KeyMode::Upper, &dialogs_, this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setMaxLength(15);
    playerLabel_->setBuddy(search_);
    players_ = fixedList("players", this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    players_->setFont(fixed);
    // Thirty 'W' widths in the fixed font and eight lines tall, so found entries fit without
    // wrapping.
    players_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(30, QLatin1Char('W'))));
    players_->setMinimumHeight(QFontMetrics(fixed).height() * 8);
    sizesLabel_ = new QLabel(QStringLiteral("Label Sizes"), this);
    sizes_ = fixedList("sizes", this);
    for (LabelSize s : kLabelSizes)
        sizes_->addItem(q(labelSizeCaption(s)));
    fitRows(sizes_);
    sizesLabel_->setBuddy(sizes_);
    // RetainSizeWhenHidden keeps this column's space when showChoices hides its widgets, so the
    // other columns do not shift.
    for (QWidget* w : std::initializer_list<QWidget*>{playerLabel_, search_, players_, sizesLabel_, sizes_}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        right->addWidget(w);
    }
    right->addStretch();
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    continue_ = new QPushButton(QStringLiteral("&Continue"), this);
    continue_->setObjectName(QStringLiteral("continue"));
    exit_ = new QPushButton(QStringLiteral("E&xit"), this);
    exit_->setObjectName(QStringLiteral("exit"));
    // Enter in a list or box must not press a button behind the user's back.
    for (QPushButton* b : {continue_, exit_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(continue_);
    buttons->addWidget(exit_);
    root->addLayout(buttons);
    tipLine_ = new QLabel(this);
    tipLine_->setObjectName(QStringLiteral("tipLine"));
    tipLine_->setFrameShape(QFrame::StyledPanel);
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    // Row -1 comes with a cleared or unset list and is ignored. A real row becomes the choice, and
    // showChoices brings every other control in line with it.
    connect(selections_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        logic_.chooseSelection(logic_.selections()[static_cast<std::size_t>(row)]);
        showChoices();
    });
    connect(kinds_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        logic_.chooseKind(logic_.kinds()[static_cast<std::size_t>(row)]);
        showChoices();
    });
    connect(sizes_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The label size changes nothing else on the screen, so no showChoices follows.
        if (row >= 0)
            logic_.chooseLabelSize(kLabelSizes[static_cast<std::size_t>(row)]);
    });
    // clicked, unlike toggled, is not raised by the setChecked calls in showChoices, so these
    // handlers do not loop.
    connect(toDisplay_, &QRadioButton::clicked, this, [this] {
        logic_.choosePrint(false);
        showChoices();
    });
    connect(toPrint_, &QRadioButton::clicked, this, [this] {
        logic_.choosePrint(true);
        showChoices();
    });
    connect(doubleSpace_, &QCheckBox::toggled, this, [this](bool on) { logic_.doubleSpace = on; });
    // textChanged stores every change of the flight box. The search uses textEdited instead, so
    // only typing reaches typeSearch, never the setText in choosePlayer.
    connect(flight_, &QLineEdit::textChanged, this, [this](const QString& t) { logic_.flightBox = u8(t); });
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.typeSearch(u8(t)); });
    // The left signal runs the search. Enter runs it too and moves to the list when something was
    // found.
    connect(search_, &FilteredLineEdit::left, this, &ListingSelectionForm::search);
    connect(search_, &FilteredLineEdit::enterPressed, this, [this] {
        search();
        if (players_->count() > 0)
            players_->setFocus(Qt::OtherFocusReason);
    });
    connect(players_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choosePlayer(players_->row(item)); });
    // The list's key events go through eventFilter, where Enter chooses a player.
    players_->installEventFilter(this);
    connect(continue_, &QPushButton::clicked, this, &ListingSelectionForm::continueRun);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

    const QList<QWidget*> chain = {selections_, flight_,  kinds_, toDisplay_, toPrint_, doubleSpace_,
                                   search_,     players_, sizes_, continue_,  exit_};
    // The Tab order runs left column, middle column, right column, then the buttons.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void ListingSelectionForm::addTips()
{
    using Control = ListingSelection::Control;
    // Tips start on or off as the logic's setting says; their texts depend on the listing mode.
    tips_ = new HelpTips(this, tipLine_, logic_.tipsOn(), &dialogs_);
    const ListingMode mode = logic_.mode();
    auto tip = [this, mode](QWidget* w, Control c) { tips_->add(w, q(ListingSelection::tipFor(c, mode))); };
    tip(search_, Control::Search);
    tip(destination_, Control::Destination);
    tip(flight_, Control::Flight);
    tip(sizes_, Control::Sizes);
    tip(selections_, Control::Selections);
    tip(kinds_, Control::Kinds);
    tip(doubleSpace_, Control::DoubleSpace);
}

void ListingSelectionForm::showChoices()
{
    {
        // Blocked so that setting rows here does not call the row handlers, which would call
        // showChoices again.
        const QSignalBlocker a(selections_);
        const QSignalBlocker b(kinds_);
        const QSignalBlocker c(sizes_);
        selections_->setCurrentRow(rowOf(logic_.selections(), logic_.selection()));
        kinds_->setCurrentRow(rowOf(logic_.kinds(), logic_.kind()));
        // The label sizes are copied into a vector because rowOf takes one.
        sizes_->setCurrentRow(
            rowOf(std::vector<LabelSize>(kLabelSizes.begin(), kLabelSizes.end()), logic_.labelSize()));
    }
    toDisplay_->setChecked(!logic_.printing());
    toPrint_->setChecked(logic_.printing());
    destination_->setVisible(logic_.destinationShown());
    flightLabel_->setVisible(logic_.flightShown());
    flight_->setVisible(logic_.flightShown());
    for (QWidget* w : std::initializer_list<QWidget*>{playerLabel_, search_, players_})
        w->setVisible(logic_.playerShown());
    sizesLabel_->setVisible(logic_.sizesShown());
    sizes_->setVisible(logic_.sizesShown());
    doubleSpace_->setVisible(logic_.doubleSpaceShown());
}

void ListingSelectionForm::search()
{
    // The logic is told the search box was left before its found players are read.
    logic_.leaveSearch();
    // No list signals while the list is emptied and refilled.
    const QSignalBlocker block(players_);
    players_->clear();
    for (const auto& entry : logic_.found()) {
        auto* item = new QListWidgetItem(q(entry.text), players_);
        item->setData(Qt::UserRole, entry.record);
    }
    if (players_->count() > 0)
        players_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void ListingSelectionForm::choosePlayer(int row)
{
    logic_.choosePlayer(row);
    // When the logic holds no chosen player after this, the box and the list are left as they are.
    if (logic_.chosenPlayer() <= 0)
        return;
    // setText raises no textEdited, so typeSearch is not run again for the filled-in name.
    search_->setText(q(logic_.searchBox()));
    players_->setCurrentRow(row);
}

bool ListingSelectionForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the found players chooses the current one, as a click does.
    if (watched == players_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && players_->currentRow() >= 0) {
            choosePlayer(players_->currentRow());
            // Returning true keeps this Enter from reaching the list or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ListingSelectionForm::continueRun()
{
    // runStarted is emitted before the logic's check, so it fires even when Continue is refused.
    emit runStarted();
    if (!logic_.acceptsContinue())
        return;
    // Read before the run, so the form is hidden while the output is made and accepted only after
    // it.
    const bool closes = logic_.closesOnContinue();
    if (closes)
        hide();
    const RunStatus status = logic_.produce();
    if (status.produced())
        showOutput();
    if (closes)
        accept();
}

void ListingSelectionForm::showOutput()
{
    const ResultsOutput& out = logic_.output();
    if (out.destination() == Destination::Print) {
        // The preview is parented to this form while it is visible, otherwise to the form's
        // parent, since a hidden form is about to close.
        showPrintPreview(out.document(), printer_.printer(), dialogs_, isVisible() ? this : parentWidget());
        return;
    }
    // One DisplayForm is made on first use and reused for later runs.
    if (!display_)
        display_ = new DisplayForm(this);
    display_->showGrid(out.grid());
    display_->show();
    display_->raise();
    display_->activateWindow();
}

void ListingSelectionForm::done(int result)
{
    // Runs on accept and on reject alike. The tip timer stops and the grid window closes together
    // with the form.
    tips_->stop();
    if (display_)
        display_->close();
    QDialog::done(result);
}

} // namespace fairlog::ui
