/*
 * Tests the backup dialog's two modes against a temporary data folder of marked files. A save
 * copies the three working files to another folder, and a restore copies them back byte for byte.
 * A restore refuses a folder whose set is incomplete or wrongly sized, and then leaves every
 * working file as it was. The Club fixture builds the folder, runs start-up and opens CLUB.TNT, so
 * each Backup starts with a tournament open. The last test runs fairlog-cli restore as its own
 * process and kills it at several delays, checking that each working file ends up wholly old or
 * wholly new.
 */
#include "backup/Backup.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <QProcess>

#include <filesystem>
#include <optional>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;
namespace fs = std::filesystem;

namespace {

// A data folder with settings, one course and CLUB.TNT of `players` records,
// each file's bytes marked with `mark` so old and new copies differ.
// Settings that start-up leaves as they are, marked in a reserved field.
std::string settingsMarked(char mark)
{
    // Only reserved_421 carries the mark, so records encoded with 'o' and 'n' differ there alone,
    // and the killed-restore test can compare tntnet.txt against both whole versions.
    Settings s;
    s.help_tips = "Y";
    s.men_pct = 100;
    s.ladies_pct = 100;
    s.reserved_421 = std::string(75, mark);
    return encode(s);
}

// Every byte of the course and player files is the mark, so a file read back is one character
// throughout unless old and new copies were mixed. With the default of 3 players, CLUB.TNT is 3 *
// Player::kSize bytes.
void makeClub(const TempDir& dir, char mark, int players = 3)
{
    dir.write("tntnet.txt", settingsMarked(mark));
    dir.write("tntcrs.txt", std::string(Course::kSize * 2, mark));
    dir.write("CLUB.TNT", std::string(static_cast<std::size_t>(Player::kSize) * players, mark));
}

// The members are built in declaration order, so both TempDirs exist before ws is built on
// data.path(). data is the working folder and elsewhere the backup folder.
struct Club {
    TempDir data;
    TempDir elsewhere;
    Workspace ws{data.path()};
    ScriptedDialogs dialogs;
    // Marks the working files 'a', loads them, opens CLUB.TNT and sets loaded and courseNumber, so
    // that Backup sees a tournament in use.
    Club()
    {
        makeClub(data, 'a');
        start_load(ws);
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        ws.loaded = true;
        ws.courseNumber = 1;
    }
    std::string file(const TempDir& d, const char* name) const { return d.read(name); }
};

} // namespace

// The save answers Stay with the single text "Done!". It then leaves the workspace reloaded with
// no tournament open, which is why the restore half sets tournamentName again.
TEST(Backup, SaveThenRestoreGivesTheSameBytes)
{
    Club c;
    const std::string tnt = c.data.read("CLUB.TNT"), net = c.data.read("tntnet.txt"),
                      crs = c.data.read("tntcrs.txt");
    Backup save(c.ws, c.dialogs, Backup::Mode::Save);
    EXPECT_EQ(save.caption(), "Backup");
    EXPECT_EQ(save.actionCaption(), "Save");
    EXPECT_EQ(save.act(c.elsewhere.path()), Backup::Outcome::Stay);
    ASSERT_TRUE(save.done()) << c.dialogs.lastText();
    EXPECT_EQ(c.dialogs.texts(), (std::vector<std::string>{"Done!"}));
    EXPECT_EQ(c.elsewhere.read("CLUB.TNT"), tnt);
    EXPECT_EQ(c.elsewhere.read("tntnet.txt"), net);
    EXPECT_EQ(c.elsewhere.read("tntcrs.txt"), crs);
    // start_load ran again; the tournament file is closed until one is chosen.
    EXPECT_TRUE(c.ws.settingsFile().isOpen());
    EXPECT_TRUE(c.ws.courseFile().isOpen());
    EXPECT_FALSE(c.ws.hasTournamentFile());
    EXPECT_FALSE(c.ws.loaded);
    EXPECT_TRUE(c.ws.tournamentName.empty());

    // The working files change; a restore brings the saved ones back.
    makeClub(c.data, 'b', 5);
    c.ws.tournamentName = "CLUB.TNT";
    // Cleared so that texts() below lists only the restore's own dialogs.
    c.dialogs.shown.clear();
    Backup restore(c.ws, c.dialogs, Backup::Mode::Restore);
    EXPECT_EQ(restore.caption(), "Restore Files");
    EXPECT_FALSE(restore.offersNewFolder());
    restore.act(c.elsewhere.path());
    ASSERT_TRUE(restore.done());
    EXPECT_EQ(c.dialogs.texts(), (std::vector<std::string>{"This will overprint your current files!",
                                                           "Are You Sure?", "Done!"}));
    EXPECT_EQ(c.dialogs.shown[0].title, "Warning!");
    EXPECT_EQ(c.data.read("CLUB.TNT"), tnt);
    EXPECT_EQ(c.data.read("tntnet.txt"), net);
    EXPECT_EQ(c.data.read("tntcrs.txt"), crs);
    // Nothing temporary is left beside the files.
    for (const auto& e : fs::directory_iterator(c.data.path()))
        EXPECT_TRUE(e.path().filename() == "CLUB.TNT" || e.path().filename() == "tntnet.txt" ||
                    e.path().filename() == "tntcrs.txt")
            << e.path();
}

// Only a whole set comes back: the file and the reason are named.
TEST(Backup, RestoreRefusesAnIncompleteOrDamagedFolderAndChangesNothing)
{
    // Each case damages one file of an otherwise whole 'z' set in elsewhere. An absent bytes value
    // removes the file, and message is the text that follows the folder path in the single dialog.
    struct Case {
        const char* file;
        std::optional<std::string> bytes; // nothing: the file is removed
        std::string message;
    };
    const std::string record = settingsMarked('z');
    // The sizes follow from the inputs. Two settings records give 1352 bytes, so one record is
    // 676. Three player records plus 7 give 4693, so Player::kSize is 1562.
    const std::vector<Case> cases = {
        {"tntnet.txt", std::nullopt, " lacks tntnet.txt."},
        {"CLUB.TNT", std::nullopt, " lacks CLUB.TNT."},
        {"tntnet.txt", "", ": tntnet.txt is empty."},
        {"tntnet.txt", record + record, ": tntnet.txt is not one settings record (1352 bytes)."},
        {"tntcrs.txt", "", ": tntcrs.txt is empty."},
        {"tntcrs.txt", std::string(300, 'z'), ": tntcrs.txt is not whole course records (300 bytes)."},
        {"CLUB.TNT", std::string(Player::kSize * 3 + 7, 'z'),
         ": CLUB.TNT is not whole player records (4693 bytes)."},
    };
    for (const auto& k : cases) {
        Club c;
        makeClub(c.elsewhere, 'z');
        if (k.bytes)
            c.elsewhere.write(k.file, *k.bytes);
        else
            fs::remove(c.elsewhere / k.file);
        // All three working files joined together, compared after the refused restore to show that
        // none of them changed.
        const std::string before =
            c.data.read("CLUB.TNT") + c.data.read("tntnet.txt") + c.data.read("tntcrs.txt");
        Backup restore(c.ws, c.dialogs, Backup::Mode::Restore);
        restore.act(c.elsewhere.path());
        EXPECT_FALSE(restore.done());
        EXPECT_EQ(c.dialogs.texts(), (std::vector<std::string>{"Nothing was restored. The folder " +
                                                               c.elsewhere.path().string() + k.message}));
        EXPECT_EQ(c.data.read("CLUB.TNT") + c.data.read("tntnet.txt") + c.data.read("tntcrs.txt"), before);
        EXPECT_TRUE(c.ws.hasTournamentFile()); // nothing was closed either
    }
}

TEST(Backup, QuestionsNoFileSelectedAndFolders)
{
    {
        // Cancel on the second question changes nothing.
        Club c;
        makeClub(c.elsewhere, 'z');
        // The first question is accepted and the second cancelled, so the refusal comes from "Are
        // You Sure?". A busyDepth of 0 shows that any busy state begun was ended on that path.
        c.dialogs.answers = {Dialogs::Answer::Ok, Dialogs::Answer::Cancel};
        Backup restore(c.ws, c.dialogs, Backup::Mode::Restore);
        restore.act(c.elsewhere.path());
        EXPECT_FALSE(restore.done());
        EXPECT_EQ(c.data.read("CLUB.TNT")[0], 'a');
        EXPECT_EQ(c.dialogs.busyDepth, 0);
    }
    {
        Club c;
        c.ws.closeTournamentFile();
        c.ws.tournamentName.clear();
        Backup save(c.ws, c.dialogs, Backup::Mode::Save);
        EXPECT_EQ(save.act(c.elsewhere.path()), Backup::Outcome::Close);
        EXPECT_EQ(c.dialogs.texts(), (std::vector<std::string>{"No Tournament File Selected!"}));
    }
    {
        Club c;
        Backup save(c.ws, c.dialogs, Backup::Mode::Save);
        EXPECT_TRUE(save.offersNewFolder());
        // The name is trimmed before the folder is made: "  Season 2026 " becomes "Season 2026",
        // so the next call with that name is refused as in use.
        const auto made = save.addFolder(c.elsewhere.path(), "  Season 2026 ");
        ASSERT_TRUE(made);
        EXPECT_TRUE(fs::is_directory(c.elsewhere / "Season 2026"));
        EXPECT_FALSE(save.addFolder(c.elsewhere.path(), "Season 2026"));
        EXPECT_EQ(c.dialogs.lastText(), "Name in Use!");
        // These three refusals bring beeps to two; the duplicate was answered with "Name in Use!".
        EXPECT_FALSE(save.addFolder(c.elsewhere.path(), "   "));
        EXPECT_FALSE(save.addFolder(c.elsewhere.path(), "../outside"));
        EXPECT_EQ(c.dialogs.beeps, 2);
        // Saving into the data folder itself, or a folder that is not there.
        save.act(c.data.path());
        EXPECT_FALSE(save.done());
        c.dialogs.answers = {Dialogs::Answer::No};
        save.act(c.elsewhere / "not there");
        EXPECT_FALSE(save.done());
        EXPECT_EQ(c.dialogs.lastText(), "Make the folder " + (c.elsewhere / "not there").string() + "?");
        // When the parent folder is missing as well, "Drive Unavailable! Continue?" is asked in
        // place of the make-folder question, and Cancel stops the save.
        c.dialogs.answers = {Dialogs::Answer::Cancel};
        save.act(c.elsewhere / "no drive" / "not there");
        EXPECT_FALSE(save.done());
        EXPECT_EQ(c.dialogs.lastText(), "Drive Unavailable! Continue?");
    }
}

// Each round restores 6000-record 'n' files over 6000-record 'o' files and kills the process after
// 0 to 80 ms. It then checks that the course and player files have the saved size and a single
// mark, and that tntnet.txt equals one of the two whole settings records.
TEST(Backup, AKilledRestoreLeavesEveryWorkingFileWhole)
{
    // Large files, so the restore is caught at different moments.
    TempDir data, saved;
    makeClub(data, 'o', 6000);
    makeClub(saved, 'n', 6000);
    const std::string cli = (fs::path(FAIRLOG_CLI_DIR) / "fairlog-cli").string();
    for (int delayMs : {0, 2, 5, 10, 20, 40, 80}) {
        QProcess restore;
        restore.start(QString::fromStdString(cli),
                      {QStringLiteral("restore"), QStringLiteral("--data"),
                       QString::fromStdString(data.path().string()), QStringLiteral("--file"),
                       QStringLiteral("CLUB.TNT"), QStringLiteral("--from"),
                       QString::fromStdString(saved.path().string())});
        ASSERT_TRUE(restore.waitForStarted(10000));
        // The sleep command takes seconds, so the delay is converted: 5 ms becomes 0.005.
        QProcess::execute(QStringLiteral("sleep"), {QString::number(delayMs / 1000.0)});
        restore.kill();
        restore.waitForFinished(10000);
        for (const char* name : {"CLUB.TNT", "tntcrs.txt"}) {
            const std::string bytes = data.read(name);
            ASSERT_EQ(bytes.size(), saved.read(name).size()) << name << " after " << delayMs << " ms";
            // The size check passed against a non-empty saved file, so bytes[0] exists. npos means
            // every byte equals it, so the file is wholly 'o' or wholly 'n'.
            EXPECT_TRUE(bytes.find_first_not_of(bytes[0]) == std::string::npos) << name << " is a mix";
        }
        const std::string settings = data.read("tntnet.txt");
        EXPECT_TRUE(settings == settingsMarked('o') || settings == settingsMarked('n')) << delayMs << " ms";
        // Put the old files back for the next round.
        makeClub(data, 'o', 6000);
    }
}
