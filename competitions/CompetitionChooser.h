#pragma once

#include "competitions/RunCompetition.h"
#include "competitions/RunSelection.h"
#include "results/ResultsOutput.h"
#include "results/RunStatus.h"

#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class PrinterSetup;
class Workspace;

// The logic of the Select Tournament Sort screen: five spin selectors, the
// destination, "Add to Totals?" and the "&Continue" command that runs the
// chosen competition. The Qt form binds its controls to these methods and
// shows what continueRun() leaves in output().
class CompetitionChooser {
public:
    static constexpr const char* kCaption = "Select Tournament Sort ";
    static constexpr int kHelpTopic = 200;

    // The controls that carry a hint.
    enum class Control { Competition, Grouping, Sort, Flight, Destination, AddToTotals, Highlight };

    // The main screen's check before opening the chooser (MainScreen's
    // SortedScores): "Load a Tournament File First!" without a loaded file, a
    // beep when it holds no player.
    static bool mayOpen(Workspace& ws, Dialogs& dialogs);

    // Starts from Standard, Gross, Individual, Total Field, Display,
    // highlight 0, "Add to Totals?" unchecked and hidden. `printer` answers the
    // printer and font dialogs of printed runs.
    CompetitionChooser(Workspace& ws, Dialogs& dialogs, const Clock& clock, PrinterSetup* printer = nullptr);

    const RunSelection& selection() const { return sel_; }

    // The spin buttons; `direction` is +1 for the up arrow, -1 for the down
    // arrow. A refused step beeps and leaves the selection and its caption as
    // they were; the next step in the same direction passes the refused value.
    void stepCompetition(int direction);
    void stepSort(int direction);
    void stepGrouping(int direction);
    void stepFlight(int direction);
    void stepHighlight(int direction);

    // A choice picked from a selector's list: the same refusals (and beep)
    // as stepping onto it.
    void chooseCompetition(Competition c);
    void chooseSort(SortFor s);
    void chooseGrouping(Grouping g);
    void chooseFlight(const FlightFilter& f);
    // The flight list: Total Field, All Flights, then flight 1 up to the
    // highest the file uses (or the one stepped to, when higher).
    std::vector<FlightFilter> flightChoices() const;

    // The results' title: competition, sort, flight and today's date
    // ("Standard - Gross - Flight 2 - 12-11-2026").
    std::string titleLine() const;

    void setDestination(Destination d) { sel_.destination = d; }
    void setAddToTotals(bool on) { sel_.addToTotals = on; }

    // Panel captions.
    std::string competitionText() const { return competitionCaption(sel_.competition); }
    std::string sortText() const { return sortCaption(sel_.sort); }
    std::string groupingText() const { return groupingCaption(sel_.grouping); }
    std::string flightText() const { return sel_.flight.caption(); }
    std::string highlightText() const; // " 0" .. " 7"
    bool addToTotalsVisible() const { return sel_.competition == Competition::RoundRobin; }

    // Hints show only when the settings say so (help_tips "Y").
    bool hintsOn() const;
    static std::string hintFor(Control c);

    // The hint line along the bottom. Entering a control (re)starts the
    // one-second timer while hints are on; each tick shows the hint of the
    // control entered last; the bare screen clears the line and stops the
    // timer, as does closing the screen.
    void pointerEntered(Control c);
    void pointerOnBackground();
    void tick();
    void close();
    const std::string& hintLine() const { return hintLine_; }
    bool hintTimerRunning() const { return timerRunning_; }

    struct ContinueResult {
        RunStatus status;
        CompetitionRun run = CompetitionRun::Nothing;
        // The main screen hides for every run started, also one that produces
        // nothing.
        bool hideMainScreen = false;
    };

    // "&Continue": runs the dispatch table's competition into output().
    // "HTML File Saved", "No Font Selected" and file errors are shown here; the
    // chooser stays open either way.
    ContinueResult continueRun();

    // What the last run produced: the grid to show or the document to render.
    const ResultsOutput& output() const { return output_; }
    ResultsOutput& output() { return output_; }

    // "RR" while a Round Robin run is in progress, empty otherwise.
    const std::string& tag() const { return tag_; }

private:
    bool takeSort(SortFor wanted);
    bool takeGrouping(Grouping wanted);

    Workspace& ws_;
    Dialogs& dialogs_;
    const Clock& clock_;
    PrinterSetup* printer_;
    RunSelection sel_;
    // Spin positions: where a refused step left the spinner, so that the next
    // step moves on from there.
    int sortSpin_ = 1;
    int groupingSpin_ = 1;
    int highestFlight_ = 0;
    ResultsOutput output_;
    std::string tag_;
    std::optional<Control> lastEntered_;
    std::string hintLine_;
    bool timerRunning_ = false;
};

} // namespace fairlog
