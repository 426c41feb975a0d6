/*
 * Builds the fixed parts that results reports are assembled from: the bold title lines of a
 * printed report, the HTML page prologue with its sort line, the HTML heading row of a ranking,
 * and a flight heading item that carries grid, printed and HTML forms at once. Each function
 * returns new lines or items and keeps no state.
 */
#include "competitions/ReportBlocks.h"

#include "data/CodePage.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"

namespace fairlog {

std::vector<PaperLine> titleBlock(std::string_view organisation, std::string_view words, std::string_view gap,
                                  std::string_view date)
{
    // The second title line is put together first. Only `words` is upper-cased; the gap and the
    // date are appended as given, so "net a" with a gap of four blanks gives "  NET A    "
    // followed by the date.
    std::string line2 = "  " + upperUtf8(words);
    line2 += gap;
    line2 += date;
    // Each line is set bold before its text is added, because PaperLine::text gives each segment
    // the bold state the line has at that moment.
    std::vector<PaperLine> lines(2);
    lines[0].bold().text("  " + upperUtf8(organisation));
    lines[1].bold().text(line2);
    return lines;
}

std::vector<PaperLine> boldLines(const std::vector<std::string>& lines)
{
    std::vector<PaperLine> out(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out[i].bold().text(lines[i]);
    return out;
}

std::vector<HtmlLine> resultsPrologue(std::string_view organisation, std::string_view sortLine,
                                      HtmlPrologueOptions options)
{
    std::vector<HtmlLine> lines;
    // With basefontFirst the size-3 basefont line comes before the page head line, so it is the
    // page's very first line.
    if (options.basefontFirst)
        lines.push_back(HtmlLine::markup(kBasefont3));
    lines.push_back(HtmlLine::markup(kPageHead));
    lines.push_back(HtmlLine::markup(""));
    if (options.writeBasefont)
        lines.push_back(HtmlLine::markup("<basefont face =\"arial\"size = \"2\">"));
    lines.push_back(HtmlLine::markup("<body bgcolor=\"#ffffff\"text=\"#000000\" link=\"#0000ff\" "
                                     "vlink=\"#800080\" alink=\"#ff0000\">"));
    lines.push_back(HtmlLine::markup("<b><font color=\"#000000\"size = \"3\">"));
    // The organisation is converted to the page's code page and upper-cased before it is escaped,
    // so whatever the escaping inserts is not upper-cased.
    std::string title(HtmlPage::kHeadingFont);
    title += htmlEscape(upperCp1252(utf8ToCp1252(organisation)));
    title += "</font><p>";
    lines.push_back(HtmlLine::markup(title));
    if (options.breakAfterHeading)
        lines.push_back(HtmlLine::markup("<br>"));
    lines.push_back(HtmlLine::markup(sortLine));
    lines.push_back(HtmlLine::markup("<table width =\"90%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" "
                                     "bordercolor=\"#008080\">"));
    return lines;
}

std::string htmlSortLine(std::string_view competition, std::string_view flight, std::string_view date)
{
    std::string s = "SORT:&nbsp;&nbsp;";
    s += competition;
    s += "&nbsp;&nbsp;&nbsp;";
    s += flight;
    // Twelve non-breaking spaces keep " DATE: " apart from the flight text on the page.
    for (int i = 0; i < 12; ++i)
        s += "&nbsp;";
    s += " DATE: ";
    s += date;
    return s;
}

HtmlLine namesHeadingRow(std::string_view first, std::string_view second, bool withHandicap)
{
    std::vector<HtmlPage::Cell> cells{{"left", std::string(first)},
                                      {"left", std::string(second)},
                                      {"", "PLAYERS' NAMES      "},
                                      {"Right", "GRS"}};
    // The HCP cell is placed only between GRS and NET, so a ranking without handicaps has one
    // column fewer.
    if (withHandicap)
        cells.push_back({"right", "HCP"});
    cells.push_back({"right", "NET"});
    return HtmlLine::row(std::move(cells));
}

ReportItem numberedFlightHeading(int f)
{
    // For f = 3 the text is "Flight #3". The grid gets " Flight #3" in column 2, the printed line
    // "   Flight #3" followed by a page check, and the HTML row is closed by kFlightRowEnd.
    const std::string words = "Flight #" + plainNumber(f);
    ReportItem item;
    item.flightHeading = f;
    item.grid = GridRow{{2, " " + words}};
    item.paper.emplace_back().text("   " + words).pageCheck();
    item.html.push_back(
        HtmlLine::row({{"left", " "}, {"left", "&nbsp;"}, {"", words}}, HtmlPage::kFlightRowEnd));
    return item;
}

} // namespace fairlog
