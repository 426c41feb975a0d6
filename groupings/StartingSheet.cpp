/*
 * Builds the starting sheet from the group slots. One template walks the slots, asks a lookup for
 * each record's player, and opens a new group with its tee time whenever the group number changes.
 * One lookup indexes a vector of players; the other reads each record from the workspace into a
 * single reused buffer.
 */
#include "groupings/StartingSheet.h"

#include "data/CodePage.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/TimeText.h"
#include "data/Workspace.h"
#include "groupings/TeeTimes.h"

namespace fairlog {
namespace {

SheetPlayer sheetPlayer(int record, const Player& p)
{
    SheetPlayer line;
    line.record = record;
    // Only the last name is trimmed; the first name keeps its stored characters.
    std::string last = p.last_name.raw();
    while (!last.empty() && (last.back() == ' ' || last.back() == '\0'))
        last.pop_back();
    line.lastName = cp1252ToUtf8(last);
    line.firstName = cp1252ToUtf8(p.first_name.raw());
    line.flight = p.flight;
    line.handicap = p.handicap;
    line.handicapIndex = p.handicap_index;
    line.inCompetition = cp1252ToUtf8(p.in_competition.raw());
    return line;
}

template <class PlayerAt>
StartingSheet content(const SlotList& groupSlots, const Settings& settings, PlayerAt&& playerAt)
{
    StartingSheet sheet;
    Settings copy = settings;
    sheet.organisation = org_title(copy);
    for (const auto& slot : groupSlots) {
        const Player* p = playerAt(slot.record);
        if (!p)
            continue;
        // Groups split only where the number changes, so slots of one group must be adjacent to
        // share a heading.
        if (sheet.groups.empty() || sheet.groups.back().number != p->group_number) {
            SheetGroup group;
            group.number = p->group_number;
            group.teeMinutes = teeTimeMinutes(settings, group.number);
            group.teeTime = minutes_to_time(group.teeMinutes);
            sheet.groups.push_back(std::move(group));
        }
        sheet.groups.back().players.push_back(sheetPlayer(slot.record, *p));
    }
    return sheet;
}

} // namespace

StartingSheet startingSheetContent(const SlotList& groupSlots, const std::vector<Player>& players,
                                   const Settings& settings)
{
    return content(groupSlots, settings, [&players](int record) -> const Player* {
        if (record < 1 || static_cast<std::size_t>(record) > players.size())
            return nullptr;
        return &players[static_cast<std::size_t>(record) - 1];
    });
}

StartingSheet startingSheetContent(Workspace& ws)
{
    const int n = ws.hasTournamentFile() ? count_players(ws) : 0;
    Player buffer;
    // Each read overwrites the buffer. This works because content copies the player into a
    // SheetPlayer before it asks for the next one.
    return content(ws.groupSlots, ws.settings, [&ws, &buffer, n](int record) -> const Player* {
        if (record < 1 || record > n)
            return nullptr;
        buffer = ws.playerAt(record);
        return &buffer;
    });
}

} // namespace fairlog
