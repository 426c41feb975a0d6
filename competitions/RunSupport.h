#pragma once

#include "competitions/RunSignature.h"
#include "data/Indexes.h"
#include "data/Records.h"
#include "results/ReportItem.h"
#include "results/ReportPlayers.h"

#include <functional>
#include <string>
#include <vector>

namespace fairlog {

// Helpers the competition runs share.

// Builds GrossOrder and NetOrder when they do not match the file (a folder
// opened without the usual index build).
void ensureOrders(Workspace& ws);

// The record numbers of an order in its sequence, places holding no record
// left out.
std::vector<int> recordsOf(const OrderList& order);

// A pass over the players in file order (the records read one after
// another) that ranks them in an order's sequence afterwards: which records
// (1 to `records`) the order ranks with a total above 0, which of them the
// pass counted, and those, in the order's sequence.
class FileOrderPass {
public:
    FileOrderPass(const OrderList& order, int records);
    bool ranked(int record) const { return marks_[static_cast<std::size_t>(record)] != 0; }
    void count(int record) { marks_[static_cast<std::size_t>(record)] = 2; }
    bool counted(int record) const { return marks_[static_cast<std::size_t>(record)] == 2; }
    // `each(record)` for every place of the order the pass counted, in turn.
    template <class Each>
    void inOrder(Each each) const
    {
        for (const auto& e : order_)
            if (ranks(e) && counted(e.record))
                each(e.record);
    }

private:
    bool ranks(const OrderList::value_type& e) const { return e.key > 0 && e.record >= 1 && e.record <= records_; }

    const OrderList& order_;
    int records_;
    std::vector<char> marks_; // by record number: 0 not ranked, 1 ranked, 2 counted
};

// The prize list of a gross/net report: the best gross player not yet
// listed, then the best net player not yet listed, in turn, until either
// list has nobody new. Odd places (1st, 3rd ...) are gross prizes, even ones
// net prizes. `gross` and `net` are record numbers from 1 to `records`.
std::vector<int> alternatePrizes(const std::vector<int>& gross, const std::vector<int>& net, int records);

// What a competition run works with: the open files, the selection, the
// output channel and the words every report's title carries.
struct RunContext {
    Workspace& ws;
    const RunSelection& sel;
    ResultsOutput& out;
    Dialogs& dialogs;
    std::string date;         // month-day-year, for the titles
    std::string organisation; // the settings' organisation name

    // Opens the output for the selection's destination: the grid sized for
    // the file, the page going into the data folder.
    RunStatus::Code open(const ReportOpening& opening);
    void add(const ReportItem& item);
    void add(ReportItem&& item);
    // The faces the open output shows: what the run's items need to carry.
    ReportFaces faces() const;
};

// The frame of every competition run: no player record, no run
// (NoRecords); otherwise the busy pointer shows, GrossOrder and NetOrder
// match the file, and the file's current record is the same afterwards.
RunStatus startRun(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                   const Clock& clock, const std::function<RunStatus(RunContext&)>& run);

} // namespace fairlog
