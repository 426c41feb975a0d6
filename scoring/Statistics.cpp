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

std::string shown(int value)
{
    return value > 0 ? std::to_string(value) : std::string();
}

std::int16_t stored(const std::string& text)
{
    const long v = roundHalfEven(leadingNumber(text));
    return static_cast<std::int16_t>(std::clamp<long>(v, 0, std::numeric_limits<std::int16_t>::max()));
}

} // namespace

Statistics::Statistics(Workspace& ws, Dialogs& dialogs, int record)
    : ws_(ws), dialogs_(dialogs), record_(record)
{
}

void Statistics::open()
{
    const Player p = ws_.playerAt(record_);
    boxes[Fairways] = shown(p.fairways);
    boxes[Greens] = shown(p.greens);
    boxes[SandSaves] = shown(p.sand_saves);
    boxes[Putts] = shown(p.putts);
}

bool Statistics::save()
{
    if (record_ < 1 || record_ > count_players(ws_)) {
        dialogs_.beep();
        return false;
    }
    // The record as stored, so only the four statistics change.
    ws_.readPlayer(record_);
    ws_.player.fairways = stored(boxes[Fairways]);
    ws_.player.greens = stored(boxes[Greens]);
    ws_.player.sand_saves = stored(boxes[SandSaves]);
    ws_.player.putts = stored(boxes[Putts]);
    const Status written = ws_.writePlayer(record_, ws_.player);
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
