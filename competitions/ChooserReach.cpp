/*
 * Finds which competition, sort and grouping combinations are reachable by driving a real
 * CompetitionChooser over an empty workspace. It walks breadth-first, stepping each of the three
 * controls both ways from every selection found, and marks each one in a 63-entry table. The walk
 * runs once, on the first query.
 */
#include "competitions/ChooserReach.h"

#include "competitions/CompetitionChooser.h"
#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "data/Workspace.h"

#include <array>
#include <deque>

namespace fairlog {
namespace {

constexpr int index(Competition c, SortFor s, Grouping g)
{
    // Every enum counts from 1 (7 competitions, 3 sorts, 3 groupings). Competition 2, sort 1,
    // grouping 3 gives ((1*3+0)*3)+2 = 11, and 7, 3, 3 gives the last slot, 62.
    return ((static_cast<int>(c) - 1) * 3 + static_cast<int>(s) - 1) * 3 + static_cast<int>(g) - 1;
}

// Every selection the screen's own steps lead to, found once by walking
// them: the rules are the screen's, not a copy of them.
std::array<bool, 63> reachable()
{
    std::array<bool, 63> seen{};
    Workspace ws{std::filesystem::path()};
    HeadlessDialogs dialogs({Dialogs::Answer::Ok, Dialogs::Answer::Ok});
    SystemClock clock;
    std::deque<CompetitionChooser> queue;
    queue.emplace_back(ws, dialogs, clock);
    {
        const RunSelection& s = queue.front().selection();
        seen[static_cast<std::size_t>(index(s.competition, s.sort, s.grouping))] = true;
    }
    while (!queue.empty()) {
        // The chooser is copied before pop_front() destroys the queued one.
        const CompetitionChooser from = queue.front();
        queue.pop_front();
        for (int step = 0; step < 6; ++step) {
            CompetitionChooser next = from;
            const int direction = step % 2 == 0 ? +1 : -1;
            switch (step / 2) {
            case 0: next.stepCompetition(direction); break;
            case 1: next.stepSort(direction); break;
            default: next.stepGrouping(direction); break;
            }
            const RunSelection& s = next.selection();
            auto& mark = seen[static_cast<std::size_t>(index(s.competition, s.sort, s.grouping))];
            // A selection is queued only the first time it is seen, so the walk handles at most 63
            // choosers and then ends.
            if (!mark) {
                mark = true;
                queue.push_back(next);
            }
        }
    }
    return seen;
}

} // namespace

bool chooserReaches(Competition competition, SortFor sort, Grouping grouping)
{
    // As a function-local static, the table is built once, on first use.
    static const std::array<bool, 63> seen = reachable();
    const int i = index(competition, sort, grouping);
    // Enum values outside their ranges fall outside the table and count as unreachable.
    return i >= 0 && i < 63 && seen[static_cast<std::size_t>(i)];
}

} // namespace fairlog
