// A printed report in a font of its own, counting its own pages (the label
// sheets): only the printer set-up is asked, pages start where it says.

#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

ReportOpening labelOpening(int firstLine)
{
    ReportOpening o;
    o.fixedFont = PrintFont{"Courier New", 11};
    o.firstLine = firstLine;
    return o;
}

std::vector<PaperLine> lines(std::initializer_list<const char*> texts)
{
    std::vector<PaperLine> out;
    for (const char* t : texts)
        out.emplace_back().text(t);
    return out;
}

TEST(FixedFontOutput, AsksOnlyForThePrinterAndStartsPagesWhereTheReportSays)
{
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    ASSERT_EQ(out.open(Destination::Print, labelOpening(1), 3, {}), RunStatus::Code::Done);
    EXPECT_EQ(printer.asked, 0) << "no font dialog";
    EXPECT_EQ(printer.printerAsked, 1);

    ReportItem first;
    first.paper = lines({" ", "A1", "A2"});
    first.paper.front().startsPage(); // on an empty page: no blank page before it
    out.add(first);
    ReportItem second;
    second.paper = lines({" ", "B1"});
    second.paper.front().startsPage();
    out.add(second);

    const PrintDocument& doc = out.document();
    EXPECT_EQ(doc.fontName(), "Courier New");
    EXPECT_EQ(doc.fontSize(), 11);
    ASSERT_EQ(doc.pages().size(), 2u);
    for (const PrintPage& page : doc.pages())
        EXPECT_EQ(page.lines.front().number, 1);
    EXPECT_EQ(doc.pages()[0].lines.back().number, 3);
    EXPECT_EQ(doc.dumpLines(false), (std::vector<std::string>{"", "A1", "A2", "\f", "", "B1"}));

    // The overflow of a long sheet also comes back to the first line.
    ResultsOutput tall(&printer);
    ASSERT_EQ(tall.open(Destination::Print, labelOpening(2), 3, {}), RunStatus::Code::Done);
    ReportItem many;
    for (int i = 0; i < 60; ++i)
        many.paper.emplace_back().text("x");
    tall.add(many);
    ASSERT_EQ(tall.document().pages().size(), 2u);
    EXPECT_EQ(tall.document().pages()[0].lines.front().number, 2);
    EXPECT_EQ(tall.document().pages()[1].lines.front().number, 2);
}

TEST(FixedFontOutput, CancellingThePrinterSetUpOpensNothing)
{
    FixedPrinterSetup cancelled{std::nullopt};
    ResultsOutput out(&cancelled);
    EXPECT_EQ(out.open(Destination::Print, labelOpening(1), 3, {}), RunStatus::Code::Cancelled);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(cancelled.asked, 0);
}

} // namespace
} // namespace fairlog
