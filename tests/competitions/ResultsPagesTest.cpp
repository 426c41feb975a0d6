// The HTML pages of the fixture club, line for line.

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// kF5 wraps the cells of most pages; kF3 is used only on the skins total-field pages.
const std::string kF5 = R"(<font size="5" color="#008080">)";
const std::string kF3 = R"(<font size="3" color="#000000">)";
// Every row ends this way except flight headings on stroke pages, which put a blank before </tr>.
const std::string kRowEnd = "</b></td></tr>";
// Opens the skins all-flights pages and each of their flight headings, in place of the size 2
// basefont line.
const std::string kBasefont3 = R"(<basefont face ="arial"size = "3">)";

// Returns n copies of &nbsp;; when n is zero or negative the loop never runs and the result is
// empty.
std::string nbsp(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "&nbsp;";
    return s;
}

// One cell of an expected row: its align attribute and its text inside the font tag.
struct C {
    std::string align; // empty: no alignment
    std::string text;
};

// A table row as the page writes it: the first cell opens with
// `<tr><td align ="...">`, later cells with `</b></td><td align="...">`
// (or `</b></td><td>`), every cell's contents wrapped in the font tag.
std::string row(const std::string& font, const std::vector<C>& cells, const std::string& end = kRowEnd)
{
    // The first cell always writes an align attribute, even an empty one (align =""); a later cell
    // with no alignment writes a bare <td>.
    std::string r;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0)
            r += "<tr><td align =\"" + cells[i].align + "\"><b>";
        else if (cells[i].align.empty())
            r += "</b></td><td><b>";
        else
            r += "</b></td><td align=\"" + cells[i].align + "\"><b>";
        r += font + cells[i].text + "</font>";
    }
    return r + end;
}

// The competition and flight texts keep their own blanks: "STANDARD " ends in one, " TOTAL FIELD"
// starts with one and "  FLIGHT 2" with two.
std::string sortLine(const std::string& competition, const std::string& flight)
{
    return "SORT:&nbsp;&nbsp;" + competition + "&nbsp;&nbsp;&nbsp;" + flight + nbsp(12) + " DATE: 12-11-2026";
}

const std::string kLine1 = "<html><head><meta charset=\"utf-8\"><title>Golf Scores</title></head>";
const std::string kLine3 = R"(<basefont face ="arial"size = "2">)";
const std::string kLine4 =
    R"(<body bgcolor="#ffffff"text="#000000" link="#0000ff" vlink="#800080" alink="#ff0000">)";
const std::string kLine5 = R"(<b><font color="#000000"size = "3">)";
const std::string kLine6 = kF5 + "OAK &amp; ELM CLUB</font><p>";
const std::string kLine8 =
    R"(<table width ="90%" border="1" cellspacing="0" cellpadding="0" bordercolor="#008080">)";

// The prologue is eight lines, so the heading row sits at index 8 and the first entry at index 9.
std::vector<std::string> standardPrologue(const std::string& line7)
{
    return {kLine1, "", kLine3, kLine4, kLine5, kLine6, line7, kLine8};
}

std::string strokeHeading()
{
    return row(kF5, {{"left", "GRS"},
                     {"left", "NET"},
                     {"", "PLAYERS' NAMES      "},
                     {"Right", "GRS"},
                     {"right", "HCP"},
                     {"right", "NET"}});
}

// An individual row: place under GRS (gross) or NET (net), name, G, HC, NET.
std::string entry(bool grossColumn, const std::string& place, const std::string& name, const std::string& g,
                  const std::string& hc, const std::string& net)
{
    // Only one place column holds the place; the other gets &nbsp;. For example, entry(false, "1",
    // ...) leaves GRS blank and puts 1 under NET.
    return row(kF5, {{"left", grossColumn ? place : "&nbsp;"},
                     {"left", grossColumn ? "&nbsp;" : place},
                     {"", name},
                     {"Right", g},
                     {"right", hc},
                     {"right", net}});
}

std::string skinsRow(const std::string& font, bool net, const std::string& hole, const std::string& name,
                     const std::string& score)
{
    // The net flag moves both the hole and the score into the NET columns and blanks the gross
    // ones.
    return row(font, {{"left", net ? "&nbsp;" : hole},
                      {"left", net ? hole : "&nbsp;"},
                      {"", name},
                      {"Right", net ? "&nbsp;" : score},
                      {"right", net ? score : "&nbsp;"}});
}

// Copies the left list and appends the right one, keeping the order of both.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ResultsPages : public ::testing::Test {
protected:
    void SetUp() override { club.addEightPlayers(); }

    // Checks that the run saved a page under fileName in the club folder, that the bytes end in CR
    // LF, and that no two empty lines follow one another (three CR LF pairs in a row), before
    // reading the lines back.
    std::vector<std::string> runHtml(Competition c, SortFor s, FlightFilter f, const std::string& fileName)
    {
        ResultsOutput out;
        const RunStatus status = club.run(club.selection(c, s, f, Destination::Html), out);
        EXPECT_EQ(status.code, RunStatus::Code::HtmlSaved);
        EXPECT_EQ(out.htmlPath(), club.dir.path() / fileName);
        const std::string bytes = club.dir.read(fileName);
        EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n")
            << "every line ends in CR LF";
        EXPECT_EQ(bytes.find("\r\n\r\n\r\n"), std::string::npos);
        return club.htmlLines(fileName);
    }

    Club club;
};

// The heading written out in full, with no helper, so the row helper cannot drift from the real
// pattern.
TEST_F(ResultsPages, RowPatternIsExact)
{
    // One row written out in full, so the helper above cannot drift from it.
    EXPECT_EQ(strokeHeading(),
              R"(<tr><td align ="left"><b><font size="5" color="#008080">GRS</font></b></td>)"
              R"(<td align="left"><b><font size="5" color="#008080">NET</font></b></td>)"
              R"(<td><b><font size="5" color="#008080">PLAYERS' NAMES      </font></b></td>)"
              R"(<td align="Right"><b><font size="5" color="#008080">GRS</font></b></td>)"
              R"(<td align="right"><b><font size="5" color="#008080">HCP</font></b></td>)"
              R"(<td align="right"><b><font size="5" color="#008080">NET</font></b></td></tr>)");
}

TEST_F(ResultsPages, StandardGrossTotalField)
{
    const auto lines =
        runHtml(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), "Standard G.htm");
    // The list ranks by gross, lowest first, and NET is gross less handicap, for example 75 - 4 =
    // 71. The player out of competition comes last with no place, and & in a name is written as
    // &amp;.
    const std::vector<std::string> expected =
        standardPrologue(sortLine("STANDARD ", " TOTAL FIELD")) +
        std::vector<std::string>{
            strokeHeading(),
            entry(true, "1", "Davis Dan", "70", "0", "70"),
            entry(true, "2", "Adams Tom", "75", "4", "71"),
            entry(true, "3", "O'Brien &amp; Co Pat", "77", "12", "65"),
            entry(true, "4", "Hill Hal", "82", "15", "67"),
            entry(true, "5", "Brown Bill", "86", "10", "76"),
            entry(true, "6", "Clark Carl", "92", "18", "74"),
            // Out of competition: no place.
            entry(true, "&nbsp;", "Evans Ed (NOT IN COMPETITION)", "95", "20", "75"),
        };
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, CallawayNetAllFlights)
{
    // Callaway: Adams 75 - 3 (half his worst hole 6); Brown 85 after the double-par
    // cut of his 7, less 6 + 3 + 2 = 11; Evans 95 less 7 + 6 + 3 + 2 = 18;
    // O'Brien 77 less 6 - 1 = 5; Hill 82 less 6 + 2.5 - 1 = 7.5, shown 8;
    // Clark 92 less 7 + 6 + 3 - 1 = 15; Davis 70, no deduction.
    // Flight 3 holds only Green, who has no score: its heading still shows.
    const auto lines =
        runHtml(Competition::Callaway, SortFor::Net, FlightFilter::allFlights(), "Callaway N.htm");
    // Each flight is ranked by net on its own, and a place restarts at 1 after each flight
    // heading; Hill's 7.5 shows as 8, giving 82 - 8 = 74.
    const std::vector<std::string> expected =
        standardPrologue(sortLine("CALLAWAY ", " ALL FLIGHTS")) +
        std::vector<std::string>{
            strokeHeading(),
            entry(false, "1", "Adams Tom", "75", "3", "72"),
            entry(false, "2", "Brown Bill", "86", "11", "74"),
            entry(false, "&nbsp;", "Evans Ed (NOT IN COMPETITION)", "95", "18", "77"),
            row(kF5, {{"left", " "}, {"left", "&nbsp;"}, {"", "Flight # 2"}}, "</b></td> </tr>"),
            entry(false, "1", "Davis Dan", "70", "0", "70"),
            entry(false, "2", "O'Brien &amp; Co Pat", "77", "5", "72"),
            entry(false, "3", "Hill Hal", "82", "8", "74"),
            entry(false, "4", "Clark Carl", "92", "15", "77"),
            row(kF5, {{"left", " "}, {"left", "&nbsp;"}, {"", "Flight # 3"}}, "</b></td> </tr>"),
        };
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, HiddenHoleGrossNet)
{
    // Hidden holes 3, 5, 8, 12, 13, 17 at 1.5 a stroke over par: Adams 1 over
    // (2), Brown 3 (his 7 on the par 3 counts only the par) + 4 = 7 (11),
    // Clark 7 (11), Hill 2 (3), Davis and O'Brien none. Evans is not in
    // competition and takes no prize.
    const auto lines = runHtml(Competition::HiddenHole, SortFor::GrossNet, FlightFilter::totalField(),
                               "Hidden Hole  GN.htm");
    // Gross and net rows alternate by place. A player placed in the gross list is left out of the
    // net list, so Davis, whose net 70 is the lowest, is not in it, and the net list starts with
    // Adams at 75 - 2 = 73.
    const std::vector<std::string> expected = standardPrologue(sortLine("HIDDEN HOLE ", " TOTAL FIELD")) +
                                              std::vector<std::string>{
                                                  strokeHeading(),
                                                  entry(true, "1", "Davis Dan", "70", "0", "70"),
                                                  entry(false, "1", "Adams Tom", "75", "2", "73"),
                                                  entry(true, "2", "O'Brien &amp; Co Pat", "77", "0", "77"),
                                                  entry(false, "2", "Brown Bill", "86", "11", "75"),
                                                  entry(true, "3", "Hill Hal", "82", "3", "79"),
                                                  entry(false, "3", "Clark Carl", "92", "11", "81"),
                                              };
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, SkinsGrossTotalField)
{
    // Only Davis alone is lowest on holes 2, 3 and 8, and O'Brien on 17.
    const auto lines = runHtml(Competition::Skins, SortFor::Gross, FlightFilter::totalField(), "Skins G.htm");
    // The total-field skins page adds a <br> line before the sort line and uses the size 3 font.
    // Its heading reads HOL in both place columns.
    const std::vector<std::string> expected = {
        kLine1,
        "",
        kLine3,
        kLine4,
        kLine5,
        kLine6,
        "<br>",
        sortLine("SKINS  Gross", "  FLIGHT ALL"),
        kLine8,
        row(kF3, {{"left", "HOL"},
                  {"left", "HOL"},
                  {"", "PLAYERS' NAMES      "},
                  {"Right", "GRS"},
                  {"right", "NET"}}),
        skinsRow(kF3, false, "2", "Davis Dan", "4"),
        skinsRow(kF3, false, "3", "Davis Dan", "2"),
        skinsRow(kF3, false, "8", "Davis Dan", "4"),
        skinsRow(kF3, false, "17", "O'Brien &amp; Co Pat", "4"),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, SkinsNetTotalField)
{
    const auto lines = runHtml(Competition::Skins, SortFor::Net, FlightFilter::totalField(), "Skins N.htm");
    // Net skins put each hole and score in the NET columns, and the page keeps the total-field
    // layout of the gross page.
    const std::vector<std::string> expected = {
        kLine1,
        "",
        kLine3,
        kLine4,
        kLine5,
        kLine6,
        "<br>",
        sortLine("SKINS  Net", "  FLIGHT ALL"),
        kLine8,
        row(kF3, {{"left", "HOL"},
                  {"left", "HOL"},
                  {"", "PLAYERS' NAMES      "},
                  {"Right", "GRS"},
                  {"right", "NET"}}),
        skinsRow(kF3, true, "4", "Hill Hal", "4"),
        skinsRow(kF3, true, "5", "O'Brien &amp; Co Pat", "3"),
        skinsRow(kF3, true, "6", "O'Brien &amp; Co Pat", "3"),
        skinsRow(kF3, true, "13", "O'Brien &amp; Co Pat", "4"),
        skinsRow(kF3, true, "14", "O'Brien &amp; Co Pat", "3"),
        skinsRow(kF3, true, "15", "O'Brien &amp; Co Pat", "3"),
        skinsRow(kF3, true, "16", "Hill Hal", "2"),
        skinsRow(kF3, true, "17", "O'Brien &amp; Co Pat", "4"),
    };
    EXPECT_EQ(lines, expected);
}

// Unlike the standard prologue, this one opens with the size 3 basefont and has no size 2 basefont
// line, and its heading uses the size 5 font.
std::vector<std::string> skinsAllFlightsPrologue(const std::string& sortWord)
{
    return {kBasefont3,
            kLine1,
            "",
            kLine4,
            kLine5,
            kLine6,
            sortLine("SKINS  " + sortWord, " ALL FLIGHTS"),
            kLine8,
            row(kF5, {{"left", "HOL"},
                      {"left", "HOL"},
                      {"", "PLAYERS' NAMES      "},
                      {"Right", "GRS"},
                      {"right", "NET"}})};
}

// Each flight heading repeats the basefont line, writes an empty one-cell row and then the flight
// row, which ends in the usual row ending.
std::vector<std::string> skinsFlightHeading(int f)
{
    return {kBasefont3, row(kF5, {{"left", "&nbsp;"}}),
            row(kF5, {{"left", "&nbsp;"}, {"left", "&nbsp;"}, {"", "Flight # " + std::to_string(f)}})};
}

TEST_F(ResultsPages, SkinsGrossAllFlights)
{
    // Each flight is judged on its own: in flight 1 Adams and Brown (Evans is
    // not in competition) share few holes, so most holes give a skin.
    const auto lines = runHtml(Competition::Skins, SortFor::Gross, FlightFilter::allFlights(), "Skins G.htm");
    const std::vector<std::string> expected =
        skinsAllFlightsPrologue("Gross") +
        std::vector<std::string>{
            skinsRow(kF5, false, "1", "Adams Tom", "4"),  skinsRow(kF5, false, "3", "Adams Tom", "3"),
            skinsRow(kF5, false, "4", "Adams Tom", "5"),  skinsRow(kF5, false, "5", "Adams Tom", "4"),
            skinsRow(kF5, false, "6", "Brown Bill", "4"), skinsRow(kF5, false, "9", "Adams Tom", "4"),
            skinsRow(kF5, false, "10", "Adams Tom", "4"), skinsRow(kF5, false, "12", "Adams Tom", "3"),
            skinsRow(kF5, false, "14", "Adams Tom", "4"), skinsRow(kF5, false, "17", "Adams Tom", "5"),
        } +
        skinsFlightHeading(2) +
        std::vector<std::string>{
            skinsRow(kF5, false, "2", "Davis Dan", "4"),
            skinsRow(kF5, false, "3", "Davis Dan", "2"),
            skinsRow(kF5, false, "8", "Davis Dan", "4"),
            skinsRow(kF5, false, "17", "O'Brien &amp; Co Pat", "4"),
        } +
        skinsFlightHeading(3);
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, SkinsNetAllFlights)
{
    const auto lines = runHtml(Competition::Skins, SortFor::Net, FlightFilter::allFlights(), "Skins N.htm");
    const std::vector<std::string> expected =
        skinsAllFlightsPrologue("Net") +
        std::vector<std::string>{
            skinsRow(kF5, true, "1", "Adams Tom", "3"),  skinsRow(kF5, true, "3", "Adams Tom", "3"),
            skinsRow(kF5, true, "6", "Brown Bill", "4"), skinsRow(kF5, true, "9", "Adams Tom", "4"),
            skinsRow(kF5, true, "10", "Adams Tom", "3"), skinsRow(kF5, true, "13", "Brown Bill", "5"),
            skinsRow(kF5, true, "17", "Adams Tom", "5"),
        } +
        skinsFlightHeading(2) +
        std::vector<std::string>{
            skinsRow(kF5, true, "1", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "4", "Hill Hal", "4"),
            skinsRow(kF5, true, "5", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "6", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "10", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "11", "Hill Hal", "3"),
            skinsRow(kF5, true, "13", "O'Brien &amp; Co Pat", "4"),
            skinsRow(kF5, true, "14", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "15", "O'Brien &amp; Co Pat", "3"),
            skinsRow(kF5, true, "16", "Hill Hal", "2"),
            skinsRow(kF5, true, "17", "O'Brien &amp; Co Pat", "4"),
        } +
        skinsFlightHeading(3);
    EXPECT_EQ(lines, expected);
}

TEST_F(ResultsPages, OneFlightTitleAndRerunReplacesTheFile)
{
    // An older, longer page stands under the same name, so a rerun must leave only the new lines
    // and no leftover bytes.
    club.dir.write("Standard N.htm", "an older page that is much longer than nothing at all\r\n");
    const auto lines = runHtml(Competition::Standard, SortFor::Net, FlightFilter::one(2), "Standard N.htm");
    const std::vector<std::string> expected = standardPrologue(sortLine("STANDARD ", "  FLIGHT 2")) +
                                              std::vector<std::string>{
                                                  strokeHeading(),
                                                  entry(false, "1", "O'Brien &amp; Co Pat", "77", "12", "65"),
                                                  entry(false, "2", "Hill Hal", "82", "15", "67"),
                                                  entry(false, "3", "Davis Dan", "70", "0", "70"),
                                                  entry(false, "4", "Clark Carl", "92", "18", "74"),
                                              };
    EXPECT_EQ(lines, expected);
    // The page is written under a .part name first; once the run succeeds, no .part file is left.
    EXPECT_FALSE(std::filesystem::exists(club.dir / "Standard N.htm.part"));
}

TEST_F(ResultsPages, StandardGrossNetFileNameHasTwoBlanks)
{
    const auto lines =
        runHtml(Competition::Standard, SortFor::GrossNet, FlightFilter::totalField(), "Standard  GN.htm");
    // With an eight-line prologue and the heading at index 8, the entries start at index 9 and
    // alternate between the gross and net lists.
    ASSERT_GE(lines.size(), 10u);
    // Gross: Davis 70, Adams 75, O'Brien 77 ... Net: O'Brien 65, Hill 67, Davis 70 ...
    EXPECT_EQ(lines[9], entry(true, "1", "Davis Dan", "70", "0", "70"));
    EXPECT_EQ(lines[10], entry(false, "1", "O'Brien &amp; Co Pat", "77", "12", "65"));
    EXPECT_EQ(lines[11], entry(true, "2", "Adams Tom", "75", "4", "71"));
    EXPECT_EQ(lines[12], entry(false, "2", "Hill Hal", "82", "15", "67"));
}

TEST_F(ResultsPages, AFailedWriteKeepsNothingHalfAndReportsTheErrorNumber)
{
    // A folder in the way of the page: the finished page cannot be moved into place.
    std::filesystem::create_directory(club.dir / "Standard G.htm");
    ResultsOutput out;
    const RunStatus status = club.run(
        club.selection(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), Destination::Html),
        out);
    EXPECT_EQ(status.code, RunStatus::Code::FileFailed);
    const auto message = runMessage(status);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "Standard G.htm is a folder, not a file");
    // The title is " Error Number ", a blank, then the error number the run carries.
    EXPECT_EQ(message->title, " Error Number " + std::string(" ") + std::to_string(status.file.number));
    EXPECT_FALSE(std::filesystem::exists(club.dir / "Standard G.htm.part"));
    // The failure reaches the caller only through the status and its message; no dialog is shown.
    EXPECT_TRUE(club.dialogs.shown.empty());
}

// Names outside ASCII reach the page as UTF-8, which the byte-order mark and
// the head line declare, whatever encoding the web server announces.
TEST_F(ResultsPages, LettersOutsideAsciiAreWrittenAsUtf8)
{
    // The name is passed as single bytes. The card sums to 33 out and 36 in, 69 gross, and with a
    // handicap of 2 the net is 67, so this player leads ahead of the 70.
    club.add("Lef\xE8vre", "Fran\xE7ois", 1, 2, {3, 4, 3, 4, 4, 4, 3, 4, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4});
    ASSERT_TRUE(build_indexes(club.ws));
    const auto lines =
        runHtml(Competition::Standard, SortFor::Gross, FlightFilter::totalField(), "Standard G.htm");
    ASSERT_FALSE(lines.empty());
    // The head line declares utf-8, matching the encoding the expected row is written in.
    EXPECT_EQ(lines[0], R"(<html><head><meta charset="utf-8"><title>Golf Scores</title></head>)");
    EXPECT_EQ(lines[9], entry(true, "1", "Lefèvre François", "69", "2", "67"));
}

TEST(HtmlPageNames, OnlyPlainNamesAreWritten)
{
    EXPECT_TRUE(HtmlPage::isPlainFileName("Standard  GN.htm"));
    EXPECT_TRUE(HtmlPage::isPlainFileName("Skins G.htm"));
    // Rejected names are the empty name, "." and "..", any name with a forward or back slash, and
    // a name with a drive prefix.
    for (const char* bad : {"", ".", "..", "../x.htm", "a/b.htm", "a\\b.htm", "C:x.htm"})
        EXPECT_FALSE(HtmlPage::isPlainFileName(bad)) << bad;
    TempDir dir;
    HtmlPage page("../escape.htm");
    page.line("x");
    // save refuses the name with BadName, and no file appears in the parent of the temporary
    // folder.
    EXPECT_EQ(page.save(dir.path()).error, FileError::BadName);
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.htm"));
}

} // namespace
} // namespace fairlog::test
