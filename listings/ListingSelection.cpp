/*
 * Keeps the selection screen's state and turns it into a printout. The choose methods, the search
 * box and the flight box set the kind, the selection, the destination and the chosen player, and
 * any value the mode's lists don't offer is ignored. leaveSearch fills the found list from
 * NameIndex. continueRun checks the state with acceptsContinue, then produce builds a ListingRun
 * on a fresh output and hands it, by kind, to the listing, label or summary code. Font and
 * empty-result problems are reported in a message box.
 */
#include "listings/ListingSelection.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/FixedText.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "listings/HandicapSummary.h"
#include "listings/Labels.h"
#include "listings/ListingRun.h"
#include "listings/PlayerListing.h"
#include "results/NumberFormats.h"
#include "results/ReportPlayers.h"
#include "results/ReportText.h"
#include "screens/MainScreen.h"

#include <algorithm>

namespace fairlog {

bool ListingSelection::mayOpen(Workspace& ws, Dialogs& dialogs)
{
    // Whether the screen may open is left to the main screen's check for the player-listings
    // command.
    return MainScreen(ws, dialogs).mayOpen(MainScreen::Command::PlayerListings);
}

ListingSelection::ListingSelection(Workspace& ws, Dialogs& dialogs, const Clock& clock, PrinterSetup* printer,
                                   ListingMode mode)
    : ws_(ws), dialogs_(dialogs), clock_(clock), printer_(printer), mode_(mode),
      selections_(selectionsFor(mode)), kinds_(kindsFor(mode)), kind_(kinds_.front()),
      printing_(mode == ListingMode::Handicap), output_(printer)
{
}

void ListingSelection::chooseSelection(PlayerSelection s)
{
    // A selection the mode does not offer, such as "All Flights" in handicap mode, is ignored.
    if (std::find(selections_.begin(), selections_.end(), s) != selections_.end())
        selection_ = s;
}

void ListingSelection::chooseKind(ListingKind k)
{
    if (std::find(kinds_.begin(), kinds_.end(), k) == kinds_.end())
        return;
    kind_ = k;
    // Printing stays on after a later switch to a non-label kind until choosePrint turns it off.
    if (isLabelKind(k))
        printing_ = true;
}

void ListingSelection::choosePrint(bool print)
{
    // Labels and the summary are only ever printed.
    if (mode_ == ListingMode::Handicap || isLabelKind(kind_))
        return;
    printing_ = print;
}

void ListingSelection::typeSearch(const std::string& text)
{
    search_ = text;
    searchTyped_ = true;
    // Typing drops the chosen record, so continuing asks for a pick from the list instead of using
    // a stale choice.
    chosen_ = 0;
}

void ListingSelection::leaveSearch()
{
    if (!searchTyped_)
        return;
    std::string typed = utf8ToCp1252(trimBlanks(search_));
    // Text that is blank after trimming leaves the found list as it was and searchTyped_ still
    // set.
    if (typed.empty())
        return;
    searchTyped_ = false;
    ensureListingIndexes(ws_);
    // Only the first five characters are compared, the width of the index key.
    if (typed.size() > 5)
        typed.resize(5);
    // "XX" lists every player in index order instead of filtering.
    const bool everyone = typed == "XX";
    const int n = count_players(ws_);
    Workspace::Operation operation(ws_);
    // Names compare by character code, as on the player screen; names kept
    // in small letters (the box types capitals) are found when nothing else is.
    for (const bool anyCase : {false, true}) {
        // Rebuilt on each pass; the second pass upper-cases both the key and the typed text and
        // runs only when the exact pass found nobody, so "SMI" finds a key stored as "smith".
        found_.clear();
        for (const auto& e : ws_.nameIndex) {
            // Index entries outside 1 to the count are skipped rather than decoded.
            if (e.record < 1 || e.record > n)
                continue;
            std::string key = FixedText<5>(e.key).trimmed();
            if (anyCase)
                key = upperCp1252(key);
            if (!everyone && key.compare(0, typed.size(), anyCase ? upperCp1252(typed) : typed) != 0)
                continue;
            const Player& p = ws_.decodedPlayer(e.record);
            found_.push_back({e.record, cp1252ToUtf8(playerEntryName(p))});
        }
        if (!found_.empty())
            break;
    }
}

void ListingSelection::choosePlayer(int row)
{
    if (row < 0 || row >= static_cast<int>(found_.size()))
        return;
    chosen_ = found_[static_cast<std::size_t>(row)].record;
    // The box then shows the record number, and clearing searchTyped_ keeps leaveSearch from
    // searching for that number.
    search_ = plainNumberTrimmed(chosen_);
    searchTyped_ = false;
}

bool ListingSelection::playerShown() const
{
    if (selection_ != PlayerSelection::SinglePlayer)
        return false;
    // In listing mode the player list appears only for handicap labels, the one listing kind
    // acceptsContinue lets through with a single player.
    return mode_ == ListingMode::Handicap || kind_ == ListingKind::HandicapLabels;
}

bool ListingSelection::doubleSpaceShown() const
{
    // produce passes doubleSpace on only while this holds: printed alphabetical or handicap
    // listings of more than one player.
    return mode_ == ListingMode::Listing && printing_ &&
           (kind_ == ListingKind::Alphabetical || kind_ == ListingKind::ByHandicap) &&
           selection_ != PlayerSelection::SinglePlayer;
}

std::string ListingSelection::tipFor(Control c, ListingMode mode)
{
    switch (c) {
    case Control::Search: return " Enter first letters of last name and click list ";
    case Control::Destination: return " Option to display or print listings ";
    case Control::Flight: return " Enter the flight letter for listing ";
    case Control::Sizes: return " Select page (laser) or continuous (dot matrix) label size ";
    case Control::Selections: return " Select sort method ";
    case Control::Kinds:
        return mode == ListingMode::Listing ? " Select player grouping "
                                            : " Print handicap summary or include scores.";
    case Control::DoubleSpace: return " Prints a space between each player listed ";
    }
    return {};
}

bool ListingSelection::tipsOn() const
{
    return ws_.settings.help_tips.is("Y");
}

int ListingSelection::flightNumber() const
{
    // Digits only, but as many as were typed: kept within a record's range.
    return static_cast<int>(roundHalfEven(std::clamp(leadingNumber(flightBox), 0.0, 32767.0)));
}

bool ListingSelection::acceptsContinue()
{
    // Flight 0 is refused only for "Sort by Flight"; other selections ignore the flight box.
    if (selection_ == PlayerSelection::ByFlight && flightNumber() == 0) {
        dialogs_.message(kNoFlightEntered, "Attention", Dialogs::Icon::Warning);
        return false;
    }
    if (selection_ == PlayerSelection::SinglePlayer) {
        // In listing mode a single player is accepted only for handicap labels; any other kind
        // just beeps.
        if (mode_ == ListingMode::Listing && kind_ != ListingKind::HandicapLabels) {
            dialogs_.beep();
            return false;
        }
        // A new search resets the chosen record to 0, which fails here until a row is picked.
        if (chosen_ < 1 || chosen_ > count_players(ws_)) {
            dialogs_.beep();
            dialogs_.popupNote(" Choose the player from the list ");
            return false;
        }
    }
    return true;
}

RunStatus ListingSelection::produce()
{
    // Each run starts on a fresh output, so output_ holds only this run's result, even when it
    // stops at NoRecords.
    output_ = ResultsOutput(printer_);
    if (count_players(ws_) == 0)
        return RunStatus::of(RunStatus::Code::NoRecords);
    BusyGuard busy(dialogs_);
    CurrentRecordKeeper keep(ws_);
    // The indexes are rebuilt, when they do not match the file, before the player table and the
    // walks read them.
    ensureListingIndexes(ws_);
    const PlayerTable players(ws_);
    ListingRun run{ws_,
                   players,
                   output_,
                   printing_ ? Destination::Print : Destination::Display,
                   clock_.reportDate(),
                   org_title(ws_.settings)};
    // The flight and the chosen record go along whatever the selection; choosePlayers reads only
    // the one its selection needs.
    PlayerChoice choice{selection_, flightNumber(), chosen_};

    RunStatus status;
    switch (kind_) {
    case ListingKind::Alphabetical:
    case ListingKind::ByHandicap:
        status = playerListing(run, kind_, choice, doubleSpace && doubleSpaceShown());
        break;
    case ListingKind::MailingLabels: status = mailingLabels(run, choice, size_); break;
    case ListingKind::HandicapLabels: status = handicapLabels(run, choice, size_); break;
    // Every handicap-mode kind goes to the summary.
    default: status = handicapSummary(run, kind_, choice); break;
    }
    if (status.code == RunStatus::Code::NoFontSelected)
        dialogs_.message(isSummaryKind(kind_) ? kSelectAPrinterFont : kNoFontSelected, "Attention",
                         Dialogs::Icon::Warning);
    else if (status.code == RunStatus::Code::NothingProduced) {
        // Say why the printer stays silent rather than leave the organiser guessing.
        status.text =
            kind_ == ListingKind::MailingLabels
                ? "No player in the selection has a street address: there are no mailing labels to print."
                : "No player in the selection is in a group: there are no handicap labels to print.";
        dialogs_.message(status.text, "Attention", Dialogs::Icon::Warning);
    }
    return status;
}

ListingSelection::ContinueResult ListingSelection::continueRun()
{
    ContinueResult result;
    if (!acceptsContinue())
        return result;
    // Whether to close is decided before producing, so it holds even when production fails; a
    // refused continue returns the default result.
    result.closeScreen = closesOnContinue();
    result.status = produce();
    return result;
}

} // namespace fairlog
