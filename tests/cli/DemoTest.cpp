/*
 * Checks that createDemoClub builds a club that loads. Its settings have the club title and
 * handicap calculation on, and it has two courses. CLUB.TNT holds 40 players spread over sex,
 * competition, email, flight and score cases, including front-nine-only and total-only rounds. A
 * second call into the same folder returns a message in place of overwriting the club.
 */
#include "cli/Demo.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;

TEST(DemoClub, IsAPlayableClubMadeThroughTheScreensOperations)
{
    test::TempDir dir;
    ASSERT_EQ(cli::createDemoClub(dir.path()), "");

    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    EXPECT_EQ(org_title(ws.settings), "Lakeside Golf Club");
    EXPECT_TRUE(ws.settings.calc_handicaps.is("Y"));
    ASSERT_EQ(ws.courseCount(), 2);
    EXPECT_EQ(ws.courseAt(1).men_par_total, 72);
    EXPECT_EQ(ws.courseAt(2).ladies_slopes[2], 118);

    ASSERT_TRUE(openTournamentWithItsCourse(ws, "CLUB.TNT"));
    ASSERT_EQ(count_players(ws), 40);
    int ladies = 0, out = 0, scored = 0, frontOnly = 0, totalOnly = 0, withEmail = 0;
    for (int r = 1; r <= 40; ++r) {
        const Player p = ws.playerAt(r);
        ladies += p.sex == 1;
        out += p.in_competition.is("N");
        withEmail += !p.email.isBlank();
        EXPECT_GE(p.flight, 1);
        EXPECT_EQ(p.course_number, 1);
        if (p.gross_total > 0) {
            ++scored;
            EXPECT_FALSE(p.round_date.isBlank());
        }
        // Hole 1 scored with hole 10 empty counts as a front-nine-only round. A total with hole 1
        // empty counts as a round entered as a total only.
        if (p.gross_hole_scores[0] > 0 && p.gross_hole_scores[9] == 0)
            ++frontOnly;
        if (p.gross_total > 0 && p.gross_hole_scores[0] == 0)
            ++totalOnly;
    }
    EXPECT_EQ(ladies, 19);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(withEmail, 40);
    EXPECT_EQ(scored, 37);
    EXPECT_EQ(frontOnly, 3);
    EXPECT_EQ(totalOnly, 1);
    EXPECT_EQ(ws.grossOrder.size(), 40u);

    // A second run does not overwrite the club.
    EXPECT_NE(cli::createDemoClub(dir.path()), "");
}
