/*
 * Turns a StartingSheet into report items for the grid, paper and HTML faces and sends them to a
 * results output. startingSheetOpening supplies the paper title and page headings and the top of
 * the HTML page. eachItem yields an empty first grid row, then for each group a gap (from the
 * second group on), its heading and its player lines. startingSheetItems collects those items,
 * while writeStartingSheet opens the output, streams the items and closes it. ChannelSheetWriter
 * puts this behind StartingSheetWriter, adding a busy guard, status messages and an optional show
 * callback.
 */
#include "groupings/StartingSheetOutput.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Workspace.h"
#include "results/NumberFormats.h"
#include "results/ReportText.h"

namespace fairlog {
namespace {

constexpr int kPageBreak = 56;
constexpr int kPageTopLine = 2; // the title lines stand at 3 to 5 on every page
constexpr std::string_view kCellFont = "<font size=\"3\" color=\"#000000\">";
constexpr const char* kHeading1 = "   NAME                        FLT  HC INDEX IC   ";
constexpr const char* kHeading2 = "   ----                        ---  -- ----- --   ";

// Page text from UTF-8: Windows-1252 bytes, escaped.
std::string pageText(std::string_view utf8)
{
    // Converts to Windows-1252 first, then escapes for HTML.
    return htmlEscape(utf8ToCp1252(utf8));
}

std::string titleLine(const StartingSheet& sheet)
{
    // The organisation is upper-cased; the event and date stay as the sheet holds them.
    return "   " + upperUtf8(sheet.organisation) + "  " + sheet.event + " " + sheet.date;
}

HtmlLine row(std::vector<HtmlPage::Cell> cells)
{
    return HtmlLine::row(std::move(cells));
}

// A heading row's cells: the first text, then four cells left empty.
HtmlLine headingRow(std::string text)
{
    // The five cells match the five columns of the HTML table heading.
    return row({{"left", std::move(text)},
                {"left", "&nbsp;"},
                {"", "&nbsp;"},
                {"Right", "&nbsp;"},
                {"Right", "&nbsp;"}});
}

// The heading of group g. Each heading names its own group: a sheet whose
// first grouped player is in group 3 is headed "GROUP   3" at group 3's tee
// time, not "GROUP   1".
ReportItem groupHeading(const ReportFaces& faces, const SheetGroup& g, bool first)
{
    // The number is padded to three places, so group 3 reads "GROUP   3" on the grid.
    const std::string number = integerField(g.number, 3);
    ReportItem item;
    // Each face is filled only when faces asks for it, so an item may carry any mix of faces.
    if (faces.grid)
        item.grid = GridRow{{2, "            GROUP " + number + "  " + g.teeTime}};
    if (faces.paper)
        item.paper.emplace_back().bold().text("   " + g.teeTime + "  GROUP" + number).plain().pageCheck();
    if (faces.html) {
        const std::string tee = pageText(g.teeTime);
        item.html.push_back(headingRow(first ? tee + "\"  GROUP " + number + "\"" : tee + "\"  GROUP\"" + number));
    }
    return item;
}

ReportItem gapBeforeGroup(const ReportFaces& faces)
{
    // Makes a blank separator in each requested face; eachItem adds one only before groups after
    // the first.
    ReportItem item;
    if (faces.grid)
        item.grid = GridRow{};
    if (faces.paper)
        item.paper.emplace_back().pageCheck();
    if (faces.html)
        item.html.push_back(headingRow("&nbsp;"));
    return item;
}

ReportItem playerLine(const ReportFaces& faces, const SheetPlayer& p)
{
    ReportItem item;
    const double index = static_cast<double>(p.handicapIndex);
    // The grid shows name, flag and handicap in columns 2, 3 and 5; flight and index appear only
    // on paper and in HTML.
    if (faces.grid)
        item.grid = GridRow{{2, p.name()}, {3, p.inCompetition}, {5, handicapText(p.handicap)}};
    if (faces.paper) {
        // Tab stops place the flight, handicap and index under the columns of kHeading1.
        item.paper.emplace_back()
            .text("   " + p.name())
            .tab(32)
            .text(integerField(p.flight, 3))
            .tab(37)
            .text(handicapField(p.handicap, 2))
            .tab(41)
            .text(indexField(index, 4) + "  " + p.inCompetition)
            .pageCheck();
    }
    if (faces.html)
        item.html.push_back(row({{"left", pageText(p.name())},
                                 {"left", integerField(p.flight, 3)},
                                 {"", handicapField(p.handicap, 2)},
                                 {"left", indexField(index, 4)},
                                 {"left", pageText(p.inCompetition)}}));
    return item;
}

} // namespace

ReportOpening startingSheetOpening(const StartingSheet& sheet)
{
    ReportOpening o;
    // The grid uses the groupings headings.
    o.headings = GridSink::Headings::Groupings;

    const std::vector<std::string> title = {titleLine(sheet), kHeading1, kHeading2};
    // The three title lines print bold at the top of the paper, and the same lines are also given
    // as page headings.
    for (const std::string& line : title)
        o.paperTop.emplace_back().bold().text(line).plain().pageCheck();
    o.pageBreak = kPageBreak;
    o.pageHeadings = title;
    o.pageTopLine = kPageTopLine;

    o.fileName = kStartingSheetFile;
    o.cellFont = kCellFont;
    // The organisation is upper-cased after conversion to Windows-1252, then escaped.
    const std::string organisation = htmlEscape(upperCp1252(utf8ToCp1252(sheet.organisation)));
    std::string eventLine = pageText(sheet.event);
    // Eight non-breaking spaces separate the event name from the date.
    for (int i = 0; i < 8; ++i)
        eventLine += "&nbsp;";
    eventLine += " DATE: " + pageText(sheet.date);
    o.htmlTop = {
        HtmlLine::markup("<html><head><meta charset=\"utf-8\"><title>Foursomes</title></head>"),
        HtmlLine::markup(""),
        HtmlLine::markup("<basefont face =\"arial\"size = \"2\">"),
        HtmlLine::markup("<body bgcolor=\"#ffffff\"text=\"#000000\" link=\"#0000ff\" vlink=\"#800080\" "
                         "alink=\"#ff0000\">"),
        HtmlLine::markup("<b><font color=\"#000000\"size = \"3\">"),
        HtmlLine::markup("<font size=\"4\" color=\"#008080\">" + organisation + "</font><p>"),
        HtmlLine::markup(eventLine),
        HtmlLine::markup("<table width =\"65%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" "
                         "bordercolor=\"#008080\">"),
        row({{"left", "PLAYERS' NAMES             "},
             {"left", "FLT"},
             {"", "HCP"},
             {"Left", "IND"},
             {"left", "IN"}}),
    };
    return o;
}

namespace {

// Each item of the sheet in turn, made for `faces`, handed to `take`.
template <class Take>
void eachItem(const StartingSheet& sheet, const ReportFaces& faces, Take&& take)
{
    // The grid leaves row 1 empty: the first heading stands in row 2.
    ReportItem top;
    top.grid = GridRow{};
    take(std::move(top));
    // Groups after the first get a gap row before their heading.
    bool first = true;
    for (const SheetGroup& g : sheet.groups) {
        if (!first)
            take(gapBeforeGroup(faces));
        take(groupHeading(faces, g, first));
        first = false;
        for (const SheetPlayer& p : g.players)
            take(playerLine(faces, p));
    }
}

} // namespace

std::vector<ReportItem> startingSheetItems(const StartingSheet& sheet, const ReportFaces& faces)
{
    std::vector<ReportItem> items;
    eachItem(sheet, faces, [&](ReportItem&& item) { items.push_back(std::move(item)); });
    return items;
}

RunStatus writeStartingSheet(const StartingSheet& sheet, SheetDestination destination, ResultsOutput& out,
                             int playerRecords, const std::filesystem::path& folder)
{
    // Any destination other than Print or Html goes to the display.
    const Destination d = destination == SheetDestination::Print  ? Destination::Print
                          : destination == SheetDestination::Html ? Destination::Html
                                                                  : Destination::Display;
    // When opening does not end as Done, its code is returned and nothing is added.
    if (const auto c = out.open(d, startingSheetOpening(sheet), playerRecords, folder);
        c != RunStatus::Code::Done)
        return RunStatus::of(c);
    // Each item made and handed over in turn, none kept.
    eachItem(sheet, out.faces(), [&](ReportItem&& item) { out.add(std::move(item)); });
    // Closing gives the final status of the run.
    return out.close();
}

ChannelSheetWriter::ChannelSheetWriter(Workspace& ws, Dialogs& dialogs, PrinterSetup* printer, Show show)
    : ws_(ws), dialogs_(dialogs), printer_(printer), show_(std::move(show)), out_(printer)
{
}

void ChannelSheetWriter::write(const StartingSheet& sheet, SheetDestination destination)
{
    // A new output on each call, so nothing from an earlier sheet carries over.
    out_ = ResultsOutput(printer_);
    {
        BusyGuard busy(dialogs_);
        status_ = writeStartingSheet(sheet, destination, out_, count_players(ws_), ws_.dataDir());
    }
    // Any message the status calls for is shown, with the printer-font hint passed along.
    if (const auto m = runMessage(status_, kSelectPrinterFont))
        dialogs_.ask(m->text, m->title, m->buttons, m->icon);
    // The output is handed to show_ only when something was produced and a callback exists.
    if (status_.produced() && show_)
        show_(out_);
}

} // namespace fairlog
