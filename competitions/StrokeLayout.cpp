/*
 * Builds the pieces the stroke-play reports share: the competition's word and columns, the net
 * order after any Callaway or Hidden Hole adjustment, the report's top, and the grid, page and
 * printed parts of one entry. A run calls prepareNetOrder before opening and passes strokeOpening
 * to the output. For each player it takes strokeColumns and hands them to strokeEntry, with
 * holeScores starting the printed second line.
 */
#include "competitions/StrokeLayout.h"

#include "competitions/Callaway.h"
#include "competitions/ReportBlocks.h"
#include "competitions/RunSupport.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"

namespace fairlog {
namespace {

constexpr const char* kHeading1 =
    "  GR  NT  NAME                                                        GRS HC NET";
constexpr const char* kHeading2 =
    " --- ---  ----                                                        --- -- ---";

// "        " then the hole numbers over their three-character columns, with
// the room of the front-nine total before hole 10.
std::string holeNumberLine()
{
    std::string s = "        ";
    for (int h = 1; h <= 9; ++h)
        s += " " + plainNumber(h);
    // Four blanks stand where the front-nine total goes; from hole 10 on the numbers are joined
    // without a separating blank.
    s += "    ";
    s += plainNumber(10);
    for (int h = 11; h <= 18; ++h)
        s += plainNumber(h);
    return s;
}

} // namespace

std::string competitionWord(Competition c)
{
    switch (c) {
    case Competition::Callaway: return "Callaway ";
    case Competition::HiddenHole: return "Hidden Hole ";
    // Any competition other than Callaway and Hidden Hole takes the Standard word.
    default: return "Standard ";
    }
}

StrokeColumns strokeColumns(Competition c, const Player& p, int fullHoles)
{
    StrokeColumns col;
    // Being out of competition outranks any shortfall, so a short card of such a player still gets
    // the NOT IN COMPETITION mark.
    col.mark = outOfCompetition(p) ? kNotInCompetition : shortfallMark(c, p, fullHoles);
    // Standard keeps its handicap and net for a total without hole scores; only the two hole-based
    // competitions blank them.
    col.noNet = (c == Competition::Callaway || c == Competition::HiddenHole) && totalOnly(p);
    col.gross = roundHalfEven(p.gross_total);
    switch (c) {
    case Competition::Callaway:
        col.hc = p.callaway_deduction;
        col.net = roundHalfEven(p.callaway_net);
        break;
    case Competition::HiddenHole:
        col.hc = p.hidden_handicap;
        col.net = roundHalfEven(p.hidden_net);
        break;
    default:
        col.hc = p.handicap;
        col.net = roundHalfEven(p.net_total);
        break;
    }
    return col;
}

OrderList prepareNetOrder(RunContext& run, Status& failure)
{
    // Callaway and Hidden Hole recompute and store their values and return their own order,
    // reporting a failed write through failure. Standard returns the workspace's stored net order
    // and leaves failure untouched, so the caller tests failure before using the order.
    switch (run.sel.competition) {
    case Competition::Callaway: return callaway_adjust(run.ws, run.dialogs, &failure);
    case Competition::HiddenHole: return hidden_hole_adjust(run.ws, run.dialogs, &failure);
    default: return run.ws.netOrder;
    }
}

ReportOpening strokeOpening(const RunContext& run, const std::string& sortName, const std::string& code,
                            const std::string& gap, int pageBreak)
{
    const std::string word = competitionWord(run.sel.competition);
    const std::string flightWord = run.sel.flight.titleWord();
    ReportOpening o;
    // Example: sortName "Net" for Callaway gives "Net Sort - Callaway " plus the flight's title
    // word, and code "N" gives the file name "Callaway N.htm".
    o.caption = sortName + " Sort - " + word + flightWord;

    o.paperTop = titleBlock(run.organisation, word + flightWord, gap, run.date);
    for (PaperLine& l : boldLines({kHeading1, kHeading2}))
        o.paperTop.push_back(std::move(l));
    o.paperTop.emplace_back().text(holeNumberLine()).pageCheck();
    o.pageBreak = pageBreak;
    // Repeated page headings carry only the two heading lines, not the hole-number line.
    o.pageHeadings = {kHeading1, kHeading2};

    o.fileName = word + code + ".htm";
    o.htmlTop =
        resultsPrologue(run.organisation, htmlSortLine(upperCp1252(word), upperCp1252(flightWord), run.date));
    o.htmlTop.push_back(namesHeadingRow("GRS", "NET", true));
    return o;
}

GridRow strokeGridRow(const std::string& place, bool grossColumn, const std::string& name, const Player& p,
                      const StrokeColumns& col)
{
    std::string shownName = " ";
    appendCp1252AsUtf8(shownName, name);
    shownName += gridNameMark(col.mark);
    GridRow row;
    row.reserve(6);
    // The place goes in column 0 (GR) or 1 (NT). The NOT IN COMPETITION mark follows the name in
    // column 2; any other mark joins in_competition in column 3 through icCell.
    row.push_back({grossColumn ? 0 : 1, place});
    row.push_back({2, std::move(shownName)});
    row.push_back({3, icCell(p, col.mark)});
    row.push_back({4, plainNumberTrimmed(col.gross)});
    // A noNet entry leaves HC and NET empty but still shows the gross.
    row.push_back({5, col.noNet ? std::string() : handicapText(col.hc)});
    row.push_back({6, col.noNet ? std::string() : plainNumberTrimmed(col.net)});
    return row;
}

HtmlLine strokeHtmlRow(const std::string& place, bool grossColumn, const Player& p, const StrokeColumns& col)
{
    const std::string shownPlace = place.empty() ? "&nbsp;" : place;
    // Unlike the grid, the page puts every mark after the name.
    return HtmlLine::row({{"left", grossColumn ? shownPlace : "&nbsp;"},
                          {"left", grossColumn ? "&nbsp;" : shownPlace},
                          {"", htmlEscape(lastFirst(p)) + markAfterName(col.mark)},
                          {"Right", plainNumberTrimmed(col.gross)},
                          {"right", col.noNet ? "&nbsp;" : handicapText(col.hc)},
                          {"right", col.noNet ? "&nbsp;" : plainNumberTrimmed(col.net)}});
}

ReportItem strokeEntry(const ReportFaces& faces, const std::string& place, bool grossColumn,
                       const std::string& gridName, const Player& p, const StrokeColumns& col)
{
    ReportItem item;
    if (faces.grid)
        item.grid = strokeGridRow(place, grossColumn, gridName, p, col);
    if (faces.html)
        item.html.push_back(strokeHtmlRow(place, grossColumn, p, col));
    return item;
}

PaperLine holeScores(const Player& p, int highlight, bool onNet)
{
    // The line's text gathered a weight at a time: one piece for each run
    // of plain or bold, as the line would join them itself.
    PaperLine line;
    // The piece starts plain with the eight blanks; pieceOf flushes it to the line only when the
    // weight changes.
    std::string piece = "        ";
    bool pieceBold = false;
    // The piece that text of this weight goes on.
    const auto pieceOf = [&](bool bold) -> std::string& {
        if (bold != pieceBold) {
            line.bold(pieceBold).text(piece);
            piece.clear();
            pieceBold = bold;
        }
        return piece;
    };
    for (std::size_t h = 0; h < 18; ++h) {
        const int shown = onNet ? p.net_hole_scores[h] : p.gross_hole_scores[h];
        // The test uses the shown score, but the gross score is printed, and a highlight of 0 or
        // less bolds nothing. Example: with highlight 3 on net, a hole of gross 4 and net 3 prints
        // 4 in bold.
        appendIntegerField(pieceOf(highlight > 0 && shown == highlight), p.gross_hole_scores[h], 3);
        if (h == 8)
            appendIntegerField(pieceOf(true) += ' ', frontNine(p), 3);
    }
    // The last piece is flushed and the line is left plain for the caller's further text.
    line.bold(pieceBold).text(piece).plain();
    return line;
}

int frontNine(const Player& p)
{
    int sum = 0;
    // Unplayed holes hold 0 and add nothing to the sum.
    for (std::size_t h = 0; h < 9; ++h)
        sum += p.gross_hole_scores[h];
    return sum;
}

} // namespace fairlog
