/*
 * Provides the pieces the group reports share: ranking group scores, gathering each group's
 * members, and building report items that carry a grid row, paper lines and page rows at once. In
 * the callers shown, a run opens with groupOpening, ranks its GroupScore list with rankGroups,
 * looks up each group's records through membersOf, then adds one groupMember item per member
 * followed by groupSummary and groupSpacer. Each item builder fills only the faces it is given or
 * that its kind needs.
 */
#include "competitions/GroupLayout.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"

#include <algorithm>

namespace fairlog {
namespace {

// Joins `lead`, `blanks` spaces and `tail`; with " NAME" (5 characters) and 63 blanks, "GRS"
// starts at character 68, with "HC" and "NET" after it.
std::string nameHeading(std::string_view lead, int blanks, std::string_view tail)
{
    return std::string(lead) + std::string(static_cast<std::size_t>(blanks), ' ') + std::string(tail);
}

// The score as an integer field of width 3 with its leading blanks removed:
// empty for 0.
std::string scoreCell(int score)
{
    const std::string field = integerField(score, 3);
    // An all-blank field makes find_first_not_of return npos; clamping it to the size makes substr
    // return an empty string instead of throwing. "  7" becomes "7".
    return field.substr(std::min(field.find_first_not_of(' '), field.size()));
}

} // namespace

void rankGroups(std::vector<GroupScore>& groups, bool highestFirst)
{
    // Completeness decides before score, and the stable sort keeps ties in the order met: lowest
    // first, {3,70,complete}, {5,65,incomplete}, {1,70,complete} rank as 3, 1, 5.
    std::stable_sort(groups.begin(), groups.end(), [highestFirst](const GroupScore& a, const GroupScore& b) {
        if (a.complete != b.complete)
            return a.complete;
        return highestFirst ? a.score > b.score : a.score < b.score;
    });
}

std::unordered_map<int, std::vector<int>> membersOf(const PlayerTable& players,
                                                    const std::vector<GroupScore>& groups)
{
    std::unordered_map<int, std::vector<int>> members;
    members.reserve(groups.size());
    // Seeding a key for each ranked group gives every group an entry, even an empty one, so
    // members.at(group) in the callers never throws; a repeated group number keeps its first
    // entry.
    for (const GroupScore& g : groups)
        members.emplace(g.group, std::vector<int>{});
    // Record numbers run from 1 to count inclusive; a player whose group is not ranked is skipped
    // by the find.
    for (int r = 1; r <= players.count(); ++r)
        if (auto it = members.find(players.at(r).group_number); it != members.end())
            it->second.push_back(r);
    return members;
}

std::string memberGridName(const Player& p)
{
    // Only the last name loses its trailing blanks; the first name keeps its stored padding. The
    // CP1252 text is converted after joining.
    return cp1252ToUtf8(trimRight(p.last_name.raw()) + " " + p.first_name.raw());
}

ReportItem groupSpacer()
{
    ReportItem item;
    // An empty grid row and a page row; no paper line is added here, since the callers' summary
    // paper lines already end with a blank line.
    item.grid = GridRow{};
    item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                       {"left", "&nbsp;"},
                                       {"", "&nbsp;"},
                                       {"Right", "&nbsp;"},
                                       {"right", "&nbsp;"},
                                       {"right", "&nbsp;"}}));
    return item;
}

std::string summaryLabel(std::string_view gap, int group)
{
    return "SUMMARY" + std::string(gap) + plainNumber(group);
}

std::vector<std::string> groupHeadings()
{
    return {nameHeading(" NAME", 63, "GRS HC NET"), nameHeading(" ----", 63, "--- -- ---")};
}

ReportOpening groupOpening(const RunContext& run, bool gross, const std::string& word,
                           const std::string& flightWord, std::vector<PaperLine> title,
                           std::vector<std::string> repeated)
{
    ReportOpening o;
    // With gross, word "CallawayT " and flightWord "  ", the caption is "Gross Sort -CallawayT
    // ".
    o.caption = std::string(gross ? "Gross" : "Net") + " Sort -" + word + flightWord;
    o.paperTop = std::move(title);
    for (PaperLine& l : boldLines(groupHeadings()))
        o.paperTop.push_back(std::move(l));
    o.pageBreak = 53;
    o.pageHeadings = std::move(repeated);
    // The word keeps its trailing blank: "CallawayT " and gross give "CallawayT G.htm".
    o.fileName = word + (gross ? "G" : "N") + ".htm";
    o.htmlTop =
        resultsPrologue(run.organisation, htmlSortLine(upperCp1252(word), upperCp1252(flightWord), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

ReportItem groupMember(const ReportFaces& faces, const Player& p, const StrokeColumns& col,
                       const std::array<std::int16_t, 18>& holes, std::string_view afterInitial)
{
    ReportItem item;
    // noNet leaves the HC and NET cells empty while the gross total still shows.
    if (faces.grid)
        item.grid = GridRow{{2, memberGridName(p)},
                            {3, icCell(p, col.mark)},
                            {4, plainNumberTrimmed(col.gross)},
                            {5, col.noNet ? std::string() : handicapText(col.hc)},
                            {6, col.noNet ? std::string() : plainNumberTrimmed(col.net)}};

    if (faces.paper) {
        // Truncating the CP1252 text before conversion counts one byte per character; names
        // shorter than 9 characters are taken whole.
        std::string lead = " " + p.last_name.raw().substr(0, 9) + " " + p.first_name.raw().substr(0, 1);
        lead += afterInitial;
        // Eighteen width-3 fields add 54 characters between the name and the totals.
        for (const std::int16_t h : holes)
            lead += integerField(h, 3);
        PaperLine& line = item.paper.emplace_back();
        line.text(cp1252ToUtf8(lead));
        line.bold().text(" " + integerField(col.gross, 3) + " ");
        line.plain().text(handicapField(col.hc, 2));
        line.bold().text(" " + integerField(col.net, 3)).plain();
        line.text(markAfterName(col.mark)).pageCheck();
    }

    if (faces.html) {
        item.html.push_back(HtmlLine::row({{"left", "&nbsp;"},
                                           {"left", "&nbsp;"},
                                           {"", htmlEscape(lastFirst(p)) + markAfterName(col.mark)},
                                           {"Right", plainNumberTrimmed(col.gross)},
                                           {"right", col.noNet ? "&nbsp;" : handicapText(col.hc)},
                                           {"right", col.noNet ? "&nbsp;" : plainNumberTrimmed(col.net)}}));
    }
    return item;
}

ReportItem groupSummary(bool gross, const std::string& label, int score, const std::string& column5,
                        std::vector<PaperLine> paper)
{
    // One trimmed score text goes under the gross or the net column, never both.
    const std::string cell = scoreCell(score);
    ReportItem item;
    item.grid = GridRow{{2, label},
                        {3, " "},
                        {4, gross ? cell : std::string()},
                        {5, column5},
                        {6, gross ? std::string() : cell}};
    item.paper = std::move(paper);
    // The first two page cells mark the sort: "G" in the first for gross, "N" in the second for
    // net.
    item.html.push_back(HtmlLine::row({{"left", gross ? "G" : "&nbsp;"},
                                       {"left", gross ? "&nbsp;" : "N"},
                                       {"", label},
                                       {"Right", gross ? cell : "&nbsp;"},
                                       {"right", "&nbsp;"},
                                       {"right", gross ? "&nbsp;" : cell}}));
    return item;
}

} // namespace fairlog
