#pragma once

#include "data/Status.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Workspace;

template <class Key>
struct IndexEntry {
    int record = 0;
    Key key{};
    bool operator==(const IndexEntry&) const = default;
};

using NameIndexList = std::vector<IndexEntry<std::string>>; // key: first 5 bytes of last_name
using HandicapIndexList = std::vector<IndexEntry<int>>;     // key: handicap
using OrderList = std::vector<IndexEntry<double>>;          // key: gross_total or net_total
using SlotList = std::vector<IndexEntry<int>>;              // key: group_slot

// The program's shell sort. It is not stable, and which of two equal keys ends
// first is visible in every ranking, so this follows the classic pass exactly:
// halve the gap, bubble through with exchanges, shorten the pass to the last
// exchange. Text keys compare by byte value (std::string does so as unsigned).
template <class Key>
void shell_sort(std::vector<IndexEntry<Key>>& list)
{
    const std::size_t n = list.size();
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        std::size_t limit = n - gap;
        for (;;) {
            std::size_t last = 0;
            for (std::size_t i = 1; i <= limit; ++i) {
                if (list[i - 1].key > list[i - 1 + gap].key) {
                    std::swap(list[i - 1], list[i - 1 + gap]);
                    last = i;
                }
            }
            if (last == 0)
                break;
            limit = last;
        }
    }
}

// Group slots are ordered by exchanging neighbours until none is out of order,
// which leaves equal slots in file order. A stable sort gives that same order
// without the quadratic walk.
inline void sortGroupSlots(SlotList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

// Rebuilds the five indexes and the men, ladies and group counts from the
// whole tournament file, then writes the settings record. With a course
// number, that number is written into every player record on the way. The
// indexes are built in any case; the status is that of the first write that
// failed.
Status build_indexes(Workspace& ws, std::optional<int> stampCourseNumber = std::nullopt);

// Rebuilds GrossOrder and NetOrder from every record's totals, as after a
// saved or cleared score. Once build_indexes has read the file, the orders'
// copy of the totals stands for it and nothing is read; otherwise (a file
// opened without the index build) every record is read. The file's current
// record is left as it was.
void rebuildOrders(Workspace& ws);

} // namespace fairlog
