/*
 * Keeps the sort screen's selection (competition, sort, grouping, flight, highlight score) along
 * with spin positions for the sort and grouping controls. After a refused step, a spin can stand
 * on a value the selection does not hold. Steps and direct choices go through takeSort and
 * takeGrouping, which beep and leave the selection unchanged for forbidden combinations. Choosing
 * a competition forces the grouping some competitions need. Pointer and timer events drive the
 * hint line, and continueRun hands the final selection to the competition run and reports its
 * outcome.
 */
#include "competitions/CompetitionChooser.h"

#include "data/AllPlayers.h"
#include "data/Dialogs.h"
#include "data/Ports.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "screens/MainScreen.h"

#include <algorithm>

namespace fairlog {
namespace {

// Steps `value` within lo..hi, wrapping round at both ends.
int cycle(int value, int direction, int lo, int hi)
{
    // Any direction of zero or more steps up by one. With lo 1 and hi 3, stepping up from 3 gives
    // 1 and stepping down from 1 gives 3.
    int v = value + (direction >= 0 ? 1 : -1);
    if (v > hi)
        v = lo;
    if (v < lo)
        v = hi;
    return v;
}

// The competitions whose selection refuses the Gross/Net sort.
bool noGrossNet(Competition c)
{
    return c == Competition::Skins || c == Competition::QuotaPoints || c == Competition::BestBall ||
           c == Competition::RoundRobin;
}

} // namespace

bool CompetitionChooser::mayOpen(Workspace& ws, Dialogs& dialogs)
{
    return MainScreen(ws, dialogs).mayOpen(MainScreen::Command::SortedScores);
}

CompetitionChooser::CompetitionChooser(Workspace& ws, Dialogs& dialogs, const Clock& clock,
                                       PrinterSetup* printer)
    : ws_(ws), dialogs_(dialogs), clock_(clock), printer_(printer), output_(printer), timerRunning_(hintsOn())
{
    // The flights the file uses, for the flight list; read once, as the
    // screen opens.
    if (ws_.hasTournamentFile()) {
        // The whole player file is read only to find its highest flight number. Without a
        // tournament file, highestFlight_ keeps its initial value.
        const AllPlayers all(ws_);
        for (const Player& p : all.players())
            highestFlight_ = std::max(highestFlight_, static_cast<int>(p.flight));
    }
    // The cap keeps the flight list within the same limit chooseFlight accepts.
    highestFlight_ = std::min(highestFlight_, kHighestChooserFlight);
}

void CompetitionChooser::stepCompetition(int direction)
{
    // Competitions 1..7 wrap, and the step goes through chooseCompetition so the forced groupings
    // apply.
    chooseCompetition(static_cast<Competition>(cycle(static_cast<int>(sel_.competition), direction, 1, 7)));
}

void CompetitionChooser::chooseCompetition(Competition c)
{
    sel_.competition = c;
    // These groupings are set directly, without takeGrouping's checks. The sort is left as it was,
    // and both spins are then realigned with the selection.
    if (sel_.competition == Competition::Skins)
        sel_.grouping = Grouping::Individual;
    else if (sel_.competition == Competition::BestBall || sel_.competition == Competition::RoundRobin)
        sel_.grouping = Grouping::GroupTotals;
    sortSpin_ = static_cast<int>(sel_.sort);
    groupingSpin_ = static_cast<int>(sel_.grouping);
}

void CompetitionChooser::stepSort(int direction)
{
    // The grouping spin is first realigned with the selection, dropping any refused grouping. The
    // sort spin then moves from its own position, not from sel_.sort, so repeated steps can pass
    // over a refused sort instead of sticking on it.
    groupingSpin_ = static_cast<int>(sel_.grouping);
    sortSpin_ = cycle(sortSpin_, direction, 1, 3);
    takeSort(static_cast<SortFor>(sortSpin_));
}

void CompetitionChooser::chooseSort(SortFor s)
{
    groupingSpin_ = static_cast<int>(sel_.grouping);
    // On a direct choice, the spin follows only when the sort is accepted.
    if (takeSort(s))
        sortSpin_ = static_cast<int>(s);
}

bool CompetitionChooser::takeSort(SortFor wanted)
{
    // A refused sort beeps and leaves sel_.sort as it was.
    if (wanted == SortFor::GrossNet && noGrossNet(sel_.competition)) {
        dialogs_.beep();
        return false;
    }
    sel_.sort = wanted;
    return true;
}

void CompetitionChooser::stepGrouping(int direction)
{
    sortSpin_ = static_cast<int>(sel_.sort);
    groupingSpin_ = cycle(groupingSpin_, direction, 1, 3);
    takeGrouping(static_cast<Grouping>(groupingSpin_));
}

void CompetitionChooser::chooseGrouping(Grouping g)
{
    sortSpin_ = static_cast<int>(sel_.sort);
    if (takeGrouping(g))
        groupingSpin_ = static_cast<int>(g);
}

bool CompetitionChooser::takeGrouping(Grouping wanted)
{
    const Competition c = sel_.competition;
    // The refusals depend on the current competition and sort: Individual under Best Ball or Round
    // Robin, Group Totals under Gross/Net, and Multiple Rounds under Skins or Best Ball.
    const bool refused =
        (wanted == Grouping::Individual && (c == Competition::BestBall || c == Competition::RoundRobin)) ||
        (wanted == Grouping::GroupTotals && sel_.sort == SortFor::GrossNet) ||
        (wanted == Grouping::MultipleRounds && (c == Competition::Skins || c == Competition::BestBall));
    if (refused) {
        dialogs_.beep();
        return false;
    }
    sel_.grouping = wanted;
    return true;
}

void CompetitionChooser::stepFlight(int direction)
{
    // The sequence: Total Field, All Flights, 1 .. 299, round again to Total
    // Field going up; going down it stops at Total Field.
    FlightFilter& f = sel_.flight;
    if (direction >= 0) {
        if (f.isTotalField())
            f = FlightFilter::allFlights();
        else if (f.isAllFlights())
            f = FlightFilter::one(1);
        else if (f.flight >= kHighestChooserFlight)
            f = FlightFilter::totalField();
        else
            f = FlightFilter::one(f.flight + 1);
    } else {
        // Going down from Total Field changes nothing. Flight 1 steps down to All Flights.
        if (f.isAllFlights())
            f = FlightFilter::totalField();
        else if (f.isFlight())
            f = f.flight <= 1 ? FlightFilter::allFlights() : FlightFilter::one(f.flight - 1);
    }
}

void CompetitionChooser::chooseFlight(const FlightFilter& f)
{
    // Total Field and All Flights are always accepted. A single flight outside
    // 1..kHighestChooserFlight beeps and is ignored.
    if (f.isFlight() && (f.flight < 1 || f.flight > kHighestChooserFlight)) {
        dialogs_.beep();
        return;
    }
    sel_.flight = f;
}

std::vector<FlightFilter> CompetitionChooser::flightChoices() const
{
    std::vector<FlightFilter> choices{FlightFilter::totalField(), FlightFilter::allFlights()};
    // The list runs at least to flight 1 and always includes the selected flight, even above the
    // file's highest. With highest flight 3 and flight 5 selected, it lists flights 1..5.
    const int last = std::max({highestFlight_, 1, sel_.flight.isFlight() ? sel_.flight.flight : 0});
    for (int f = 1; f <= last; ++f)
        choices.push_back(FlightFilter::one(f));
    return choices;
}

std::string CompetitionChooser::titleLine() const
{
    const std::string flight =
        sel_.flight.isFlight() ? "Flight " + std::to_string(sel_.flight.flight) : sel_.flight.caption();
    return competitionText() + " - " + sortText() + " - " + flight + " - " + clock_.reportDate();
}

void CompetitionChooser::stepHighlight(int direction)
{
    // Highlight scores cycle 0..7, so stepping up from 7 gives 0.
    sel_.highlight_score = static_cast<std::int16_t>(cycle(sel_.highlight_score, direction, 0, 7));
}

std::string CompetitionChooser::highlightText() const
{
    return plainNumber(sel_.highlight_score);
}

bool CompetitionChooser::hintsOn() const
{
    return ws_.settings.help_tips.is("Y");
}

std::string CompetitionChooser::hintFor(Control c)
{
    switch (c) {
    case Control::Competition: return " Select type of tournament.  ";
    case Control::Grouping: return " Select whether scoring is by group, total or individual";
    case Control::Sort: return " Select method of sorting the tournament scores";
    case Control::Flight: return "  Select sorting by flight or total players";
    case Control::Destination: return " Display, print create HTML page of scores as selected";
    case Control::AddToTotals: return " Adds Round Robin points to Seasonal Totals";
    case Control::Highlight: return " Highlights all hole scores equal to selected number";
    }
    return {};
}

void CompetitionChooser::pointerEntered(Control c)
{
    lastEntered_ = c;
    // Entering a control restarts the hint timer only when help tips are set to "Y".
    timerRunning_ = hintsOn();
}

void CompetitionChooser::pointerOnBackground()
{
    lastEntered_.reset();
    hintLine_.clear();
    timerRunning_ = false;
}

void CompetitionChooser::tick()
{
    // Each tick while the timer runs shows the hint of the control entered last.
    if (timerRunning_ && lastEntered_)
        hintLine_ = hintFor(*lastEntered_);
}

void CompetitionChooser::close()
{
    timerRunning_ = false;
}

CompetitionChooser::ContinueResult CompetitionChooser::continueRun()
{
    ContinueResult result;
    result.run = dispatch(sel_);
    result.hideMainScreen = true;
    // Each run gets a fresh output bound to the same printer.
    output_ = ResultsOutput(printer_);
    // tag_ is "RR" only while a Round Robin run executes, and is cleared as soon as it returns.
    if (result.run == CompetitionRun::RoundRobin)
        tag_ = "RR";
    result.status = runCompetition(ws_, sel_, output_, dialogs_, clock_);
    tag_.clear();
    // A message appears only when runMessage gives one for the status, and its answer is not used.
    if (const auto m = runMessage(result.status))
        dialogs_.ask(m->text, m->title, m->buttons, m->icon);
    return result;
}

} // namespace fairlog
