#include "players/CloseOut.h"
#include "players/PlayerEntry.h"
#include "players/ProgramSettings.h"
#include "players/TournamentFiles.h"

#include "data/RecordCodec.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fairlog {
namespace {

using test::PlayerFile;

// A folder on the legacy method, handicaps calculated, with a course rated
// 71.5 / 128 for men, par 72. ADAMS holds index 10.4; BAKER a handicap of 9
// typed by hand, no index.
struct Folder : PlayerFile {
    test::ScriptedRandom random;
    test::FixedMailAccount mail;

    Folder() : PlayerFile(128, 113)
    {
        mail.account = MailAccount{"pro@club.example", "smtp.club.example"};
        ws.settings.calc_handicaps = "Y";
        ws.settings.allow_stats = "N";
        ws.settings.group_nines = "N";
        ws.settings.method_flag = "Y";
        EXPECT_TRUE(ws.writeSettings());
        Course c = ws.courseAt(1);
        c.men_ratings[2] = 71.5f;
        c.ladies_ratings[2] = 72.0f;
        EXPECT_TRUE(ws.writeCourse(1, c));
        ws.readCourse(1);
        Player a =
            test::makePlayer({.last = "ADAMS", .first = "ALAN", .index = 10.4f, .flight = 1, .course = 1});
        EXPECT_TRUE(ws.appendPlayer(a));
        addPlayer("BAKER", "BOB", 9);
        ws.loaded = true;
    }

    void reopen() { ASSERT_TRUE(openTournament(ws, "CLUB.TNT", 1)); }

    // Saves the settings screen with the method chosen, answering the
    // recompute question (when asked) with `recompute`.
    void chooseMethod(bool whs, bool recompute = true)
    {
        ProgramSettings screen(ws, dialogs, mail, random);
        screen.open();
        screen.boxes.worldHandicapSystem = whs;
        dialogs.answers.push_back(recompute ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        ASSERT_TRUE(screen.save());
        dialogs.answers.clear();
    }

    // Every player scored 18 holes of fives (90) today.
    void scoreRound()
    {
        for (int n = 1; n <= count_players(ws); ++n) {
            Player p = at(n);
            p.gross_hole_scores.fill(5);
            p.gross_total = 90;
            p.round_date = "06-14-26";
            EXPECT_TRUE(ws.writePlayer(n, p));
        }
    }

    bool closeOut()
    {
        CloseOut screen(ws, dialogs);
        screen.open();
        screen.setClearScores(true);
        screen.choice.post = true;
        return screen.run();
    }

    std::string tail(int n) { return encode(at(n)).substr(1462); }
};

} // namespace

TEST(HandicapMethod, SwitchingAFolderBetweenTheMethods)
{
    Folder f;
    f.reopen();
    EXPECT_EQ(f.at(1).handicap, 12); // 10.4 x 128 / 113 = 11.78
    EXPECT_EQ(f.at(2).handicap, 9);

    // To the World Handicap System: the flag, the question, the new handicaps.
    f.chooseMethod(true);
    EXPECT_TRUE(f.savedSettings().method_flag.is("W"));
    EXPECT_EQ(f.dialogs.lastText(), "Handicap Method Changed. Recompute Every Player's Course Handicap Now?");
    EXPECT_EQ(f.at(1).handicap, 11); // 11.78 + (71.5 - 72) = 11.28
    EXPECT_EQ(f.at(2).handicap, 9);  // no index to work from
    f.reopen();
    EXPECT_EQ(f.at(1).handicap, 11);

    // The close-out posts by the new method and asks for the day's PCC.
    {
        Player a = f.at(1);
        for (std::size_t i = 0; i < 4; ++i) {
            a.hist_scores[i] = 85;
            a.hist_differentials[i] = 12.0f + static_cast<float>(i);
            a.hist_dates[i] = "05-0" + std::to_string(i + 1) + "-26";
        }
        EXPECT_TRUE(f.ws.writePlayer(1, a));
    }
    f.scoreRound();
    f.dialogs.inputs.push_back("1");
    ASSERT_TRUE(f.closeOut());
    EXPECT_EQ(f.dialogs.shown[f.dialogs.shown.size() - 2].text.rfind("Playing Conditions Calculation", 0),
              0u);
    const Player a = f.at(1);
    EXPECT_EQ(a.hist_scores[0], 90);                     // no hole above net double bogey
    EXPECT_FLOAT_EQ(a.hist_differentials[0], 15.4f);     // (90 - 71.5 - 1) x 113 / 128 = 15.45
    EXPECT_FLOAT_EQ(a.handicap_index, 12.0f);            // the lowest 1 of 5
    EXPECT_EQ(a.handicap, 13);                           // 13.59 - 0.5
    EXPECT_EQ(f.tail(1).substr(0, 13), "12.0 06-14-26"); // the low index and its date
    EXPECT_EQ(f.at(2).hist_scores[0], 90);               // no index yet: par + 5 caps nothing

    // Back to the legacy method without recomputing: handicaps as they were.
    const int before = f.at(1).handicap;
    f.chooseMethod(false, false);
    EXPECT_TRUE(f.savedSettings().method_flag.is("Y"));
    EXPECT_EQ(f.at(1).handicap, before);
    f.reopen();
    EXPECT_EQ(f.at(1).handicap, 14); // 12.0 x 128 / 113 = 13.59
    EXPECT_EQ(f.at(1).esc_limit, 7); // kept for the legacy method

    // A legacy close-out asks no PCC and leaves the low index where it is.
    const std::string lowBytes = f.tail(1);
    f.scoreRound();
    const std::size_t asked = f.dialogs.shown.size();
    ASSERT_TRUE(f.closeOut());
    for (std::size_t i = asked; i < f.dialogs.shown.size(); ++i)
        EXPECT_EQ(f.dialogs.shown[i].text.find("Playing Conditions"), std::string::npos);
    EXPECT_EQ(f.tail(1), lowBytes);
    EXPECT_FLOAT_EQ(f.at(1).hist_differentials[0], 16.3f); // (90 - 71.5) x 113 / 128
}

TEST(HandicapMethod, APlayerWhoNeverUsedTheNewMethodKeepsItsBytes)
{
    Folder f;
    f.scoreRound();
    const std::string before = f.tail(2);
    ASSERT_EQ(before, std::string(100, ' '));
    ASSERT_TRUE(f.closeOut());
    EXPECT_EQ(f.at(2).hist_scores[0], 90);
    EXPECT_EQ(f.tail(2), before);
}

TEST(HandicapMethod, ThePccQuestion)
{
    struct Case {
        const char* typed;
        std::optional<int> pcc;
    };
    for (const Case c : {Case{"0", 0}, Case{"+3", 3}, Case{" -1 ", -1}, Case{"2", 2}, Case{"4", std::nullopt},
                         Case{"-2", std::nullopt}, Case{"1.5", std::nullopt}, Case{"", std::nullopt},
                         Case{"+", std::nullopt}, Case{"one", std::nullopt}})
        EXPECT_EQ(CloseOut::readPcc(c.typed), c.pcc) << c.typed;

    // Out of range is refused and asked again; 0 is offered.
    Folder f;
    f.chooseMethod(true);
    f.scoreRound();
    f.dialogs.shown.clear();
    f.dialogs.inputs = {"5", "-1"};
    ASSERT_TRUE(f.closeOut());
    EXPECT_EQ(f.dialogs.texts(),
              (std::vector<std::string>{"Be Sure to Print or Save Before Clearing!\nContinue?",
                                        "Playing Conditions Calculation (PCC) of the Day's Scores\n"
                                        "(-1 to +3; 0 when the day played as usual):",
                                        "Enter a PCC from -1 to +3!",
                                        "Playing Conditions Calculation (PCC) of the Day's Scores\n"
                                        "(-1 to +3; 0 when the day played as usual):",
                                        "Done: 2 postings, scores cleared"}));
    EXPECT_FLOAT_EQ(f.at(1).hist_differentials[0], 17.2f); // (90 - 71.5 + 1) x 113 / 128 = 17.21

    // Cancelling the question closes nothing out.
    f.scoreRound();
    const std::string file = f.dir.read("CLUB.TNT");
    f.dialogs.inputs = {std::nullopt};
    EXPECT_FALSE(f.closeOut());
    EXPECT_EQ(f.dir.read("CLUB.TNT"), file);

    // Without posting there is no question.
    f.dialogs.shown.clear();
    CloseOut screen(f.ws, f.dialogs);
    screen.open();
    screen.setClearScores(true);
    ASSERT_TRUE(screen.run());
    EXPECT_EQ(f.dialogs.texts().size(), 2u); // "Continue?" and "Done"
}

TEST(HandicapMethod, TheSettingsScreenKeepsTheChoice)
{
    Folder f;
    {
        ProgramSettings screen(f.ws, f.dialogs, f.mail, f.random);
        screen.open();
        EXPECT_FALSE(screen.boxes.worldHandicapSystem);
        screen.boxes.worldHandicapSystem = true;
        screen.setCalcHandicaps(false);
        f.dialogs.answers = {Dialogs::Answer::No};
        ASSERT_TRUE(screen.save());
    }
    // The method stays chosen while handicaps are not calculated.
    const Settings saved = f.savedSettings();
    EXPECT_TRUE(saved.method_flag.is("W"));
    EXPECT_TRUE(saved.calc_handicaps.is("N"));
    EXPECT_EQ(f.at(1).handicap, 0); // as the player was added, not recomputed

    ProgramSettings screen(f.ws, f.dialogs, f.mail, f.random);
    screen.open();
    EXPECT_TRUE(screen.boxes.worldHandicapSystem);
    // Saving without a change asks nothing about the method.
    f.dialogs.shown.clear();
    ASSERT_TRUE(screen.save());
    EXPECT_TRUE(f.dialogs.shown.empty());
    // Back to the legacy method with handicaps off: blank, as before.
    screen.boxes.worldHandicapSystem = false;
    ASSERT_TRUE(screen.save());
    EXPECT_TRUE(f.savedSettings().method_flag.isBlank());
}

TEST(HandicapMethod, ThePlayerScreenWorksByTheFoldersMethod)
{
    Folder f;
    f.chooseMethod(true);
    PlayerBoxes boxes;
    boxes.index = "10.4";
    handicapFromIndexBox(boxes, f.ws.course, f.ws.settings);
    EXPECT_EQ(boxes.handicap, "11");
    boxes = PlayerBoxes{};
    boxes.handicap = "11";
    indexFromHandicapBox(boxes, f.ws.course, f.ws.settings);
    EXPECT_EQ(boxes.index, "10.2"); // (11 + 0.5) x 113 / 128 = 10.15
    // A plus index.
    boxes = PlayerBoxes{};
    boxes.index = "-2.1";
    handicapFromIndexBox(boxes, f.ws.course, f.ws.settings);
    EXPECT_EQ(boxes.handicap, "+3"); // -2.38 - 0.5 = -2.88: a plus 3
}

// A scored player's net follows every handicap the settings screen changes:
// the method switched with its recompute, and a new percentage.
TEST(HandicapMethod, NetsFollowTheHandicapsTheSettingsScreenChanges)
{
    Folder f;
    Course c = f.ws.courseAt(1); // ranked over the eighteen: odd out, even home
    for (std::size_t h = 0; h < 18; ++h)
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h < 9 ? 2 * h + 1 : 2 * (h - 9) + 2);
    ASSERT_TRUE(f.ws.writeCourse(1, c));
    f.reopen();
    f.scoreRound(); // 90 each, no net worked out yet
    auto net = [&f](int record) { return std::lround(f.at(record).net_total); };
    f.chooseMethod(true);
    EXPECT_EQ(f.at(1).handicap, 11);
    EXPECT_EQ(net(1), 79);
    EXPECT_EQ(f.at(2).net_total, 0.0) << "a handicap that did not change leaves the player alone";

    ProgramSettings screen(f.ws, f.dialogs, f.mail, f.random);
    screen.open();
    screen.boxes.menPct = "80";
    f.dialogs.answers = {Dialogs::Answer::Yes};
    ASSERT_TRUE(screen.save());
    EXPECT_EQ(f.dialogs.lastText(), "Change Player Handicaps to New Percentage?");
    EXPECT_EQ(f.at(1).handicap, 9); // 11 x 0.8 = 8.8
    EXPECT_EQ(net(1), 81);
    EXPECT_EQ(f.at(2).handicap, 7); // 9 x 0.8 = 7.2
    EXPECT_EQ(net(2), 83);
    EXPECT_EQ(f.ws.handicapIndex.front().record, 2) << "the handicap list follows";
}

} // namespace fairlog
