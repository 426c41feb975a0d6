// group_sum_report: Callaway and Hidden Hole group totals.

#include "competitions/GroupLayout.h"
#include "competitions/GroupTotals.h"

#include "competitions/Callaway.h"
#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <unordered_map>

namespace fairlog {
namespace {

// Caps the number of groups ranked: a group first met after 300 others is dropped, while members
// of groups already met keep adding.
constexpr std::size_t kMostGroups = 300;

// A member counts towards the group's sum when in competition and scored in
// this round: a stored value from another round never counts, and a group in
// which nobody played is not ranked.
bool countedInSum(const Player& p)
{
    return p.in_competition.is("Y") && p.gross_total > 0;
}

long memberValue(Competition c, bool gross, const Player& p)
{
    // Each member's value is rounded half-even before summing, so 36.5 and 36.5 give 36 + 36 = 72,
    // not 73.
    if (gross)
        return roundHalfEven(p.gross_total);
    return roundHalfEven(c == Competition::Callaway ? p.callaway_net : p.hidden_net);
}

// The groups' sums in the order the groups are met, at most 300 groups. A
// group with a member's round short of the field's, or (net) a member's total
// without hole scores, is incomplete.
std::vector<GroupScore> groupSums(const SlotList& groupSlots, const PlayerTable& players, Competition c,
                                  bool gross)
{
    const int fullHoles = fullRound(players);
    std::vector<GroupScore> groups;
    std::unordered_map<int, std::size_t> placeOf;
    for (const auto& slot : groupSlots) {
        // Slots without a key or pointing outside the 1-based record range are skipped.
        if (slot.key < 1 || slot.record < 1 || slot.record > players.count())
            continue;
        const Player& p = players.at(slot.record);
        if (!countedInSum(p))
            continue;
        auto it = placeOf.find(p.group_number);
        if (it == placeOf.end()) {
            if (groups.size() == kMostGroups)
                continue;
            it = placeOf.emplace(p.group_number, groups.size()).first;
            groups.push_back({p.group_number, 0, true});
        }
        const int holes = holesPlayed(p);
        // With a full round of 18, a member with 9 holes makes the group incomplete; a total
        // without hole scores (0 holes) does so only for net, whose values need the holes.
        if ((holes > 0 && holes < fullHoles) || (!gross && holes == 0))
            groups[it->second].complete = false;
        // The long value from memberValue is narrowed to int as it is added.
        groups[it->second].score += static_cast<int>(memberValue(c, gross, p));
    }
    return groups;
}

std::vector<PaperLine> summaryPaper(bool gross, int group, int score, bool showRed, int red, bool complete)
{
    std::string text = " " + integerField(group, 3);
    if (showRed)
        text += " SUMMARY" + integerField(group, 3) + "       DOUBLE PAR REDUCTION " + integerField(red, 3);
    else
        text += " SUMMARY " + integerField(group, 3);
    std::vector<PaperLine> lines(2);
    // The two tab stops are 7 apart, matching the distance from "GRS" to "NET" in the heading "GRS
    // HC NET".
    lines[0].bold().text(text).tab(gross ? 69 : 76).text(integerField(score, 3)).plain();
    lines[0].text(complete ? std::string() : markAfterName("INCOMPLETE")).pageCheck();
    // The empty second line separates the summary from the next group on paper.
    lines[1].pageCheck();
    return lines;
}

} // namespace

RunStatus group_sum_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const Competition c = run.sel.competition;
        const bool callaway = c == Competition::Callaway;
        const bool gross = run.sel.sort == SortFor::Gross;
        Status stored;
        // The adjustment runs first and reports through `stored`; on failure the run returns
        // before the player table is built or the report opens.
        if (callaway)
            callaway_adjust(run.ws, run.dialogs, &stored);
        else
            hidden_hole_adjust(run.ws, run.dialogs, &stored);
        if (!stored)
            return RunStatus::fileFailed(std::move(stored));
        const PlayerTable players(run.ws);

        const std::string word = callaway ? "CallawayT " : "Hidden HoleT ";
        const std::string flightWord = "  ";
        std::vector<PaperLine> title(2);
        title[0].bold().text(" " + upperUtf8(run.organisation));
        title[1].bold().text(" " + upperUtf8(word) + flightWord + "  " + run.date);
        if (const auto code =
                run.open(groupOpening(run, gross, word, flightWord, std::move(title), groupHeadings()));
            code != RunStatus::Code::Done)
            return RunStatus::of(code);

        const int fullHoles = fullRound(players);
        std::vector<GroupScore> groups = groupSums(run.ws.groupSlots, players, c, gross);
        // Both gross and net sums rank lowest first.
        rankGroups(groups, false);
        const auto members = membersOf(players, groups);
        for (const GroupScore& g : groups) {
            int red = 0;
            for (const int r : members.at(g.group)) {
                const Player& p = players.at(r);
                // The reduction sums callaway_excess over every listed member of the group,
                // including members not counted in the group's sum.
                if (callaway)
                    red += p.callaway_excess;
                run.add(
                    groupMember(run.faces(), p, strokeColumns(c, p, fullHoles), p.gross_hole_scores, ". "));
            }
            // The reduction is shown only for a net Callaway run whose members' excess adds up to
            // more than 0.
            const bool showRed = callaway && !gross && red > 0;
            std::string label = summaryLabel(" GROUP", g.group);
            if (showRed)
                label += "   RED:" + plainNumberTrimmed(red);
            if (!g.complete)
                label += markAfterName("INCOMPLETE");
            // Column 5 of the grid gets two blanks between the label and the net cell.
            run.add(groupSummary(gross, label, g.score, "  ",
                                 summaryPaper(gross, g.group, g.score, showRed, red, g.complete)));
            run.add(groupSpacer());
        }
        return run.out.close();
    });
}

} // namespace fairlog
