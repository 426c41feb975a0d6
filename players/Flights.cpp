/*
 * Runs the flights tab: nine flight limits kept in the workspace settings and shown as box texts,
 * a wrapping count F of flights, and a players-per-flight panel. open() fills the boxes and counts
 * the players in competition, and leaveLimitBox() stores the boxes back into the settings.
 * autoSet() splits the players in competition into F equal runs along the handicap index and takes
 * new limits from those runs. manual() reassigns flights from the stored limits through
 * flight_for_handicap. Both rewrite every record at once through AllPlayers and report the first
 * failure in a warning.
 */
#include "players/Flights.h"

#include "data/AllPlayers.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Workspace.h"

#include <algorithm>
#include <limits>

namespace fairlog {
namespace {

// Saturates instead of wrapping: 40000 stores 32767 and -40000 stores -32768.
std::int16_t toInt16(long v)
{
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// A limit is a handicap: a plus one shows (and is typed) with its plus sign.
std::string limitText(int v)
{
    return v == 0 ? std::string() : handicapText(v);
}

// A write of the flights that failed, in words.
void reportFirstFailure(Dialogs& dialogs, const Status& failure)
{
    // A true status means success, so nothing is shown; only a failure reaches the message.
    if (failure)
        return;
    std::string text = fileErrorMessage(failure);
    // fileErrorMessage can return no text for an error, and a generic line is shown in that case.
    if (text.empty())
        text = "Error writing the tournament file";
    dialogs.message(text, "Attention", Dialogs::Icon::Warning);
}

} // namespace

std::optional<int> flight_for_handicap(const std::array<std::int16_t, 9>& limits, int handicap)
{
    std::optional<int> flight;
    if (handicap <= limits[0])
        flight = 1;
    // With limits {10, 18, 28, 0, ...}, handicap 15 fails flight 1, and at f = 2 the test 18 >= 15
    // with 10 < 15 gives flight 2. Handicap 30 matches nothing, because 28 < 30 and 0 < 30, so the
    // result is nullopt.
    for (int f = 2; f <= 9; ++f) {
        if (limits[f - 1] >= handicap && limits[f - 2] < handicap) {
            flight = f;
            break;
        }
    }
    return flight;
}

Flights::Flights(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

void Flights::open()
{
    showLimits();
    flights_ = 0;
    manualUsed_ = false;
    perFlight_.clear();
    int inCompetition = 0;
    // Without an open tournament file nothing is counted and the panel shows 0.
    const int n = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    Workspace::Operation operation(ws_);
    for (int i = 1; i <= n; ++i) {
        if (ws_.decodedPlayer(i).in_competition.is("Y"))
            ++inCompetition;
    }
    playersShown_ = inCompetition;
}

void Flights::showLimits()
{
    for (std::size_t f = 0; f < 9; ++f)
        limits[f] = limitText(ws_.settings.flight_limits[f]);
}

bool Flights::leaveLimitBox()
{
    const auto before = ws_.settings.flight_limits;
    for (std::size_t f = 0; f < 9; ++f)
        ws_.settings.flight_limits[f] = toInt16(roundHalfEven(plusNumber(limits[f])));
    if (Status s = ws_.writeSettings(); !s) {
        // The boxes keep what was typed; the limits in use stay as stored.
        ws_.settings.flight_limits = before;
        reportFirstFailure(dialogs_, s);
        return false;
    }
    return true;
}

void Flights::spinUp()
{
    // From the starting 0 the first step up gives 1, and 9 wraps to 1.
    flights_ = flights_ >= 9 ? 1 : flights_ + 1;
    updatePerFlight();
}

void Flights::spinDown()
{
    // From 0 or from 1, a step down gives 9.
    flights_ = flights_ <= 1 ? 9 : flights_ - 1;
    updatePerFlight();
}

void Flights::updatePerFlight()
{
    if (flights_ < 1) {
        perFlight_.clear();
        return;
    }
    if (!manualUsed_) {
        // Before "&Manual" the panel shows a truncated even split: 37 players with F = 4 read "9".
        perFlight_ = std::to_string(playersShown_ / flights_);
        return;
    }
    // After "&Manual" the panel instead counts the records whose stored flight equals F, across
    // all records.
    int inFlight = 0;
    const int n = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    Workspace::Operation operation(ws_);
    for (int i = 1; i <= n; ++i) {
        if (ws_.decodedPlayer(i).flight == flights_)
            ++inFlight;
    }
    perFlight_ = std::to_string(inFlight);
}

bool Flights::autoSet()
{
    const int n = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    if (n < 2) {
        dialogs_.beep();
        return false;
    }
    const int f = flights_;
    if (f == 0) {
        dialogs_.message("Select Number of Flights", "Attention", Dialogs::Icon::Warning);
        return false;
    }
    if (!dialogs_.askYesNo("Automatically Set all Flights?"))
        return false;

    BusyGuard busy(dialogs_);
    // Every record's flight and the new limits are worked out in memory.
    AllPlayers all(ws_);
    if (!all.status()) {
        reportFirstFailure(dialogs_, all.status());
        return false;
    }
    int inCompetition = 0;
    for (Player& p : all) {
        // Every record's flight is reset to 0 first, so players not in competition end up in no
        // flight.
        p.flight = 0;
        if (p.in_competition.is("Y"))
            ++inCompetition;
    }
    const auto before = ws_.settings.flight_limits;
    auto newLimits = before;
    newLimits.fill(0);
    // This is integer division. With fewer players in competition than flights it is 0, so the
    // counter never equals it: everyone lands in flight 1 and every limit stays 0.
    const int perFlight = inCompetition / f;
    int current = 1;
    int counter = 0;
    for (const auto& entry : ws_.handicapIndex) {
        // Index entries whose record number lies outside the loaded records are skipped.
        if (entry.record < 1 || entry.record > all.count())
            continue;
        Player& p = all[entry.record];
        if (!p.in_competition.is("Y"))
            continue;
        p.flight = static_cast<std::int16_t>(current);
        // Each time a flight is full, its limit becomes the handicap of its last player. With 10
        // in competition and F = 3, three runs of 3 fill flights 1 to 3. Because current is capped
        // at F, the tenth player also gets flight 3 without changing its limit.
        if (++counter == perFlight) {
            newLimits[static_cast<std::size_t>(current - 1)] = p.handicap;
            current = std::min(current + 1, f);
            counter = 0;
        }
    }
    // The limits go first, so a settings file that cannot be written changes
    // nothing; the flights follow as one whole file, and when that fails the
    // limits go back to what they were.
    ws_.settings.flight_limits = newLimits;
    Status written = ws_.writeSettings();
    if (written) {
        written = all.save();
        if (!written) {
            ws_.settings.flight_limits = before;
            if (Status s = ws_.writeSettings(); !s)
                reportFirstFailure(dialogs_, s);
        }
    } else {
        ws_.settings.flight_limits = before;
    }
    // The boxes and the panel are refreshed whether or not the writes succeeded.
    showLimits();
    updatePerFlight();
    if (!written) {
        reportFirstFailure(dialogs_, written);
        return false;
    }
    // The panel returns to the even split only after a successful write.
    manualUsed_ = false;
    updatePerFlight();
    return true;
}

bool Flights::manual()
{
    const int n = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    if (n == 0) {
        dialogs_.beep();
        return false;
    }
    if (!dialogs_.askYesNo("Update Players' Flights?"))
        return false;

    BusyGuard busy(dialogs_);
    // This refers to the limits as stored in the settings now, which can differ from the box texts
    // after a failed leaveLimitBox.
    const auto& saved = ws_.settings.flight_limits;
    AllPlayers all(ws_);
    for (Player& p : all) {
        if (!p.in_competition.is("Y"))
            continue;
        // A handicap outside every bracket leaves the player's flight as it was.
        if (const auto flight = flight_for_handicap(saved, p.handicap))
            p.flight = static_cast<std::int16_t>(*flight);
    }
    // Every flight at once, as one whole file.
    if (Status s = all.status() ? all.save() : all.status(); !s) {
        // Either the load failed, in which case nothing was saved, or the save failed; the failing
        // status is the one shown.
        reportFirstFailure(dialogs_, s);
        updatePerFlight();
        return false;
    }
    // From here on, the per-flight panel counts the records in flight F.
    manualUsed_ = true;
    updatePerFlight();
    return true;
}

} // namespace fairlog
