// quota_points_group_report: the quota points of the playing groups.

#include "competitions/GroupLayout.h"
#include "competitions/QuotaPoints.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "data/CodePage.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <unordered_map>

namespace fairlog {
namespace {

// Checked against groups.size(): once 299 groups are held, members of any new group are passed
// over, while groups already met keep collecting points.
constexpr std::size_t kMostGroups = 299;
// The trailing space is part of the file name, giving "Quota PointsT G.htm" or "Quota PointsT
// N.htm".
constexpr const char* kWord = "Quota PointsT ";
constexpr const char* kHeading1 = "   GR  NT NAME                              GRS    NET";
constexpr const char* kHeading2 = "  --- --- ----                              ---    ---";

// The caption names the sort, while the titles and the HTML sort line carry only kWord and no
// flight word.
ReportOpening opening(const RunContext& run, bool gross)
{
    ReportOpening o;
    o.caption = std::string(gross ? "Gross" : "Net") + " Sort -" + kWord;
    o.paperTop = titleBlock(run.organisation, kWord, "  ", run.date);
    for (PaperLine& l : boldLines({kHeading1, kHeading2}))
        o.paperTop.push_back(std::move(l));
    o.pageBreak = 53;
    o.pageHeadings = {kHeading1, kHeading2};
    o.fileName = std::string(kWord) + (gross ? "G" : "N") + ".htm";
    o.htmlTop = resultsPrologue(run.organisation, htmlSortLine(upperCp1252(kWord), "", run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

// A member with the points stored in the record (a player out of
// competition keeps those of an earlier round); the page shows both kinds.
ReportItem member(bool gross, const ReportFaces& faces, const Player& p)
{
    const int points = gross ? p.quota_gross : p.quota_net;
    ReportItem item;
    if (faces.grid)
        item.grid = GridRow{{2, memberGridName(p)},
                            {3, cp1252ToUtf8(p.in_competition.raw())},
                            {gross ? 4 : 6, plainNumberTrimmed(points)}};
    // Paper puts the points at tab 45 on gross and tab 52 on net, the same tabs the group's
    // summary total uses.
    if (faces.paper)
        item.paper.emplace_back()
            .tab(11)
            .text(cp1252ToUtf8(lastFirst(p)))
            .tab(gross ? 45 : 52)
            .text(integerField(points, 3))
            .pageCheck();
    if (faces.html) {
        item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                           {"left", "&nbsp;"},
                                           {"", htmlEscape(lastFirst(p))},
                                           {"Right", plainNumberTrimmed(p.quota_gross)},
                                           {"right", " "},
                                           {"right", plainNumberTrimmed(p.quota_net)}}));
    }
    return item;
}

std::vector<PaperLine> summaryPaper(bool gross, int group, int total)
{
    std::vector<PaperLine> lines(3);
    // The group number is right-aligned in 3 places on gross and 8 on net; the third line is a
    // blank spacer.
    lines[0].bold().text(" " + integerField(group, gross ? 3 : 8) + " ").tab(11).text("SUMMARY");
    lines[1].bold().tab(gross ? 45 : 52).text(integerField(total, 3)).plain().pageCheck();
    lines[2].pageCheck();
    return lines;
}

} // namespace

RunStatus quota_points_group_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                                    Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const bool gross = run.sel.sort == SortFor::Gross;
        PlayerTable players(run.ws);
        Status failure;
        const std::vector<QuotaPlace> tally = quota_points_tally(run.ws, players, gross, failure);
        // A failed write of the tally stops the run before anything is opened.
        if (!failure)
            return RunStatus::fileFailed(std::move(failure));

        // Only points tallied in this round count: a member in competition
        // who did not play adds nothing, whatever an earlier round stored.
        std::vector<int> points(static_cast<std::size_t>(players.count()) + 1, 0);
        // `tallied` marks the records the tally returned, so an untallied member is skipped rather
        // than added as zero, and a group with no tallied member never appears.
        std::vector<bool> tallied(points.size(), false);
        for (const QuotaPlace& q : tally) {
            points[static_cast<std::size_t>(q.record)] = q.points;
            tallied[static_cast<std::size_t>(q.record)] = true;
        }
        std::vector<GroupScore> groups;
        std::unordered_map<int, std::size_t> placeOf;
        for (const auto& slot : run.ws.groupSlots) {
            // Slots with a key below 1 or a record outside the table are passed over.
            if (slot.key < 1 || slot.record < 1 || slot.record > players.count())
                continue;
            const auto r = static_cast<std::size_t>(slot.record);
            if (!tallied[r])
                continue;
            const int g = players.at(slot.record).group_number;
            auto it = placeOf.find(g);
            // A group number seen for the first time gets the next position, so groups stay in
            // first-met order until they are ranked.
            if (it == placeOf.end()) {
                if (groups.size() == kMostGroups)
                    continue;
                it = placeOf.emplace(g, groups.size()).first;
                groups.push_back({g, 0});
            }
            // For example, members with 12, 9 and -2 points give the group a score of 19.
            groups[it->second].score += points[r];
        }
        rankGroups(groups, true);
        // Groups with a score of 0 or less are dropped after ranking, so they print nothing.
        std::erase_if(groups, [](const GroupScore& g) { return g.score <= 0; });

        if (const auto c = run.open(opening(run, gross)); c != RunStatus::Code::Done)
            return RunStatus::of(c);
        const auto members = membersOf(players, groups);
        for (const GroupScore& g : groups) {
            // Each group prints its members, then a summary carrying its number and score, then a
            // spacer.
            for (const int r : members.at(g.group))
                run.add(member(gross, run.faces(), players.at(r)));
            run.add(groupSummary(gross, summaryLabel(" GROUP ", g.group), g.score, "  ",
                                 summaryPaper(gross, g.group, g.score)));
            run.add(groupSpacer());
        }
        return run.out.close();
    });
}

} // namespace fairlog
