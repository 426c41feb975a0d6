/*
 * Runs the automatic group arrangements and the clearing of all groups on the open tournament
 * file. Every record is loaded through AllPlayers and its group fields are reset. The chosen
 * ordering from Arrangements becomes a GroupPlan, and the whole set is saved in one write. The
 * Workspace's slot list is then rebuilt from whichever records the file ends up holding. Only a
 * finished arrangement with no failed write goes on to store group_count and renew the group
 * codes, and two helpers turn a code or a write failure into the screen's text.
 */
#include "groupings/Arrange.h"

#include "data/AllPlayers.h"
#include "data/GroupCodes.h"
#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "groupings/Arrangements.h"

#include <algorithm>
#include <tuple>
#include <set>
#include <vector>

namespace fairlog {
namespace {

void rebuildGroupSlots(Workspace& ws, const std::vector<Player>& players)
{
    // Lists (record number from 1, slot) for each placed record, then sorts them with
    // sortGroupSlots.
    ws.groupSlots.clear();
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].group_slot > 0)
            ws.groupSlots.push_back({static_cast<int>(i) + 1, players[i].group_slot});
    sortGroupSlots(ws.groupSlots);
}

bool takesManLady(Arrangement a)
{
    return a == Arrangement::ByHandicap || a == Arrangement::RandomSort ||
           a == Arrangement::MultiRoundAscending || a == Arrangement::MultiRoundDescending;
}

} // namespace

ArrangeOutcome arrangeGroups(Workspace& ws, const ArrangeRequest& request, Random& random)
{
    using Code = ArrangeOutcome::Code;
    ArrangeOutcome outcome;
    // Without a tournament file n is 0, so the call ends as TooFewRecords.
    const int n = ws.hasTournamentFile() ? count_players(ws) : 0;
    if (n < 2) {
        outcome.code = Code::TooFewRecords;
        return outcome;
    }
    const bool robin = request.arrangement == Arrangement::RoundRobin;
    if (robin) {
        if (request.robinTotal < 2 || request.robinTotal > n) {
            outcome.code = Code::BadRobinTotal;
            return outcome;
        }
        if (request.robinRound < 1 || request.robinRound > robinRounds(request.robinTotal)) {
            outcome.code = Code::BadRobinRound;
            return outcome;
        }
    }
    if (request.arrangement == Arrangement::ByHandicap &&
        ws.handicapIndex.size() != static_cast<std::size_t>(n)) {
        // An index of another length is rebuilt; if that fails, the first failure is kept and the
        // arrangement still runs, but the failed write later stops group_count and the codes from
        // being saved.
        if (Status s = build_indexes(ws); !s && outcome.failedWrites++ == 0)
            outcome.failure = std::move(s);
    }

    // Every record in memory, written back as one whole file: an
    // interruption leaves the old groups or the new ones, never a mix.
    AllPlayers all(ws);
    if (!all.status()) {
        outcome.failure = all.status();
        outcome.failedWrites = 1;
        return outcome;
    }
    if (all.count() > kMaxPlayers) {
        outcome.code = Code::TooManyPlayers;
        return outcome;
    }
    std::vector<Player>& players = all.players();
    for (Player& p : players) {
        p.group_slot = 0;
        p.group_number = 0;
        if (robin) {
            p.robin_players = static_cast<std::int16_t>(request.robinTotal);
            p.robin_round = static_cast<std::int16_t>(request.robinRound);
        }
    }

    const int size = request.groupSize;
    std::vector<int> sequence;
    GroupPlan plan;
    switch (request.arrangement) {
    case Arrangement::ByHandicap: sequence = hcapsort(ws.handicapIndex); break;
    case Arrangement::RandomSort: sequence = randsort(n, random); break;
    case Arrangement::MultiRoundAscending:
    case Arrangement::MultiRoundDescending:
        sequence = scorsort(players, request.arrangement == Arrangement::MultiRoundDescending);
        if (sequence.size() < 2)
            outcome.code = Code::NoMultiRoundScores;
        break;
    case Arrangement::MixedFlight:
        // For example, groups of 3 need the highest flight to be exactly 3.
        if (highestFlight(players) != size)
            outcome.code = Code::FlightsDisagree;
        else
            sequence = rflight(players, random);
        break;
    case Arrangement::RoundRobin: break;
    }

    if (outcome.code == Code::Done) {
        if (robin) {
            plan = robinPlacement(robsort(request.robinTotal, request.robinRound),
                                  robinBye(request.robinTotal, request.robinRound));
        } else {
            if (request.pairing == Pairing::ManLady && takesManLady(request.arrangement))
                sequence = alternateSexes(sequence, players);
            plan = standardPlacement(sequence, players, size);
        }
        // slotOf always counts 4 slots per group, so with groups of 2, group 3 starts at slot 9;
        // the limit applies to the slot, not to the player count.
        for (const Placement& at : plan.placed)
            if (slotOf(at.group, at.position) > kMaxPlayers)
                outcome.code = Code::TooManyPlayers;
    }
    // Returns before saving, so the file keeps its old groups.
    if (outcome.code == Code::TooManyPlayers)
        return outcome;
    // NoMultiRoundScores and FlightsDisagree skip this and fall through to the save, which writes
    // the records with their groups cleared.
    if (outcome.code == Code::Done) {
        for (const Placement& at : plan.placed) {
            Player& p = players[static_cast<std::size_t>(at.record) - 1];
            p.group_slot = static_cast<std::int16_t>(slotOf(at.group, at.position));
            p.group_number = static_cast<std::int16_t>(at.group);
            p.group_position = static_cast<std::int16_t>(at.position);
        }
    }

    if (Status s = all.save(); !s) {
        outcome.failure = s;
        outcome.failedWrites = 1;
        // The file keeps the groups it had.
        rebuildGroupSlots(ws, AllPlayers(ws).players());
        return outcome;
    }
    rebuildGroupSlots(ws, players);
    // The group count is stored only with the groups themselves: after a
    // failed write the folder keeps the count it had.
    if (outcome.code == Code::Done && outcome.failedWrites == 0) {
        outcome.groupCount = plan.groupCount;
        ws.settings.group_count = static_cast<std::int16_t>(plan.groupCount);
        if (Status s = ws.writeSettings(); !s) {
            // failedWrites++ == 0 keeps the first failure as the one reported while still counting
            // every failure.
            if (outcome.failedWrites++ == 0)
                outcome.failure = s;
        }
        // A new arrangement: new codes for the markers' phones.
        std::set<int> groups;
        for (const Player& p : players)
            if (p.group_number > 0)
                groups.insert(p.group_number);
        if (Status s = renewGroupCodes(ws, groups); !s) {
            if (outcome.failedWrites++ == 0)
                outcome.failure = s;
        }
    }
    return outcome;
}

Status clearAllGroups(Workspace& ws, int* failedWrites)
{
    if (failedWrites)
        *failedWrites = 0;
    if (!ws.hasTournamentFile())
        return Status::ok();
    AllPlayers all(ws);
    // Records that did not load are not saved; their fields are still zeroed in memory, and the
    // load failure is returned.
    Status failure = all.status();
    for (Player& p : all) {
        p.group_slot = 0;
        p.group_number = 0;
        p.group_position = 0;
        p.robin_players = 0;
    }
    if (failure)
        failure = all.save();
    // Load or save failed: the slot list is rebuilt from the file, which keeps its groups.
    if (!failure) {
        if (failedWrites)
            *failedWrites = 1;
        rebuildGroupSlots(ws, AllPlayers(ws).players());
        return failure;
    }
    // Saved: with no group left, the slot list is emptied and group codes are renewed for an empty
    // set of groups.
    ws.groupSlots.clear();
    if (Status s = renewGroupCodes(ws, {}); !s) {
        failure = s;
        if (failedWrites)
            *failedWrites = 1;
    }
    return failure;
}

std::string arrangeMessage(ArrangeOutcome::Code code, int records, int total, int groupSize)
{
    using Code = ArrangeOutcome::Code;
    switch (code) {
    case Code::Done:
    case Code::TooFewRecords: return {};
    case Code::BadRobinTotal:
        // A total above the record count gets the count alone; any other bad total, below 2, gets
        // the range.
        if (total > records)
            return "There are only " + std::to_string(records) + " players";
        return "Total must be from 2 to " + std::to_string(records) + ".";
    // std::max keeps the range from reading "1 to 0" when robinRounds gives less than 1.
    case Code::BadRobinRound: return "Round must be from 1 to " + std::to_string(std::max(robinRounds(total), 1)) + ".";
    case Code::NoMultiRoundScores: return "No Multiple Round Scores Saved";
    case Code::FlightsDisagree: return "Number of flights does not agree with number in group";
    case Code::TooManyPlayers:
        return "Too many players for groups of " + std::to_string(groupSize) +
               ": a tournament file numbers its group places up to 32,767.";
    }
    return {};
}

std::string writeFailureMessage(const Status& failure, int failedWrites)
{
    std::string text = fileErrorMessage(failure);
    if (text.empty())
        text = "The groups could not all be saved.";
    // The count is added only when more than one write failed.
    if (failedWrites > 1)
        text += " (" + std::to_string(failedWrites) + " records were not saved.)";
    return text;
}

} // namespace fairlog
