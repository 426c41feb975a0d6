// The backup screen leaves the organiser where they were: the tournament file
// open after a save and after a restore, the folder used last offered again,
// and a folder not there yet offered to be made, asked once.
#include "ui/BackupForm.h"
#include "tests/competitions/ClubFixture.h"
#include "tests/support/Widgets.h"

#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;
namespace fs = std::filesystem;

namespace {

struct BackupClub : Club {
    TempDir media;
    BackupClub()
    {
        uiApp();
        QSettings().remove(QStringLiteral("backup"));
        addEightPlayers();
    }
};

} // namespace

TEST(BackupForm, TheFileStaysOpenAndTheNextBackupStartsInTheSameFolder)
{
    BackupClub c;
    {
        ui::BackupForm save(c.ws, c.dialogs, Backup::Mode::Save);
        // Nothing used yet: beside the data folder.
        EXPECT_EQ(save.folder(), c.dir.path().parent_path());
        // A folder not made yet: one question, Yes makes it.
        c.dialogs.answers = {Dialogs::Answer::Yes};
        save.setFolder(c.media / "Season");
        test::child<QPushButton>(save, "action")->click();
        EXPECT_EQ(c.dialogs.texts(), (std::vector<std::string>{"Make the folder " + (c.media / "Season").string() +
                                                                   "?",
                                                               "Done!"}));
        EXPECT_EQ(c.media.read("Season/CLUB.TNT"), c.dir.read("CLUB.TNT"));
        EXPECT_TRUE(c.ws.hasTournamentFile());
        EXPECT_TRUE(c.ws.loaded);
        EXPECT_EQ(c.ws.tournamentName, "CLUB.TNT");
        EXPECT_EQ(c.ws.playerAt(1).last_name.trimmed(), "Adams");
    }

    // A restore opens the file again, as the folder holds it, and says so.
    Player p = c.ws.playerAt(1);
    p.last_name = "Changed";
    ASSERT_TRUE(c.ws.writePlayer(1, p));
    c.dialogs.shown.clear();
    ui::BackupForm restore(c.ws, c.dialogs, Backup::Mode::Restore);
    EXPECT_EQ(restore.folder(), c.media / "Season");
    c.dialogs.answers = {Dialogs::Answer::Ok, Dialogs::Answer::Ok};
    test::child<QPushButton>(restore, "action")->click();
    EXPECT_EQ(c.dialogs.lastText(), "CLUB.TNT has been restored and is open again.");
    EXPECT_TRUE(c.ws.hasTournamentFile());
    EXPECT_TRUE(c.ws.loaded);
    EXPECT_EQ(c.ws.playerAt(1).last_name.trimmed(), "Adams");
}

TEST(BackupForm, AMissingFolderIsAskedAboutOnce)
{
    BackupClub c;
    struct Case {
        const char* what;
        Backup::Mode mode;
        fs::path folder;
        std::vector<Dialogs::Answer> answers;
        std::vector<std::string> texts;
    };
    const fs::path gone = c.media / "no drive" / "Season";
    const Case cases[] = {
        {"No to making it", Backup::Mode::Save, c.media / "Season", {Dialogs::Answer::No},
         {"Make the folder " + (c.media / "Season").string() + "?"}},
        {"a drive not there, OK once", Backup::Mode::Save, gone, {Dialogs::Answer::Ok, Dialogs::Answer::Ok},
         {"Drive Unavailable! Continue?", "The folder " + gone.string() + " cannot be reached. Nothing was copied."}},
        {"a restore from nowhere", Backup::Mode::Restore, c.media / "Season", {Dialogs::Answer::Cancel},
         {"Drive Unavailable! Continue?"}},
    };
    for (const Case& k : cases) {
        c.dialogs.shown.clear();
        c.dialogs.answers.assign(k.answers.begin(), k.answers.end());
        ui::BackupForm form(c.ws, c.dialogs, k.mode);
        form.setFolder(k.folder);
        test::child<QPushButton>(form, "action")->click();
        EXPECT_EQ(c.dialogs.texts(), k.texts) << k.what;
        EXPECT_FALSE(fs::exists(k.folder)) << k.what;
        EXPECT_TRUE(c.ws.hasTournamentFile()) << k.what;
    }
}
