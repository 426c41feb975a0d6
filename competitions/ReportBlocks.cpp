#include "competitions/ReportBlocks.h"

#include "competitions/HtmlPage.h"
#include "competitions/PrintDocument.h"
#include "competitions/ReportText.h"
#include "data/CodePage.h"

namespace fairlog {

void printTitleBlock(PrintDocument& doc, std::string_view organisation, std::string_view words,
                     std::string_view gap, std::string_view date)
{
    doc.setBold(true);
    doc.text("  " + upperUtf8(organisation));
    doc.endLine();
    std::string line2 = "  " + upperUtf8(words);
    line2 += gap;
    line2 += date;
    doc.text(line2);
    doc.endLine();
}

void writeHtmlPrologue(HtmlPage& page, std::string_view organisation, std::string_view sortLine,
                       HtmlPrologueOptions options)
{
    if (options.basefontFirst)
        page.line(kBasefont3);
    page.line("<html><head><title>Golf Scores</title></head>");
    page.line("");
    if (options.writeBasefont)
        page.line("<basefont face =\"arial\"size = \"2\">");
    page.line("<body bgcolor=\"#ffffff\"text=\"#000000\" link=\"#0000ff\" vlink=\"#800080\" "
              "alink=\"#ff0000\">");
    page.line("<b><font color=\"#000000\"size = \"3\">");
    std::string title(HtmlPage::kHeadingFont);
    title += htmlEscape(upperCp1252(utf8ToCp1252(organisation)));
    title += "</font><p>";
    page.line(title);
    if (options.breakAfterHeading)
        page.line("<br>");
    page.line(sortLine);
    page.line("<table width =\"90%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" "
              "bordercolor=\"#008080\">");
}

std::string htmlSortLine(std::string_view competition, std::string_view flight, std::string_view date)
{
    std::string s = "SORT:&nbsp;&nbsp;";
    s += competition;
    s += "&nbsp;&nbsp;&nbsp;";
    s += flight;
    for (int i = 0; i < 12; ++i)
        s += "&nbsp;";
    s += " DATE: ";
    s += date;
    return s;
}

} // namespace fairlog
