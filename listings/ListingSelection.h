#pragma once

#include "listings/ListingChoices.h"
#include "results/ResultsOutput.h"
#include "results/RunStatus.h"
#include "screens/ListEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class PrinterSetup;
class Workspace;

// The "Selection" screen (tsel): which players and which printout, in
// listing mode (player listings, mailing and handicap labels) or handicap
// mode (the handicap summary with scores and statistics), and "&Continue"
// to produce it. The Qt form shows what the getters say and hands the grid
// or the document left in output() to the Display screen or the preview.
class ListingSelection {
public:
    static constexpr const char* kCaption = "Selection";

    // The controls that carry a help tip.
    enum class Control { Search, Destination, Flight, Sizes, Selections, Kinds, DoubleSpace };

    // The menu commands' check: "Load a Tournament File First!" without a
    // loaded file, a beep when it holds no player.
    static bool mayOpen(Workspace& ws, Dialogs& dialogs);

    // Opens with "Sort All", the mode's first kind and the first label size;
    // "&Display" in listing mode, "&Print" in handicap mode.
    ListingSelection(Workspace& ws, Dialogs& dialogs, const Clock& clock, PrinterSetup* printer,
                     ListingMode mode);

    ListingMode mode() const { return mode_; }

    // The lists, in the order shown.
    const std::vector<PlayerSelection>& selections() const { return selections_; }
    const std::vector<ListingKind>& kinds() const { return kinds_; }

    PlayerSelection selection() const { return selection_; }
    void chooseSelection(PlayerSelection s);
    ListingKind kind() const { return kind_; }
    // A label kind forces "&Print".
    void chooseKind(ListingKind k);
    LabelSize labelSize() const { return size_; }
    void chooseLabelSize(LabelSize s) { size_ = s; }

    // "&Display" / "&Print" (handicap mode prints, always).
    bool printing() const { return printing_; }
    void choosePrint(bool print);
    bool doubleSpace = false;

    // The flight box, digits as typed.
    std::string flightBox;

    // The search box and the players it found: typing forgets the player
    // chosen; leaving it with a text lists the players whose last name starts
    // with its first 5 characters; choosing one puts his record number into
    // the box. An entry shows the name of a player entry (playerEntryName).
    const std::string& searchBox() const { return search_; }
    void typeSearch(const std::string& text);
    void leaveSearch();
    const std::vector<ListEntry>& found() const { return found_; }
    void choosePlayer(int row);
    int chosenPlayer() const { return chosen_; }

    // What the screen shows for the choices made.
    bool destinationShown() const { return mode_ == ListingMode::Listing; }
    bool flightShown() const { return selection_ == PlayerSelection::ByFlight; }
    bool playerShown() const;
    bool sizesShown() const { return isLabelKind(kind_); }
    bool doubleSpaceShown() const;

    static std::string tipFor(Control c, ListingMode mode);
    bool tipsOn() const;

    struct ContinueResult {
        // "&Continue" always sends the main screen away.
        bool hideMainScreen = true;
        // Handicap mode: the screen closes before the summary prints.
        bool closeScreen = false;
        RunStatus status = RunStatus::of(RunStatus::Code::NothingProduced);
    };
    // "&Continue": "No Flight Entered" for a flight box blank or 0; "Single
    // Player" only with "Handicap Labels" in listing mode (a beep otherwise)
    // and only once a player is chosen; then the printout goes to output().
    // "No Font Selected" (the listing) and "Select a Printer Font" (the
    // summary) are shown here.
    ContinueResult continueRun();
    // The checks alone, with their messages; true when the printout may run.
    bool acceptsContinue();
    // Handicap mode: the screen closes before the summary prints.
    bool closesOnContinue() const { return mode_ == ListingMode::Handicap; }
    // The printout itself, once accepted.
    RunStatus produce();

    const ResultsOutput& output() const { return output_; }
    ResultsOutput& output() { return output_; }

private:
    int flightNumber() const;

    Workspace& ws_;
    Dialogs& dialogs_;
    const Clock& clock_;
    PrinterSetup* printer_;
    ListingMode mode_;
    std::vector<PlayerSelection> selections_;
    std::vector<ListingKind> kinds_;
    PlayerSelection selection_ = PlayerSelection::All;
    ListingKind kind_;
    LabelSize size_ = LabelSize::TwoAcross1;
    bool printing_;
    std::string search_;
    bool searchTyped_ = false;
    std::vector<ListEntry> found_;
    int chosen_ = 0;
    ResultsOutput output_;
};

inline constexpr const char* kNoFlightEntered = "No Flight Entered";
inline constexpr const char* kSelectAPrinterFont = "Select a Printer Font";

} // namespace fairlog
