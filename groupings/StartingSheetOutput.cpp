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
    return htmlEscape(utf8ToCp1252(utf8));
}

std::string titleLine(const StartingSheet& sheet)
{
    return "   " + upperUtf8(sheet.organisation) + "  " + sheet.event + " " + sheet.date;
}

HtmlLine row(const std::vector<std::string>& texts, const std::vector<std::string>& aligns)
{
    std::vector<HtmlPage::Cell> cells;
    for (std::size_t i = 0; i < texts.size(); ++i)
        cells.push_back({aligns[i], texts[i]});
    return HtmlLine::row(std::move(cells));
}

const std::vector<std::string> kHeadingAligns = {"left", "left", "", "Right", "Right"};

// The heading of group g. Each heading names its own group: a sheet whose
// first grouped player is in group 3 is headed "GROUP   3" at group 3's tee
// time, not "GROUP   1".
ReportItem groupHeading(const SheetGroup& g, bool first)
{
    const std::string number = integerField(g.number, 3);
    ReportItem item;
    item.grid = GridRow{{2, "            GROUP " + number + "  " + g.teeTime}};
    item.paper.emplace_back().bold().text("   " + g.teeTime + "  GROUP" + number).plain().pageCheck();
    const std::string tee = pageText(g.teeTime);
    const std::string text = first ? tee + "\"  GROUP " + number + "\"" : tee + "\"  GROUP\"" + number;
    item.html.push_back(row({text, "&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;"}, kHeadingAligns));
    return item;
}

ReportItem gapBeforeGroup()
{
    ReportItem item;
    item.grid = GridRow{};
    item.paper.emplace_back().pageCheck();
    item.html.push_back(row({"&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;"}, kHeadingAligns));
    return item;
}

ReportItem playerLine(const ReportFaces& faces, const SheetPlayer& p)
{
    ReportItem item;
    const double index = static_cast<double>(p.handicapIndex);
    if (faces.grid)
        item.grid = GridRow{{2, p.name()}, {3, p.inCompetition}, {5, handicapText(p.handicap)}};
    if (faces.paper) {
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
        item.html.push_back(row({pageText(p.name()), integerField(p.flight, 3), handicapField(p.handicap, 2),
                                 indexField(index, 4), pageText(p.inCompetition)},
                                {"left", "left", "", "left", "left"}));
    return item;
}

} // namespace

ReportOpening startingSheetOpening(const StartingSheet& sheet)
{
    ReportOpening o;
    o.headings = GridSink::Headings::Groupings;

    const std::vector<std::string> title = {titleLine(sheet), kHeading1, kHeading2};
    for (const std::string& line : title)
        o.paperTop.emplace_back().bold().text(line).plain().pageCheck();
    o.pageBreak = kPageBreak;
    o.pageHeadings = title;
    o.pageTopLine = kPageTopLine;

    o.fileName = kStartingSheetFile;
    o.cellFont = kCellFont;
    const std::string organisation = htmlEscape(upperCp1252(utf8ToCp1252(sheet.organisation)));
    std::string eventLine = pageText(sheet.event);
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
        row({"PLAYERS' NAMES             ", "FLT", "HCP", "IND", "IN"}, {"left", "left", "", "Left", "left"}),
    };
    return o;
}

std::vector<ReportItem> startingSheetItems(const StartingSheet& sheet, const ReportFaces& faces)
{
    std::vector<ReportItem> items;
    // The grid leaves row 1 empty: the first heading stands in row 2.
    ReportItem top;
    top.grid = GridRow{};
    items.push_back(std::move(top));
    bool first = true;
    for (const SheetGroup& g : sheet.groups) {
        if (!first)
            items.push_back(gapBeforeGroup());
        items.push_back(groupHeading(g, first));
        first = false;
        for (const SheetPlayer& p : g.players)
            items.push_back(playerLine(faces, p));
    }
    return items;
}

RunStatus writeStartingSheet(const StartingSheet& sheet, SheetDestination destination, ResultsOutput& out,
                             int playerRecords, const std::filesystem::path& folder)
{
    const Destination d = destination == SheetDestination::Print  ? Destination::Print
                          : destination == SheetDestination::Html ? Destination::Html
                                                                  : Destination::Display;
    if (const auto c = out.open(d, startingSheetOpening(sheet), playerRecords, folder);
        c != RunStatus::Code::Done)
        return RunStatus::of(c);
    for (const ReportItem& item : startingSheetItems(sheet, out.faces()))
        out.add(item);
    return out.close();
}

ChannelSheetWriter::ChannelSheetWriter(Workspace& ws, Dialogs& dialogs, PrinterSetup* printer, Show show)
    : ws_(ws), dialogs_(dialogs), printer_(printer), show_(std::move(show)), out_(printer)
{
}

void ChannelSheetWriter::write(const StartingSheet& sheet, SheetDestination destination)
{
    out_ = ResultsOutput(printer_);
    {
        BusyGuard busy(dialogs_);
        status_ = writeStartingSheet(sheet, destination, out_, count_players(ws_), ws_.dataDir());
    }
    if (const auto m = runMessage(status_, kSelectPrinterFont))
        dialogs_.ask(m->text, m->title, m->buttons, m->icon);
    if (status_.produced() && show_)
        show_(out_);
}

} // namespace fairlog
