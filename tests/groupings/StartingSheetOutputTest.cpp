// The starting sheet on the Display grid, the printer and "Groups.htm".

#include "groupings/StartingSheetOutput.h"

#include "groupings/PlayerGroupings.h"
#include "results/PrinterSetup.h"
#include "tests/competitions/ReportPages.h"
#include "tests/groupings/GroupingsFixture.h"

#include <gtest/gtest.h>

namespace fairlog {
namespace {

using test::at;

// Builds one sheet row. The first name is padded with spaces to twelve characters, so "Pat" gains
// nine spaces, which is why every expected name ends in a run of spaces. Callers pass first names
// of at most twelve characters.
SheetPlayer player(const std::string& last, const std::string& first, int flight, int handicap, float index,
                   const std::string& ic)
{
    SheetPlayer p;
    p.lastName = last;
    p.firstName = first + std::string(12 - first.size(), ' ');
    p.flight = flight;
    p.handicap = handicap;
    p.handicapIndex = index;
    p.inCompetition = ic;
    return p;
}

// Two groups: O'Brien & Co and Adams at 06:00 AM, Hill at 06:08 AM.
StartingSheet smallSheet()
{
    // The organisation and event hold &, < and >, so the HTML page must show them as &amp;, &lt;
    // and &gt; while the printed lines keep them as typed.
    StartingSheet sheet;
    sheet.organisation = "Oak & Elm Club";
    sheet.event = "SPRING <OPEN>";
    sheet.date = "07-04-26";
    SheetGroup one;
    one.number = 1;
    one.teeTime = "06:00 AM";
    one.players = {player("O'Brien & Co", "Pat", 2, 12, 11.6f, "Y"), player("Adams", "Tom", 1, 4, 3.5f, "N")};
    SheetGroup two;
    two.number = 2;
    two.teeTime = "06:08 AM";
    // Hill's handicap of -2 is shown as "+2" on every destination, and his index of 0.0 is shown
    // as blanks rather than a number.
    two.players = {player("Hill", "Hal", 3, -2, 0.0f, "Y")};
    sheet.groups = {one, two};
    return sheet;
}

// The page's lines after its byte-order mark, split at CR LF.
std::vector<std::string> crlfLines(const std::string& bytes)
{
    // The expectation reports a missing mark, but parsing still goes on: rfind from position 0
    // only matches at the very start, so start is 3 only when the mark is there. Empty input gives
    // no lines.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // A last line with no CR LF is kept with "<no CR LF>" added, so the comparison fails and
        // shows the missing ending instead of passing.
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(StartingSheetPage, GroupsHtmLineForLine)
{
    test::TempDir dir;
    ResultsOutput out;
    // The HTML destination writes Groups.htm into the given directory and reports HtmlSaved rather
    // than Done.
    const RunStatus status = writeStartingSheet(smallSheet(), SheetDestination::Html, out, 3, dir.path());
    EXPECT_EQ(status.code, RunStatus::Code::HtmlSaved);
    EXPECT_EQ(out.htmlPath(), dir.path() / "Groups.htm");
    // F is the font tag that opens every table cell, so each expected row is built from it.
    const std::string F = R"(<font size="3" color="#000000">)";
    // The column header row comes first, then per group a heading row of &nbsp; cells and one row
    // per player. A row of &nbsp; cells separates the groups, and none follows the last. Flight is
    // right-aligned to three characters, handicap to two, and the index to four with one decimal.
    // The two group headings place their quote marks differently ("GROUP   1"" against "GROUP"
    // 2"), and the test expects both exactly as written.
    const std::vector<std::string> expected = {
        "<html><head><meta charset=\"utf-8\"><title>Foursomes</title></head>",
        "",
        R"(<basefont face ="arial"size = "2">)",
        R"(<body bgcolor="#ffffff"text="#000000" link="#0000ff" vlink="#800080" alink="#ff0000">)",
        R"(<b><font color="#000000"size = "3">)",
        R"(<font size="4" color="#008080">OAK &amp; ELM CLUB</font><p>)",
        "SPRING &lt;OPEN&gt;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; DATE: 07-04-26",
        R"(<table width ="65%" border="1" cellspacing="0" cellpadding="0" bordercolor="#008080">)",
        R"(<tr><td align ="left"><b>)" + F + "PLAYERS' NAMES             </font>" +
            R"(</b></td><td align="left"><b>)" + F + "FLT</font></b></td><td><b>" + F + "HCP</font>" +
            R"(</b></td><td align="Left"><b>)" + F + "IND</font>" + R"(</b></td><td align="left"><b>)" + F +
            "IN</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + R"(06:00 AM"  GROUP   1"</font>)" +
            R"(</b></td><td align="left"><b>)" + F + "&nbsp;</font></b></td><td><b>" + F + "&nbsp;</font>" +
            R"(</b></td><td align="Right"><b>)" + F + "&nbsp;</font>" + R"(</b></td><td align="Right"><b>)" +
            F + "&nbsp;</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + "O'Brien &amp; Co Pat         </font>" +
            R"(</b></td><td align="left"><b>)" + F + "  2</font></b></td><td><b>" + F + "12</font>" +
            R"(</b></td><td align="left"><b>)" + F + "11.6</font>" + R"(</b></td><td align="left"><b>)" + F +
            "Y</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + "Adams Tom         </font>" +
            R"(</b></td><td align="left"><b>)" + F + "  1</font></b></td><td><b>" + F + " 4</font>" +
            R"(</b></td><td align="left"><b>)" + F + " 3.5</font>" + R"(</b></td><td align="left"><b>)" + F +
            "N</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + "&nbsp;</font>" + R"(</b></td><td align="left"><b>)" + F +
            "&nbsp;</font></b></td><td><b>" + F + "&nbsp;</font>" + R"(</b></td><td align="Right"><b>)" + F +
            "&nbsp;</font>" + R"(</b></td><td align="Right"><b>)" + F + "&nbsp;</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + R"(06:08 AM"  GROUP"  2</font>)" +
            R"(</b></td><td align="left"><b>)" + F + "&nbsp;</font></b></td><td><b>" + F + "&nbsp;</font>" +
            R"(</b></td><td align="Right"><b>)" + F + "&nbsp;</font>" + R"(</b></td><td align="Right"><b>)" +
            F + "&nbsp;</font></b></td></tr>",
        R"(<tr><td align ="left"><b>)" + F + "Hill Hal         </font>" + R"(</b></td><td align="left"><b>)" +
            F + "  3</font></b></td><td><b>" + F + "+2</font>" + R"(</b></td><td align="left"><b>)" + F +
            "    </font>" + R"(</b></td><td align="left"><b>)" + F + "Y</font></b></td></tr>",
    };
    // The byte-order mark is stripped by crlfLines, so this also checks that every line ends in CR
    // LF.
    EXPECT_EQ(crlfLines(dir.read("Groups.htm")), expected);
}

TEST(StartingSheetPage, PrintedAndOnTheGrid)
{
    // A printer setup with a font name; the same call with an empty name reports NoFontSelected
    // instead of printing.
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput paper(&printer);
    EXPECT_EQ(writeStartingSheet(smallSheet(), SheetDestination::Print, paper, 3, {}).code,
              RunStatus::Code::Done);
    // Each at() entry places text at a column. The name starts at 1, flight at 32, handicap at 37,
    // and index and IC at 41. A blank line sits between groups, with none before the first or
    // after the last.
    const std::vector<std::string> expected = {
        "*   OAK & ELM CLUB  SPRING <OPEN> 07-04-26*",
        "*   NAME                        FLT  HC INDEX IC*",
        "*   ----                        ---  -- ----- --*",
        "*   06:00 AM  GROUP  1*",
        at({{1, "   O'Brien & Co Pat"}, {32, "  2"}, {37, "12"}, {41, "11.6  Y"}}),
        at({{1, "   Adams Tom"}, {32, "  1"}, {37, " 4"}, {41, " 3.5  N"}}),
        "",
        "*   06:08 AM  GROUP  2*",
        at({{1, "   Hill Hal"}, {32, "  3"}, {37, "+2"}, {41, "      Y"}}),
    };
    EXPECT_EQ(paper.document().dumpLines(), expected);
    // The first printed line carries the number passed as the fourth argument, here 3.
    EXPECT_EQ(paper.document().pages()[0].lines.front().number, 3);

    ResultsOutput grid;
    EXPECT_EQ(writeStartingSheet(smallSheet(), SheetDestination::Display, grid, 3, {}).code,
              RunStatus::Code::Done);
    const GridSink& g = grid.grid();
    EXPECT_EQ(g.heading(0), "");
    EXPECT_EQ(g.heading(1), "");
    EXPECT_EQ(g.heading(2), "Player's Name");
    // The grid reports 19 rows, but only the first seven are written, which currentRow confirms
    // below.
    EXPECT_EQ(g.rowCount(), 19);
    // Headings go in column 2 as group then tee time, the reverse of the printed order. Column 3
    // holds IC and column 5 holds the handicap without padding ("4", not " 4"). Flight and index
    // are not shown on the grid.
    const std::vector<std::vector<std::string>> rows = {
        {"", "", "", "", "", "", ""},
        {"", "", "            GROUP   1  06:00 AM", "", "", "", ""},
        {"", "", "O'Brien & Co Pat         ", "Y", "", "12", ""},
        {"", "", "Adams Tom         ", "N", "", "4", ""},
        {"", "", "", "", "", "", ""},
        {"", "", "            GROUP   2  06:08 AM", "", "", "", ""},
        {"", "", "Hill Hal         ", "Y", "", "+2", ""},
    };
    ASSERT_EQ(g.currentRow(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g.cell(static_cast<int>(r) + 1, c), rows[r][static_cast<std::size_t>(c)])
                << "row " << r + 1;
}

TEST(StartingSheetPage, APrintedSheetCrossingAPageRepeatsItsTitleLines)
{
    // Fourteen groups of four. Group 1 takes lines 6 to 10, every later group
    // six lines with its empty line: group 9 opens on line 53, and its first
    // player on line 55 is the last line of the page.
    StartingSheet sheet;
    sheet.organisation = "Oak & Elm Club";
    sheet.event = "CLUB DAY";
    sheet.date = "05-01-26";
    for (int g = 1; g <= 14; ++g) {
        SheetGroup group;
        group.number = g;
        group.teeTime = "07:00 AM";
        for (int p = 1; p <= 4; ++p)
            group.players.push_back(
                player("G" + std::to_string(g) + "P" + std::to_string(p), "Ann", 1, 10, 9.1f, "Y"));
        sheet.groups.push_back(group);
    }
    FixedPrinterSetup printer{std::string("Mono")};
    ResultsOutput out(&printer);
    ASSERT_EQ(writeStartingSheet(sheet, SheetDestination::Print, out, 56, {}).code, RunStatus::Code::Done);
    const PrintDocument& doc = out.document();
    ASSERT_EQ(doc.pages().size(), 2u);
    const PrintPage& first = doc.pages()[0];
    EXPECT_EQ(first.lines.back().number, 55);
    const auto firstLast = PrintDocument::layout(first.lines.back());
    EXPECT_EQ(firstLast.front().text, "   G9P1 Ann         ");

    const auto lines = doc.dumpLines();
    // Pages are separated by a form-feed entry in the dump. Group 9's heading is two entries
    // before it, and its first player is just before it.
    const auto feed = std::find(lines.begin(), lines.end(), "\f");
    ASSERT_NE(feed, lines.end());
    EXPECT_EQ(*(feed - 2), "*   07:00 AM  GROUP  9*");
    EXPECT_EQ(*(feed + 1), "");
    EXPECT_EQ(*(feed + 2), "*   OAK & ELM CLUB  CLUB DAY 05-01-26*");
    EXPECT_EQ(*(feed + 3), "*   NAME                        FLT  HC INDEX IC*");
    EXPECT_EQ(*(feed + 4), "*   ----                        ---  -- ----- --*");
    // After the repeated title and column lines, the second page carries straight on with G9P2,
    // without repeating the group heading.
    EXPECT_EQ(feed[5].rfind("   G9P2 Ann", 0), 0u) << feed[5];
    const PrintPage& second = doc.pages()[1];
    EXPECT_EQ(second.lines[0].number, 2);
    EXPECT_EQ(second.lines[1].number, 3);
    EXPECT_EQ(second.lines[4].number, 6);
}

class SheetFromTheScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six players, of whom only three are placed below.
        club.addField(6);
        // Records 2 and 5 in group 3, record 1 in group 4; nobody in groups 1 and 2.
        const int placed[][3] = {{2, 3, 1}, {5, 3, 2}, {1, 4, 1}};
        for (const auto& pl : placed) {
            Player p = club.ws.playerAt(pl[0]);
            p.group_number = static_cast<std::int16_t>(pl[1]);
            p.group_position = static_cast<std::int16_t>(pl[2]);
            // The slot is the place across groups of four; for example, record 5 in group 3,
            // position 2 gets 4 * 2 + 2 = 10.
            p.group_slot = static_cast<std::int16_t>(4 * (pl[1] - 1) + pl[2]);
            ASSERT_TRUE(club.ws.writePlayer(pl[0], p));
        }
        // The indexes are rebuilt after the writes and before the screen opens, so the screen sees
        // the new groups.
        EXPECT_TRUE(build_indexes(club.ws));
        screen.open();
        screen.eventName = "SPRING OPEN";
    }

    test::GroupingsClub club;
    PlayerGroupings screen{club.ws, club.dialogs, club.random, club.clock};
};

TEST_F(SheetFromTheScreen, ContinueWritesGroupsHtmAndSaysSo)
{
    FixedPrinterSetup printer{std::string("Mono")};
    ChannelSheetWriter writer(club.ws, club.dialogs, &printer);
    screen.destination = SheetDestination::Html;
    // continueSheet hands the sheet to the writer for the chosen destination and reports through
    // the club's dialogs.
    ASSERT_TRUE(screen.continueSheet(&writer));
    EXPECT_EQ(writer.lastStatus().code, RunStatus::Code::HtmlSaved);
    ASSERT_EQ(club.dialogs.shown.size(), 1u);
    EXPECT_EQ(club.dialogs.shown[0].text, "HTML File Saved");
    EXPECT_EQ(club.dialogs.shown[0].title, "Attention");
    const auto lines = crlfLines(club.dir.read("Groups.htm"));
    // Nine lines of page head and column header, then group 3's heading and two players, a
    // separator and group 4's heading, and one player: 15 lines.
    ASSERT_EQ(lines.size(), 9u + 1u + 2u + 2u + 1u);
    // No date has been entered, so nothing follows "DATE: ".
    EXPECT_EQ(lines[6], "SPRING OPEN&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; DATE: ");
    // The first heading names its own group, at that group's tee time
    // (06:00 AM and 7.5 minutes between groups: group 3 at 06:15 AM).
    EXPECT_NE(lines[9].find(R"(06:15 AM"  GROUP   3")"), std::string::npos) << lines[9];
    // Group 4 starts at 360 + 3 * 7.5 = 382.5 minutes, plus 0.01, which rounds to 383: 06:23 AM.
    EXPECT_NE(lines[13].find(R"(06:23 AM"  GROUP"  4)"), std::string::npos) << lines[13];
}

TEST_F(SheetFromTheScreen, PrintWithoutAFontAsksForOne)
{
    // An empty font name stands for no printer font chosen.
    FixedPrinterSetup noFont{std::string()};
    screen.destination = SheetDestination::Print;
    int shown = 0;
    ChannelSheetWriter showing(club.ws, club.dialogs, &noFont, [&shown](const ResultsOutput&) { ++shown; });
    ASSERT_TRUE(screen.continueSheet(&showing));
    EXPECT_EQ(showing.lastStatus().code, RunStatus::Code::NoFontSelected);
    EXPECT_EQ(club.dialogs.lastText(), "Select a Printer Font");
    // The display callback never runs when the font check fails.
    EXPECT_EQ(shown, 0);

    FixedPrinterSetup mono{std::string("Mono")};
    ChannelSheetWriter display(club.ws, club.dialogs, &mono, [&shown](const ResultsOutput& out) {
        ++shown;
        // Grid row 2 is group 3's heading, because groups 1 and 2 are empty and get no rows.
        EXPECT_EQ(out.grid().cell(2, 2), "            GROUP   3  06:15 AM");
    });
    screen.destination = SheetDestination::Display;
    ASSERT_TRUE(screen.continueSheet(&display));
    EXPECT_EQ(shown, 1);
    // Only the earlier font message has been shown; a display run adds none.
    EXPECT_EQ(club.dialogs.shown.size(), 1u) << "the grid shows no message";
}

} // namespace
} // namespace fairlog
