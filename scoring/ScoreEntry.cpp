#include "scoring/ScoreEntry.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/FixedText.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/HoleEntry.h"
#include "screens/ListEntry.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <limits>

namespace fairlog {

namespace {

// A box's number as a whole number that fits a record's 16-bit field.
int boxValue(const std::string& text)
{
    const long v = roundHalfEven(leadingNumber(text));
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max()));
}

// The list's mark of a saved card: its gross score.
std::string savedMarkOf(const Player& p)
{
    return p.gross_total > 0 ? std::to_string(roundHalfEven(p.gross_total)) : std::string();
}

std::string toParText(int strokes)
{
    if (strokes == 0)
        return "E";
    return (strokes > 0 ? "+" : "") + std::to_string(strokes);
}

std::string firstAndLast(const Player& p)
{
    return cp1252ToUtf8(trimBlanks(p.first_name.raw()) + " " + trimBlanks(p.last_name.raw()));
}

} // namespace

const NumberRule& ScoreEntry::holeRule()
{
    static const NumberRule rule = [] {
        NumberRule r;
        r.min = 1;
        r.max = 19;
        r.blankAllowed = true;
        return r;
    }();
    return rule;
}

ScoreEntry::ScoreEntry(Workspace& ws, Dialogs& dialogs, Clock& clock)
    : ws_(ws), dialogs_(dialogs), clock_(clock)
{
}

bool ScoreEntry::statsAllowed() const
{
    return ws_.settings.allow_stats.is("Y");
}

void ScoreEntry::show()
{
    if (ws_.courseNumber > 0)
        ws_.readCourse(ws_.courseNumber);
    clearBoxes();
    clearBufferScores();
    selected_ = 0;
    strokes_.fill(0);
    name_.clear();
    flight_.clear();
    handicap_.clear();
    dirty_ = false;
    fillList();
    highlighted_ = entries_.empty() ? -1 : 0;
    requestFocus(FocusTarget::list());
}

void ScoreEntry::fillList()
{
    entries_.clear();
    saved_.clear();
    if (count_players(ws_) == 0)
        return;
    // Each player read once, for the entry and its saved mark, from one
    // reading of the file.
    Workspace::Operation reading(ws_);
    const auto add = [this](int record) {
        const Player p = ws_.playerAt(record);
        entries_.push_back(playerEntry(record, p));
        saved_.push_back(savedMarkOf(p));
    };
    // By playing group, so a group's cards are entered one after the other.
    if (ws_.settings.entry_mode == 2 && ws_.groupSlots.size() >= 3) {
        for (const auto& slot : ws_.groupSlots)
            add(slot.record);
        return;
    }
    entries_.reserve(ws_.nameIndex.size());
    saved_.reserve(ws_.nameIndex.size());
    for (const auto& e : ws_.nameIndex)
        add(e.record);
}

void ScoreEntry::updateSavedMark(int record)
{
    if (const int row = rowOf(record); row >= 0)
        saved_[static_cast<std::size_t>(row)] = savedMarkOf(ws_.playerAt(record));
}

void ScoreEntry::clearBoxes()
{
    for (auto& h : holes_)
        h.clear();
    nets_.fill(0);
    total_.clear();
    netTotal_.clear();
    dirty_ = false;
}

void ScoreEntry::clearBufferScores()
{
    ws_.player.gross_hole_scores.fill(0);
    ws_.player.net_hole_scores.fill(0);
    ws_.player.net_total = 0;
    ws_.player.gross_total = 0;
}

bool ScoreEntry::selectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        dialogs_.beep();
        return false;
    }
    return selectRecord(entries_[static_cast<std::size_t>(row)].record);
}

bool ScoreEntry::selectRecord(int record)
{
    // Whatever happens, the highlight stays on (or comes back to) the player shown.
    highlighted_ = selected_ > 0 ? rowOf(selected_) : highlighted_;
    if (dirty_ && dialogs_.askYesNo("Save Before Clearing?)")) {
        // A refused save keeps the shown score rather than dropping it.
        if (save(true) == SaveResult::Refused)
            return false;
    }
    if (record < 1 || record > count_players(ws_)) {
        dialogs_.beep();
        return false;
    }
    clearBoxes();
    clear_player(ws_);
    ws_.readPlayer(record);
    selected_ = record;
    highlighted_ = rowOf(record);
    const Player& p = ws_.player;
    name_ = playerEntryName(p);
    flight_ = std::to_string(p.flight);
    handicap_ = fairlog::handicapText(p.handicap);
    strokes_ = handicap::strokesByHole(p, ws_.course);

    fillLabels();
    for (std::size_t i = 0; i < 18; ++i) {
        if (p.gross_hole_scores[i] > 0)
            holes_[i] = std::to_string(p.gross_hole_scores[i]);
        if (p.net_hole_scores[i] > 0)
            nets_[i] = p.net_hole_scores[i];
    }
    if (p.gross_total > 0)
        total_ = std::to_string(roundHalfEven(p.gross_total));
    if (p.net_total > 0)
        netTotal_ = std::to_string(roundHalfEven(p.net_total));
    dirty_ = false;
    requestFocus(FocusTarget::onHole(1));
    return true;
}

bool ScoreEntry::clickHole(int)
{
    if (selected_ > 0)
        return true;
    dialogs_.message("Select a Player", "Attention", Dialogs::Icon::Warning);
    total_.clear();
    dirty_ = false;
    requestFocus(FocusTarget::list());
    return false;
}

void ScoreEntry::typeInHole(int h, const std::string& text)
{
    if (h < 1 || h > 18)
        return;
    const int v = boxValue(text);
    // A hole takes 1 to 19: a 0 is refused as it is typed (it would join the
    // next digit, "05"), and the box keeps what it held.
    if (!text.empty() && v == 0 && text.find_first_not_of('0') == std::string::npos) {
        dialogs_.beep();
        dialogs_.popupNote(rangeMessage("Hole " + std::to_string(h), holeRule()));
        requestFocus(FocusTarget::onHole(h));
        return;
    }
    holes_[static_cast<std::size_t>(h - 1)] = text;
    dirty_ = true;
    // "1" waits for a second digit or Tab, so a hole-in-one is 1 and Tab.
    if (h < 18 && v > 1 && v < 20) {
        requestFocus(FocusTarget::onHole(h + 1));
    } else if (h == 18 && v > 1) {
        dialogs_.beep();
        requestFocus(FocusTarget::save());
    }
}

void ScoreEntry::setTotal(const std::string& text)
{
    if (total_ != text) {
        total_ = text;
        dirty_ = true;
    }
}

void ScoreEntry::leaveHoleBox(int h)
{
    if (h < 1 || h > 18 || selected_ < 1)
        return;
    auto& box = holes_[static_cast<std::size_t>(h - 1)];
    int g = std::max(boxValue(box), 0);
    if (g >= 20) {
        dialogs_.beep();
        box.clear();
        dirty_ = true;
        requestFocus(FocusTarget::onHole(h));
        g = 0;
    }
    // ranker works on a player; give it this screen's nets so a refusal
    // (course without ranks) leaves the hole's net as it was.
    Player scratch = ws_.player;
    scratch.net_hole_scores = nets_;
    handicap::ranker(scratch, ws_.course, h, g, dialogs_);
    nets_ = scratch.net_hole_scores;

    int gross = 0;
    int net = 0;
    for (std::size_t i = 0; i < 18; ++i) {
        gross += std::max(boxValue(holes_[i]), 0);
        net += nets_[i];
    }
    if (gross > 0)
        setTotal(std::to_string(gross));
    if (net > 0)
        netTotal_ = std::to_string(net);
}

void ScoreEntry::typeInTotal(const std::string& text)
{
    total_ = text;
    dirty_ = true;
}

bool ScoreEntry::holeEmpty(int h) const
{
    return boxValue(holes_[static_cast<std::size_t>(h - 1)]) <= 0;
}

void ScoreEntry::leaveTotalBox()
{
    int total = boxValue(total_);
    if (total > 200) {
        total = 200;
        setTotal("200");
    } else if (total < 0) {
        total = 0;
        setTotal("0");
    }
    // A total-only score: the net is the total less the handicap.
    if (holeEmpty(1) && holeEmpty(10) && total > 0) {
        netTotal_ = std::to_string(total - ws_.player.handicap);
        requestFocus(FocusTarget::save());
    }
}

bool ScoreEntry::mayClose()
{
    if (!dirty_)
        return true;
    switch (
        dialogs_.ask("Save Entries?", "Attention", Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question)) {
    case Dialogs::Answer::No: return true;
    case Dialogs::Answer::Yes: return save(true) != SaveResult::Refused;
    default: return false;
    }
}

ScoreEntry::SaveResult ScoreEntry::saveAndMoveOn()
{
    const SaveResult result = save();
    if (result != SaveResult::Saved)
        return result;
    // The next player's card comes up with the highlight; the cursor stays
    // on the list, where Enter starts it.
    if (highlighted_ >= 0 && highlighted_ != rowOf(selected_))
        selectRecord(entries_[static_cast<std::size_t>(highlighted_)].record);
    requestFocus(FocusTarget::list());
    return result;
}

std::string ScoreEntry::takeSavedLine()
{
    return std::exchange(savedLine_, {});
}

ScoreEntry::SaveResult ScoreEntry::save(bool asked)
{
    if (boxValue(total_) <= 0)
        return SaveResult::NothingToSave;
    if (selected_ < 1) {
        dialogs_.beep();
        return SaveResult::Refused;
    }
    // Work on a copy so a refused save leaves the buffer as it was.
    Player p = ws_.player;
    p.net_total = boxValue(netTotal_);
    p.gross_total = boxValue(total_);
    for (std::size_t i = 0; i < 18; ++i)
        p.gross_hole_scores[i] = static_cast<std::int16_t>(std::max(boxValue(holes_[i]), 0));
    // A started nine must be complete.
    for (int first : {1, 10}) {
        if (holeEmpty(first))
            continue;
        for (int h = first; h < first + 9; ++h) {
            if (holeEmpty(h)) {
                if (asked)
                    dialogs_.message("Hole " + std::to_string(h) + " has no score: enter it, or clear the card",
                                     "Attention", Dialogs::Icon::Warning);
                else
                    dialogs_.beep();
                requestFocus(FocusTarget::onHole(h));
                return SaveResult::Refused;
            }
        }
    }
    p.net_hole_scores = nets_;

    BusyGuard busy(dialogs_);
    const Status written = storeCard(ws_, ws_.course, selected_, p, clock_);
    if (!written) {
        // Keep the boxes so the score can be saved again once the file is back.
        const std::string why = fileErrorMessage(written);
        dialogs_.message(why.empty() ? "Score Not Saved" : "Score Not Saved: " + why, "Attention",
                         Dialogs::Icon::Warning);
        // Opened again as another program left it: the player shown may no
        // longer be the record picked, so the card starts over from the list.
        if (written.error == FileError::Changed)
            show();
        return SaveResult::Refused;
    }
    ws_.player = p;
    savedLine_ = "Saved: " + firstAndLast(p) + " " + std::to_string(roundHalfEven(p.gross_total)) + " / net " +
                 std::to_string(roundHalfEven(p.net_total));
    if (const int row = rowOf(selected_); row >= 0)
        saved_[static_cast<std::size_t>(row)] = savedMarkOf(p);
    clearBoxes();
    clearBufferScores();
    // Ready for the next card: the highlight moves on to the next player.
    const int row = rowOf(selected_);
    if (row >= 0 && row + 1 < static_cast<int>(entries_.size()))
        highlighted_ = row + 1;
    requestFocus(FocusTarget::list());
    return SaveResult::Saved;
}

bool ScoreEntry::changedFromCourse(int record)
{
    updateSavedMark(record);
    if (record != selected_ || selected_ < 1)
        return false;
    if (dirty_) {
        const std::string name = firstAndLast(ws_.playerAt(record));
        if (!dialogs_.askYesNo("Scores for " + name + " came in from the course: reload?"))
            return false;
    }
    dirty_ = false;
    return selectRecord(record);
}

bool ScoreEntry::clear()
{
    // A total-only score has no hole 1 or 10 but is a score all the same.
    const bool nothingShown = holeEmpty(1) && holeEmpty(10) && boxValue(total_) <= 0;
    if (nothingShown || selected_ < 1) {
        dialogs_.beep();
        return false;
    }
    if (!dialogs_.askYesNo("Clear Score?"))
        return false;
    BusyGuard busy(dialogs_);
    // The boxes are emptied once the record is: a failed write shows the
    // score as it is still stored.
    Player cleared = ws_.player;
    cleared.gross_hole_scores.fill(0);
    cleared.net_hole_scores.fill(0);
    cleared.net_total = 0;
    cleared.gross_total = 0;
    const Status written = ws_.writePlayer(selected_, cleared);
    if (!written) {
        const std::string why = fileErrorMessage(written);
        dialogs_.message(why.empty() ? "Score Not Cleared" : "Score Not Cleared: " + why, "Attention",
                         Dialogs::Icon::Warning);
        if (written.error == FileError::Changed)
            show();
        return false;
    }
    clearBufferScores();
    clearBoxes();
    rebuildOrders(ws_);
    ws_.readPlayer(selected_);
    updateSavedMark(selected_);
    requestFocus(FocusTarget::onHole(1));
    return true;
}

int ScoreEntry::playerInSight() const
{
    if (selected_ > 0)
        return selected_;
    if (highlighted_ < 0 || highlighted_ >= static_cast<int>(entries_.size()))
        return 0;
    return entries_[static_cast<std::size_t>(highlighted_)].record;
}

ScoreEntry::ScoreMark ScoreEntry::holeMark(int h) const
{
    if (selected_ < 1 || h < 1 || h > 18)
        return ScoreMark::None;
    const int gross = boxValue(holes_[static_cast<std::size_t>(h - 1)]);
    const int par = handicap::parsFor(ws_.course, ws_.player)[static_cast<std::size_t>(h - 1)];
    if (gross <= 0 || par <= 0)
        return ScoreMark::None;
    switch (std::clamp(gross - par, -2, 2)) {
    case -2: return ScoreMark::EagleOrBetter;
    case -1: return ScoreMark::Birdie;
    case 0: return ScoreMark::Par;
    case 1: return ScoreMark::Bogey;
    default: return ScoreMark::DoubleBogeyOrWorse;
    }
}

std::string ScoreEntry::strokeDots(int h) const
{
    if (selected_ < 1 || h < 1 || h > 18)
        return {};
    const int strokes = strokes_[static_cast<std::size_t>(h - 1)];
    if (strokes < 0)
        return "+" + std::to_string(-strokes);
    std::string dots;
    for (int i = 0; i < strokes; ++i)
        dots += "\u25CF";
    return dots;
}

std::string ScoreEntry::grossToPar() const
{
    return toPar(false);
}

std::string ScoreEntry::netToPar() const
{
    return toPar(true);
}

std::string ScoreEntry::toPar(bool net) const
{
    if (selected_ < 1)
        return {};
    const auto& pars = handicap::parsFor(ws_.course, ws_.player);
    int strokes = 0;
    int holes = 0;
    // Each hole's net as ranker forms it, also before its box is left.
    for (std::size_t i = 0; i < 18; ++i) {
        const int gross = boxValue(holes_[i]);
        if (gross > 0 && pars[i] > 0) {
            strokes += (net ? std::max(gross - strokes_[i], 0) : gross) - pars[i];
            ++holes;
        }
    }
    if (holes > 0)
        return toParText(strokes);
    // A total alone stands for the whole round.
    const int par = std::accumulate(pars.begin(), pars.end(), 0);
    const int total = boxValue(net ? netTotal_ : total_);
    const bool totalAlone = !net || (holeEmpty(1) && holeEmpty(10));
    return totalAlone && total > 0 && par > 0 ? toParText(total - par) : std::string();
}

void ScoreEntry::fillLabels()
{
    const auto& values =
        showingPars_ ? handicap::parsFor(ws_.course, ws_.player) : handicap::ranksFor(ws_.course, ws_.player);
    int sum = 0;
    for (std::size_t i = 0; i < 18; ++i) {
        // A hole without a par or rank keeps what its label showed.
        if (values[i] != 0)
            labels_[i] = std::to_string(values[i]);
        sum += values[i];
    }
    if (!showingPars_)
        totalLabel_.clear();
    else if (sum > 0)
        totalLabel_ = std::to_string(sum);
}

void ScoreEntry::toggle()
{
    showingPars_ = !showingPars_;
    labelColour_ = showingPars_ ? LabelColour::Green : LabelColour::DarkRed;
    fillLabels();
}

int ScoreEntry::openStats()
{
    if (selected_ < 1) {
        dialogs_.beep();
        return 0;
    }
    return selected_;
}

void ScoreEntry::requestFocus(FocusTarget target)
{
    focus_ = target;
    ++focusRequests_;
}

} // namespace fairlog
