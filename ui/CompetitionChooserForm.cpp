/*
 * Two classes work together here. SpinPanel is a focusable, titled value with up and down arrows
 * that can instead show its choices as a list. CompetitionChooserForm is the dialog that lays out
 * five panels and the destination radio buttons over CompetitionChooser. Every step or pick goes
 * to logic_ first, and then showCaptions redraws all panels from logic_.selection(), so the logic
 * holds the state and the panels only show it. Continue runs the selection and sends its output to
 * the display form or a print preview, and does nothing more here for HTML; pointer Enter events,
 * caught by an event filter, drive the hint line through a one-second timer.
 */
#include "ui/CompetitionChooserForm.h"

#include "results/PrintDocument.h"
#include "ui/DisplayForm.h"
#include "ui/PrintPreview.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fairlog::ui {

SpinPanel::SpinPanel(const QString& title, QWidget* parent)
    : QWidget(parent), value_(new QLabel), list_(new QListWidget)
{
    // Strong focus lets the panel take Tab and click focus and so receive the arrow and plus/minus
    // keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    value_->setFrameShape(QFrame::Panel);
    value_->setFrameShadow(QFrame::Sunken);
    value_->setMinimumWidth(120);
    value_->setAlignment(Qt::AlignCenter);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    auto* up = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    // The arrow buttons take no focus, so clicking them leaves the keyboard focus on the panel.
    up->setFocusPolicy(Qt::NoFocus);
    auto* down = new QToolButton;
    down->setArrowType(Qt::DownArrow);
    down->setFocusPolicy(Qt::NoFocus);
    arrows->addWidget(up);
    arrows->addWidget(down);
    // The list takes no focus: the panel keeps the keys, a click picks.
    list_->setObjectName(QStringLiteral("choices"));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setVisible(false);
    row->addWidget(value_, 1);
    row->addWidget(list_, 1, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(arrows);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    connect(up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    // A click on a row gives the focus back to the panel and reports the zero-based row.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setFocus();
        emit chosen(list_->row(item));
    });
}

void SpinPanel::setChoices(const QStringList& choices, int current)
{
    QStringList shown;
    for (int r = 0; r < list_->count(); ++r)
        shown << list_->item(r)->text();
    // The list is rebuilt only when the choices differ from those shown, so the redraw after every
    // step keeps the list and its size and only moves the current row.
    if (shown != choices) {
        list_->clear();
        list_->addItems(choices);
        // Wide enough for the longest, tall enough for all (up to seven rows).
        int widest = 0;
        for (const QString& c : choices)
            widest = std::max(widest, list_->fontMetrics().horizontalAdvance(c));
        const int rows = std::min(static_cast<int>(choices.size()), 7);
        const int frame = 2 * list_->frameWidth();
        // Width example: a longest caption of 100 pixels gives 100 + 24 + the scroll bar width, at
        // least 120, plus the frame on both sides.
        list_->setFixedWidth(std::max(widest + 24 + list_->verticalScrollBar()->sizeHint().width(), 120) + frame);
        // The height is the row count times the first row's height, so with more than seven
        // choices the list scrolls; with no choices the row count is zero and only the frame is
        // left.
        list_->setFixedHeight(rows * list_->sizeHintForRow(0) + frame);
    }
    // Once a panel has choices, the list takes the place of the value label.
    list_->setVisible(true);
    value_->setVisible(false);
    list_->setCurrentRow(current);
    if (QListWidgetItem* item = list_->item(current))
        list_->scrollToItem(item);
    // The label still holds the current caption, so text() returns it; a current row out of range
    // leaves the label empty.
    value_->setText(current >= 0 && current < choices.size() ? choices[current] : QString());
}

void SpinPanel::setText(const QString& text)
{
    value_->setText(text);
}
QString SpinPanel::text() const
{
    return value_->text();
}

void SpinPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Plus) {
        emit stepped(+1);
        return;
    }
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Minus) {
        emit stepped(-1);
        return;
    }
    // Other keys go to QWidget, so Tab and the rest keep their usual meaning.
    QWidget::keyPressEvent(event);
}

CompetitionChooserForm::CompetitionChooserForm(Workspace& ws, Dialogs& dialogs, const Clock& clock,
                                               QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), printer_(this), logic_(ws, dialogs, clock, &printer_),
      display_(new DisplayForm(this))
{
    using Control = CompetitionChooser::Control;
    setWindowTitle(q(CompetitionChooser::kCaption));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    competition_ = named(new SpinPanel(QStringLiteral("Competition")), "competition");
    grouping_ = named(new SpinPanel(QStringLiteral("Grouping")), "grouping");
    sort_ = named(new SpinPanel(QStringLiteral("Sort")), "sort");
    flight_ = named(new SpinPanel(QStringLiteral("Flight")), "flight");
    highlight_ = named(new SpinPanel(QStringLiteral("Highlight")), "highlight");
    grid->addWidget(competition_, 0, 0);
    grid->addWidget(grouping_, 0, 1);
    grid->addWidget(sort_, 1, 0);
    grid->addWidget(flight_, 1, 1);
    grid->addWidget(highlight_, 2, 0);
    root->addLayout(grid);

    auto* destination = named(new QGroupBox(QStringLiteral("Destination")), "destination");
    auto* destRow = new QHBoxLayout(destination);
    toDisplay_ = named(new QRadioButton(QStringLiteral("&Display")), "toDisplay");
    toPrint_ = named(new QRadioButton(QStringLiteral("&Print")), "toPrint");
    toHtml_ = named(new QRadioButton(QStringLiteral("&HTML")), "toHtml");
    toDisplay_->setChecked(true);
    destRow->addWidget(toDisplay_);
    destRow->addWidget(toPrint_);
    destRow->addWidget(toHtml_);
    addToTotals_ = named(new QCheckBox(QStringLiteral("Add to Totals?")), "addToTotals");
    addToTotals_->setVisible(false);
    destRow->addWidget(addToTotals_);
    grid->addWidget(destination, 2, 1);

    auto* buttons = new QHBoxLayout;
    auto* run = named(new QPushButton(QStringLiteral("&Continue")), "continueButton");
    auto* exit = named(new QPushButton(QStringLiteral("&Exit")), "exitButton");
    // Continue is the default button, so Enter runs the selection.
    run->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    hintLine_ = named(new QLabel, "tipsLine");
    hintLine_->setFrameShape(QFrame::StyledPanel);
    // One text line of height is kept while the hint line is empty, so the dialog does not jump
    // when a hint appears.
    hintLine_->setMinimumHeight(hintLine_->fontMetrics().height() + 6);
    root->addWidget(hintLine_);

    connect(competition_, &SpinPanel::stepped, this, [this](int d) {
        logic_.stepCompetition(d);
        showCaptions();
    });
    connect(grouping_, &SpinPanel::stepped, this, [this](int d) {
        logic_.stepGrouping(d);
        showCaptions();
    });
    connect(sort_, &SpinPanel::stepped, this, [this](int d) {
        logic_.stepSort(d);
        showCaptions();
    });
    connect(flight_, &SpinPanel::stepped, this, [this](int d) {
        logic_.stepFlight(d);
        showCaptions();
    });
    connect(competition_, &SpinPanel::chosen, this, [this](int row) {
        // List rows count from zero and these enums from one: row 0 picks value 1, the same offset
        // that showCaptions subtracts.
        logic_.chooseCompetition(static_cast<Competition>(row + 1));
        showCaptions();
    });
    connect(grouping_, &SpinPanel::chosen, this, [this](int row) {
        logic_.chooseGrouping(static_cast<Grouping>(row + 1));
        showCaptions();
    });
    connect(sort_, &SpinPanel::chosen, this, [this](int row) {
        logic_.chooseSort(static_cast<SortFor>(row + 1));
        showCaptions();
    });
    connect(flight_, &SpinPanel::chosen, this, [this](int row) {
        // Flight rows index the logic's current flight choices, not an enum; a row outside them is
        // ignored, but the captions are still redrawn.
        const std::vector<FlightFilter> flights = logic_.flightChoices();
        if (row >= 0 && row < static_cast<int>(flights.size()))
            logic_.chooseFlight(flights[static_cast<std::size_t>(row)]);
        showCaptions();
    });
    // The highlight panel is wired for steps only: showCaptions gives it text, never choices, so
    // it never shows a list.
    connect(highlight_, &SpinPanel::stepped, this, [this](int d) {
        logic_.stepHighlight(d);
        showCaptions();
    });
    connect(toDisplay_, &QRadioButton::toggled, this, [this](bool on) {
        // Both radio buttons of a switch emit toggled; only the one turned on sets the
        // destination.
        if (on)
            logic_.setDestination(Destination::Display);
    });
    connect(toPrint_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            logic_.setDestination(Destination::Print);
    });
    connect(toHtml_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            logic_.setDestination(Destination::Html);
    });
    connect(addToTotals_, &QCheckBox::toggled, this, [this](bool on) { logic_.setAddToTotals(on); });
    connect(run, &QPushButton::clicked, this, &CompetitionChooserForm::runSelection);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    // The hint line: the controls report the pointer, a one-second timer shows it.
    controls_ = {{competition_, Control::Competition},
                 {grouping_, Control::Grouping},
                 {sort_, Control::Sort},
                 {flight_, Control::Flight},
                 {destination, Control::Destination},
                 {addToTotals_, Control::AddToTotals},
                 {highlight_, Control::Highlight}};
    // Each listed control gets this dialog as its event filter, and so does the dialog itself, so
    // Enter events on a control and on the background both reach eventFilter.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        it.key()->installEventFilter(this);
    installEventFilter(this);
    hintTimer_.setInterval(1000);
    // Each tick moves the hint on in the logic; the timer stops itself once the logic no longer
    // wants it running.
    connect(&hintTimer_, &QTimer::timeout, this, [this] {
        logic_.tick();
        hintLine_->setText(q(logic_.hintLine()));
        if (!logic_.hintTimerRunning())
            hintTimer_.stop();
    });
    // "Add to Totals?" keeps its room while hidden, and the screen keeps one
    // width whatever the choices say.
    QSizePolicy keep = addToTotals_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    addToTotals_->setSizePolicy(keep);
    showCaptions();
    // The width is fixed from the size hint after the first redraw, so later captions cannot widen
    // the dialog.
    setFixedWidth(sizeHint().width());
    competition_->setFocus();
}

// Maps a control to its panel; Destination, AddToTotals and any other control have no panel and
// give nullptr.
SpinPanel* CompetitionChooserForm::spin(CompetitionChooser::Control c) const
{
    switch (c) {
    case CompetitionChooser::Control::Competition: return competition_;
    case CompetitionChooser::Control::Grouping: return grouping_;
    case CompetitionChooser::Control::Sort: return sort_;
    case CompetitionChooser::Control::Flight: return flight_;
    case CompetitionChooser::Control::Highlight: return highlight_;
    default: return nullptr;
    }
}

bool CompetitionChooserForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter events matter here: on the background the hint is shown at once and the timer
    // stops, and on a listed control the logic is told and the timer starts only if the logic asks
    // for it. Every event is passed on, never swallowed.
    if (event->type() == QEvent::Enter) {
        if (watched == this) {
            logic_.pointerOnBackground();
            hintLine_->setText(q(logic_.hintLine()));
            hintTimer_.stop();
        } else if (auto it = controls_.constFind(watched); it != controls_.constEnd()) {
            logic_.pointerEntered(it.value());
            if (logic_.hintTimerRunning())
                hintTimer_.start();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompetitionChooserForm::showCaptions()
{
    const RunSelection& sel = logic_.selection();
    QStringList competitions;
    // All seven competitions, three groupings and three sorts are listed by their enum values from
    // 1; the selection's value minus one gives the row.
    for (int c = 1; c <= 7; ++c)
        competitions << q(competitionCaption(static_cast<Competition>(c)));
    competition_->setChoices(competitions, static_cast<int>(sel.competition) - 1);
    QStringList groupings;
    for (int g = 1; g <= 3; ++g)
        groupings << q(groupingCaption(static_cast<Grouping>(g)));
    grouping_->setChoices(groupings, static_cast<int>(sel.grouping) - 1);
    QStringList sorts;
    for (int s = 1; s <= 3; ++s)
        sorts << q(sortCaption(static_cast<SortFor>(s)));
    sort_->setChoices(sorts, static_cast<int>(sel.sort) - 1);
    QStringList flights;
    // Row 0 stays current when the selected flight is not among the choices.
    int current = 0;
    for (const FlightFilter& f : logic_.flightChoices()) {
        if (f == sel.flight)
            current = static_cast<int>(flights.size());
        flights << q(f.caption());
    }
    flight_->setChoices(flights, current);
    highlight_->setText(q(logic_.highlightText()));
    addToTotals_->setVisible(logic_.addToTotalsVisible());
}

void CompetitionChooserForm::runSelection()
{
    const CompetitionChooser::ContinueResult result = logic_.continueRun();
    // runStarted is emitted whenever the logic asks to hide the main screen, even when the run
    // then produces nothing.
    if (result.hideMainScreen)
        emit runStarted();
    if (!result.status.produced())
        return;
    const ResultsOutput& out = logic_.output();
    switch (out.destination()) {
    case Destination::Display:
        display_->showGrid(out.grid(), q(logic_.titleLine()));
        display_->show();
        display_->raise();
        display_->activateWindow();
        break;
    case Destination::Print: printDocument(); break;
    // HTML output needs nothing more here.
    case Destination::Html: break;
    }
}

void CompetitionChooserForm::printDocument()
{
    // A preview first; its Print button asks for the printer (once) and sends
    // the pages there.
    showPrintPreview(logic_.output().document(), printer_.printer(), dialogs_, this);
}

// Every way of ending the dialog (Exit, Escape or the window's close) comes through here: the
// logic is closed, the hint timer stopped and the display window closed before the base class ends
// the dialog.
void CompetitionChooserForm::done(int result)
{
    logic_.close();
    hintTimer_.stop();
    display_->close();
    QDialog::done(result);
}

} // namespace fairlog::ui
