/*
 * Backs the statistics screen: open() fills four text boxes from a player's record, and leaveBox()
 * and save() check each box against a range rule that narrows when the round covers a single nine.
 * save() then rereads the record, stores the four values as clamped whole numbers and writes it
 * back. checkBox keeps one message per box in problems_, which boxProblem returns, and save also
 * notes the first box that failed. nineHoles_ is set only by open(), so rule(box) gives the
 * 18-hole ranges until open() has run.
 */
#include "scoring/Statistics.h"

#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/Workspace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fairlog {

namespace {

// Zero and negative values show as an empty box, so a stored 0 and a blank box look alike.
std::string shown(int value)
{
    return value > 0 ? std::to_string(value) : std::string();
}

std::int16_t stored(const std::string& text)
{
    // The text's leading number is rounded, halves to even, then clamped into 0..32767, so "12.5"
    // becomes 12 and a negative value becomes 0.
    const long v = roundHalfEven(leadingNumber(text));
    return static_cast<std::int16_t>(std::clamp<long>(v, 0, std::numeric_limits<std::int16_t>::max()));
}

} // namespace

Statistics::Statistics(Workspace& ws, Dialogs& dialogs, int record)
    : ws_(ws), dialogs_(dialogs), record_(record)
{
}

NumberRule Statistics::rule(Box box, bool nineHoles)
{
    NumberRule r;
    r.blankAllowed = true;
    // Putts allow up to 99 in any round. On a nine-hole round fairways and greens allow 9, while
    // sand saves keep 18 either way.
    r.max = box == Putts ? 99 : (nineHoles && box != SandSaves ? 9 : 18);
    return r;
}

bool Statistics::checkBox(Box box)
{
    const auto i = static_cast<std::size_t>(box);
    // The old message is cleared first, so a box that now passes reports no problem.
    problems_[i].clear();
    if (checkedNumber(boxes[i], rule(box)))
        return true;
    // Captions are indexed by the Box value, so their order must follow the enum: Fairways,
    // Greens, SandSaves, Putts.
    static constexpr const char* kCaptions[] = {"Number of Fairways Hit", "Greens Hit in Regulation",
                                                "Bunker Sand Saves", "Number of Putts"};
    problems_[i] = rangeMessage(kCaptions[i], rule(box));
    return false;
}

void Statistics::leaveBox(Box box)
{
    if (!checkBox(box))
        dialogs_.beep();
}

void Statistics::open()
{
    const Player p = ws_.playerAt(record_);
    // A round of one nine (front or back alone) has nine fairways and greens.
    bool front = false, back = false;
    // Marks which nine holds any score above zero. The round counts as a nine only when exactly
    // one of them does, so a blank card and a full 18 both get the 18-hole ranges.
    for (std::size_t h = 0; h < 18; ++h)
        if (p.gross_hole_scores[h] > 0)
            (h < 9 ? front : back) = true;
    nineHoles_ = front != back;
    // Messages and the refused box left from an earlier opening are dropped.
    problems_ = {};
    problemBox_.reset();
    boxes[Fairways] = shown(p.fairways);
    boxes[Greens] = shown(p.greens);
    boxes[SandSaves] = shown(p.sand_saves);
    boxes[Putts] = shown(p.putts);
}

bool Statistics::save()
{
    // A record number out of range, including the 0 set after a Changed write failure, refuses the
    // save with only a beep.
    if (record_ < 1 || record_ > count_players(ws_)) {
        dialogs_.beep();
        return false;
    }
    problemBox_.reset();
    // Boxes are checked in screen order and the first failure stops the save, so only one message
    // is shown and problemBox_ names that box.
    for (Box box : {Fairways, Greens, SandSaves, Putts}) {
        if (checkBox(box))
            continue;
        problemBox_ = box;
        dialogs_.message(boxProblem(box), "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // The record as stored, so only the four statistics change.
    ws_.readPlayer(record_);
    ws_.player.fairways = stored(boxes[Fairways]);
    ws_.player.greens = stored(boxes[Greens]);
    ws_.player.sand_saves = stored(boxes[SandSaves]);
    ws_.player.putts = stored(boxes[Putts]);
    const Status written = ws_.writePlayer(record_, ws_.player);
    // The message adds the file error's text only when fileErrorMessage returns some.
    if (!written) {
        const std::string why = fileErrorMessage(written);
        dialogs_.message(why.empty() ? "Statistics Not Saved" : "Statistics Not Saved: " + why, "Attention",
                         Dialogs::Icon::Warning);
        // Opened again as another program left it: the record number may now
        // be someone else's, so nothing more is saved from this screen.
        if (written.error == FileError::Changed)
            record_ = 0;
        return false;
    }
    return true;
}

} // namespace fairlog
