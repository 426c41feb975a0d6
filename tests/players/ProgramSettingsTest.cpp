/*
 * Drives the program settings screen the way a user would, then checks both what its boxes show
 * and what lands in the settings record tntnet.txt. Each test builds a Screen: a temporary data
 * folder loaded by start_load, scripted dialogs that record every message and hand out queued
 * answers, scripted random numbers and a fixed mail account. The usual order is open() to fill the
 * boxes, edits to the box strings, leave…() calls that tidy or check one box, then save() or
 * saveOnClose() to write. stored() decodes the record from disk, so checks see what was written
 * and not the workspace's copy.
 */
#include "players/ProgramSettings.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

struct Screen {
    TempDir dir;
    // Built from dir.path(), so dir has to be declared first.
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedMailAccount mail;
    // Members are constructed in declaration order and ProgramSettings is built from ws, dialogs,
    // mail and random, so it must stay below all four.
    ProgramSettings settings{ws, dialogs, mail, random};

    Screen()
    {
        // Set before any open(): in a new folder open() fills the home email and SMTP boxes from
        // this account.
        mail.account = MailAccount{"pro@club.example", "smtp.club.example"};
        start_load(ws);
    }
    void addPlayer(int handicap, int sex)
    {
        // Only the first call opens CLUB.TNT; later players go into the same file.
        if (!ws.hasTournamentFile()) {
            EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        }
        // Names run P1, P2, … from the count before this append.
        const std::string name = "P" + std::to_string(count_players(ws) + 1);
        EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = name, .handicap = handicap, .sex = sex})));
    }
    // Decodes the whole settings file from disk.
    Settings stored() const { return decode<Settings>(dir.read("tntnet.txt")); }
};

} // namespace

TEST(ProgramSettings, OpenShowsTheDefaultsOfANewSettingsFile)
{
    Screen s;
    s.settings.open();
    const SettingsBoxes& b = s.settings.boxes;
    EXPECT_EQ(b.menPct, "100");
    EXPECT_EQ(b.ladiesPct, "100");
    // A new settings file has no start time, so the box is blank.
    EXPECT_EQ(b.startTime, "");
    EXPECT_EQ(b.increment, "7.5");
    EXPECT_EQ(b.retroMethod, 'R');
    EXPECT_EQ(b.ftpPort, "21");
    // Quota boxes start blank.
    EXPECT_EQ(b.quota[2], "");
    EXPECT_TRUE(b.helpTips);
    EXPECT_EQ(b.homeEmail, "pro@club.example"); // from the platform's mail account
    EXPECT_EQ(b.smtpServer, "smtp.club.example");
    // With no organisation stored, the caption is the program name followed by one space.
    EXPECT_EQ(s.settings.netAccessCaption(), "Fairlog ");
    // Opening a new folder shows no message at all.
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(ProgramSettings, NoMailAccountIsANoteOnTheMailTabNotAMessageAtEveryOpening)
{
    Screen s;
    s.mail.account.reset();
    // Opened twice to show that a missing account gives the note each time and never a dialog.
    for (int opening = 0; opening < 2; ++opening) {
        s.settings.open();
        EXPECT_EQ(s.settings.mailNote(), "Unable to Find Email Addresses. Enter Manually");
    }
    EXPECT_TRUE(s.dialogs.shown.empty());
    // Once the record itself holds addresses the note is gone and the boxes show the record's
    // values.
    s.ws.settings.home_email = "a@b.example";
    s.ws.settings.smtp_server = "mail.b.example";
    s.settings.open();
    EXPECT_TRUE(s.settings.mailNote().empty());
    EXPECT_TRUE(s.dialogs.shown.empty());
    EXPECT_EQ(s.settings.boxes.homeEmail, "a@b.example");
}

TEST(ProgramSettings, SaveStoresEveryBoxInItsField)
{
    Screen s;
    // A field no box edits, set before open(), to show that save() rewrites the record without
    // clearing it.
    s.ws.settings.reserved_42 = "keep";
    s.settings.open();
    SettingsBoxes& b = s.settings.boxes;
    b.organisation = "Élan Golf Club";
    b.startTime = "345";
    b.increment = "";
    b.calcHandicaps = false;
    b.groupNines = true; // checked earlier, then handicaps switched off
    b.retroMethod = 'H';
    b.lowestScores = "8";
    b.hiddenMultiplier = "2.8";
    b.hiddenHoles = {"-7", "2", "", "11", "", "18"};
    b.quota = {"-1", "0", "1", "2", "4", "8"};
    b.quotaWorse = "-2";
    b.ftpUser = "  webmaster  ";
    b.ftpPassword = "s3cret";
    b.ftpPort = "2121";
    b.helpTips = false;
    ASSERT_TRUE(s.settings.save());

    const Settings st = s.stored();
    // "345" reads as 3:45 PM, stored as minutes after midnight: 15 × 60 + 45 = 945.
    EXPECT_EQ(st.start_time, 945);
    // A blank increment is stored as 0, and reopening shows the 7.5 default again.
    EXPECT_EQ(st.tee_interval, 0.0f);
    EXPECT_TRUE(st.calc_handicaps.is("N"));
    // Group nines is dropped because handicaps are not calculated, even though its box was ticked.
    EXPECT_TRUE(st.group_nines.isBlank());
    EXPECT_TRUE(st.method_flag.isBlank());
    EXPECT_TRUE(st.retro_method.is("H"));
    EXPECT_EQ(st.lowest_scores, 8);
    EXPECT_FLOAT_EQ(st.hidden_multiplier, 2.8f);
    // Hidden holes lose their sign: "-7" is stored as 7.
    EXPECT_EQ(st.hidden_holes[0], 7);
    EXPECT_EQ(st.hidden_holes[5], 18);
    // Quota boxes edited directly, without leaveQuotaBox, keep their sign when saved.
    EXPECT_EQ(st.quota_values[0], -1);
    EXPECT_EQ(st.quota_values[5], 8);
    EXPECT_EQ(st.quota_worse, -2.0f);
    // The FTP user is trimmed, then padded with spaces to 20 characters: 9 letters plus 11 spaces.
    EXPECT_EQ(st.ftp_user.raw(), "webmaster" + std::string(11, ' '));
    EXPECT_EQ(st.ftp_port, 2121);
    EXPECT_TRUE(st.ftp_password.isBlank()) << "the password is kept outside the data folder";
    EXPECT_TRUE(st.help_tips.is("N"));
    // Fields with no box on this screen still get these values written.
    EXPECT_TRUE(st.allow_stats.is("N"));
    EXPECT_EQ(st.entry_mode, 1);
    EXPECT_TRUE(st.data_path.isBlank());
    EXPECT_EQ(st.reserved_42.trimmed(), "keep");
    // A non-ASCII organisation name comes back unchanged through organisationText.
    EXPECT_EQ(organisationText(st.organisation_name), "Élan Golf Club");

    // Reopened, the boxes show what was stored.
    s.settings.open();
    EXPECT_EQ(b.startTime, "03:45 PM");
    EXPECT_EQ(b.increment, "7.5");
    // A quota stored as 0 reopens as a blank box.
    EXPECT_EQ(b.quota[1], "");
    EXPECT_EQ(b.quotaWorse, "-2");
    // Stored blank, so the box reopens unticked.
    EXPECT_FALSE(b.groupNines);
    // The caption now carries the organisation name.
    EXPECT_EQ(s.settings.netAccessCaption(), "Élan Golf Club ");
}

TEST(ProgramSettings, GroupNinesOnlyWhileHandicapsAreCalculated)
{
    Screen s;
    s.settings.open();
    // A new folder starts with handicap calculation off.
    ASSERT_FALSE(s.settings.boxes.calcHandicaps);
    EXPECT_FALSE(s.settings.groupNinesEnabled());
    s.settings.setGroupNines(true); // refused: the box is disabled
    EXPECT_FALSE(s.settings.boxes.groupNines);

    // Turning handicaps on enables the group nines box.
    s.settings.setCalcHandicaps(true);
    EXPECT_TRUE(s.settings.groupNinesEnabled());
    s.settings.setGroupNines(true);
    EXPECT_TRUE(s.settings.boxes.groupNines);

    // Switching handicaps off unticks the box, and switching them on again
    // leaves it unticked.
    s.settings.setCalcHandicaps(false);
    EXPECT_FALSE(s.settings.groupNinesEnabled());
    EXPECT_FALSE(s.settings.boxes.groupNines);
    s.settings.setCalcHandicaps(true);
    EXPECT_FALSE(s.settings.boxes.groupNines);
}

TEST(ProgramSettings, HandicapsFollowAChangedPercentageOnYes)
{
    Screen s;
    // A man and a lady, both on handicap 12.
    s.addPlayer(12, 0);
    s.addPlayer(12, 1);
    s.settings.open();
    s.settings.boxes.menPct = "80";
    // No answer is queued, yet the handicaps change, so an empty answer queue evidently answers
    // Yes to the percentage question.
    ASSERT_TRUE(s.settings.save());
    EXPECT_EQ(s.dialogs.lastText(), "Change Player Handicaps to New Percentage?");
    EXPECT_EQ(s.ws.playerAt(1).handicap, 10); // 9.601 rounds to 10
    EXPECT_EQ(s.ws.playerAt(2).handicap, 12); // ladies unchanged
    // The busy indicator shown while handicaps change is closed again.
    EXPECT_EQ(s.dialogs.busyDepth, 0);

    s.settings.open();
    s.settings.boxes.menPct = "100";
    s.settings.save();
    // The current handicap is rescaled, not the original: 10 × 100 / 80 = 12.5, plus 0.001, rounds
    // to 13, so the round trip 12 → 10 → 13 does not restore 12.
    EXPECT_EQ(s.ws.playerAt(1).handicap, 13); // 12.501

    s.settings.open();
    s.settings.boxes.ladiesPct = "50";
    // No keeps the handicaps, but the new percentage is still saved.
    s.dialogs.answers = {Dialogs::Answer::No};
    s.settings.save();
    EXPECT_EQ(s.ws.playerAt(2).handicap, 12);
    EXPECT_EQ(s.stored().ladies_pct, 50);
}

TEST(ProgramSettings, NoQuestionWithoutPlayersOrWithoutAChange)
{
    Screen s;
    s.settings.open();
    s.settings.boxes.menPct = "90";
    // No tournament file is open, so there are no players to ask about.
    s.settings.save(); // no file open
    s.addPlayer(10, 0);
    s.settings.open();
    // A player now exists but the percentage is unchanged at 90, so again no question.
    s.settings.save(); // unchanged
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(ProgramSettings, QuotaBoxesFromParOnLoseTheirSign)
{
    Screen s;
    s.settings.open();
    s.settings.boxes.quota = {"-1", "-2", "-3", "4x", "0", "-8"};
    // Leaving box 3 tidies boxes 2 to 5 together: "-3" becomes "3", "4x" becomes "4", "0" becomes
    // blank and "-8" becomes "8". Boxes 0 and 1 keep their minus signs.
    s.settings.leaveQuotaBox(3);
    EXPECT_EQ(s.settings.boxes.quota, (std::array<std::string, 6>{"-1", "-2", "3", "4", "", "8"}));
    s.settings.boxes.quota[0] = "-5";
    // Box 0 keeps a negative value when it is the box being left.
    s.settings.leaveQuotaBox(0);
    EXPECT_EQ(s.settings.boxes.quota[0], "-5");
}

TEST(ProgramSettings, RandomSelectionDrawsThreeDifferentHolesPerNineSorted)
{
    Screen s;
    s.settings.open();
    // Front nine draws 7, 2, then 7 again (a repeat, drawn again), then 9; back nine draws 18, 10,
    // 18 again, then 12. Each nine is sorted, giving 2 7 9 and 10 12 18.
    s.random.values = {7, 2, 7, 9, 18, 10, 18, 12};
    s.settings.randomSelection();
    EXPECT_EQ(s.settings.boxes.hiddenHoles, (std::array<std::string, 6>{"2", "7", "9", "10", "12", "18"}));
}

TEST(ProgramSettings, StartTimeShowsWhatWillBeStoredWhenTheBoxIsLeft)
{
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // "430" shows as 04:30 PM and is stored as 16 × 60 + 30 = 990; "1030" is a morning time, 10 ×
    // 60 + 30 = 630.
    for (const Case& c :
         {Case{"430", "04:30 PM", 990}, Case{"345", "03:45 PM", 945}, Case{"1030", "10:30 AM", 630}}) {
        Screen s;
        s.settings.open();
        s.settings.boxes.startTime = c.typed;
        s.settings.leaveStartTime();
        EXPECT_EQ(s.settings.boxes.startTime, c.shown);
        ASSERT_TRUE(s.settings.save());
        EXPECT_EQ(s.stored().start_time, c.stored);
        // Reopened, the box shows the same time.
        s.settings.open();
        EXPECT_EQ(s.settings.boxes.startTime, c.shown);
    }
}

// For each box and typed value, leaving the box either accepts it or beeps and names the problem;
// a refused value makes save() fail with the same message and leaves tntnet.txt untouched.
TEST(ProgramSettings, NumberBoxesRefuseValuesOutsideTheirRange)
{
    using Kind = SettingBox::Kind;
    struct Case {
        SettingBox box;
        std::string typed;
        std::string problem; // empty: stored
    };
    // The index picks one hole or quota box: HiddenHole 1 is front nine hole 2, HiddenHole 4 is
    // back nine hole 2, and Quota 3 is the birdie box. "-17" passes in a back-nine hole because
    // the sign is dropped.
    const Case cases[] = {
        {{Kind::MenPct, 0}, "250", "Percentage of Handicap (Men) must be 1 to 100."},
        {{Kind::LadiesPct, 0}, "0", "Percentage of Handicap (Ladies) must be 1 to 100."},
        {{Kind::MenPct, 0}, "100", ""},
        {{Kind::StartTime, 0}, "9999", "Tournament Start Time must be 6:00 AM to 5:59 PM (345 = 3:45 PM)."},
        {{Kind::StartTime, 0}, "1800", "Tournament Start Time must be 6:00 AM to 5:59 PM (345 = 3:45 PM)."},
        {{Kind::Increment, 0}, "45", "Increment must be 1.0 to 30.0 minutes (blank: 7.5)."},
        {{Kind::Increment, 0}, "8.5", ""},
        {{Kind::LowestScores, 0}, "27", "Lowest Scores must be 1 to 26 (0: not set)."},
        {{Kind::LowestScores, 0}, "0", ""},
        {{Kind::Multiplier, 0}, "7", "Handicap Multiplier must be 1.00 to 6.00 (blank: none)."},
        {{Kind::HiddenHole, 1}, "10", "Front Nine Handicap Hole 2 must be 1 to 9."},
        {{Kind::HiddenHole, 4}, "9", "Back Nine Handicap Hole 2 must be 10 to 18."},
        {{Kind::HiddenHole, 4}, "-17", ""},
        {{Kind::Quota, 3}, "25", "Birdie points must be -20 to 20."},
        {{Kind::QuotaWorse, 0}, "-3", ""},
        {{Kind::FtpPort, 0}, "21sec", "FTP Port must be 1 to 65535 (blank: 21)."},
        {{Kind::FtpPort, 0}, "65536", "FTP Port must be 1 to 65535 (blank: 21)."},
        {{Kind::FtpPort, 0}, "2121", ""},
        {{Kind::RecipientsPerMessage, 0}, "0", "Recipients per message must be 1 to 500."},
        {{Kind::RecipientsPerMessage, 0}, "501", "Recipients per message must be 1 to 500."},
        {{Kind::RecipientsPerMessage, 0}, "40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Screen s;
        s.settings.open();
        // Snapshot taken before any edit, to prove that a refused save writes nothing.
        const std::string before = s.dir.read("tntnet.txt");
        SettingsBoxes& b = s.settings.boxes;
        // Indexed by the integer value of Kind, so this array must list the boxes in the enum's
        // order. The two null entries are the hole and quota kinds, which are handled separately
        // below; a new Kind would shift this mapping.
        std::string* text[] = {
            &b.menPct, &b.ladiesPct, &b.startTime,  &b.increment, &b.lowestScores,        &b.hiddenMultiplier,
            nullptr,   nullptr,      &b.quotaWorse, &b.ftpPort,   &b.recipientsPerMessage};
        std::string& box = c.box.kind == Kind::HiddenHole
                               ? b.hiddenHoles[static_cast<std::size_t>(c.box.index)]
                           : c.box.kind == Kind::Quota ? b.quota[static_cast<std::size_t>(c.box.index)]
                                                       : *text[static_cast<int>(c.box.kind)];
        box = c.typed;
        s.settings.leaveBox(c.box);
        EXPECT_EQ(s.settings.boxProblem(c.box), c.problem);
        // Leaving a bad box beeps exactly once; a good one never beeps.
        EXPECT_EQ(s.dialogs.beeps, c.problem.empty() ? 0 : 1);
        EXPECT_EQ(s.settings.save(), c.problem.empty());
        if (c.problem.empty())
            continue;
        EXPECT_EQ(s.dialogs.lastText(), c.problem);
        // problemBox reports which box held the refused value.
        EXPECT_EQ(s.settings.problemBox(), c.box);
        EXPECT_EQ(s.dir.read("tntnet.txt"), before);
    }
}

TEST(ProgramSettings, LowestScoresOfZeroShowsZeroAndTheCloseBoxAsksAboutChanges)
{
    Screen s;
    s.settings.open();
    s.settings.boxes.lowestScores = "0";
    ASSERT_TRUE(s.settings.save());
    s.settings.open();
    // Lowest scores of 0 shows as "0", while a zero quota shows blank.
    EXPECT_EQ(s.settings.boxes.lowestScores, "0");

    // Unchanged: the close box asks nothing.
    EXPECT_FALSE(s.settings.changed());
    // With nothing changed, closing saves nothing and asks nothing.
    EXPECT_FALSE(s.settings.saveOnClose());
    EXPECT_TRUE(s.dialogs.shown.empty());
    // Changed: "Save Entries?", Yes to save, No to leave without.
    s.settings.boxes.menPct = "90";
    // No, then Yes: each close asks once, and only Yes saves.
    for (const auto answer : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
        s.dialogs.answers.push_back(answer);
        EXPECT_EQ(s.settings.saveOnClose(), answer == Dialogs::Answer::Yes);
        EXPECT_EQ(s.dialogs.lastText(), "Save Entries?");
    }
}

TEST(ProgramSettings, AFailedWriteIsReported)
{
    Screen s;
    s.settings.open();
    // Closing the workspace's settings file forces the write to fail.
    s.ws.settingsFile().close();
    EXPECT_FALSE(s.settings.save());
    EXPECT_NE(s.dialogs.lastText().find("could not be written"), std::string::npos);
}

// The Net Access tab: a new folder requires TLS; a folder with no choice
// stored reads as "If offered", says what that means and keeps no choice
// until one is made; the recipients per message; the FTP password stays out
// of the record unless it could not be kept elsewhere.
TEST(ProgramSettings, NetAccessChoicesAndNoPasswordInTheRecord)
{
    Screen s;
    s.settings.open();
    // A new folder requires TLS and needs no warning note.
    EXPECT_EQ(s.settings.boxes.ftpTls, TlsUse::Required);
    EXPECT_EQ(s.settings.tlsNote(), "");
    EXPECT_EQ(s.settings.boxes.recipientsPerMessage, "25");
    EXPECT_EQ(ProgramSettings::rangeHint({SettingBox::Kind::RecipientsPerMessage, 0}), "1 to 500");

    // A record written before the choice existed.
    s.ws.settings.ftp_tls = "";
    // Out of the 1 to 500 range, so the box shows the default of 25.
    s.ws.settings.recipients_per_message = 0x2020;
    s.ws.settings.ftp_password = "old-pass";
    ASSERT_TRUE(s.ws.writeSettings());
    // The argument is the password kept outside the record. While the record still holds one, the
    // box shows the record's password.
    s.settings.open("kept-pass");
    EXPECT_EQ(s.settings.boxes.ftpTls, TlsUse::IfOffered);
    EXPECT_EQ(s.settings.tlsNote(),
              "No \"Use TLS\" choice is stored for this data folder: with \"If offered\" "
              "the FTP password may travel unencrypted to a server without TLS.");
    EXPECT_EQ(s.settings.boxes.ftpPassword, "old-pass") << "the record's, until it is moved";
    EXPECT_EQ(s.settings.boxes.recipientsPerMessage, "25");
    s.settings.boxes.recipientsPerMessage = "40";
    ASSERT_TRUE(s.settings.save());
    // The "If offered" reading is only displayed; saving writes no choice.
    EXPECT_TRUE(s.stored().ftp_tls.isBlank()) << "no choice was made";
    // Saving moves the password out of the record.
    EXPECT_TRUE(s.stored().ftp_password.isBlank());
    EXPECT_EQ(s.stored().recipients_per_message, 40);

    s.settings.open("kept-pass");
    // Reopened, the box shows the password kept outside the record.
    EXPECT_EQ(s.settings.boxes.ftpPassword, "kept-pass");
    s.settings.boxes.ftpTls = TlsUse::Never;
    EXPECT_EQ(s.settings.tlsNote(), "");
    s.settings.ftpPasswordStaysInRecord = true; // the keyring and the file both failed
    ASSERT_TRUE(s.settings.save());
    // "Never" is stored as "N", and a chosen value clears the note.
    EXPECT_TRUE(s.stored().ftp_tls.is("N"));
    EXPECT_EQ(s.stored().ftp_password.trimmed(), "kept-pass");
    // recipientsPerMessage reads the stored count back.
    EXPECT_EQ(recipientsPerMessage(s.stored()), 40);
}
