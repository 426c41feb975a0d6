#include "listings/ListingRun.h"

#include "data/Indexes.h"
#include "data/Workspace.h"
#include "results/ReportPlayers.h"

namespace fairlog {
namespace {

template <class List>
std::vector<int> recordsIn(const List& list)
{
    std::vector<int> records;
    records.reserve(list.size());
    for (const auto& e : list)
        if (e.record != 0)
            records.push_back(e.record);
    return records;
}

} // namespace

RunStatus::Code ListingRun::open(const ReportOpening& opening)
{
    return out.open(destination, opening, players.count(), ws.dataDir());
}

void ensureListingIndexes(Workspace& ws)
{
    const auto n = static_cast<std::size_t>(count_players(ws));
    // A listing reads the indexes only; the counts their build stores in the
    // settings are stored again by the next opening, so a folder that may only
    // be read still prints its listings.
    if (ws.nameIndex.size() != n || ws.handicapIndex.size() != n)
        (void)build_indexes(ws);
}

std::vector<int> nameOrder(const Workspace& ws)
{
    return recordsIn(ws.nameIndex);
}

std::vector<int> handicapOrder(const Workspace& ws)
{
    return recordsIn(ws.handicapIndex);
}

std::vector<int> slotOrder(const Workspace& ws)
{
    return recordsIn(ws.groupSlots);
}

} // namespace fairlog
