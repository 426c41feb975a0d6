#include "scoring/HandicapHistory.h"

#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;
using fairlog::test::ScriptedDialogs;
using fairlog::test::TempDir;

namespace {

// A loaded tournament file on one course, men 73.5 / 130, par 72, with the
// method given by the flag.
struct Club {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;

    explicit Club(const char* methodFlag)
    {
        EXPECT_TRUE(ws.openSettingsFile());
        ws.settings.method_flag = methodFlag;
        ws.settings.calc_handicaps = "Y";
        ws.settings.men_pct = ws.settings.ladies_pct = 100;
        EXPECT_TRUE(ws.openCourseFile());
        Course c;
        c.course_name = "PINE VALLEY";
        c.men_ratings[2] = 73.5f;
        c.men_slopes[2] = 130;
        c.men_pars.fill(4);
        EXPECT_TRUE(ws.appendCourse(c));
        ws.readCourse(1);
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.courseNumber = 1;
        ws.loaded = true;
    }

    // One player whose history holds the differentials given, newest first.
    HandicapHistory show(const std::vector<float>& differentials, const char* low = "")
    {
        Player p;
        p.last_name = "ADAMS";
        for (std::size_t i = 0; i < differentials.size(); ++i) {
            p.hist_scores[i] = static_cast<std::int16_t>(90 + i);
            p.hist_differentials[i] = differentials[i];
            p.hist_putts[i] = 30;
            p.hist_dates[i] = "06-01-26";
        }
        p.low_index = low;
        p.low_index_date = "05-01-26";
        EXPECT_TRUE(ws.appendPlayer(p));
        EXPECT_TRUE(build_indexes(ws));
        HandicapHistory h(ws, dialogs);
        h.open();
        h.choosePlayer(0);
        return h;
    }
};

// Twenty differentials, newest first: 20.0 + i, but 14.0 in rows 3, 7, 11, 15
// and 19.
std::vector<float> twenty()
{
    std::vector<float> d;
    for (int i = 0; i < 20; ++i)
        d.push_back(i % 4 == 2 ? 14.0f : 20.0f + static_cast<float>(i));
    return d;
}

std::vector<int> markedRows(const HandicapHistory& h)
{
    std::vector<int> marked;
    for (int r = 1; r <= HandicapHistory::kRows; ++r)
        if (h.counts(r))
            marked.push_back(r);
    return marked;
}

} // namespace

TEST(HandicapHistoryMarks, TheCountingDifferentialsAndTheLineUnderEitherMethod)
{
    struct Case {
        const char* flag;
        const char* low;
        std::vector<int> rows;
        const char* line;
    };
    // The lowest: 14.0 five times, then 20.0, 21.0, 23.0, 24.0, 25.0.
    const Case cases[] = {
        {"W", "", {1, 2, 3, 4, 7, 11, 15, 19}, "average of the lowest 8 of 20 = 16.75 \u2192 16.8"},
        {"W",
         "12.0",
         {1, 2, 3, 4, 7, 11, 15, 19},
         "average of the lowest 8 of 20 = 16.75 \u2192 16.8; soft cap from low 12.0 \u2192 15.9"},
        {"Y",
         "12.0",
         {1, 2, 3, 4, 5, 6, 7, 11, 15, 19},
         "lowest 10 of 20 \u00d7 0.96, truncated: average 18.30 \u2192 17.5"},
    };
    for (const Case& c : cases) {
        Club club(c.flag);
        HandicapHistory h = club.show(twenty(), c.low);
        EXPECT_EQ(markedRows(h), c.rows) << c.flag << c.low;
        EXPECT_EQ(h.explanation(), c.line) << c.flag << c.low;
        // Sorted, the marks go with their differentials: the lowest rows.
        h.sort();
        std::vector<int> top;
        for (int r = 1; r <= static_cast<int>(c.rows.size()); ++r)
            top.push_back(r);
        EXPECT_EQ(markedRows(h), top) << c.flag << c.low;
    }
    // Too short a history makes no index: nothing marked, no line.
    Club legacy("Y");
    const HandicapHistory h = legacy.show({12.0f, 13.0f, 14.0f, 15.0f});
    EXPECT_TRUE(markedRows(h).empty());
    EXPECT_EQ(h.explanation(), "");
}

TEST(HandicapHistoryMarks, ACorrectionIsWorkedOutByTheFoldersMethod)
{
    // 80 on 73.5 / 130 is 5.65: the legacy method rounds the half to even,
    // the World Handicap System away from zero.
    struct Case {
        const char* flag;
        const char* differential;
        float index;
        int handicap;
    };
    for (const Case c : {Case{"Y", "5.6", 5.3f, 6}, Case{"W", "5.7", 5.7f, 8}}) {
        Club club(c.flag);
        HandicapHistory h = club.show({30.0f, 31.0f, 32.0f, 33.0f, 34.0f});
        h.chooseRow(1);
        h.scoreBox = "80";
        ASSERT_TRUE(h.edit()) << c.flag;
        EXPECT_EQ(h.row(1)[HandicapHistory::Differ], c.differential) << c.flag;
        const Player p = club.ws.playerAt(1);
        // Legacy: 5.6 x 0.96 truncated, 5.3 x 130 / 113 = 6.1; the new
        // method: 5.7 x 130 / 113 + (73.5 - 72) = 8.06.
        EXPECT_FLOAT_EQ(p.handicap_index, c.index) << c.flag;
        EXPECT_EQ(p.handicap, c.handicap) << c.flag;
        EXPECT_EQ(h.explanation().empty(), false) << c.flag;
    }
}
