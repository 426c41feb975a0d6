#include "competitions/RunSupport.h"

#include "data/Dialogs.h"
#include "data/Ports.h"
#include "data/RecordRanges.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "results/ResultsOutput.h"
#include "scoring/Retro.h"

#include <algorithm>
#include <utility>

namespace fairlog {

void ensureOrders(Workspace& ws)
{
    const auto n = static_cast<std::size_t>(count_players(ws));
    if (ws.grossOrder.size() != n || ws.netOrder.size() != n)
        rebuildOrders(ws);
}

FileOrderPass::FileOrderPass(const OrderList& order, int records)
    : order_(order), records_(records), marks_(static_cast<std::size_t>(std::max(records, 0)) + 1, 0)
{
    for (const auto& e : order_)
        if (ranks(e))
            marks_[static_cast<std::size_t>(e.record)] = 1;
}

std::vector<int> recordsOf(const OrderList& order)
{
    std::vector<int> records;
    records.reserve(order.size());
    for (const auto& e : order)
        if (e.record != 0)
            records.push_back(e.record);
    return records;
}

// A listed player never comes back into reach, so each list is walked once.
std::vector<int> alternatePrizes(const std::vector<int>& gross, const std::vector<int>& net, int records)
{
    std::vector<bool> taken(static_cast<std::size_t>(records) + 1, false);
    std::vector<int> prizes;
    // Appends the first player of `list` from `at` on not yet listed; false
    // when there is none. A listed player never comes back into reach, so
    // each list is walked once.
    auto takeNext = [&](const std::vector<int>& list, std::size_t& at) {
        while (at < list.size() && taken[static_cast<std::size_t>(list[at])])
            ++at;
        if (at == list.size())
            return false;
        taken[static_cast<std::size_t>(list[at])] = true;
        prizes.push_back(list[at]);
        return true;
    };
    std::size_t g = 0, n = 0;
    while (takeNext(gross, g) && takeNext(net, n)) {
    }
    return prizes;
}

RunStatus::Code RunContext::open(const ReportOpening& opening)
{
    return out.open(sel.destination, opening, count_players(ws), ws.dataDir());
}

void RunContext::add(const ReportItem& item)
{
    out.add(item);
}

void RunContext::add(ReportItem&& item)
{
    out.add(std::move(item));
}

ReportFaces RunContext::faces() const
{
    return out.faces();
}

RunStatus startRun(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                   const Clock& clock, const std::function<RunStatus(RunContext&)>& run)
{
    if (count_players(ws) == 0)
        return RunStatus::of(RunStatus::Code::NoRecords);
    BusyGuard busy(dialogs);
    Workspace::Operation operation(ws);
    CurrentRecordKeeper keep(ws);
    ensureOrders(ws);
    RunContext context{ws, selection, out, dialogs, clock.reportDate(), org_title(ws.settings)};
    ws.damagedPlayers.clear();
    RunStatus status = run(context);
    // Damaged records are left out of the results, never without a word.
    for (const auto& [record, field] : ws.damagedPlayers)
        dialogs.message(damagedRecordText(ws.tournamentName, record, ws.playerAt(record), field), "Attention",
                        Dialogs::Icon::Warning);
    return status;
}

} // namespace fairlog
