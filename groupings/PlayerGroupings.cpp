/*
 * Drives the groupings screen over the open tournament file. Players not in a group sit in
 * ungrouped_, and their sort texts sit at the same index in keys_. The four rows of the shown
 * group are looked up by slot key in the workspace's groupSlots. Each click writes the player
 * record at once, then rebuilds the indexes and redraws the rows; the list and keys change only
 * after the write succeeds. open sets up the list, group size, arrangement and shown group, and
 * the sort, Round Robin boxes, date box and starting sheet all work on the same workspace.
 */
#include "groupings/PlayerGroupings.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/Arrangements.h"
#include "groupings/DateEntry.h"
#include "groupings/TeeTimes.h"
#include "screens/ListEntry.h"

#include <algorithm>

namespace fairlog {
namespace {

// Drops only trailing blanks and NUL bytes; leading ones stay.
std::string trimEnd(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

// What the list shows for a player: the name of the player list entry. The
// list sorts by the whole entry (name, 50 blanks, record number).
std::string shownName(const Player& p)
{
    return cp1252ToUtf8(trimEnd(playerEntryName(p)));
}

int boxNumber(const std::string& text)
{
    return wholeNumber(text);
}

} // namespace

PlayerGroupings::PlayerGroupings(Workspace& ws, Dialogs& dialogs, Random& random, const Clock& clock)
    : ws_(ws), dialogs_(dialogs), random_(random), clock_(clock)
{
}

// Opening needs a tournament file that holds at least one player; otherwise it beeps and returns
// false.
bool PlayerGroupings::mayOpen(Workspace& ws, Dialogs& dialogs)
{
    if (ws.hasTournamentFile() && count_players(ws) > 0)
        return true;
    dialogs.beep();
    return false;
}

int PlayerGroupings::records() const
{
    // Gives zero without a tournament file, so every loop over records does nothing.
    return ws_.hasTournamentFile() ? count_players(ws_) : 0;
}

void PlayerGroupings::open()
{
    applyTeeTimeDefaults(ws_.settings);
    fillList();
    const auto& slots = ws_.groupSlots;
    // The size is read back from the sorted slots: key 5 at index 2 gives 2, key 5 at index 3
    // gives 3, and anything else gives 4.
    if (slots.size() >= 3 && slots[2].key == 5)
        size_ = 2;
    else if (slots.size() >= 4 && slots[3].key == 5)
        size_ = 3;
    else
        size_ = 4;
    // Round Robin is preselected when the player in the first slot carries a robin player count.
    const bool robin = !slots.empty() && ws_.playerAt(slots.front().record).robin_players > 0;
    chooseArrangement(robin ? Arrangement::RoundRobin : Arrangement::ByHandicap);
    // With no slots, group 1 is shown; otherwise the stored group count is shown, at least 1.
    showGroup(slots.empty() ? 1 : std::max<int>(1, ws_.settings.group_count));
}

void PlayerGroupings::fillList()
{
    // Both vectors are rebuilt together so that keys_[i] stays the sort text of ungrouped_[i].
    ungrouped_.clear();
    keys_.clear();
    const int n = records();
    std::vector<std::pair<std::string, ListEntry>> listed;
    Workspace::Operation operation(ws_);
    for (int r = 1; r <= n; ++r) {
        const Player& p = ws_.decodedPlayer(r);
        // Players with a group slot are already in a group and stay off the list.
        if (p.group_slot > 0)
            continue;
        listed.push_back({playerEntryText(r, p), ListEntry{r, shownName(p)}});
    }
    // A stable sort keeps record order among players whose texts are equal.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ungrouped_.reserve(listed.size());
    keys_.reserve(listed.size());
    for (auto& [key, entry] : listed) {
        keys_.push_back(std::move(key));
        ungrouped_.push_back(std::move(entry));
    }
}

int PlayerGroupings::groupLimit() const
{
    // Example: 6 records give 3.5, which rounds to 4; 4 records give 2.5, which rounds to 2. With
    // no records, 0.5 rounds to 0 and the floor of 1 applies.
    return std::max(1, static_cast<int>(roundHalfEven((records() + 1) / 2.0)));
}

void PlayerGroupings::showGroup(int group)
{
    shown_ = group;
    showRows();
}

void PlayerGroupings::showRows()
{
    const auto& slots = ws_.groupSlots;
    // Each row is emptied first, so a slot with no player leaves its row as record 0.
    for (int row = 0; row < 4; ++row) {
        ListEntry& e = rows_[static_cast<std::size_t>(row)];
        e = ListEntry{};
        const int slot = slotOf(shown_, row + 1);
        // The binary search relies on groupSlots being sorted by key.
        const auto it = std::lower_bound(slots.begin(), slots.end(), slot,
                                         [](const auto& entry, int key) { return entry.key < key; });
        if (it != slots.end() && it->key == slot) {
            e.record = it->record;
            e.text = shownName(ws_.playerAt(it->record));
        }
    }
}

void PlayerGroupings::groupUp()
{
    // The spin stops at groupLimit. Going past the stored group count raises that count and writes
    // the settings, and a failed write is reported as one.
    if (shown_ >= groupLimit())
        return;
    showGroup(shown_ + 1);
    if (shown_ > ws_.settings.group_count) {
        ws_.settings.group_count = static_cast<std::int16_t>(shown_);
        if (Status s = ws_.writeSettings(); !s)
            reportFailure(s, 1);
    }
}

void PlayerGroupings::groupDown()
{
    // Does nothing at group 1.
    if (shown_ > 1)
        showGroup(shown_ - 1);
}

std::string PlayerGroupings::teeTimeText() const
{
    return teeTime(ws_.settings, shown_);
}

std::string PlayerGroupings::intervalText() const
{
    // A stored interval of zero shows the default instead.
    const float interval =
        ws_.settings.tee_interval != 0.0f ? ws_.settings.tee_interval : kDefaultTeeInterval;
    return floatText(interval);
}

void PlayerGroupings::recount()
{
    // Rebuilds the indexes after records change; a failure is reported as one failed write.
    if (Status s = build_indexes(ws_); !s)
        reportFailure(s, 1);
}

void PlayerGroupings::reportFailure(const Status& status, int failedWrites)
{
    dialogs_.message(writeFailureMessage(status, failedWrites), "Attention", Dialogs::Icon::Warning);
}

bool PlayerGroupings::clickPlayer(int record)
{
    // The player must still be listed and the shown group must have an empty row; if either is
    // missing, it returns false with nothing written.
    const auto listed = std::find_if(ungrouped_.begin(), ungrouped_.end(),
                                     [record](const ListEntry& e) { return e.record == record; });
    if (listed == ungrouped_.end())
        return false;
    const auto empty =
        std::find_if(rows_.begin(), rows_.end(), [](const ListEntry& e) { return e.record == 0; });
    if (empty == rows_.end())
        return false;
    // Positions run from 1 to 4, so an empty row at index 0 becomes position 1.
    const int position = static_cast<int>(empty - rows_.begin()) + 1;
    Player p = ws_.playerAt(record);
    p.group_position = static_cast<std::int16_t>(position);
    p.group_slot = static_cast<std::int16_t>(slotOf(shown_, position));
    p.group_number = static_cast<std::int16_t>(shown_);
    // The record is written before the list changes, so a failed write leaves the list, keys and
    // rows as they were.
    if (Status s = ws_.writePlayer(record, p); !s) {
        reportFailure(s, 1);
        return false;
    }
    const auto at = listed - ungrouped_.begin();
    ungrouped_.erase(listed);
    // The key at the same index is removed too, which keeps keys_ parallel to ungrouped_.
    keys_.erase(keys_.begin() + at);
    // Marks the visit so that exit recounts.
    clickedIn_ = true;
    recount();
    showRows();
    return true;
}

bool PlayerGroupings::clickRow(int row)
{
    // Rows outside 0 to 3 are refused without a beep; an empty row beeps.
    if (row < 0 || row > 3)
        return false;
    const int record = rows_[static_cast<std::size_t>(row)].record;
    if (record == 0) {
        dialogs_.beep();
        return false;
    }
    Player p = ws_.playerAt(record);
    // All three group fields are cleared, so fillList would list this player again.
    p.group_slot = 0;
    p.group_number = 0;
    p.group_position = 0;
    if (Status s = ws_.writePlayer(record, p); !s) {
        reportFailure(s, 1);
        return false;
    }
    // The key is made from the updated record. upper_bound finds its sorted place after any equal
    // key, and the entry goes in at that same index in both vectors.
    std::string key = playerEntryText(record, p);
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key) - keys_.begin();
    keys_.insert(keys_.begin() + at, std::move(key));
    ungrouped_.insert(ungrouped_.begin() + at, ListEntry{record, shownName(p)});
    recount();
    showRows();
    return true;
}

void PlayerGroupings::chooseArrangement(Arrangement a)
{
    arrangement_ = a;
    // Mixed Flight and Round Robin both force standard pairing.
    if (a == Arrangement::MixedFlight)
        pairing_ = Pairing::Standard;
    if (a != Arrangement::RoundRobin)
        return;
    pairing_ = Pairing::Standard;
    // Round Robin pairs in twos and fills its boxes from record 1: the round from its robin_round
    // or else 1, and the total from its robin_players.
    size_ = 2;
    const int n = records();
    const Player first = n > 0 ? ws_.playerAt(1) : Player{};
    roundBox = std::to_string(first.robin_round > 0 ? first.robin_round : 1);
    // Without a stored total, fewer than 4 records beep and leave Total as it was; otherwise Total
    // is the record count rounded down to even, so 7 records give 6.
    if (first.robin_players > 0)
        totalBox = std::to_string(first.robin_players);
    else if (n < 4)
        dialogs_.beep();
    else
        totalBox = std::to_string(n - n % 2);
}

void PlayerGroupings::choosePairing(Pairing p)
{
    // These two arrangements accept only standard pairing, whatever was chosen.
    const bool standardOnly =
        arrangement_ == Arrangement::RoundRobin || arrangement_ == Arrangement::MixedFlight;
    pairing_ = standardOnly ? Pairing::Standard : p;
}

void PlayerGroupings::sizeUp()
{
    size_ = size_ >= 4 ? 2 : size_ + 1;
}

void PlayerGroupings::sizeDown()
{
    size_ = size_ <= 2 ? 4 : size_ - 1;
}

void PlayerGroupings::setGroupSize(int size)
{
    // Values outside 2 to 4 are clamped, so 1 gives 2 and 9 gives 4.
    size_ = std::clamp(size, 2, 4);
}

void PlayerGroupings::leaveTotal()
{
    if (totalBox.empty())
        return;
    // More than the file holds is said, never cut down unseen.
    const int n = records();
    const int total = boxNumber(totalBox);
    // This is only a warning: the box keeps the too-large number, and robinValuesAcceptable
    // refuses it on sort.
    if (total > n)
        dialogs_.message(arrangeMessage(ArrangeOutcome::Code::BadRobinTotal, n, total), "Attention",
                         Dialogs::Icon::Warning);
}

void PlayerGroupings::leaveRound()
{
    if (roundBox.empty())
        return;
    // The round is capped at the schedule's round count when Total gives at least one round. The
    // box is then rewritten from the parsed number.
    int round = boxNumber(roundBox);
    const int rounds = robinRounds(boxNumber(totalBox));
    if (rounds >= 1)
        round = std::min(round, rounds);
    roundBox = std::to_string(round);
}

std::string PlayerGroupings::robinNote() const
{
    const int n = records();
    const int total = boxNumber(totalBox);
    // There is no note outside Round Robin, or when Total is below 2 or above the record count.
    if (!robinBoxesShown() || total < 2 || total > n)
        return {};
    constexpr std::size_t kNamesShown = 8;
    // Joins the first eight names with commas; 11 names give eight names and then " and 3 more".
    auto names = [](const std::vector<std::string>& all) {
        std::string text;
        for (std::size_t i = 0; i < all.size() && i < kNamesShown; ++i)
            text += (i == 0 ? "" : ", ") + all[i];
        if (all.size() > kNamesShown)
            text += " and " + std::to_string(all.size() - kNamesShown) + " more";
        return text;
    };
    std::vector<std::string> outside, leftOut;
    Workspace::Operation operation(ws_);
    for (int r = 1; r <= n; ++r) {
        const Player& p = ws_.decodedPlayer(r);
        // Records after Total are left out whatever their flag; records within it count as out of
        // competition unless flagged Y.
        if (r > total)
            leftOut.push_back(shownName(p));
        else if (!p.in_competition.is("Y"))
            outside.push_back(shownName(p));
    }
    std::string note = "Records 1 to " + std::to_string(total) + " take part";
    if (!outside.empty())
        note += "\nOut of competition: " + names(outside);
    if (!leftOut.empty())
        note += "\nLeft out: " + names(leftOut);
    return note;
}

int PlayerGroupings::menCount() const
{
    return ws_.settings.men_count;
}

int PlayerGroupings::ladiesCount() const
{
    return ws_.settings.ladies_count;
}

bool PlayerGroupings::robinValuesAcceptable()
{
    const int n = records();
    // Other arrangements, and files with fewer than two records, pass without a check.
    if (arrangement_ != Arrangement::RoundRobin || n < 2)
        return true;
    // leaveRound runs first, so an over-large Round is capped before it is checked. Total is
    // checked before Round, and only one message is shown.
    leaveRound();
    const int total = boxNumber(totalBox);
    const int round = boxNumber(roundBox);
    ArrangeOutcome::Code problem = ArrangeOutcome::Code::Done;
    if (total < 2 || total > n)
        problem = ArrangeOutcome::Code::BadRobinTotal;
    else if (round < 1 || round > robinRounds(total))
        problem = ArrangeOutcome::Code::BadRobinRound;
    if (problem == ArrangeOutcome::Code::Done)
        return true;
    dialogs_.message(arrangeMessage(problem, n, total), "Attention", Dialogs::Icon::Warning);
    return false;
}

void PlayerGroupings::sort()
{
    // Cleared first, so every early return leaves no outcome.
    lastOutcome_.reset();
    // Man/Lady pairing is not arranged in threes; size 3 becomes 4 before arranging.
    if (pairing_ == Pairing::ManLady && size_ == 3)
        size_ = 4;
    if (!robinValuesAcceptable())
        return;
    // Asks only when the shown group's first row is filled; answering No stops the sort.
    if (rows_[0].record != 0 && !dialogs_.askYesNo("Reset all Groups?"))
        return;
    ArrangeRequest request;
    request.arrangement = arrangement_;
    request.pairing = pairing_;
    request.groupSize = size_;
    request.robinTotal = boxNumber(totalBox);
    request.robinRound = boxNumber(roundBox);
    ArrangeOutcome outcome;
    {
        // The busy guard lasts only for the arranging itself.
        BusyGuard busy(dialogs_);
        outcome = arrangeGroups(ws_, request, random_);
    }
    lastOutcome_ = outcome;
    using Code = ArrangeOutcome::Code;
    // Too few records beep and leave the list and rows untouched.
    if (outcome.code == Code::TooFewRecords) {
        dialogs_.beep();
        return;
    }
    fillList();
    // A finished arrangement shows its group count, held between 1 and groupLimit; any other code
    // redraws the current group.
    if (outcome.code == Code::Done)
        showGroup(std::clamp(outcome.groupCount, 1, groupLimit()));
    else
        showRows();
    // Write failures are reported before the arrangement's own message, which shows only when it
    // is non-empty.
    if (outcome.failedWrites > 0)
        reportFailure(outcome.failure, outcome.failedWrites);
    if (const std::string text = arrangeMessage(outcome.code, records(), request.robinTotal, request.groupSize); !text.empty())
        dialogs_.message(text, "Attention", Dialogs::Icon::Warning);
}

void PlayerGroupings::clearAll()
{
    // Any answer but Yes leaves the groups as they are.
    if (dialogs_.ask("This Resets All Groups. Continue?", "Attention", Dialogs::Buttons::YesNo,
                     Dialogs::Icon::Critical) != Dialogs::Answer::Yes)
        return;
    int failed = 0;
    Status failure;
    {
        BusyGuard busy(dialogs_);
        failure = clearAllGroups(ws_, &failed);
    }
    // After clearing, group 1 is shown and the list is refilled; a failure is reported last, with
    // its count.
    showGroup(1);
    fillList();
    if (failed > 0)
        reportFailure(failure, failed);
}

void PlayerGroupings::typeDate(const std::string& text)
{
    date_ = text;
    // Only typed text is converted on leaving.
    dateTyped_ = true;
}

void PlayerGroupings::leaveDate()
{
    if (!dateTyped_)
        return;
    // Cleared before converting, so leaving again without typing keeps the converted text.
    dateTyped_ = false;
    const DateEntry converted = convertDateEntry(date_, clock_.today());
    // A beep still stores the returned text: either the text as typed or eight blanks for a bad
    // month or day.
    if (converted.beep)
        dialogs_.beep();
    date_ = converted.text;
}

bool PlayerGroupings::continueSheet(StartingSheetWriter* writer)
{
    if (records() == 0) {
        dialogs_.beep();
        return false;
    }
    // The indexes are rebuilt before the sheet reads the grouped slots.
    recount();
    StartingSheet sheet = startingSheetContent(ws_);
    sheet.event = eventName;
    sheet.date = date_;
    // The sheet is kept even without a writer, so lastSheet shows what was made.
    lastSheet_ = sheet;
    if (writer)
        writer->write(*lastSheet_, destination);
    return true;
}

void PlayerGroupings::exit()
{
    // Only a visit that clicked a player into a group recounts on exit.
    if (clickedIn_)
        recount();
}

} // namespace fairlog
