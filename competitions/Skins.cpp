/*
 * Finds the hole-by-hole skins of each flight pass and lays them out for the grid, paper and page.
 * skins_report opens the run with the heading from opening and collects the records in
 * competition. For each pass from flightPasses it adds a flight heading when asked, builds a card
 * per record from gross or net hole scores, and hands the cards to judgeSkins. It then adds an
 * entry for every hole with a winner, so each flight has its own winners.
 */
#include "competitions/Skins.h"

#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "data/CodePage.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"

namespace fairlog {
namespace {

// judgeSkins starts each hole's lowest at this value, so only a score from 1 to 18 can take the
// hole; a 19 may set the tie flag, but the lowest < kNoSkin test still rejects the hole.
constexpr int kNoSkin = 19; // a score of 19 or more never wins

constexpr const char* kHeading1 = "  HOLE  NAME                                 GRS    NET";
constexpr const char* kHeading2 = "  ----  ----                                 ---    ---";
constexpr std::string_view kCellFont = "<font size=\"3\" color=\"#000000\">";

ReportOpening opening(const RunContext& run, bool net)
{
    const FlightFilter& ff = run.sel.flight;
    // The net flag picks Net or Gross for the caption and the page's sort line, and the file name,
    // Skins N.htm or Skins G.htm.
    const std::string sortWord = net ? "Net" : "Gross";
    ReportOpening o;
    o.caption = sortWord + " Skins Competition ";
    if (ff.isTotalField())
        o.caption += "  Total Field";
    else if (ff.isFlight())
        o.caption += "  Flight" + plainNumber(ff.flight);
    // Both Hol heading cells are set, because an entry puts its hole under column 0 for gross and
    // column 1 for net.
    o.headingCells = {{0, "Hol"}, {1, "Hol"}};

    o.paperTop = titleBlock(run.organisation, "Skins" + ff.titleWord(), "  ", run.date);
    for (PaperLine& l : boldLines({kHeading1, kHeading2}))
        o.paperTop.push_back(std::move(l));

    // The page of one pass has its own cell font and a break after the
    // organisation; the All Flights page opens with a larger basefont.
    o.fileName = std::string("Skins ") + (net ? "N" : "G") + ".htm";
    std::string flightWord;
    HtmlPrologueOptions options;
    if (ff.isAllFlights()) {
        flightWord = " All Flights";
        options.basefontFirst = true;
        options.writeBasefont = false;
    } else {
        flightWord = ff.isFlight() ? "  Flight" + plainNumber(ff.flight) : "  Flight All";
        options.breakAfterHeading = true;
        o.cellFont = kCellFont;
    }
    o.htmlTop = resultsPrologue(
        run.organisation, htmlSortLine("SKINS  " + sortWord, upperCp1252(flightWord), run.date), options);
    o.htmlTop.push_back(namesHeadingRow("HOL", "HOL", false));
    return o;
}

// Flights after the first: " Flight" and the number in the grid; on paper a
// blank line and "   Flight" and the number; on the page the basefont line,
// an empty row and a "Flight #" row.
ReportItem flightHeading(int f)
{
    ReportItem item;
    item.flightHeading = f;
    item.grid = GridRow{{2, " Flight" + plainNumber(f)}};
    item.paper.emplace_back().text(" ");
    item.paper.emplace_back().text("   Flight" + plainNumber(f));
    item.html = {HtmlLine::markup(kBasefont3), HtmlLine::row({{"left", "&nbsp;"}}),
                 HtmlLine::row({{"left", "&nbsp;"}, {"left", "&nbsp;"}, {"", "Flight #" + plainNumber(f)}})};
    return item;
}

// A hole won: the hole under the sort's HOL column, the winner, and the
// winning score under GRS or NET.
ReportItem entry(bool net, int hole, int score, int record, const Player& p)
{
    const std::string h = plainNumberTrimmed(hole);
    const std::string s = plainNumberTrimmed(score);
    ReportItem item;
    item.record = record;
    // Grid columns: hole at 0 (gross) or 1 (net), name at 2, in_competition at 3, score at 4
    // (gross) or 6 (net); the other columns stay empty.
    item.grid = GridRow{{net ? 1 : 0, h},
                        {2, " " + cp1252ToUtf8(lastFirst(p))},
                        {3, cp1252ToUtf8(p.in_competition.raw())},
                        {net ? 6 : 4, s}};
    // On paper: the hole in four characters from tab 2, the name from tab 9, and the score in
    // three characters from tab 45 (gross) or 52 (net).
    item.paper.emplace_back()
        .tab(2)
        .text(integerField(hole, 4))
        .tab(9)
        .text(cp1252ToUtf8(lastFirst(p)))
        .tab(net ? 52 : 45)
        .text(integerField(score, 3));
    // The page row fills only the sort's hole and score cells and puts &nbsp; in the other two.
    item.html.push_back(HtmlLine::row({{"left", net ? "&nbsp;" : h},
                                       {"left", net ? h : "&nbsp;"},
                                       {"", htmlEscape(lastFirst(p))},
                                       {"Right", net ? "&nbsp;" : s},
                                       {"right", net ? s : "&nbsp;"}}));
    return item;
}

} // namespace

std::array<HoleSkin, 18> judgeSkins(const std::vector<SkinCard>& cards)
{
    // Value-initialised, so every hole starts as {0, 0}, meaning no skin.
    std::array<HoleSkin, 18> skins{};
    for (std::size_t h = 0; h < 18; ++h) {
        int lowest = kNoSkin;
        int winner = 0;
        bool tie = false;
        for (const auto& [record, scores] : cards) {
            const int s = scores[h];
            // A score equal to the current lowest makes a tie, and a later lower score clears it.
            // Example for one hole: scores 3, 3, 2 give lowest 2 with a winner, while 4, 3, 3
            // leave lowest 3 tied and no skin.
            if (s == lowest) {
                tie = true;
            } else if (s >= 1 && s < lowest) {
                lowest = s;
                winner = record;
                tie = false;
            }
        }
        if (!tie && lowest < kNoSkin)
            skins[h] = {lowest, winner};
    }
    return skins;
}

RunStatus skins_report(Workspace& ws, const RunSelection& selection, ResultsOutput& out, Dialogs& dialogs,
                       const Clock& clock)
{
    return startRun(ws, selection, out, dialogs, clock, [](RunContext& run) {
        // Any sort other than Gross judges net scores.
        const bool net = run.sel.sort != SortFor::Gross;
        const PlayerTable players(run.ws);
        // A code other than Done from opening the output ends the run before anything is added.
        if (const auto c = run.open(opening(run, net)); c != RunStatus::Code::Done)
            return RunStatus::of(c);
        std::vector<int> inCompetition;
        // Only in_competition "Y" joins the cards, so no one else can win a skin.
        for (int r = 1; r <= players.count(); ++r)
            if (players.at(r).in_competition.is("Y"))
                inCompetition.push_back(r);
        for (const FlightPass& pass : flightPasses(run.sel.flight, inCompetition, players)) {
            if (pass.headed)
                run.add(flightHeading(pass.flight));
            std::vector<SkinCard> cards;
            for (int r : pass.records) {
                const Player& p = players.at(r);
                cards.push_back({r, net ? p.net_hole_scores : p.gross_hole_scores});
            }
            const std::array<HoleSkin, 18> skins = judgeSkins(cards);
            for (int h = 1; h <= 18; ++h)
                if (const HoleSkin& s = skins[static_cast<std::size_t>(h - 1)]; s.score != 0)
                    run.add(entry(net, h, s.score, s.record, players.at(s.record)));
        }
        return run.out.close();
    });
}

} // namespace fairlog
