// gross_net_report: gross and net prizes taken in turn, nobody listed twice.

#include "competitions/StrokePlay.h"

#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "competitions/StrokeLayout.h"
#include "data/CodePage.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

namespace fairlog {
namespace {

constexpr int kPageBreak = 53;

// The flight heading: "Flight" and the number, in grid column 2, on a printed
// line of its own, and in a one-cell page row.
ReportItem flightHeading(int f)
{
    const std::string text = "Flight" + plainNumber(f);
    ReportItem item;
    item.grid = GridRow{{2, text}};
    item.paper.emplace_back().text(text).pageCheck();
    item.html.push_back(HtmlLine::row({{"left", "&nbsp;" + text}}));
    return item;
}

// `place` counts from 0: even places are gross prizes, odd ones net prizes,
// two places to a prize number. A place of -1 takes no prize (a Callaway or
// Hidden Hole total without hole scores, a player out of competition, listed
// after the prizes).
ReportItem entry(Competition c, const ReportFaces& faces, const Player& p, int place, int fullHoles)
{
    const bool grossPrize = place % 2 == 0;
    const int prize = place < 0 ? 0 : place / 2 + 1;
    const StrokeColumns col = strokeColumns(c, p, fullHoles);
    const std::string prizeText = prize > 0 ? plainNumberTrimmed(prize) : std::string();
    ReportItem item =
        strokeEntry(faces, prizeText, grossPrize, faces.grid ? firstLast(p) : std::string(), p, col);
    if (!faces.paper)
        return item;

    PaperLine name;
    name.bold().text(" " + integerField(prize, grossPrize ? 3 : 7)).tab(12).text(cp1252ToUtf8(lastFirst(p)));
    std::string tail = markAfterName(col.mark) + " " + cp1252ToUtf8(p.home_course.trimmed());
    if (grossPrize && c == Competition::Callaway && p.callaway_excess > 0)
        tail += " RED: " + plainNumberTrimmed(p.callaway_excess);
    name.plain().text(tail).pageCheck();
    item.paper.push_back(std::move(name));

    PaperLine holes = holeScores(p, 0, false);
    holes.bold().text(plainNumber(col.gross - frontNine(p)) + " " + integerField(col.gross, 3) + " ");
    holes.plain().text(handicapField(col.hc, 2));
    holes.bold().text(" " + integerField(col.net, 3)).pageCheck();
    item.paper.push_back(std::move(holes));
    return item;
}

bool needsHoles(Competition c)
{
    return c == Competition::Callaway || c == Competition::HiddenHole;
}

// Players in competition with a score, in the sequence given, short rounds
// after the complete ones. Callaway and Hidden Hole totals without hole
// scores take no prize: they are left out here.
std::vector<int> candidates(Competition c, const std::vector<int>& records, const PlayerTable& players,
                            int fullHoles)
{
    std::vector<int> out;
    for (int r : records) {
        const Player& p = players.at(r);
        if (!(p.gross_total > 1) || outOfCompetition(p))
            continue;
        if (needsHoles(c) && totalOnly(p))
            continue;
        out.push_back(r);
    }
    return completeFirst(out, players, c, fullHoles);
}

// The entries of a pass that take no prize, in gross order: the totals
// without hole scores of a Callaway or Hidden Hole pass, then the players out
// of competition (whom Hidden Hole leaves out altogether).
std::vector<int> withoutPrize(Competition c, const std::vector<int>& grossRecords, const PlayerTable& players)
{
    std::vector<int> out;
    for (int r : grossRecords) {
        const Player& p = players.at(r);
        if (needsHoles(c) && totalOnly(p) && p.gross_total > 1 && !outOfCompetition(p))
            out.push_back(r);
    }
    if (c == Competition::HiddenHole)
        return out;
    for (int r : grossRecords) {
        const Player& p = players.at(r);
        if (p.gross_total > 1 && outOfCompetition(p))
            out.push_back(r);
    }
    return out;
}

} // namespace

RunStatus gross_net_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                           const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        const Competition c = run.sel.competition;
        Status stored;
        const OrderList netOrder = prepareNetOrder(run, stored);
        if (!stored)
            return RunStatus::fileFailed(std::move(stored));
        const PlayerTable players(run.ws);
        if (const auto code = run.open(strokeOpening(run, "Gross/Net", " GN", "     ", kPageBreak));
            code != RunStatus::Code::Done)
            return RunStatus::of(code);

        const ReportFaces faces = run.faces();
        const int fullHoles = fullRound(players);
        const auto grossPasses = flightPasses(run.sel.flight, recordsOf(run.ws.grossOrder), players);
        const auto netPasses = flightPasses(run.sel.flight, recordsOf(netOrder), players);
        for (std::size_t i = 0; i < grossPasses.size(); ++i) {
            if (grossPasses[i].headed)
                run.add(flightHeading(grossPasses[i].flight));
            const std::vector<int> prizes =
                alternatePrizes(candidates(c, grossPasses[i].records, players, fullHoles),
                                candidates(c, netPasses[i].records, players, fullHoles), players.count());
            for (std::size_t place = 0; place < prizes.size(); ++place)
                run.add(entry(c, faces, players.at(prizes[place]), static_cast<int>(place), fullHoles));
            for (int r : withoutPrize(c, grossPasses[i].records, players))
                run.add(entry(c, faces, players.at(r), -1, fullHoles));
        }
        return run.out.close();
    });
}

} // namespace fairlog
