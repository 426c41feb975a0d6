/*
 * Checks the label printouts. The first test covers the page geometry of every LabelSize, and the
 * second the way labels sit side by side. The last tests build mailing labels from player
 * addresses and handicap labels from tee-time groups. printed() lays a sheet out through a
 * ResultsOutput opened with the label opening. textOf() and rowStarts() then read back each line's
 * text and the numbers of the lines that start a row. Label runs are checked for their printer and
 * font questions, for the players they leave out, and for the order the players come in.
 */
#include "listings/Labels.h"

#include "tests/listings/ListingsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fairlog::test {
namespace {

std::string two(int n)
{
    // Pads to two digits, so 1 becomes "01" and 21 stays "21".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// `n` four-line labels "NAME 01", "STREET 01", ...
std::vector<LabelText> labelsOf(int n)
{
    std::vector<LabelText> labels;
    for (int i = 1; i <= n; ++i)
        labels.push_back({"NAME " + two(i), "STREET " + two(i), "CITY " + two(i), "ZIP " + two(i)});
    return labels;
}

// The sheet as the printer gets it.
PrintDocument printed(const std::vector<LabelText>& labels, LabelSize size)
{
    // The fixture's font answer is "Mono", yet the sheet ends up in Courier New (see
    // EverySizeHasItsPageGeometry). The label opening therefore sets its own font.
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    EXPECT_EQ(out.open(Destination::Print, labelOpening(size), 0, {}), RunStatus::Code::Done);
    ReportItem sheet;
    sheet.paper = labelSheet(labels, size);
    out.add(sheet);
    return out.document();
}

// A line's text as printed, without the blanks that pad its end.
std::string textOf(const PrintLine& line)
{
    std::string s;
    for (const PlacedText& t : PrintDocument::layout(line))
        s += t.text;
    // Trimming stops at one character, so an all-blank line reads as " " rather than "". That is
    // how a blank first line is told apart.
    while (s.size() > 1 && s.back() == ' ')
        s.pop_back();
    return s;
}

// Line numbers of the lines of a page that start a label row (they hold a name).
std::vector<int> rowStarts(const PrintPage& page)
{
    // Only the first line of a label row holds the names, so these numbers give where each row
    // starts.
    std::vector<int> starts;
    for (const PrintLine& line : page.lines)
        if (textOf(line).find("NAME") != std::string::npos)
            starts.push_back(line.number);
    return starts;
}

TEST(Labels, EverySizeHasItsPageGeometry)
{
    struct Case {
        LabelSize size;
        int across;
        // The line number that every page's first line carries.
        int firstLine; // every page starts here
        int firstText; // the first label's first line
        int pitch;     // lines from row to row
        int rowsPerPage;
        bool blankLineFirst;
    };
    const Case cases[] = {
        {LabelSize::TwoAcross1, 2, 1, 2, 6, 10, true},   {LabelSize::TwoAcross133, 2, 1, 2, 8, 7, true},
        {LabelSize::TwoAcross15, 2, 1, 2, 9, 7, true},   {LabelSize::ThreeAcross, 3, 2, 2, 6, 10, false},
        {LabelSize::Continuous1, 1, 1, 2, 6, 10, false}, {LabelSize::Continuous133, 1, 1, 2, 8, 7, false},
        {LabelSize::Continuous15, 1, 1, 2, 9, 7, false}, {LabelSize::A4Across3x7, 3, 2, 2, 8, 7, false},
        {LabelSize::A4Across2x7, 2, 1, 2, 8, 7, true},   {LabelSize::A4Across2x8, 2, 1, 2, 7, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(labelSizeCaption(c.size));
        // Prints one label more than a page holds. For TwoAcross1 that is 2 * 10 + 1 = 21 labels,
        // which leaves exactly one label on the second page.
        const PrintDocument doc = printed(labelsOf(c.across * c.rowsPerPage + 1), c.size);
        EXPECT_EQ(doc.fontName(), "Courier New");
        EXPECT_EQ(doc.fontSize(), 11);
        ASSERT_EQ(doc.pages().size(), 2u);
        for (const PrintPage& page : doc.pages()) {
            EXPECT_EQ(page.lines.front().number, c.firstLine);
            // Only the sizes marked true start each page with a line of blanks.
            EXPECT_EQ(textOf(page.lines.front()) == " ", c.blankLineFirst);
            // Checks that every page's last line number stays below kLinesPerPage.
            EXPECT_LE(page.lines.back().number, PrintDocument::kLinesPerPage - 1)
                << "nothing runs off the page";
        }
        std::vector<int> expected;
        // Row starts step by the pitch; for TwoAcross1 they are 2, 8, 14 and so on up to 56.
        for (int row = 0; row < c.rowsPerPage; ++row)
            expected.push_back(c.firstText + row * c.pitch);
        EXPECT_EQ(rowStarts(doc.pages()[0]), expected);
        // The label left over stands alone on the left of the next page.
        ASSERT_EQ(rowStarts(doc.pages()[1]), std::vector<int>{c.firstText});
        const auto& second = doc.pages()[1].lines;
        const auto nameLine = std::find_if(second.begin(), second.end(), [](const PrintLine& l) {
            return textOf(l).find("NAME") != std::string::npos;
        });
        // One-across sizes indent three blanks and the others two, as the expected name lines
        // show.
        const std::string indent = c.across == 1 ? "   " : "  ";
        EXPECT_EQ(textOf(*nameLine), indent + "NAME " + two(c.across * c.rowsPerPage + 1));
    }
}

TEST(Labels, LinesSideBySide)
{
    std::vector<LabelText> labels = labelsOf(4);
    // The street has leading blanks and is longer than a label column, so it exercises both the
    // stripping and the cutting.
    labels[0][1] = "   12 LONG ROAD THAT RUNS ON PAST THE EDGE";
    const auto twoAcross = printed(labels, LabelSize::TwoAcross1).dumpLines(false);
    // Cut or padded to 32 with its leading blanks gone, ten blanks, the right label.
    EXPECT_EQ(twoAcross[1], "  NAME 01                         " + std::string(10, ' ') + "NAME 02");
    // The first 32 characters of the stripped street end at "PAST T"; the right label's street
    // still follows after the ten blanks.
    EXPECT_EQ(twoAcross[2], "  12 LONG ROAD THAT RUNS ON PAST T" + std::string(10, ' ') + "STREET 02");
    EXPECT_EQ(twoAcross[5], "") << "two empty lines between rows";
    EXPECT_EQ(twoAcross[7], "  NAME 03                         " + std::string(10, ' ') + "NAME 04");

    const auto threeAcross = printed(labelsOf(4), LabelSize::ThreeAcross).dumpLines(false);
    // In three-across labels, each column is 29 characters from the start of one label to the
    // start of the next (7 characters of name plus 22 blanks).
    EXPECT_EQ(threeAcross[0],
              "  NAME 01" + std::string(22, ' ') + "NAME 02" + std::string(22, ' ') + "NAME 03");
    // The fourth label wraps to a new row six lines down and sits alone on the left.
    EXPECT_EQ(threeAcross[6], "  NAME 04");

    const auto oneAcross = printed(labelsOf(2), LabelSize::Continuous133).dumpLines(false);
    // Continuous133 has one label across with a three-blank indent. After a label's four lines
    // come four empty lines, so the second label starts eight lines after the first.
    EXPECT_EQ(oneAcross,
              (std::vector<std::string>{"", "   NAME 01", "   STREET 01", "   CITY 01", "   ZIP 01", "", "",
                                        "", "", "   NAME 02", "   STREET 02", "   CITY 02", "   ZIP 02"}));
}

struct Addresses : ListingClub {
    // `n` players with an address, and one without a street.
    explicit Addresses(int n)
    {
        // Players M01 to Mn get full addresses; even-numbered players go into flight 2 and
        // odd-numbered players into flight 1.
        for (int i = 1; i <= n; ++i)
            add({.last = "M" + two(i),
                 .first = "ANN",
                 .flight = i % 2 == 0 ? 2 : 1,
                 .street = "1 HIGH ST",
                 .city = "LAKESIDE",
                 .zip = "12345"});
        // The player without a street sorts first by name, so leaving him out is easy to see.
        add({.last = "AANDERS", .first = "NOSTREET", .city = "LAKESIDE"});
        index();
    }
};

TEST(Labels, MailingLabels)
{
    Player p = ListingClub::make({.last = "ADAMS", .first = "ANNE", .street = "12 ELM ST", .zip = "12345"});
    // A mailing label reads first name then last name, the street, the city, and the zip; the
    // empty city prints as a single blank.
    EXPECT_EQ(mailingLabel(p), (LabelText{"ANNE ADAMS", "12 ELM ST", " ", "12345"}));

    // 21 labels on 4"x1"x2: a full page of ten rows and one label left.
    Addresses club(21);
    auto r = club.start();
    ASSERT_EQ(mailingLabels(r->run, {PlayerSelection::All}, LabelSize::TwoAcross1).code,
              RunStatus::Code::Done);
    // Mailing labels ask only for the printer, not for a font.
    EXPECT_EQ(club.printer.asked, 0) << "no font dialog";
    EXPECT_EQ(club.printer.printerAsked, 1);
    const PrintDocument& doc = r->out.document();
    ASSERT_EQ(doc.pages().size(), 2u);
    const auto lines = doc.dumpLines(false);
    EXPECT_EQ(lines[1], "  ANN M01" + std::string(25, ' ') + std::string(10, ' ') + "ANN M02");
    // A "\f" line separates the pages. What follows it is page 2: its blank first line, then M21's
    // four address lines.
    const auto feed = std::find(lines.begin(), lines.end(), "\f");
    EXPECT_EQ(std::vector<std::string>(feed + 1, lines.end()),
              (std::vector<std::string>{"", "  ANN M21", "  1 HIGH ST", "  LAKESIDE", "  12345"}));
    for (const std::string& l : lines)
        EXPECT_EQ(l.find("NOSTREET"), std::string::npos) << "no street, no label";

    // One flight, and every flight in turn.
    auto flight = club.start();
    // In flight 2, M02 is the first label.
    ASSERT_EQ(mailingLabels(flight->run, {PlayerSelection::ByFlight, 2}, LabelSize::Continuous1).code,
              RunStatus::Code::Done);
    EXPECT_EQ(flight->out.document().dumpLines(false)[1], "   ANN M02");
    auto flights = club.start();
    ASSERT_EQ(mailingLabels(flights->run, {PlayerSelection::AllFlights}, LabelSize::ThreeAcross).code,
              RunStatus::Code::Done);
    const auto byFlight = flights->out.document().dumpLines(false);
    EXPECT_EQ(byFlight[0].substr(0, 9), "  ANN M01");
    EXPECT_EQ(byFlight[18].substr(0, 9), "  ANN M19") << "flight 1 ends with M19 and M21";
    // The next flight does not start a new row: flight 2's first label, M02, fills the third
    // column of flight 1's last row.
    EXPECT_EQ(byFlight[18].substr(31), "ANN M21" + std::string(21, ' ') + " ANN M02");
}

TEST(Labels, NobodyToLabelPrintsNothing)
{
    ListingClub club;
    club.add({.last = "UNGROUPED", .first = "ONE"});
    club.index();
    auto r = club.start();
    // The only player is in no group, so nothing is produced. The output is never opened, and the
    // printer is never asked for.
    EXPECT_EQ(handicapLabels(r->run, {PlayerSelection::All}, LabelSize::TwoAcross1).code,
              RunStatus::Code::NothingProduced);
    EXPECT_FALSE(r->out.isOpen());
    EXPECT_EQ(club.printer.printerAsked, 0);
}

TEST(Labels, HandicapLabelsForTheGroupedPlayers)
{
    ListingClub club;
    // The start time appears to count minutes: 360 prints as 06:00 AM. Group 3 then starts 2 * 7.5
    // minutes later, which prints as 06:15 AM.
    club.ws.settings.start_time = 360;
    club.ws.settings.tee_interval = 7.5f;
    club.add({.last = "SMITH", .first = "JOHN", .flight = 2, .handicap = 12, .group = 3, .position = 1});
    // A handicap of -1 prints as "+1", and BAKER's handicap of 0 prints as "0".
    club.add({.last = "ADAMS", .first = "ANNE", .handicap = -1, .group = 1, .position = 2});
    club.add({.last = "NOGROUP", .first = "NED"});
    club.add({.last = "BAKER", .first = "BEA", .handicap = 0, .group = 1, .position = 1});
    club.index();

    // Record 1 is SMITH; the two-across label has three lines: his group and time, his name, and
    // his handicap.
    EXPECT_EQ(handicapLabel(club.ws.playerAt(1), club.ws.settings),
              (LabelText{"GROUP #3 06:15 AM", "JOHN SMITH", "HANDICAP 12"}));
    // The three-across label puts the handicap on the group line and the flight on the name line,
    // and leaves its third line empty.
    EXPECT_EQ(handicapLabelThreeAcross(club.ws.playerAt(1), club.ws.settings),
              (LabelText{"GROUP #3 06:15 AM HC: 12", "JOHN SMITH FL: 2", ""}));

    // GroupSlots order; the player in no group gets none.
    auto r = club.start();
    // Labels follow the group slots, which the fixture numbers 4 * (group - 1) + position. BAKER
    // gets slot 1, ADAMS slot 2 and SMITH slot 9; NOGROUP is left out.
    ASSERT_EQ(handicapLabels(r->run, {PlayerSelection::All}, LabelSize::TwoAcross133).code,
              RunStatus::Code::Done);
    const auto lines = r->out.document().dumpLines(false);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
              (std::vector<std::string>{"  GROUP #1 06:00 AM" + std::string(25, ' ') + "GROUP #1 06:00 AM",
                                        "  BEA BAKER" + std::string(33, ' ') + "ANNE ADAMS",
                                        "  HANDICAP 0" + std::string(32, ' ') + "HANDICAP +1"}));
    EXPECT_EQ(lines[9], "  GROUP #3 06:15 AM");

    // Three across: NameIndex order.
    auto three = club.start();
    // Three across, the order is by name instead: ADAMS, then BAKER, then SMITH.
    ASSERT_EQ(handicapLabels(three->run, {PlayerSelection::All}, LabelSize::ThreeAcross).code,
              RunStatus::Code::Done);
    EXPECT_EQ(three->out.document().dumpLines(false)[0], "  GROUP #1 06:00 AM HC: +1" + std::string(5, ' ') +
                                                             "GROUP #1 06:00 AM HC: 0" + std::string(6, ' ') +
                                                             "GROUP #3 06:15 AM HC: 12");

    // One player, as chosen.
    auto single = club.start();
    // Record 1, SMITH, is the chosen player, and only his label prints.
    ASSERT_EQ(handicapLabels(single->run, {PlayerSelection::SinglePlayer, 0, 1}, LabelSize::Continuous1).code,
              RunStatus::Code::Done);
    EXPECT_EQ(single->out.document().dumpLines(false),
              (std::vector<std::string>{"", "   GROUP #3 06:15 AM", "   JOHN SMITH", "   HANDICAP 12"}));
}

} // namespace
} // namespace fairlog::test
