/*
 * Backs the handicap-history screen. open() lists every player in list-box order. choosePlayer()
 * loads one player's history into the grid rows and summary fields, and chooseRow() copies a row
 * into the score and putts boxes. edit() either removes the chosen entry, moving later entries up,
 * or replaces its score, putts and differential. It then has the settings' handicap method
 * recompute the index, writes the record and updates the handicap index. sort() reorders the shown
 * rows by differential for display only; sorted_ then blocks edit() until a player is chosen
 * again, since rows no longer match history places.
 */
#include "scoring/HandicapHistory.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/NumberText.h"
#include "data/RecordCodec.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapMethod.h"
#include "screens/ListEntry.h"
#include "screens/MainScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fairlog {

namespace {

// Average of the values above 0, halves to even; blank when there are none.
template <class Values>
std::string averageAboveZero(const Values& values)
{
    long sum = 0;
    int count = 0;
    for (const auto v : values) {
        if (v > 0) {
            sum += v;
            ++count;
        }
    }
    if (count == 0)
        return {};
    // e.g. scores 85, 0 and 90 count two values: 175 / 2 = 87.5, which rounds half to even to 88.
    return std::to_string(roundHalfEven(static_cast<double>(sum) / count));
}

// A differential as a plain number: "16.7", "12", "-3.5".
std::string differentialText(float value)
{
    if (value == 0.0f)
        return "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    // If the one-decimal text reads back as a different float, up to nine significant digits are
    // kept instead. For example, 16.7f reads back equal and stays "16.7", while 16.75f prints as
    // "16.8", differs, and becomes "16.75".
    if (std::strtof(buf, nullptr) != value) // not a one-decimal value: keep every digit
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    std::string text = buf;
    // A trailing ".0" is dropped, so 12.0 shows as "12".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

std::string numberOrBlank(long value)
{
    return value == 0 ? std::string() : std::to_string(value);
}

// Removes entry i of a history; the later entries move up and the last
// place is left empty.
template <class T, std::size_t N>
void removeEntry(std::array<T, N>& history, std::size_t i)
{
    // e.g. removing i = 1 with N = 5 moves places 2..4 to 1..3, and place 4 becomes T{}.
    std::move(history.begin() + static_cast<std::ptrdiff_t>(i) + 1, history.end(),
              history.begin() + static_cast<std::ptrdiff_t>(i));
    history[N - 1] = T{};
}

} // namespace

HandicapHistory::HandicapHistory(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

bool HandicapHistory::mayOpen(Workspace& ws, Dialogs& dialogs)
{
    return MainScreen(ws, dialogs).mayOpen(MainScreen::Command::HandicapHistory);
}

void HandicapHistory::open()
{
    // A course is read only when a number is set; edit() later takes differentials from
    // ws_.course.
    if (ws_.courseNumber > 0)
        ws_.readCourse(ws_.courseNumber);
    players_.clear();
    const int count = count_players(ws_);
    for (int n = 1; n <= count; ++n)
        players_.push_back(playerEntry(n, ws_.playerAt(n)));
    // stable_sort keeps record order among names the list box treats as equal.
    std::stable_sort(players_.begin(), players_.end(),
                     [](const ListEntry& a, const ListEntry& b) { return listBoxBefore(a.text, b.text); });
    // Nothing is chosen after opening, so chooseRow and edit do nothing until choosePlayer runs.
    record_ = 0;
    chosen_ = 0;
    sorted_ = false;
    scoreBox.clear();
    puttsBox.clear();
    clearGrid();
    averageScore_.clear();
    averagePutts_.clear();
    games_.clear();
    esc_.clear();
    explanation_.clear();
}

void HandicapHistory::clearGrid()
{
    for (auto& r : rows_)
        r = Row{};
    counts_ = {};
}

bool HandicapHistory::choosePlayer(int row)
{
    if (row < 0 || row >= static_cast<int>(players_.size()))
        return false;
    const int record = players_[static_cast<std::size_t>(row)].record;
    // The record is also checked against the current count, since the file may now hold fewer
    // players than when the list was built.
    if (record < 1 || record > count_players(ws_))
        return false;
    record_ = record;
    chosen_ = 0;
    scoreBox.clear();
    puttsBox.clear();
    show();
    return true;
}

void HandicapHistory::show()
{
    // The record is read afresh into ws_.player, so the grid shows what the file holds now.
    ws_.readPlayer(record_);
    const Player& p = ws_.player;
    clearGrid();
    for (std::size_t i = 0; i < kRows; ++i) {
        // Places whose score is not above 0 stay as empty rows.
        if (p.hist_scores[i] <= 0)
            continue;
        rows_[i] = {cp1252ToUtf8(p.hist_dates[i].trimmed()), differentialText(p.hist_differentials[i]),
                    std::to_string(p.hist_scores[i]), std::to_string(p.hist_putts[i])};
    }
    // The method's explanation says which entries count toward the index and gives the explanation
    // line.
    const handicap::IndexExplanation made = handicap::methodFor(ws_.settings).explain(p);
    counts_ = made.counts;
    explanation_ = made.line;
    averageScore_ = averageAboveZero(p.hist_scores);
    averagePutts_ = averageAboveZero(p.hist_putts);
    games_ = std::to_string(p.scores_posted);
    // An ESC limit stored as 0 is shown as 10.
    esc_ = std::to_string(p.esc_limit == 0 ? 10 : p.esc_limit);
    sorted_ = false;
}

void HandicapHistory::chooseRow(int r)
{
    // r is 1-based like chosen_; a row outside 1..kRows, or no chosen player, is ignored.
    if (record_ < 1 || r < 1 || r > kRows)
        return;
    chosen_ = r;
    const Row& cells = rows_[static_cast<std::size_t>(r - 1)];
    scoreBox = cells[Score];
    puttsBox = cells[Putts];
}

bool HandicapHistory::edit()
{
    if (chosen_ < 1 || record_ < 1) {
        dialogs_.beep();
        return false;
    }
    if (sorted_) {
        // The sorted rows are not the history's places: editing one would
        // change another entry than the one shown.
        dialogs_.message("Sorted for Display Only!\nChoose the Player Again Before Editing.", "Attention",
                         Dialogs::Icon::Warning);
        return false;
    }
    const handicap::HandicapMethod& method = handicap::methodFor(ws_.settings);
    // before is kept so the encoded records can be compared before writing.
    const Player before = ws_.playerAt(record_);
    Player p = before;
    const auto i = static_cast<std::size_t>(chosen_ - 1);
    // A blank score box means remove the entry, not set a score of 0.
    const bool removing = FixedText<64>(scoreBox).isBlank();
    if (removing) {
        // scores_posted drops only when the removed place held a score, and never below 0.
        const bool hadScore = p.hist_scores[i] != 0;
        // All seven history arrays move together, so each place keeps its date, score and
        // statistics aligned.
        removeEntry(p.hist_scores, i);
        removeEntry(p.hist_putts, i);
        removeEntry(p.hist_differentials, i);
        removeEntry(p.hist_dates, i);
        removeEntry(p.hist_greens, i);
        removeEntry(p.hist_fairways, i);
        removeEntry(p.hist_sand_saves, i);
        if (hadScore && p.scores_posted > 0)
            --p.scores_posted;
    } else {
        const int score = wholeNumber(scoreBox);
        const int putts = wholeNumber(puttsBox);
        // An out-of-range score or putts count refuses before anything is written.
        if (score < 0 || score > kHighestScore) {
            dialogs_.message("Enter a Score from 0 to " + std::to_string(kHighestScore) + "!", "Attention",
                             Dialogs::Icon::Warning);
            return false;
        }
        if (putts < 0 || putts > kHighestPutts) {
            dialogs_.message("Enter Putts from 0 to " + std::to_string(kHighestPutts) + "!", "Attention",
                             Dialogs::Icon::Warning);
            return false;
        }
        p.hist_scores[i] = static_cast<std::int16_t>(score);
        p.hist_putts[i] = static_cast<std::int16_t>(putts);
        p.hist_differentials[i] = method.differential(score, p, ws_.course);
    }
    // Both paths recompute the index, because a removed or changed entry can change which entries
    // count.
    method.recomputeIndex(p, ws_.course, ws_.settings);

    // A correction that changes nothing is not written.
    const Status written = encode(p) == encode(before) ? Status::ok() : ws_.writePlayer(record_, p);
    if (!written) {
        const std::string why = fileErrorMessage(written);
        dialogs_.message(why.empty() ? "History Not Saved!" : "History Not Saved: " + why, "Attention",
                         Dialogs::Icon::Warning);
        // Opened again as another program left it: the players are listed afresh.
        if (written.error == FileError::Changed)
            open();
        return false;
    }
    // Only a changed key is updated, and the index is then re-sorted with shell_sort so it stays
    // in key order.
    for (auto& e : ws_.handicapIndex) {
        if (e.record == record_ && e.key != p.handicap) {
            e.key = p.handicap;
            shell_sort(ws_.handicapIndex);
            break;
        }
    }
    // show() rereads the record, so the grid shows what the file now holds.
    show();
    if (removing) {
        // The row now holds the next entry; nothing is chosen until a click.
        chosen_ = 0;
        scoreBox.clear();
        puttsBox.clear();
    }
    return true;
}

void HandicapHistory::sort()
{
    if (record_ < 1) {
        dialogs_.beep();
        return;
    }
    ws_.readPlayer(record_);
    const Player& p = ws_.player;
    const handicap::IndexExplanation made = handicap::methodFor(ws_.settings).explain(p);
    struct Shown {
        float differential;
        Row cells;
        bool counts;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < kRows; ++i) {
        const float d = p.hist_differentials[i];
        // Zero or non-finite differentials are left out, so the sorted grid can have fewer rows
        // than show() gives.
        if (d == 0.0f || !std::isfinite(d))
            continue;
        shown.push_back({d,
                         {cp1252ToUtf8(p.hist_dates[i].trimmed()), differentialText(d),
                          numberOrBlank(p.hist_scores[i]), numberOrBlank(p.hist_putts[i])},
                         made.counts[i]});
    }
    // Neighbours are exchanged only when out of order, so equal ones keep
    // their places: a stable sort.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.differential < b.differential; });
    clearGrid();
    for (std::size_t r = 0; r < shown.size(); ++r) {
        rows_[r] = shown[r].cells;
        // Each row keeps its own counts flag, so the marks follow their entries into the sorted
        // order.
        counts_[r] = shown[r].counts;
    }
    chosen_ = 0;
    scoreBox.clear();
    puttsBox.clear();
    // From here edit() refuses until choosePlayer or open resets sorted_.
    sorted_ = true;
}

} // namespace fairlog
