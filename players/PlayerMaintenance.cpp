#include "players/PlayerMaintenance.h"

#include "players/PlayerEntry.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/FixedText.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/RecordDeletion.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/Retro.h"
#include "screens/ListEntry.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace fairlog {
namespace {

std::int16_t toInt16(long v)
{
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Numeric boxes show 0 as blank.
std::string wholeText(long v)
{
    return v == 0 ? std::string() : std::to_string(v);
}

int countOf(Workspace& ws)
{
    return ws.hasTournamentFile() ? count_players(ws) : 0;
}

} // namespace

PlayerMaintenance::PlayerMaintenance(Workspace& ws, Dialogs& dialogs)
    : ws_(ws), dialogs_(dialogs), flights_(ws, dialogs)
{
}

PlayerMaintenance::Focus PlayerMaintenance::open(int mainScreenPlayer)
{
    flights_.open();
    if (ws_.courseNumber > 0)
        ws_.readCourse(ws_.courseNumber);
    bool repaired = false;
    if (ws_.settings.ladies_pct <= 0) {
        ws_.settings.ladies_pct = 100;
        repaired = true;
    }
    if (ws_.settings.men_pct <= 0) {
        ws_.settings.men_pct = 100;
        repaired = true;
    }
    if (repaired) {
        if (Status s = ws_.writeSettings(); !s)
            reportFailure(s);
    }
    boxes = PlayerBoxes{};
    search.clear();
    list_.clear();
    selected_ = 0;
    modified_ = edited_ = deleted_ = false;
    tab_ = clearing_ ? Tab::Clear : Tab::Name;
    problems_.clear();
    problemBox_.reset();
    // Every player is listed at once; the main screen's player is chosen in it.
    listEveryone();
    if (mainScreenPlayer >= 1 && mainScreenPlayer <= countOf(ws_))
        return selectPlayer(rowOfRecord(list_, mainScreenPlayer));
    return Focus::Unchanged;
}

void PlayerMaintenance::listEveryone()
{
    list_ = countOf(ws_) > 0 ? list_players(ws_, "XX", 0) : std::vector<ListEntry>{};
}

NumberRule PlayerMaintenance::rule(NumberBox box)
{
    NumberRule r;
    r.blankAllowed = true;
    switch (box) {
    case NumberBox::Index:
        r.min = -10.0;
        r.max = 54.0;
        r.decimals = 1;
        r.plusBelowZero = true;
        break;
    case NumberBox::Handicap:
        r.min = -10;
        r.max = 60;
        r.plusBelowZero = true;
        break;
    case NumberBox::Flight:
        // Blank or 0 is flight 1.
        r.min = 1;
        r.max = 9;
        r.zeroAllowed = true;
        break;
    }
    return r;
}

std::string& PlayerMaintenance::textOf(NumberBox box)
{
    switch (box) {
    case NumberBox::Index: return boxes.index;
    case NumberBox::Handicap: return boxes.handicap;
    case NumberBox::Flight: break;
    }
    return boxes.flight;
}

std::string PlayerMaintenance::boxProblem(NumberBox box) const
{
    for (const auto& [where, message] : problems_)
        if (where == box)
            return message;
    return {};
}

bool PlayerMaintenance::checkBox(NumberBox box, bool beep)
{
    std::erase_if(problems_, [box](const auto& p) { return p.first == box; });
    if (checkedNumber(textOf(box), rule(box)))
        return true;
    static constexpr const char* kCaptions[] = {"HC Index", "Handicap", "Flight"};
    problems_.emplace_back(box, rangeMessage(kCaptions[static_cast<int>(box)], rule(box)));
    if (beep)
        dialogs_.beep();
    return false;
}

bool PlayerMaintenance::checkBoxes()
{
    problemBox_.reset();
    for (NumberBox box : {NumberBox::Index, NumberBox::Handicap, NumberBox::Flight}) {
        if (checkBox(box, false))
            continue;
        problemBox_ = box;
        dialogs_.message(boxProblem(box), "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

std::string PlayerMaintenance::percentPanel() const
{
    return std::to_string(ws_.settings.men_pct);
}

PlayerMaintenance::Focus PlayerMaintenance::leaveSearch()
{
    const std::string typed = trimBlanks(search);
    if (typed.empty()) {
        listEveryone();
        return Focus::Unchanged;
    }
    list_ = list_players(ws_, utf8ToCp1252(typed), 0);
    return Focus::List;
}

PlayerMaintenance::Focus PlayerMaintenance::selectPlayer(int row)
{
    if (row < 0 || row >= static_cast<int>(list_.size()))
        return Focus::Unchanged;
    const int record = list_[static_cast<std::size_t>(row)].record;
    if (record < 1 || record > countOf(ws_))
        return Focus::Unchanged;
    ws_.readPlayer(record);
    loadBoxes(ws_.player);
    problems_.clear();
    selected_ = record;
    loadedHandicap_ = ws_.player.handicap;
    modified_ = false;
    return Focus::LastName;
}

void PlayerMaintenance::loadBoxes(const Player& p)
{
    boxes = boxesFor(p);
}

void PlayerMaintenance::storeBoxes(Player& p) const
{
    storePlayerBoxes(boxes, p, ws_.courseNumber);
}

void PlayerMaintenance::leaveIndex()
{
    if (!checkBox(NumberBox::Index, true))
        return;
    handicapFromIndexBox(boxes, ws_.course, ws_.settings);
    checkBox(NumberBox::Handicap, false);
}

void PlayerMaintenance::changeSex(int sex)
{
    const int wanted = sex == 1 ? 1 : 0;
    if (wanted == boxes.sex)
        return;
    boxes.sex = wanted;
    modified_ = true;
    if (leadingNumber(boxes.index) != 0)
        leaveIndex();
}

void PlayerMaintenance::leaveHandicap()
{
    if (!checkBox(NumberBox::Handicap, true))
        return;
    indexFromHandicapBox(boxes, ws_.course, ws_.settings);
    checkBox(NumberBox::Index, false);
}

void PlayerMaintenance::leaveFlight()
{
    checkBox(NumberBox::Flight, true);
}

void PlayerMaintenance::reportFailure(const Status& status)
{
    std::string text = fileErrorMessage(status);
    if (text.empty())
        text = "The tournament file could not be written.";
    dialogs_.message(text, "Attention", Dialogs::Icon::Warning);
    if (status.error == FileError::Changed) {
        // The file was opened again as another program left it: a record
        // number chosen before may now be someone else. The boxes stay.
        selected_ = 0;
        list_.clear();
    }
}

PlayerMaintenance::Focus PlayerMaintenance::afterStore()
{
    return tab_ == Tab::Name ? Focus::LastName : Focus::Unchanged;
}

PlayerMaintenance::Focus PlayerMaintenance::add()
{
    if (trimBlanks(boxes.lastName).empty() || !ws_.hasTournamentFile()) {
        dialogs_.beep();
        dialogs_.popupNote("Enter a Last Name!");
        return Focus::Unchanged;
    }
    dialogs_.popupNote({});
    if (!checkBoxes())
        return Focus::Unchanged;
    clear_player(ws_);
    storeBoxes(ws_.player);
    const int record = count_players(ws_) + 1;
    if (Status s = ws_.appendPlayer(ws_.player); !s) {
        // The boxes stay filled so the entry is not lost.
        reportFailure(s);
        return Focus::Unchanged;
    }
    // Indexes, men/ladies/group counts and group slots from every record.
    if (Status s = build_indexes(ws_); !s)
        reportFailure(s); // the player is added; the settings' counts are not stored
    lastAdded_ = record;
    clear();
    flights_.setPlayersShown(count_players(ws_));
    // The new player shows in the list at once.
    list_ = list_players(ws_, "XX", 0);
    return afterStore();
}

PlayerMaintenance::Focus PlayerMaintenance::edit()
{
    // A value that cannot be stored refuses the edit; the screen stays
    // unsaved, so "E&xit" still asks about it.
    const bool chosen = !list_.empty() && selected_ >= 1 && selected_ <= countOf(ws_);
    if (chosen && !checkBoxes())
        return Focus::Unchanged;
    edited_ = true;
    if (list_.empty()) {
        clear();
        return afterStore();
    }
    // Listed but nobody chosen: storing now would overwrite whichever record
    // was read last.
    if (selected_ < 1 || selected_ > countOf(ws_)) {
        dialogs_.message("Select a Player", "Attention", Dialogs::Icon::Warning);
        return Focus::Unchanged;
    }
    const int record = selected_;
    // Re-read, so whatever else changed the record since it was loaded stays.
    Player p = ws_.playerAt(record);
    const auto oldLastName = p.last_name;
    const int oldSex = p.sex;
    storeBoxes(p);
    if (Status s = ws_.writePlayer(record, p); !s) {
        reportFailure(s);
        return Focus::Unchanged;
    }
    if (!(p.last_name == oldLastName)) {
        for (auto& e : ws_.nameIndex) {
            if (e.record == record)
                e.key = p.last_name.raw().substr(0, 5);
        }
        shell_sort(ws_.nameIndex);
    }
    if (p.handicap != loadedHandicap_) {
        for (auto& e : ws_.handicapIndex) {
            if (e.record == record)
                e.key = p.handicap;
        }
        shell_sort(ws_.handicapIndex);
        if (p.gross_total > 0) {
            ws_.player = p;
            if (Status s = rerank(ws_, record); !s)
                reportFailure(s);
        }
    }
    // Keep the men and ladies counts true when the sex was corrected.
    if (p.sex != oldSex) {
        const int delta = p.sex == 1 ? 1 : -1;
        ws_.settings.ladies_count = toInt16(std::max(0, ws_.settings.ladies_count + delta));
        ws_.settings.men_count = toInt16(std::max(0, ws_.settings.men_count - delta));
        if (Status s = ws_.writeSettings(); !s)
            reportFailure(s); // the player is stored; the settings' counts are not
    }
    clear();
    flights_.setPlayersShown(count_players(ws_));
    return afterStore();
}

void PlayerMaintenance::clear()
{
    PlayerBoxes fresh;
    // The next player starts as a man, so he never inherits the tees and
    // handicap of the lady typed before; the competition choice carries over.
    fresh.inCompetition = boxes.inCompetition;
    boxes = fresh;
    search.clear();
    problems_.clear();
    problemBox_.reset();
    listEveryone();
    selected_ = 0;
    loadedHandicap_ = 0;
    edited_ = false;
    modified_ = false;
    clear_player(ws_);
}

PlayerMaintenance::Focus PlayerMaintenance::deletePlayer()
{
    if (selected_ < 1 || selected_ > countOf(ws_)) {
        dialogs_.message("Select a Player", "Attention", Dialogs::Icon::Warning);
        return Focus::Unchanged;
    }
    const int record = selected_;
    deleted_ = true;
    clear();
    {
        BusyGuard busy(dialogs_);
        if (Status s = delete_player(ws_, record); !s)
            reportFailure(s);
    }
    flights_.setPlayersShown(count_players(ws_));
    if (count_players(ws_) > 0) {
        list_ = list_players(ws_, "XX", 0);
        return Focus::List;
    }
    return Focus::Unchanged;
}

bool PlayerMaintenance::exit()
{
    if (modified_ && !edited_ && dialogs_.askYesNo("Save Entries?")) {
        // A player on screen is saved; a new one typed without "&Add" is
        // added rather than silently dropped.
        if (selected_ > 0)
            edit();
        else if (!trimBlanks(boxes.lastName).empty())
            add();
        // A value that cannot be stored keeps the screen open to be mended.
        if (problemBox_)
            return false;
    }
    return true;
}

void PlayerMaintenance::openForClearing()
{
    clearing_ = true;
    tab_ = Tab::Clear;
}

void PlayerMaintenance::reloadSelected()
{
    if (selected_ < 1 || selected_ > countOf(ws_))
        return;
    // Of the boxes, the close-out changes only the index and the handicap;
    // anything else typed meanwhile stays.
    ws_.readPlayer(selected_);
    const PlayerBoxes stored = boxesFor(ws_.player);
    boxes.index = stored.index;
    boxes.handicap = stored.handicap;
    loadedHandicap_ = ws_.player.handicap;
}

void PlayerMaintenance::autoSetFlights()
{
    if (flights_.autoSet() && selected_ > 0)
        boxes.flight = wholeText(ws_.playerAt(selected_).flight);
}

void PlayerMaintenance::manualFlights()
{
    if (flights_.manual() && selected_ > 0)
        boxes.flight = wholeText(ws_.playerAt(selected_).flight);
}

} // namespace fairlog
