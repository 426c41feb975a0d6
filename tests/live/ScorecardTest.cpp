// The printed scorecards through a real PDF: pdftotext for the words and
// the stroke dots, zbarimg for the QR code, pdfinfo for the paper.

#include "data/GroupCodes.h"
#include "data/Startup.h"
#include "listings/Scorecards.h"
#include "render/ScorecardRenderer.h"
#include "tests/live/LiveApp.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace fairlog::test {
namespace {

// Renders the scorecards of a small club file to a real PDF and reads the PDF back with outside
// tools. A fixture writes a course and four players, and makeScorecards turns them into Scorecard
// values, which are checked against the stored group codes. writeScorecardsPdf then draws those
// values. Each tool runs through the helper below and its text output is searched, so the tools
// must be on the path.
std::string run(const QString& program, const QStringList& args)
{
    // Waits at most 30 seconds and returns standard output only. The exit code is not checked, so
    // a tool that fails or is absent shows up as missing text in the later searches.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30'000);
    return p.readAllStandardOutput().toStdString();
}

long count(const std::string& text, const std::string& what)
{
    long n = 0;
    // Counts matches that do not overlap: each search resumes just past the previous match, so
    // "+1" in "+1+1" counts 2.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Two groups: a 12 and a 20 handicap man, a plus-2 man; and one lady of 40
// alone in group 2. The course ranks each nine 1 to 9 for men; the ladies'
// ranks are the men's reversed.
struct CardClub : PlayerFile {
    FixedClock clock;
    CardClub()
    {
        liveApp();
        ws.settings.organisation_name = organisationCodes("Lakeside Golf Club");
        EXPECT_TRUE(ws.writeSettings());
        Course c = ws.courseAt(1);
        for (std::size_t h = 0; h < 18; ++h)
            c.ladies_hcp_holes[h] = c.men_hcp_holes[17 - h];
        EXPECT_TRUE(ws.writeCourse(1, c));
        // Index i pairs a handicap with a name. The first three players are men in group 1 at
        // positions 1 to 3; the fourth is the lady (sex 1), alone at position 1 of group 2.
        const int handicaps[] = {12, 20, -2, 40};
        const char* names[] = {"ADAMS", "BAKER", "CLARK", "DAVIS"};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = names[i], .first = "LEE", .handicap = handicaps[i],
                                                    .sex = i == 3 ? 1 : 0, .course = 1, .group = i < 3 ? 1 : 2,
                                                    .position = i < 3 ? i + 1 : 1})));
    }
};

TEST(Scorecards, ACardPerGroupWithStrokeDotsTheCodeAndItsQrCode)
{
    CardClub club;
    std::vector<Scorecard> cards;
    ASSERT_TRUE(makeScorecards(club.ws, ScorecardEach::Group, "SPRING MEDAL", "http://10.1.2.3:8080", club.clock, cards));
    ASSERT_EQ(cards.size(), 2u);
    GroupCodes codes;
    ASSERT_TRUE(readGroupCodes(club.ws, codes));
    // The card carries the code already stored for its group, and its address is the base URL with
    // /group/ and that code appended.
    EXPECT_EQ(cards[0].code, codes.byGroup.at(1));
    EXPECT_EQ(cards[0].address, "http://10.1.2.3:8080/group/" + codes.byGroup.at(1));

    TempDir out;
    const std::string pdf = (out.path() / "cards.pdf").string();
    ASSERT_TRUE(render::writeScorecardsPdf(cards, QString::fromStdString(pdf), QPageSize::Letter));
    const std::string info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    // pdfinfo pads its labels with spaces. A letter page is 612 by 792 points: 8.5 by 11 inches at
    // 72 points an inch.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;

    // The strokes are the handicap engine's: a 12 on a front nine ranked 1 to
    // 9 receives two on its hardest hole, the plus 2 gives one back on two.
    EXPECT_EQ(cards[0].players[0].strokes[0], 2);
    EXPECT_EQ(cards[0].players[2].strokes[0], -1);
    // Sums the strokes received by all of a card's players. A negative stroke, given back by a
    // plus handicap, adds nothing, so the third player's -1 on the first hole prints no dot.
    const auto dots = [](const Scorecard& card) {
        long n = 0;
        for (const auto& p : card.players)
            for (auto s : p.strokes)
                n += std::max<int>(s, 0);
        return n;
    };
    // Page by page: the words, and one dot for every stroke received.
    struct PageCase {
        int page;
        std::vector<std::string> words;
        long dots;
    };
    const PageCase pages[] = {
        {1, {"Lakeside Golf Club", "SPRING MEDAL", "12-11-2026", "PINE VALLEY", "Group 1", "Tee time 06:00 AM",
             "LEE ADAMS", "LEE BAKER", "LEE CLARK", "Marker's signature", "Live scoring code " + codes.byGroup.at(1)},
         dots(cards[0])},
        {2, {"Group 2", "Tee time 06:08 AM", "LEE DAVIS", "Live scoring code " + codes.byGroup.at(2)}, dots(cards[1])},
    };
    for (const PageCase& c : pages) {
        const QString n = QString::number(c.page);
        // -f and -l both name the same page so that only that page is extracted. -layout keeps the
        // columns on their lines, and - sends the text to standard output.
        const std::string text = run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"),
                                      QString::fromStdString(pdf), QStringLiteral("-")});
        for (const std::string& w : c.words)
            EXPECT_NE(text.find(w), std::string::npos) << "page " << c.page << ": " << w << "\n" << text;
        EXPECT_EQ(count(text, "\u25CF"), c.dots) << "page " << c.page << "\n" << text;
        if (c.page == 1) {
            // Only page 1 holds the plus-2 player, and the two holes where that player gives a
            // stroke back are expected to print as +1.
            EXPECT_EQ(count(text, "+1"), 2) << text;
        }
    }

    // The QR code reads as the marker's page of the group.
    const std::string png = (out.path() / "card").string();
    // Rasterises page 1 at 150 dpi. pdftoppm adds a page number to the given prefix, so the loop
    // below finds the file by its .png extension rather than by name.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-png"), QString::fromStdString(pdf), QString::fromStdString(png)});
    std::string picture;
    for (const auto& f : std::filesystem::directory_iterator(out.path()))
        if (f.path().extension() == ".png")
            picture = f.path().string();
    // --raw prints only the decoded text, one line per symbol, and --quiet drops zbarimg's
    // summary, so the output is expected to be exactly the address and a newline.
    const std::string read =
        run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QString::fromStdString(picture)});
    EXPECT_EQ(read, cards[0].address + "\n");
}

TEST(Scorecards, ACardPerPlayerOnA4)
{
    CardClub club;
    std::vector<Scorecard> cards;
    ASSERT_TRUE(makeScorecards(club.ws, ScorecardEach::Player, "", "", club.clock, cards));
    ASSERT_EQ(cards.size(), 4u);
    // With an empty event name the card falls back to the tournament file's name, and an empty
    // base address leaves the card's address empty.
    EXPECT_EQ(cards[0].event, "CLUB.TNT");
    EXPECT_TRUE(cards[0].address.empty());
    // The first two cards belong to players in group 1, so they share that group's code.
    EXPECT_EQ(cards[1].code, cards[0].code);
    TempDir out;
    const std::string pdf = (out.path() / "cards.pdf").string();
    ASSERT_TRUE(render::writeScorecardsPdf(cards, QString::fromStdString(pdf), QPageSize::A4));
    const std::string info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

} // namespace
} // namespace fairlog::test
