// Holes entered from the course, the group codes and the request guard.

#include "data/GroupCodes.h"
#include "data/HeadlessDialogs.h"
#include "data/RecordCodec.h"
#include "data/WholeFile.h"
#include "live/RequestGuard.h"
#include "scoring/HoleEntry.h"
#include "scoring/ScoreEntry.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace fairlog::test {
namespace {

using Holes = std::array<int, 18>;

// Returns the raw stored bytes of record n, for comparisons that must match byte for byte.
std::string recordBytes(Workspace& ws, int n)
{
    return ws.tournamentFile().read(n);
}

// A club of two players on a course whose ranks make strokes differ by hole.
struct Club : PlayerFile {
    FixedClock clock;
    // Record 1 is typed on the keyboard and record 2 comes from the course. Both players have the
    // same handicap, so their cards must come out equal. readCourse(1) loads ws.course, which the
    // tests pass to enterHole.
    explicit Club(const std::string& retroMethod, int handicap)
    {
        ws.settings.retro_method = retroMethod;
        ws.settings.calc_handicaps = "Y";
        EXPECT_TRUE(ws.writeSettings());
        addPlayer("KEYBOARD", "KATE", handicap);
        addPlayer("COURSE", "CARL", handicap);
        ws.readCourse(1);
    }
};

struct CardCase {
    const char* retro;
    int handicap;
    Holes holes;
};

class LiveEntryByteTest : public ::testing::TestWithParam<CardCase> {};

// Hole by hole from the course, in any order, the record ends as the
// keyboard's saved card: nets, totals with the tie fraction, round date.
TEST_P(LiveEntryByteTest, EighteenHolesFromTheCourseStoreTheKeyboardsBytes)
{
    const CardCase& c = GetParam();
    Club club(c.retro, c.handicap);
    // The keyboard path types all 18 holes of record 1 in order, leaving each box, and then saves.
    ScoreEntry keyboard(club.ws, club.dialogs, club.clock);
    keyboard.show();
    ASSERT_TRUE(keyboard.selectRecord(1));
    for (int h = 1; h <= 18; ++h) {
        keyboard.typeInHole(h, std::to_string(c.holes[static_cast<std::size_t>(h - 1)]));
        keyboard.leaveHoleBox(h);
    }
    ASSERT_EQ(keyboard.save(), ScoreEntry::SaveResult::Saved);

    // The course enters the back nine first, and hole 5 twice (the last wins).
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    const Course course = club.ws.course;
    for (int h : {10, 11, 12, 13, 14, 15, 16, 17, 18, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        // The first time hole 5 comes up, record 2 still holds 0 there and is given 9. The second
        // time it gets the card's score, so the record ends up matching the card.
        const int score = h == 5 && club.ws.playerAt(2).gross_hole_scores[4] == 0 ? 9 : c.holes[static_cast<std::size_t>(h - 1)];
        ASSERT_TRUE(enterHole(club.ws, course, 2, h, score, quiet, club.clock));
    }
    // Record 2 takes record 1's names, which leaves only scores, nets, totals and the date that
    // could differ. Its encoding must equal the bytes stored for record 1.
    Player kept = club.ws.playerAt(2);
    kept.last_name = club.ws.playerAt(1).last_name;
    kept.first_name = club.ws.playerAt(1).first_name;
    EXPECT_EQ(encode(kept), recordBytes(club.ws, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, LiveEntryByteTest,
    ::testing::Values(CardCase{"R", 12, {4, 5, 3, 6, 4, 5, 4, 3, 5, 4, 4, 5, 3, 6, 5, 4, 4, 5}},
                      CardCase{"G", 20, {5, 6, 4, 7, 5, 6, 5, 4, 6, 5, 5, 6, 4, 7, 6, 5, 5, 6}},
                      CardCase{"H", -2, {4, 4, 3, 5, 4, 4, 3, 4, 4, 4, 4, 5, 3, 5, 4, 4, 4, 4}},
                      CardCase{" ", 40, {9, 8, 7, 10, 6, 8, 7, 9, 8, 1, 19, 8, 7, 9, 6, 8, 7, 9}}));

TEST(LiveEntry, PartCardsAreWrittenAtOnceAndNothingWhenUnchanged)
{
    Club club("R", 12);
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    const Course course = club.ws.course;
    // Hole 1 has rank 1 of a nine ranked 1 to 9: handicap 12 receives two strokes there.
    ASSERT_TRUE(enterHole(club.ws, course, 1, 1, 5, quiet, club.clock));
    Player p = club.ws.playerAt(1);
    EXPECT_EQ(p.gross_hole_scores[0], 5);
    // Five strokes less the two received gives a net of 3.
    EXPECT_EQ(p.net_hole_scores[0], 3);
    EXPECT_EQ(p.gross_total, 5); // hole 1 takes no part in the "R" fraction
    EXPECT_EQ(p.net_total, 3);
    EXPECT_EQ(p.round_date.trimmed(), "12-11-26");

    // The same hole again changes nothing on the disk.
    club.clock.date = "12-12-26";
    const std::string before = recordBytes(club.ws, 1);
    ASSERT_TRUE(enterHole(club.ws, course, 1, 1, 5, quiet, club.clock));
    EXPECT_EQ(recordBytes(club.ws, 1), before);

    // 0 takes the hole away again.
    ASSERT_TRUE(enterHole(club.ws, course, 1, 1, 0, quiet, club.clock));
    p = club.ws.playerAt(1);
    EXPECT_EQ(p.gross_hole_scores[0], 0);
    EXPECT_EQ(p.net_hole_scores[0], 0);
    EXPECT_EQ(p.gross_total, 0);

    // Out of range: refused, nothing written.
    const std::string now = recordBytes(club.ws, 1);
    // Each of these is refused: hole 0, hole 19, scores of 20 and -1, record 3 of a two-player
    // file, and record 0.
    for (auto [record, hole, score] : {std::array{1, 0, 4}, std::array{1, 19, 4}, std::array{1, 3, 20},
                                       std::array{1, 3, -1}, std::array{3, 3, 4}, std::array{0, 3, 4}})
        EXPECT_FALSE(enterHole(club.ws, course, record, hole, score, quiet, club.clock));
    EXPECT_EQ(recordBytes(club.ws, 1), now);
}

TEST(LiveEntry, TheScreensCurrentRecordAndBuffersStay)
{
    Club club("R", 12);
    // readPlayer(1) makes record 1 current and fills the player buffer.
    club.ws.readPlayer(1);
    const Player buffer = club.ws.player;
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    // Entering a hole on record 2 must leave both the current record and the buffer as they were.
    ASSERT_TRUE(enterHole(club.ws, club.ws.course, 2, 3, 4, quiet, club.clock));
    EXPECT_EQ(club.ws.currentPlayer(), 1);
    EXPECT_EQ(encode(club.ws.player), encode(buffer));
}

TEST(LiveEntry, TheCardOnTheScreenFollowsThePhoneAndAsksBeforeDroppingTypedScores)
{
    Club club("R", 12);
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    ScoreEntry keyboard(club.ws, club.dialogs, club.clock);
    keyboard.show();
    // The screen now shows record 2.
    ASSERT_TRUE(keyboard.selectRecord(2));
    const Course course = club.ws.course;

    // Another player's card changed: nothing on the screen moves.
    ASSERT_TRUE(enterHole(club.ws, course, 1, 3, 5, quiet, club.clock));
    // changedFromCourse is given the record the course changed. For a record that is not on screen
    // it answers false.
    EXPECT_FALSE(keyboard.changedFromCourse(1));

    // The card shown, nothing typed: shown again at once, no question.
    ASSERT_TRUE(enterHole(club.ws, course, 2, 3, 4, quiet, club.clock));
    EXPECT_TRUE(keyboard.changedFromCourse(2));
    EXPECT_EQ(keyboard.holeText(3), "4");
    EXPECT_TRUE(club.dialogs.shown.empty());

    // Typed but not saved: asked; No keeps what was typed, Yes shows the card.
    keyboard.typeInHole(1, "6");
    keyboard.leaveHoleBox(1);
    // The course changes hole 4 while hole 1's 6 is typed and unsaved.
    ASSERT_TRUE(enterHole(club.ws, course, 2, 4, 5, quiet, club.clock));
    // No is answered first, then Yes. After No the typed 6 is still there, so the next call asks
    // again. Yes reloads the card, which has nothing at hole 1 and 5 at hole 4, and then the call
    // returns true.
    for (auto answer : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
        club.dialogs.answers.push_back(answer);
        EXPECT_EQ(keyboard.changedFromCourse(2), answer == Dialogs::Answer::Yes);
        EXPECT_EQ(club.dialogs.lastText(), "Scores for CARL COURSE came in from the course: reload?");
        EXPECT_EQ(keyboard.holeText(1), answer == Dialogs::Answer::Yes ? "" : "6");
        EXPECT_EQ(keyboard.holeText(4), answer == Dialogs::Answer::Yes ? "5" : "");
    }
    // After the reload, nothing typed is left pending.
    EXPECT_FALSE(keyboard.dirty());
}

// ---- Group codes ---------------------------------------------------------

struct GroupedClub : PlayerFile {
    // Six players: four in group 1 and two in group 2.
    GroupedClub()
    {
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = "P" + std::to_string(i), .first = "X", .course = 1,
                                                    .group = 1 + i / 4, .position = 1 + i % 4})));
    }
    std::string liveFile()
    {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(ws.pathFor("CLUB.live"), bytes));
        return bytes;
    }
};

TEST(GroupCodes, EveryGroupGetsAnUnmistakableCodeThatSurvivesARestart)
{
    GroupedClub club;
    GroupCodes codes;
    ASSERT_TRUE(ensureGroupCodes(club.ws, codes));
    ASSERT_EQ(codes.byGroup.size(), 2u);
    for (const auto& [group, code] : codes.byGroup) {
        // Each code is six characters from a set that leaves out 0, 1, I, L and O.
        EXPECT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKMNPQRSTUVWXYZ"), std::string::npos) << code;
    }
    EXPECT_NE(codes.byGroup[1], codes.byGroup[2]);
    const std::string file = club.liveFile();
    // The file holds a header line, then one GROUP line per group in group order.
    EXPECT_EQ(file, "FAIRLOG GROUP CODES 1\nGROUP 1 " + codes.byGroup[1] + "\nGROUP 2 " + codes.byGroup[2] + "\n");

    // A server started again accepts the same codes; the file is not rewritten.
    GroupCodes again;
    ASSERT_TRUE(ensureGroupCodes(club.ws, again));
    // The second call reads the codes back. Equal codes show that nothing was drawn again.
    EXPECT_EQ(again, codes);

    // Typed in lower case with blanks: the same group; anything else none.
    std::string typed = codes.byGroup[2];
    for (char& ch : typed)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // groupOfCode ignores case and blanks. Lower case with a leading blank and an inner blank
    // still finds group 2. Five of the six letters, or an empty string, find no group (0).
    EXPECT_EQ(groupOfCode(codes, " " + typed.substr(0, 3) + " " + typed.substr(3)), 2);
    EXPECT_EQ(groupOfCode(codes, codes.byGroup[2].substr(0, 5)), 0);
    EXPECT_EQ(groupOfCode(codes, ""), 0);
}

TEST(GroupCodes, CodesDrawnAtOnceUseEveryLetterInEveryPlace)
{
    // Draws 2000 codes in one call. Each of the kCodeLength places must show every allowed letter
    // at least once.
    const std::vector<std::string> codes = newGroupCodes(2000);
    ASSERT_EQ(codes.size(), 2000u);
    std::vector<std::set<char>> seen(kCodeLength);
    for (const std::string& code : codes) {
        ASSERT_EQ(code.size(), static_cast<std::size_t>(kCodeLength));
        ASSERT_EQ(code.find_first_not_of(kCodeLetters), std::string::npos) << code;
        for (int i = 0; i < kCodeLength; ++i)
            seen[static_cast<std::size_t>(i)].insert(code[static_cast<std::size_t>(i)]);
    }
    for (const auto& letters : seen)
        EXPECT_EQ(letters.size(), kCodeLetters.size());
}

TEST(GroupCodes, ANewArrangementRenewsTheCodesAndTheCloseOutClosesThem)
{
    GroupedClub club;
    GroupCodes first;
    ASSERT_TRUE(ensureGroupCodes(club.ws, first));

    // A third group made by hand gets a code; the others keep theirs.
    Player p = club.ws.playerAt(6);
    p.group_number = 3;
    ASSERT_TRUE(club.ws.writePlayer(6, p));
    GroupCodes grown;
    // After record 6 is moved into group 3 by hand, ensureGroupCodes adds a third code and leaves
    // group 1's code as it was.
    ASSERT_TRUE(ensureGroupCodes(club.ws, grown));
    EXPECT_EQ(grown.byGroup.size(), 3u);
    EXPECT_EQ(grown.byGroup[1], first.byGroup[1]);

    // renewGroupCodes replaces every code. An old code then finds no group, and it is not reported
    // as closed either.
    ASSERT_TRUE(renewGroupCodes(club.ws));
    GroupCodes renewed;
    ASSERT_TRUE(readGroupCodes(club.ws, renewed));
    EXPECT_NE(renewed.byGroup[1], grown.byGroup[1]);
    EXPECT_EQ(groupOfCode(renewed, grown.byGroup[1]), 0);
    EXPECT_FALSE(isClosedCode(renewed, grown.byGroup[1]));

    // closeGroupCodes marks the current codes closed: isClosedCode recognises them and groupOfCode
    // no longer does. The file still holds a code for each of the three groups.
    ASSERT_TRUE(closeGroupCodes(club.ws));
    GroupCodes closed;
    ASSERT_TRUE(readGroupCodes(club.ws, closed));
    EXPECT_TRUE(isClosedCode(closed, renewed.byGroup[2]));
    EXPECT_EQ(groupOfCode(closed, renewed.byGroup[2]), 0);
    EXPECT_EQ(closed.byGroup.size(), 3u);
}

TEST(GroupCodes, AFileThatIsNotCodesIsRefusedAndReplacedByFreshCodes)
{
    GroupedClub club;
    // A code containing letters outside the allowed set makes the file unreadable as codes.
    ASSERT_TRUE(writeWholeFile(club.ws.pathFor("CLUB.live"), "FAIRLOG GROUP CODES 1\nGROUP 1 0OI1L5\n"));
    GroupCodes codes;
    EXPECT_FALSE(readGroupCodes(club.ws, codes));
    // ensureGroupCodes writes fresh codes for both groups in place of the refused file.
    ASSERT_TRUE(ensureGroupCodes(club.ws, codes));
    EXPECT_EQ(codes.byGroup.size(), 2u);
    EXPECT_NE(codes.byGroup[1], "0OI1L5");
}

// ---- The request guard ---------------------------------------------------

struct FramingCase {
    const char* what;
    std::vector<std::string> pieces;
    RequestFraming::Verdict verdict;
};

// Builds a complete POST whose Content-Length and body are both length bytes long. extra inserts
// header lines before the length.
std::string post(std::size_t length, const std::string& extra = {})
{
    return "POST /api/score HTTP/1.1\r\nHost: x\r\n" + extra + "Content-Length: " + std::to_string(length) +
           "\r\n\r\n" + std::string(length, 'x');
}

TEST(RequestFraming, BodiesOverFourKilobytesAreRefusedBeforeTheyAreRead)
{
    using V = RequestFraming::Verdict;
    const std::string get = "GET /board HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string big = post(4097);
    // 4096 is the largest body accepted. The 4097 case feeds only the first 80 bytes, and the
    // split case only 20, 30 and 10, so those verdicts come from the headers alone. In the
    // pipelined case the third request is the one refused. After post(40), the 40 body bytes are
    // passed over and what follows is framed as a request of its own.
    const std::vector<FramingCase> cases{
        {"a small post", {post(60)}, V::Fine},
        {"exactly 4096 bytes", {post(4096)}, V::Fine},
        {"4097 bytes", {big.substr(0, 80)}, V::BodyTooLarge},
        {"headers split anywhere", {big.substr(0, 20), big.substr(20, 30), big.substr(50, 10)}, V::BodyTooLarge},
        {"a large second request on the same connection", {get + post(100) + post(5000)}, V::BodyTooLarge},
        {"a body that looks like headers is passed over", {post(40, "") + get}, V::Fine},
        {"lower-case header name", {"POST / HTTP/1.1\r\ncontent-length: 9999\r\n\r\n"}, V::BodyTooLarge},
        {"a chunked body", {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"}, V::Unsupported},
        {"two lengths", {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6000\r\n\r\n"}, V::Unsupported},
        {"headers without end", {"GET / HTTP/1.1\r\nX: " + std::string(9000, 'a')}, V::HeadersTooLarge},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh framing, and the verdict checked is the one from the last piece.
        RequestFraming framing;
        RequestFraming::Verdict v = V::Fine;
        for (const auto& piece : c.pieces)
            v = framing.feed(piece);
        EXPECT_EQ(v, c.verdict) << c.what;
    }
}

TEST(WrongCodeLimit, FiveWrongCodesInAMinuteMakeTheAddressWaitAMinute)
{
    WrongCodeLimit limit;
    // Times are in milliseconds. Four wrong codes at 0 to 3000 do not yet make the address wait.
    for (int i = 0; i < 4; ++i)
        limit.noteWrong("10.0.0.5", i * 1000);
    EXPECT_FALSE(limit.waiting("10.0.0.5", 4500));
    limit.noteWrong("10.0.0.5", 5000);
    // The fifth wrong code, at 5000, starts a 60-second wait: still waiting at 64999, free at
    // 65000.
    EXPECT_TRUE(limit.waiting("10.0.0.5", 5001));
    EXPECT_FALSE(limit.waiting("10.0.0.6", 5001)); // another phone is not held up
    EXPECT_EQ(limit.secondsLeft("10.0.0.5", 5001), 60);
    EXPECT_TRUE(limit.waiting("10.0.0.5", 64'999));
    EXPECT_FALSE(limit.waiting("10.0.0.5", 65'000));

    // Spread over more than a minute, five wrong codes are only mistakes.
    WrongCodeLimit slow;
    // Twenty seconds apart, the earliest five wrong codes span 80 seconds, so no five fall within
    // one minute.
    for (int i = 0; i < 10; ++i)
        slow.noteWrong("10.0.0.7", i * 20'000);
    EXPECT_FALSE(slow.waiting("10.0.0.7", 200'000));
}

} // namespace
} // namespace fairlog::test
