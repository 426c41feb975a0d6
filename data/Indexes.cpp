/*
 * build_indexes reads every record once to fill the name, handicap, gross, net and group-slot
 * indexes and the counts, then writes the settings record; rebuildOrders redoes only the gross and
 * net orders, and skips reading records when the orders still hold every record's totals.
 */
#include "data/Indexes.h"

#include "data/AllPlayers.h"
#include "data/Workspace.h"

namespace fairlog {

Status build_indexes(Workspace& ws, std::optional<int> stampCourseNumber)
{
    Workspace::Operation operation(ws);
    Status result = Status::ok();
    if (stampCourseNumber) {
        // Every record on the course at once, as one whole file.
        AllPlayers all(ws);
        for (Player& p : all)
            p.course_number = static_cast<std::int16_t>(*stampCourseNumber);
        // The save runs only when every record was read; otherwise the read failure becomes the
        // result.
        result = all.status() ? all.save() : all.status();
        // A file changed by another program has been read afresh already.
        if (result.error == FileError::Changed)
            return result;
    }
    const int count = count_players(ws);
    ws.clearIndexes();
    ws.nameIndex.resize(count);
    ws.handicapIndex.resize(count);
    std::vector<double> gross(static_cast<std::size_t>(count));
    std::vector<double> net(static_cast<std::size_t>(count));
    // With any player the count starts at 1, so a file whose players are all ungrouped (group 0)
    // still reports one group; an empty file reports 0.
    int highestGroup = count > 0 ? 1 : 0;
    int men = 0;
    int ladies = 0;
    for (int i = 1; i <= count; ++i) {
        const Player& p = ws.decodedPlayer(i);
        highestGroup = std::max<int>(highestGroup, p.group_number);
        // groupSlots is filled by push_back, so it relies on clearIndexes having emptied it.
        if (p.group_slot > 0)
            ws.groupSlots.push_back({i, p.group_slot});
        // Keys are the first five raw bytes, so "SMITHSON" and "SMITH" share "SMITH" and the
        // unstable shell_sort decides their order.
        ws.nameIndex[i - 1] = {i, p.last_name.raw().substr(0, 5)};
        ws.handicapIndex[i - 1] = {i, p.handicap};
        gross[static_cast<std::size_t>(i - 1)] = p.gross_total;
        net[static_cast<std::size_t>(i - 1)] = p.net_total;
        // Sex 0 counts as a man; any other value counts as a lady.
        if (p.sex == 0)
            ++men;
        else
            ++ladies;
    }
    shell_sort(ws.nameIndex);
    shell_sort(ws.handicapIndex);
    ws.grossOrder.assign(std::move(gross));
    ws.netOrder.assign(std::move(net));
    sortGroupSlots(ws.groupSlots);
    ws.settings.group_count = static_cast<std::int16_t>(highestGroup);
    ws.settings.men_count = static_cast<std::int16_t>(men);
    ws.settings.ladies_count = static_cast<std::int16_t>(ladies);
    // A failed settings write replaces the result only when the stamping save succeeded, keeping
    // the first failure.
    if (Status s = ws.writeSettings(); !s && result)
        result = std::move(s);
    return result;
}

void rebuildOrders(Workspace& ws)
{
    const int count = count_players(ws);
    // A record added or removed changes count, so the mismatch forces the full read below.
    if (ws.grossOrder.followsFile() && ws.netOrder.followsFile() && ws.grossOrder.recordCount() == count &&
        ws.netOrder.recordCount() == count) {
        ws.grossOrder.rebuild();
        ws.netOrder.rebuild();
        return;
    }
    Workspace::Operation operation(ws);
    std::vector<double> gross(static_cast<std::size_t>(count));
    std::vector<double> net(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const Player& p = ws.decodedPlayer(i);
        gross[static_cast<std::size_t>(i - 1)] = p.gross_total;
        net[static_cast<std::size_t>(i - 1)] = p.net_total;
    }
    ws.grossOrder.assign(std::move(gross));
    ws.netOrder.assign(std::move(net));
}

} // namespace fairlog
