// The output channel: one description, the face of the destination chosen.

#include "results/ResultsOutput.h"

#include "results/PrinterSetup.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

ReportOpening opening()
{
    ReportOpening o;
    o.caption = "Caption";
    o.headingCells = {{1, "Hol"}};
    o.paperTop.emplace_back().bold().text("  TITLE").pageCheck();
    o.pageBreak = 6;
    o.pageHeadings = {"  HEAD"};
    o.fileName = "Page.htm";
    o.htmlTop = {HtmlLine::markup("<html>"), HtmlLine::row({{"left", "H"}})};
    o.cellFont = "<f>";
    return o;
}

// An entry on every face, then a line only paper carries.
ReportItem entry(int n)
{
    ReportItem item;
    // Puts the entry number in grid column 0 and the name in column 2.
    item.grid = GridRow{{0, std::to_string(n)}, {2, " Name"}};
    // Dumps as "  1  *Name*": two blanks and the number, a tab to column 6, then the name in bold.
    item.paper.emplace_back().text("  " + std::to_string(n)).tab(6).bold().text("Name").pageCheck();
    item.html.push_back(HtmlLine::row({{"left", std::to_string(n)}, {"", "Name"}}, HtmlPage::kFlightRowEnd));
    return item;
}

ReportItem paperOnly()
{
    ReportItem item;
    // Has no grid row and no HTML line, so only the Print destination shows it.
    item.paper.emplace_back().number(7);
    return item;
}

// Gathers one run: the output, a count of calls to the deferred-lines callback, and the status
// close returns.
struct Outcome {
    explicit Outcome(PrinterSetup* printer) : out(printer) {}
    ResultsOutput out;
    int made = 0; // how often the deferred lines were made
    RunStatus status;
};

void fill(Outcome& run, Destination d, const ReportOpening& o, const TempDir& dir)
{
    ASSERT_EQ(run.out.open(d, o, 2, dir.path()), RunStatus::Code::Done);
    run.out.add(entry(1));
    run.out.add(paperOnly());
    run.out.add(entry(2));
    // The callback only runs for Print (made is 1 there and 0 for Display and Html), so the
    // summary lines are made only when paper needs them.
    run.out.addPrinted([&run] {
        ++run.made;
        return std::vector<PaperLine>{PaperLine().text("SUMMARY")};
    });
    run.status = run.out.close();
}

TEST(ResultsOutput, EachDestinationKeepsItsOwnFace)
{
    TempDir dir;
    FixedPrinterSetup printer{std::string("Mono")};

    Outcome grid{&printer};
    fill(grid, Destination::Display, opening(), dir);
    // Each destination asks its runs for its own face only.
    EXPECT_EQ(grid.out.faces(), (ReportFaces{true, false, false}));
    const GridSink& g = grid.out.grid();
    EXPECT_EQ(g.caption(), "Caption");
    EXPECT_EQ(g.heading(0), "GR");
    // Heading cell 1 is replaced by the opening's "Hol", while cell 0 keeps the default "GR".
    EXPECT_EQ(g.heading(1), "Hol");
    EXPECT_EQ(g.rowCount(), 19);
    // Two entries carried grid rows, so the current row is 2.
    EXPECT_EQ(g.currentRow(), 2); // the paper-only item takes no row
    EXPECT_EQ(g.cell(2, 0), "2");
    EXPECT_EQ(g.cell(2, 2), " Name");
    EXPECT_EQ(grid.made, 0);
    EXPECT_EQ(grid.status.code, RunStatus::Code::Done);

    Outcome paper{&printer};
    fill(paper, Destination::Print, opening(), dir);
    EXPECT_EQ(paper.out.faces(), (ReportFaces{false, true, false}));
    // Break line 6: the paper-only line reaches it unchecked, the check after
    // the second entry turns the page.
    EXPECT_EQ(paper.out.document().dumpLines(),
              (std::vector<std::string>{"*  TITLE*", "  1  *Name*", " 7", "  2  *Name*", "\f", "", "*  HEAD*",
                                        "SUMMARY"}));
    EXPECT_EQ(paper.made, 1);
    // The bold set inside an entry does not stay on after the report closes.
    EXPECT_FALSE(paper.out.document().bold());
    // Printing writes no HTML file, even though the opening names one.
    EXPECT_FALSE(std::filesystem::exists(dir / "Page.htm"));

    Outcome page{&printer};
    fill(page, Destination::Html, opening(), dir);
    EXPECT_EQ(page.out.faces(), (ReportFaces{false, false, true}));
    EXPECT_EQ(page.status.code, RunStatus::Code::HtmlSaved);
    // Each line ends with CR LF, and each cell's text is wrapped in bold and the opening's cell
    // font.
    EXPECT_EQ(dir.read("Page.htm"), "\xEF\xBB\xBF<html>\r\n"
                                    "<tr><td align =\"left\"><b><f>H</font></b></td></tr>\r\n"
                                    "<tr><td align =\"left\"><b><f>1</font></b></td><td><b><f>Name</font>"
                                    "</b></td> </tr>\r\n"
                                    "<tr><td align =\"left\"><b><f>2</font></b></td><td><b><f>Name</font>"
                                    "</b></td> </tr>\r\n");
    EXPECT_EQ(page.made, 0);
}

TEST(ResultsOutput, AReportWithoutAPagePrintsAndCancelOpensNothing)
{
    TempDir dir;
    ReportOpening o = opening();
    o.hasPage = false;
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    // With hasPage false, a request for Html becomes a Print run and no file is written.
    ASSERT_EQ(out.open(Destination::Html, o, 2, dir.path()), RunStatus::Code::Done);
    EXPECT_EQ(out.destination(), Destination::Print);
    EXPECT_EQ(out.faces(), (ReportFaces{false, true, false}));
    EXPECT_EQ(out.close().code, RunStatus::Code::Done);
    EXPECT_FALSE(std::filesystem::exists(dir / "Page.htm"));

    FixedPrinterSetup cancelled{std::nullopt};
    ResultsOutput none(&cancelled);
    // A cancelled printer set-up returns Cancelled, leaves the output closed with no faces, and
    // makes a later add do nothing.
    EXPECT_EQ(none.open(Destination::Print, opening(), 2, dir.path()), RunStatus::Code::Cancelled);
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.faces(), (ReportFaces{false, false, false}));
    none.add(entry(1)); // nothing open: nothing happens
    EXPECT_FALSE(none.isOpen());
}

} // namespace
} // namespace fairlog::test
