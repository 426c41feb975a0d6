#pragma once

#include "data/Indexes.h"

#include <cstddef>
#include <vector>

namespace fairlog {

// GrossOrder or NetOrder: (record, total) for every player, ascending by
// total. The order is always the program's shell sort of the entries in file
// order as they stood when the order was last rebuilt, so exactly equal
// totals come out as that sort leaves them, which depends on the whole field.
//
// Rebuilding costs nothing up front: the order keeps a copy of every
// record's total (each written record updates it), and the sort runs once,
// when the order is next looked at. Saving card after card therefore costs
// the same in any field. A record written without a rebuild changes the copy
// but not the order, exactly as if the file had been read at the rebuild.
class RankingOrder {
public:
    using Entry = IndexEntry<double>;
    using const_iterator = OrderList::const_iterator;

    // The totals of records 1, 2, ... of the whole file, in file order; the
    // order is rebuilt from them and from now on follows the file.
    void assign(std::vector<double> totals);
    // Record `record` was written with this total (records past the end
    // extend the file). Ignored until the order follows a file.
    void recordWritten(int record, double total);
    // Rebuilds the order from every record's total as it stands now.
    void rebuild();
    // rerank, after the record was written: its entry takes the new total and
    // the order as it stands is sorted again (not rebuilt from file order).
    void resortWith(int record, double total);
    // Empties the order; it follows no file until the next assign.
    void clear();

    // Whether the copy of the totals stands for the whole file, and how many
    // records it holds.
    bool followsFile() const { return followsFile_; }
    int recordCount() const { return static_cast<int>(totals_.size()); }

    const OrderList& list() const;
    operator const OrderList&() const { return list(); }
    std::size_t size() const { return entries_; }
    bool empty() const { return entries_ == 0; }
    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }
    const Entry& operator[](std::size_t i) const { return list()[i]; }
    const Entry& front() const { return list().front(); }
    const Entry& back() const { return list().back(); }
    const Entry* data() const { return list().data(); }

private:
    struct Change {
        int record;
        double before;
    };

    bool followsFile_ = false;
    std::vector<double> totals_; // element 0 is record 1: the file as it is now
    std::size_t entries_ = 0;    // records at the last rebuild
    // While a rebuild waits for its sort: the totals changed since, with what
    // they were, so the sort sees the file as it stood at the rebuild.
    mutable std::vector<Change> changes_;
    mutable bool sortPending_ = false;
    mutable OrderList sorted_;
};

} // namespace fairlog
