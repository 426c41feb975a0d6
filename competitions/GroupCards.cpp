// group_card_report: Standard group totals and best ball on group cards.

#include "competitions/GroupLayout.h"
#include "competitions/GroupTotals.h"

#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

#include <algorithm>
#include <unordered_map>

namespace fairlog {
namespace {

constexpr int kBestBallStart = 20; // a best-ball hole starts above any real score

bool countedOnCard(const Player& p)
{
    return p.in_competition.is("Y") && p.gross_total > 0;
}

void close(GroupCard& card, CardKind kind)
{
    card.total = 0;
    for (const int v : card.holes)
        if (kind == CardKind::Standard || v < kBestBallStart)
            card.total += v;
}

std::vector<std::string> repeatedHeadings()
{
    const std::string gap(61, ' ');
    return {"   NAME" + gap + "GRS HC NET", "   ----" + gap + "--- -- ---"};
}

std::vector<PaperLine> title(const RunContext& run, const std::string& word)
{
    std::vector<PaperLine> lines(2);
    lines[0].bold().text(" " + upperUtf8(run.organisation));
    lines[1].bold().text("  " + upperUtf8(word) + "     " + run.date);
    return lines;
}

constexpr const char* kIncomplete = "INCOMPLETE";

// The summary: the group number, "SUMMARY ", the card's holes, and the score
// under GRS (gross) or NET (net), all in bold; an incomplete card's mark
// after it.
std::vector<PaperLine> summaryPaper(bool gross, const GroupCard& card)
{
    std::string text = " " + integerField(card.group, 3) + " SUMMARY ";
    for (const int v : card.holes)
        text += integerField(v, 3);
    text += " ";
    if (gross)
        text += integerField(card.total, 3);
    text += "       ";
    if (!gross)
        text += integerField(card.total, 3);
    if (!card.complete)
        text += markAfterName(kIncomplete);
    std::vector<PaperLine> lines(2);
    lines[0].bold().text(text).plain().pageCheck();
    lines[1].pageCheck();
    return lines;
}

} // namespace

std::vector<GroupCard> buildGroupCards(const SlotList& groupSlots, const PlayerTable& players, CardKind kind,
                                       bool gross, int fullHoles)
{
    const int start = kind == CardKind::BestBall ? kBestBallStart : 0;
    std::vector<GroupCard> cards;
    std::vector<bool> added; // whether any member added his holes to the card
    // A group is one card even if its players were not met one after the other.
    std::unordered_map<int, std::size_t> cardOf;
    for (const auto& slot : groupSlots) {
        if (slot.key < 1 || slot.record < 1 || slot.record > players.count())
            continue;
        const Player& p = players.at(slot.record);
        if (!countedOnCard(p))
            continue;
        auto [it, isNew] = cardOf.try_emplace(p.group_number, cards.size());
        if (isNew) {
            GroupCard card;
            card.group = p.group_number;
            card.holes.fill(start);
            cards.push_back(card);
            added.push_back(false);
        }
        GroupCard& card = cards[it->second];
        const int holes = holesPlayed(p);
        if (holes < fullHoles || holes == 0)
            card.complete = false;
        // A total alone has no holes to give: its zeros would win every hole.
        if (holes == 0)
            continue;
        added[it->second] = true;
        const auto& values = gross ? p.gross_hole_scores : p.net_hole_scores;
        for (std::size_t h = 0; h < 18; ++h) {
            const int v = std::max<int>(values[h], 0);
            if (kind == CardKind::Standard)
                card.holes[h] += v;
            else if (v < card.holes[h])
                card.holes[h] = v;
        }
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Nobody played a hole of this card: each hole is 0, as for a hole not played.
        if (!added[i])
            cards[i].holes.fill(0);
        close(cards[i], kind);
    }
    return cards;
}

RunStatus group_card_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out,
                            Dialogs& dialogs, const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        // Net and Gross/Net both give the net cards.
        const bool gross = run.sel.sort == SortFor::Gross;
        const bool bestBall = run.sel.competition == Competition::BestBall;
        const std::string word = bestBall ? "Best Ball " : "Standard-G";
        const PlayerTable players(run.ws);
        if (const auto c = run.open(groupOpening(run, gross, word, "", title(run, word), repeatedHeadings()));
            c != RunStatus::Code::Done)
            return RunStatus::of(c);

        // The cards stay in memory: nothing is left on disk whatever happens.
        const int fullHoles = fullRound(players);
        std::vector<GroupCard> cards = buildGroupCards(
            run.ws.groupSlots, players, bestBall ? CardKind::BestBall : CardKind::Standard, gross, fullHoles);
        // Complete cards first: a card short of holes never ranks ahead of one played out.
        std::stable_sort(cards.begin(), cards.end(), [](const GroupCard& a, const GroupCard& b) {
            if (a.complete != b.complete)
                return a.complete;
            return a.total < b.total;
        });
        std::vector<GroupScore> groups;
        groups.reserve(cards.size());
        for (const GroupCard& card : cards)
            groups.push_back({card.group, card.total});
        const auto members = membersOf(players, groups);

        for (const GroupCard& card : cards) {
            for (const int r : members.at(card.group)) {
                const Player& p = players.at(r);
                run.add(groupMember(run.faces(), p, strokeColumns(Competition::Standard, p, fullHoles),
                                    gross ? p.gross_hole_scores : p.net_hole_scores, "."));
            }
            const std::string label = summaryLabel(" GROUP ", card.group);
            run.add(groupSummary(gross, card.complete ? label : label + markAfterName(kIncomplete),
                                 card.total, " ", summaryPaper(gross, card)));
            run.add(groupSpacer());
        }
        return run.out.close();
    });
}

} // namespace fairlog
