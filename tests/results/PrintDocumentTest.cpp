#include "results/PrintDocument.h"
#include "results/GridSink.h"

#include <gtest/gtest.h>

#include <string>

namespace fairlog {
namespace {

TEST(PrintDocument, TabsBoldAndNumbersInTheDump)
{
    PrintDocument doc("DejaVu Sans Mono");
    doc.setBold(true);
    doc.text(" ");
    doc.text("  1");
    doc.tab(11);
    doc.text("Davis Dan");
    doc.setBold(false);
    doc.text(" Elm");
    doc.tab(30);
    doc.number(7);
    doc.endLine();
    EXPECT_EQ(doc.fontName(), "DejaVu Sans Mono");
    EXPECT_EQ(doc.fontSize(), 12);
    ASSERT_EQ(doc.pages().size(), 1u);
    EXPECT_EQ(doc.pages()[0].lines[0].number, PrintDocument::kFirstLine);
    EXPECT_EQ(doc.dumpLines(), (std::vector<std::string>{"*   1      Davis Dan* Elm       7"}));
    EXPECT_EQ(doc.textDump(), "   1      Davis Dan Elm       7\n");
    // What a renderer draws, and where.
    EXPECT_EQ(PrintDocument::layout(doc.pages()[0].lines[0]),
              (std::vector<PlacedText>{
                  {1, "   1", true}, {11, "Davis Dan", true}, {20, " Elm", false}, {30, " 7 ", false}}));
}

TEST(PrintDocument, TabToAPassedColumnLeavesOneBlank)
{
    PrintDocument doc;
    doc.text("123456");
    doc.tab(3);
    doc.text("x");
    doc.endLine();
    EXPECT_EQ(doc.dumpLines(false), (std::vector<std::string>{"123456 x"}));
}

// The plain dump counts a column per character, as the marked one does: an
// accented letter is one column, a piece that starts inside a character
// counts its stray byte as one, and the trailing blanks of a line go (tab
// gaps included). Pages are parted by a form feed before the next line.
TEST(PrintDocument, ThePlainDumpCountsColumnsByCharacter)
{
    PrintDocument doc;
    doc.text("Ren\xC3\xA9");
    doc.tab(8);
    doc.text("\xA9x");
    doc.tab(12);
    doc.text("|");
    doc.endLine();
    doc.setBold(true);
    doc.text("caf\xC3\xA9  ");
    doc.tab(20);
    doc.endLine();
    doc.setBold(false);
    doc.startPage();
    doc.text("next");
    doc.endLine();
    EXPECT_EQ(doc.dumpLines(false), (std::vector<std::string>{"Ren\xC3\xA9   \xA9x  |", "caf\xC3\xA9", "\f", "next"}));
    EXPECT_EQ(doc.dumpLines(true), (std::vector<std::string>{"Ren\xC3\xA9   \xA9x  |", "*caf\xC3\xA9*", "\f", "next"}));
    EXPECT_EQ(doc.textDump(), "Ren\xC3\xA9   \xA9x  |\ncaf\xC3\xA9\n\fnext\n");
}

TEST(PrintDocument, PageCheckBreaksOnceTheBreakLineIsReached)
{
    PrintDocument doc("Mono");
    doc.setPageBreak(58, {"  HEAD ONE", "  HEAD TWO"});
    while (doc.currentLine() < 57) {
        doc.text("x");
        doc.endLine();
        doc.pageCheck();
    }
    // At line 57 the page goes on...
    EXPECT_EQ(doc.pages().size(), 1u);
    doc.text("last on page one");
    doc.endLine();
    EXPECT_EQ(doc.pages().back().lines.back().number, 57);
    // ...at 58 a new page starts: an empty line at 3, the headings in bold.
    doc.pageCheck();
    ASSERT_EQ(doc.pages().size(), 2u);
    doc.text("first entry");
    doc.endLine();
    const PrintPage& second = doc.pages()[1];
    ASSERT_EQ(second.lines.size(), 4u);
    EXPECT_EQ(second.lines[0].number, 3);
    EXPECT_TRUE(second.lines[0].segments.empty());
    EXPECT_EQ(second.lines[3].number, 6);
    EXPECT_FALSE(doc.bold());
    const auto dump = doc.dumpLines();
    const std::vector<std::string> tail(dump.end() - 6, dump.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"last on page one", "\f", "", "*  HEAD ONE*", "*  HEAD TWO*",
                                              "first entry"}));
    EXPECT_NE(doc.textDump().find("last on page one\n\f\n  HEAD ONE\n"), std::string::npos);
}

TEST(PrintDocument, WithoutPageChecksTheLineAfterTheLastOverflowsBare)
{
    PrintDocument doc;
    for (int i = 0; i < 58; ++i) { // lines 3 .. 60: the last one does not fit
        doc.text("line");
        doc.endLine();
    }
    ASSERT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 59);
    ASSERT_EQ(doc.pages()[1].lines.size(), 1u);
    EXPECT_EQ(doc.pages()[1].lines[0].number, 3);
    doc.pageCheck(); // no break line set: nothing happens
    EXPECT_EQ(doc.pages().size(), 2u);
}

TEST(PrintDocument, RepeatedTitleLinesCanStandWhereTheFirstPageHasThem)
{
    // An empty line at 2 puts three repeated lines at 3 to 5, as on page one.
    PrintDocument doc("Mono");
    doc.setPageBreak(56, {"TITLE", "HEAD", "----"}, 2);
    for (int i = 0; i < 53; ++i) { // lines 3 .. 55
        doc.text("x");
        doc.endLine();
        doc.pageCheck();
    }
    ASSERT_EQ(doc.pages().size(), 2u);
    doc.text("next");
    doc.endLine();
    const PrintPage& second = doc.pages()[1];
    ASSERT_EQ(second.lines.size(), 5u);
    std::vector<int> numbers;
    for (const PrintLine& l : second.lines)
        numbers.push_back(l.number);
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(second.lines[1].segments.front().bold);
    EXPECT_FALSE(second.lines[4].segments.front().bold);
}

// A document kept as text only gives the very text of one kept whole: page
// breaks by check and by overflow, repeated headings, a page started on an
// empty page and on a full one, a line that is a lone form feed, and a last
// page left empty. Its pages hold no lines.
TEST(PrintDocument, KeptAsTextOnlyItGivesTheSameText)
{
    const auto compose = [](PrintDocument& doc) {
        doc.setPageBreak(58, {"  HEAD", "  ----"});
        for (int i = 0; i < 130; ++i) {
            doc.setBold(i % 7 == 0);
            doc.text(" " + std::to_string(i));
            doc.tab(12);
            doc.text("Ren\xC3\xA9   ");
            doc.number(i - 60);
            doc.endLine();
            if (i % 3 != 0)
                doc.pageCheck();
        }
        doc.startPage();
        doc.startPage(); // on a page still empty: the same page
        doc.text("\f");
        doc.endLine();
        doc.setPageBreak(0, {});
        for (int i = 0; i < 70; ++i) { // past the page's last line, without checks
            doc.text("overflow");
            doc.tab(20);
            doc.endLine();
        }
        doc.startPage();
    };
    PrintDocument whole("Mono");
    compose(whole);
    PrintDocument textOnly("Mono");
    textOnly.keepTextOnly();
    compose(textOnly);
    ASSERT_GE(whole.pages().size(), 5u);
    EXPECT_EQ(textOnly.textDump(), whole.textDump());
    EXPECT_EQ(textOnly.textDump().back(), '\f');
    for (const PrintPage& page : textOnly.pages())
        EXPECT_TRUE(page.lines.empty());
}

TEST(GridSink, SetgridRowsAndHeadings)
{
    GridSink grid;
    grid.setgrid(5);
    EXPECT_EQ(grid.rowCount(), 19);
    grid.setgrid(10);
    EXPECT_EQ(grid.rowCount(), 30);
    grid.setgrid(0);
    EXPECT_EQ(grid.rowCount(), 19);
    const std::vector<std::string> headings = {"GR", "NT", "Player's Name", "IC", "GR", "HC", "NT"};
    for (int c = 0; c < GridSink::kColumns; ++c)
        EXPECT_EQ(grid.heading(c), headings[static_cast<std::size_t>(c)]);
    grid.setgrid(7, GridSink::Headings::RoundRobin);
    EXPECT_EQ(grid.heading(0), "PT");
    EXPECT_EQ(grid.heading(1), "TP");
    EXPECT_EQ(grid.rowCount(), 21);
    grid.setgrid(7, GridSink::Headings::Groupings);
    EXPECT_EQ(grid.heading(0), "");
    EXPECT_EQ(grid.heading(1), "");
    EXPECT_EQ(grid.heading(2), "Player's Name");
}

TEST(GridSink, EntriesPastThePreparedRowsAreKept)
{
    GridSink grid;
    grid.setgrid(1);
    for (int i = 1; i <= 25; ++i)
        grid.setCell(grid.nextRow(), 2, "row " + std::to_string(i));
    EXPECT_EQ(grid.currentRow(), 25);
    EXPECT_EQ(grid.cell(25, 2), "row 25");
    EXPECT_EQ(grid.cell(99, 2), "");
    grid.setCaption("Gross Sort - Standard  Total Field");
    const std::string dump = grid.textDump();
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "Gross Sort - Standard  Total Field");
    EXPECT_NE(dump.find("\t\trow 25\t"), std::string::npos);
}

} // namespace
} // namespace fairlog
