#include "data/RankingOrder.h"

#include <utility>

namespace fairlog {

void RankingOrder::assign(std::vector<double> totals)
{
    totals_ = std::move(totals);
    followsFile_ = true;
    rebuild();
}

void RankingOrder::recordWritten(int record, double total)
{
    if (!followsFile_ || record < 1)
        return;
    const auto at = static_cast<std::size_t>(record - 1);
    if (at >= totals_.size())
        totals_.resize(at + 1, 0.0);
    const double before = totals_[at];
    totals_[at] = total;
    if (!sortPending_ || at >= entries_ || before == total)
        return;
    changes_.push_back({record, before});
    // Many writes without a rebuild (a whole-field pass): settle the order
    // once rather than keep a long list of changes.
    if (changes_.size() > entries_)
        list();
}

void RankingOrder::rebuild()
{
    entries_ = totals_.size();
    changes_.clear();
    sortPending_ = true;
}

void RankingOrder::resortWith(int record, double total)
{
    list();
    for (auto& entry : sorted_)
        if (entry.record == record)
            entry.key = total;
    shell_sort(sorted_);
}

void RankingOrder::clear()
{
    followsFile_ = false;
    totals_.clear();
    entries_ = 0;
    changes_.clear();
    sortPending_ = false;
    sorted_.clear();
}

const OrderList& RankingOrder::list() const
{
    if (!sortPending_)
        return sorted_;
    sorted_.resize(entries_);
    for (std::size_t i = 0; i < entries_; ++i)
        sorted_[i] = {static_cast<int>(i + 1), totals_[i]};
    // Undo the later changes, newest first, back to the totals at the rebuild.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        sorted_[static_cast<std::size_t>(it->record - 1)].key = it->before;
    shell_sort(sorted_);
    sortPending_ = false;
    changes_.clear();
    return sorted_;
}

} // namespace fairlog
