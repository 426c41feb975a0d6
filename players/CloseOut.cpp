/*
 * Carries out the close-out of a tournament file and runs the screen that starts it. upscore loads
 * every player record and refuses early when there are no players, the seasonal slots are full, or
 * handicaps would be posted without a course. It then, per player, adds the round to the seasonal
 * arrays, posts it, clears it and wipes the season, in that order, before saving the whole file
 * and rebuilding indexes and group codes. CloseOut::run repeats the refusals before asking
 * anything, confirms clearing, asks for the PCC when the handicap method wants one, and reports
 * the CloseOutResult through Dialogs.
 */
#include "players/CloseOut.h"

#include "data/GroupCodes.h"
#include "data/Dialogs.h"
#include "data/AllPlayers.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Records.h"
#include "data/SeasonRounds.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "scoring/HandicapMethod.h"
#include "scoring/HandicapPosting.h"
#include "scoring/Whs.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace fairlog {

namespace {

std::int16_t toInt16(long value)
{
    // Sums past the int16 range stick at the limit rather than wrapping: 32000 + 1000 gives 32767.
    return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// "Add to Multi/Seasonal Total": the current round into seasonal slot s,
// marked when the card is short of the field's full round of `fullHoles`.
void addToSeason(Player& p, std::size_t s, int fullHoles)
{
    markStoredRound(p, s, shortCard(p, fullHoles));
    p.season_gross[s] = static_cast<double>(roundHalfEven(p.gross_total));
    // The previous sum is rounded half to even before the current total is added unrounded, so a
    // sum carries the latest round's fraction until the next add.
    p.season_gross_sum = static_cast<double>(roundHalfEven(p.season_gross_sum)) + p.gross_total;
    p.season_net[s] = static_cast<double>(roundHalfEven(p.net_total));
    p.season_net_sum = static_cast<double>(roundHalfEven(p.season_net_sum)) + p.net_total;
    p.season_quota_gross[s] = p.quota_gross;
    p.season_quota_gross_sum = toInt16(long{p.season_quota_gross_sum} + p.quota_gross);
    p.season_hidden[s] = toInt16(roundHalfEven(p.hidden_net));
    p.season_hidden_sum = toInt16(long{p.season_hidden_sum} + p.season_hidden[s]);
    p.season_callaway[s] = toInt16(roundHalfEven(p.callaway_net));
    p.season_callaway_sum = toInt16(long{p.season_callaway_sum} + p.season_callaway[s]);
    p.season_quota_net[s] = p.quota_net;
    p.season_quota_net_sum = toInt16(long{p.season_quota_net_sum} + p.quota_net);
    // rounds_stored becomes s + 1 for every player, scored or not, which keeps all players'
    // seasonal arrays on the same slot.
    p.rounds_stored = static_cast<std::int16_t>(s + 1);
}

// "Clear All Current Scores": the current round only; its statistics and date
// are left to the posting.
void clearCurrentRound(Player& p)
{
    p.gross_hole_scores.fill(0);
    p.net_hole_scores.fill(0);
    p.gross_total = p.net_total = 0;
    p.quota_gross = p.quota_net = 0;
    p.callaway_net = 0;
    p.callaway_deduction = p.callaway_excess = 0;
    p.hidden_net = 0;
    p.hidden_handicap = 0;
    p.reserved_148 = "";
    p.robin_added = "";
    // The round-robin round advances only for players taking part in one, that is with
    // robin_players above zero.
    if (p.robin_players > 0)
        p.robin_round = toInt16(long{p.robin_round} + 1);
}

// "Clear Multi/&Seasonal Totals"; the round-robin points stay.
void clearSeason(Player& p)
{
    p.season_gross.fill(0);
    p.season_net.fill(0);
    p.season_quota_gross.fill(0);
    p.season_quota_net.fill(0);
    p.season_callaway.fill(0);
    p.season_hidden.fill(0);
    p.season_gross_sum = p.season_net_sum = 0;
    p.season_quota_gross_sum = p.season_quota_net_sum = 0;
    p.season_callaway_sum = p.season_hidden_sum = 0;
    p.rounds_stored = 0;
    p.short_rounds = 0;
}

std::string reason(const Status& status)
{
    std::string why = fileErrorMessage(status);
    // A detail is appended after " - " unless it repeats the message: "Disk full" with detail
    // "write error" gives "Disk full - write error", and with no message the detail stands alone.
    if (!status.detail.empty() && status.detail != why)
        why += (why.empty() ? "" : " - ") + status.detail;
    return why;
}

} // namespace

PostingKind postingKind(const Settings& settings)
{
    // Handicaps wins whenever calc_handicaps is "Y", whatever allow_stats says. Statistics needs
    // allow_stats "Y" and calc_handicaps exactly "N". Any other mix, blanks included, gives None.
    if (settings.calc_handicaps.is("Y"))
        return PostingKind::Handicaps;
    if (settings.allow_stats.is("Y") && settings.calc_handicaps.is("N"))
        return PostingKind::Statistics;
    return PostingKind::None;
}

std::string CloseOutResult::summary() const
{
    if (code != Code::Done)
        return message();
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::vector<std::string> parts;
    // The stored count shows when rounds went in, or when nothing was cleared, so a close-out that
    // only added still reports "0 rounds stored".
    if (stored > 0 || (!clearedScores && !clearedSeason))
        parts.push_back(count(stored, "round stored", "rounds stored"));
    if (posting)
        parts.push_back(count(posted, "posting", "postings"));
    if (clearedScores)
        parts.push_back("scores cleared");
    if (clearedSeason)
        parts.push_back("seasonal totals cleared");
    std::string text = "Done: ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text;
}

std::string CloseOutResult::message() const
{
    switch (code) {
    case Code::Done: return "Done";
    case Code::NoPlayers: return "The tournament file holds no players; nothing was changed.";
    case Code::SeasonFull:
        return "The Multi/Seasonal Totals Already Hold 26 Rounds!\n"
               "Clear Multi/Seasonal Totals before adding another round; nothing was changed.";
    case Code::NoCourse:
        return "Course setting " + std::to_string(courseNumber) +
               " is not in the course file; nothing was posted or cleared.";
    case Code::WriteFailed:
        return "Close-Out Not Done: " + reason(status) + "\nThe tournament file is as it was.";
    case Code::ReopenFailed:
        return "The close-out was written, but the tournament file could not be opened again: " +
               reason(status) + "\nSelect the tournament file again.";
    case Code::SettingsFailed:
        return "The close-out was written, but the settings could not be stored: " + reason(status);
    case Code::CodesFailed:
        return "The close-out was written, but the group codes for the next round could not be stored: " +
               reason(status);
    }
    // Reached only for a value outside the listed codes.
    return {};
}

bool seasonFull(int slot, const CloseOutChoice& choice)
{
    // slot is the index the next round would take, so with 26 rounds stored in slots 0 to 25, slot
    // 26 has no room.
    return choice.addToSeason && !choice.clearSeason && slot >= kSeasonRounds;
}

std::optional<CloseOutResult> postingWithoutCourse(const Workspace& ws, const CloseOutChoice& choice)
{
    const bool posts =
        choice.clearScores && choice.post && postingKind(ws.settings) == PostingKind::Handicaps;
    // Applies only when handicaps would actually be posted; valid course numbers run from 1 to
    // courseCount.
    if (!posts || (ws.courseNumber >= 1 && ws.courseNumber <= ws.courseCount()))
        return std::nullopt;
    CloseOutResult refused;
    refused.code = CloseOutResult::Code::NoCourse;
    refused.courseNumber = ws.courseNumber;
    return refused;
}

int seasonSlot(Workspace& ws)
{
    int slot = 0;
    const int count = count_players(ws);
    // Records are numbered from 1, and the largest count wins, so a player who missed rounds still
    // stores into the common slot.
    for (int i = 1; i <= count; ++i)
        slot = std::max<int>(slot, ws.decodedPlayer(i).rounds_stored);
    return slot;
}

CloseOutResult upscore(Workspace& ws, const CloseOutChoice& choice, Dialogs* dialogs)
{
    CloseOutResult result;
    if (!ws.hasTournamentFile() || count_players(ws) == 0) {
        result.code = CloseOutResult::Code::NoPlayers;
        return result;
    }
    std::optional<BusyGuard> busy;
    if (dialogs)
        busy.emplace(*dialogs);

    // All records are read at once and written back as a whole new file that
    // replaces the old one only when complete: an interruption leaves the
    // file exactly as it was.
    AllPlayers all(ws);
    if (!all.status()) {
        // A file another program changed is listed as it now is.
        result.code = CloseOutResult::Code::WriteFailed;
        result.status = all.status();
        return result;
    }
    int slot = 0;
    // Same rule as seasonSlot, taken from the records just loaded so the slot matches what will be
    // written.
    for (const Player& p : all.players())
        slot = std::max<int>(slot, p.rounds_stored);
    if (seasonFull(slot, choice)) {
        result.code = CloseOutResult::Code::SeasonFull;
        return result;
    }

    if (std::optional<CloseOutResult> refused = postingWithoutCourse(ws, choice))
        return *refused;
    const bool courseExists = ws.courseNumber >= 1 && ws.courseNumber <= ws.courseCount();
    // The workspace's own course stands in when the setting is out of range; that happens only
    // without handicap posting, which postingWithoutCourse refused just above.
    const Course course = courseExists ? ws.courseAt(ws.courseNumber) : ws.course;
    // Posting needs both boxes: without clearing, the round stays current and nothing is posted.
    const PostingKind kind = choice.clearScores && choice.post ? postingKind(ws.settings) : PostingKind::None;
    const handicap::HandicapMethod& method = handicap::methodFor(ws.settings);
    const int fullHoles = fullRoundOf(all.players());

    for (Player& p : all.players()) {
        if (choice.addToSeason) {
            // The add comes first so the stored round is the one about to be posted and cleared;
            // stored counts only players with a gross score.
            addToSeason(p, static_cast<std::size_t>(slot), fullHoles);
            result.stored += p.gross_total > 0 ? 1 : 0;
        }
        if (choice.clearScores) {
            const auto histories = [](const Player& q) {
                return std::tie(q.hist_scores, q.hist_differentials, q.hist_putts, q.hist_fairways,
                                q.hist_greens, q.hist_sand_saves);
            };
            // The copy lets the six history arrays be compared after posting, so posted counts
            // only players whose histories actually changed.
            const Player before = p;
            if (kind == PostingKind::Handicaps)
                method.postRound(p, course, ws.settings, choice.pcc);
            else if (kind == PostingKind::Statistics)
                handicap::postStatistics(p);
            result.posted += histories(p) != histories(before) ? 1 : 0;
            // Cleared only after posting, since the posting reads the current round's scores.
            clearCurrentRound(p);
        }
        // Runs after the add, so a close-out with both boxes stores the round and then wipes it
        // with the rest of the season.
        if (choice.clearSeason)
            clearSeason(p);
    }
    result.posting = kind != PostingKind::None;
    result.clearedScores = choice.clearScores;
    result.clearedSeason = choice.clearSeason;
    int changed = 0;
    if (Status s = all.save(&changed); !s) {
        // A failed save that also left the workspace without its tournament file is reported as
        // ReopenFailed, otherwise as WriteFailed.
        result.code = ws.hasTournamentFile() ? CloseOutResult::Code::WriteFailed
                                             : CloseOutResult::Code::ReopenFailed;
        result.status = s;
        return result;
    }
    // No record changed, so indexes and group codes are left alone and Done is returned.
    if (changed == 0)
        return result;
    // Totals, handicaps and slots changed: the orders follow the file.
    if (Status s = build_indexes(ws); !s) {
        // A failed index rebuild is reported with the SettingsFailed code and skips the group
        // codes; in both failure cases below, the file has already been written.
        result.code = CloseOutResult::Code::SettingsFailed;
        result.status = std::move(s);
    } else if (Status codes = closeGroupCodes(ws); !codes) {
        result.code = CloseOutResult::Code::CodesFailed;
        result.status = std::move(codes);
    }
    return result;
}

CloseOut::CloseOut(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

void CloseOut::open()
{
    // Every box starts unchecked each time the screen opens.
    choice = CloseOutChoice{};
    const bool stats = ws_.settings.allow_stats.is("Y");
    const bool noStats = ws_.settings.allow_stats.is("N");
    const bool handicaps = ws_.settings.calc_handicaps.is("Y");
    const bool noHandicaps = ws_.settings.calc_handicaps.is("N");
    postVisible_ = true;
    // Only the exact pairs pick a single caption: both "N" hides the box, and both "Y" or any
    // unset value falls to the combined caption.
    if (noStats && handicaps) {
        postCaption_ = "Update Handicaps";
    } else if (stats && noHandicaps) {
        postCaption_ = "Update Statistics";
    } else if (noStats && noHandicaps) {
        postVisible_ = false;
    } else {
        postCaption_ = "Update Handicaps/Stats";
    }
}

bool CloseOut::postEnabled() const
{
    return choice.clearScores && postVisible_ && postingKind(ws_.settings) != PostingKind::None;
}

std::optional<int> CloseOut::readPcc(const std::string& text)
{
    const std::string t = trimBlanks(text);
    // i skips one leading sign, and one or two digits must follow: "+1" gives 1, "-1" gives -1,
    // while "+", "" and "123" give nothing.
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    if (i >= t.size() || t.size() - i > 2)
        return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return std::nullopt;
    // With at most two digits stoi cannot overflow; the sign is read back from t[0].
    const int value = std::stoi(t.substr(i)) * (t[0] == '-' ? -1 : 1);
    if (value < handicap::whs::kLowestPcc || value > handicap::whs::kHighestPcc)
        return std::nullopt;
    return value;
}

std::optional<int> CloseOut::askPcc(Dialogs& dialogs)
{
    for (;;) {
        const auto typed = dialogs.input("Playing Conditions Calculation (PCC) of the Day's Scores\n"
                                         "(-1 to +3; 0 when the day played as usual):",
                                         "Attention", "0");
        if (!typed)
            return std::nullopt;
        if (const auto pcc = readPcc(*typed))
            return pcc;
        // A bad entry warns and asks again; only a cancelled input leaves the loop without a
        // value.
        dialogs.message("Enter a PCC from -1 to +3!", "Attention", Dialogs::Icon::Warning);
    }
}

bool CloseOut::run()
{
    CloseOutChoice boxes = choice;
    // The post box counts only while enabled, so a box that is checked but disabled posts nothing.
    boxes.post = choice.post && postEnabled();
    // Refusals come before the question, so nothing is asked in vain.
    std::optional<CloseOutResult> refused = postingWithoutCourse(ws_, boxes);
    // The season check reads the records, so it runs only with an open file; without one, upscore
    // answers NoPlayers.
    if (ws_.hasTournamentFile() && seasonFull(seasonSlot(ws_), choice)) {
        refused.emplace();
        refused->code = CloseOutResult::Code::SeasonFull;
    }
    if (refused) {
        dialogs_.message(refused->message(), "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // With no box checked there is nothing to run, and this still counts as done.
    if (!choice.addToSeason && !choice.clearScores && !choice.clearSeason) {
        dialogs_.message("Nothing to do", "Attention", Dialogs::Icon::Information);
        return true;
    }
    if (choice.clearScores || choice.clearSeason) {
        const auto answer = dialogs_.ask("Be Sure to Print or Save Before Clearing!\nContinue?", "Attention",
                                         Dialogs::Buttons::OkCancel, Dialogs::Icon::Question);
        if (answer != Dialogs::Answer::Ok)
            return false;
    }
    // The PCC is asked only after the confirmation, and cancelling either one stops the run with
    // nothing changed.
    if (boxes.post && postingKind(ws_.settings) == PostingKind::Handicaps &&
        handicap::methodFor(ws_.settings).asksPcc()) {
        const auto pcc = askPcc(dialogs_);
        if (!pcc)
            return false;
        boxes.pcc = *pcc;
    }
    // upscore checks the records again as it loads them and may return its own refusal codes,
    // which are handled below.
    const CloseOutResult result = upscore(ws_, boxes, &dialogs_);
    switch (result.code) {
    // An empty file only beeps, with no message.
    case CloseOutResult::Code::NoPlayers: dialogs_.beep(); return false;
    case CloseOutResult::Code::Done:
        dialogs_.message(result.summary(), "Attention", Dialogs::Icon::Information);
        return true;
    case CloseOutResult::Code::SeasonFull:
    case CloseOutResult::Code::NoCourse:
    case CloseOutResult::Code::WriteFailed:
    case CloseOutResult::Code::ReopenFailed:
    case CloseOutResult::Code::SettingsFailed:
    case CloseOutResult::Code::CodesFailed: break;
    }
    dialogs_.message(result.message(), "Attention", Dialogs::Icon::Warning);
    return false;
}

} // namespace fairlog
