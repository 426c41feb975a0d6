// The one write path: what it refuses, how it treats links, the set a restore
// replaces, the folder's lock and a folder that can only be read.
#include "data/DataFolder.h"
#include "data/FileSet.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "tests/support/Environment.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace fairlog;
using fairlog::test::deadProcess;
using fairlog::test::FailingWrites;
using fairlog::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string thisHost()
{
    return QSysInfo::machineHostName().toStdString();
}

} // namespace

TEST(ClubDataNames, AreKnownInEverySpellingAndOthersAreNot)
{
    const struct {
        const char* path;
        bool club;
    } cases[] = {
        {"CLUB.TNT", true},         {"/d/club.tnt", true},       {"/d/Club.Tnt", true},
        {"/d/sub/../CLUB.TNT", true}, {"/d/CLUB.TNT/", true},    {"/d/CLUB.TNT/.", true},
        {"tntnet.txt", true},       {"/d/TNTNET.TXT", true},     {"./tntcrs.txt", true},
        {"fairlog.lock", true},     {"/d/CLUB.bak", true},       {"/d/tntcrs.bak", true},
        {"CLUB.TNT.damaged", true}, {"CLUB.TNT.damaged12", true}, {"fairlog.journal", true},
        {"CLUB.TNT.fairlog-new", true}, {"CLUB.live", true},
        {"report.pdf", false},      {"CLUB.TNT.pdf", false},     {"tntnet.txt.csv", false},
        {"CLUB.TNT.damagedx", false}, {"Groups.htm", false},     {"clubtnt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isClubDataFileName(c.path), c.club) << c.path;
}

// A file the user asked for never lands on one of the club's files, and a
// link at the target is replaced, never written through.
TEST(SafeWrite, OutputsNeverReplaceTheClubsFilesNorFollowALink)
{
    TempDir data, outside;
    data.write("CLUB.TNT", "players");
    outside.write("victim.txt", "outside");
    for (const char* name : {"club.tnt", "TNTNET.TXT", "CLUB.bak", "./fairlog.lock"}) {
        const Status s = writeOutputFile(data / name, "pdf");
        EXPECT_EQ(s.error, FileError::ClubFile) << name;
        EXPECT_EQ(fileErrorMessage(s), fs::path(name).filename().string() +
                                           " is one of the club's data files; choose another name");
    }
    EXPECT_EQ(data.read("CLUB.TNT"), "players");
    EXPECT_FALSE(fs::exists(data / "TNTNET.TXT"));

    fs::create_symlink(data / "CLUB.TNT", data / "report.pdf");
    fs::create_symlink(outside / "victim.txt", data / "page.htm");
    // Even a link to a file that holds these bytes already is replaced.
    fs::create_symlink(outside / "victim.txt", data / "same.csv");
    ASSERT_TRUE(writeOutputFile(data / "report.pdf", "pdf"));
    ASSERT_TRUE(writeOutputFile(data / "page.htm", "page"));
    ASSERT_TRUE(writeWholeFile(data / "same.csv", "outside"));
    for (const char* name : {"report.pdf", "page.htm", "same.csv"})
        EXPECT_FALSE(fs::is_symlink(data / name)) << name;
    EXPECT_EQ(data.read("report.pdf"), "pdf");
    EXPECT_EQ(data.read("page.htm"), "page");
    EXPECT_EQ(data.read("CLUB.TNT"), "players");
    EXPECT_EQ(outside.read("victim.txt"), "outside");
}

TEST(SafeWrite, AFileForItsOwnerOnlyIsNeverOpenToOthers)
{
    TempDir dir;
    dir.write("login", "old");
    ::chmod((dir / "login").c_str(), 0644);
    ASSERT_TRUE(writeWholeFile(dir / "login", "secret", NewFileAccess::OwnerOnly));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "login").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.read("login"), "secret");
}

// A download replaces no file of a data folder's own; elsewhere it may bring
// a tournament file.
TEST(SafeWrite, DownloadsKeepOutOfADataFoldersOwnFiles)
{
    TempDir data, downloads;
    data.write("tntnet.txt", "settings");
    data.write("CLUB.TNT", "players");
    EXPECT_EQ(writeFetchedFile(data / "CLUB.TNT", "12345").error, FileError::ClubFile);
    EXPECT_EQ(writeFetchedFile(data / "tntcrs.txt", "12345").error, FileError::ClubFile);
    EXPECT_EQ(data.read("CLUB.TNT"), "players");
    EXPECT_FALSE(fs::exists(data / "tntcrs.txt"));
    EXPECT_TRUE(writeFetchedFile(data / "results.htm", "page"));
    EXPECT_TRUE(writeFetchedFile(downloads / "CLUB.TNT", "players"));
    EXPECT_EQ(downloads.read("CLUB.TNT"), "players");
}

// Files replaced together: until the journal is in place nothing changed;
// once it is, the set is finished when the folder is next opened.
TEST(FileSet, IsReplacedWholeOrFinishedOrUndoneOnOpening)
{
    TempDir dir;
    auto oldSet = [&dir] {
        dir.write("A.TNT", "old a");
        dir.write("b.txt", "old b");
        dir.write("c.txt", "old c");
    };
    oldSet();
    ASSERT_TRUE(replaceFileSet(dir.path(), {{"A.TNT", "new a"}, {"b.txt", "new b"}, {"c.txt", "old c"}}));
    EXPECT_EQ(dir.read("A.TNT") + dir.read("b.txt") + dir.read("c.txt"), "new anew bold c");
    EXPECT_EQ(settleFileSet(dir.path()), "");
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path().filename() == "A.TNT" || e.path().filename() == "b.txt" ||
                    e.path().filename() == "c.txt")
            << e.path();

    // Stopped after the journal and the first move: the rest follows.
    oldSet();
    dir.write(std::string("b.txt") + kFileSetSuffix, "new b");
    dir.write(std::string("c.txt") + kFileSetSuffix, "new c");
    dir.write(kFileSetJournalName, "fairlog file set\nA.TNT\nb.txt\nc.txt\n");
    dir.write("A.TNT", "new a");
    EXPECT_EQ(settleFileSet(dir.path()), "A restore of A.TNT, b.txt and c.txt was interrupted; it has been finished.");
    EXPECT_EQ(dir.read("A.TNT") + dir.read("b.txt") + dir.read("c.txt"), "new anew bnew c");
    EXPECT_FALSE(fs::exists(dir / kFileSetJournalName));

    // Stopped before the journal: the new files go, the old set stays.
    oldSet();
    dir.write(std::string("A.TNT") + kFileSetSuffix, "new a");
    dir.write(std::string("b.txt") + kFileSetSuffix, "new b");
    EXPECT_EQ(settleFileSet(dir.path()),
              "A restore was interrupted before it changed anything; the files are as they were.");
    EXPECT_EQ(dir.read("A.TNT") + dir.read("b.txt") + dir.read("c.txt"), "old aold bold c");
    EXPECT_FALSE(fs::exists(dir / (std::string("A.TNT") + kFileSetSuffix)));

    // Opening the folder settles it before anything is read.
    dir.write(std::string("tntnet.txt") + kFileSetSuffix, encode(Settings{}));
    dir.write(kFileSetJournalName, "fairlog file set\ntntnet.txt\n");
    Workspace ws(dir.path());
    EXPECT_EQ(start_load(ws), "");
    EXPECT_EQ(ws.takeNotices(),
              std::vector<std::string>{"A restore of tntnet.txt was interrupted; it has been finished."});
    EXPECT_FALSE(fs::exists(dir / kFileSetJournalName));
}

// A lock that no live program holds is taken over: empty (the writer was
// stopped), garbage, unreadable words, or one naming a process that ended.
TEST(FolderLock, ALockNoProgramHoldsIsTakenOver)
{
    const std::string cases[] = {
        "",
        "\x01\x02 garbage",
        "12x\nfairlog\n" + thisHost() + "\n",
        std::to_string(deadProcess()) + "\nfairlog\n" + thisHost() + "\n",
        // A file naming this very process that nobody holds: left by a lock
        // object of this program that could not remove it.
        std::to_string(::getpid()) + "\nfairlog\n" + thisHost() + "\n",
    };
    for (const std::string& words : cases) {
        TempDir club;
        club.write(kFolderLockName, words);
        FolderLock lock;
        EXPECT_TRUE(lock.take(club.path())) << words << ": " << lock.refusal();
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(lock.readOnly());
        const std::string now = club.read(kFolderLockName);
        EXPECT_EQ(now.substr(0, now.find('\n')), std::to_string(::getpid())) << words;
        FolderLock second;
        EXPECT_FALSE(second.take(club.path())) << words;
    }
}

// The lock is only ever the whole of what its holder wrote, and goes with it.
TEST(FolderLock, IsWrittenWholeAndRemovedByItsHolderOnly)
{
    TempDir club;
    {
        FolderLock lock;
        ASSERT_TRUE(lock.take(club.path()));
        const std::string words = club.read(kFolderLockName);
        EXPECT_EQ(words, std::to_string(::getpid()) + "\ntest_data\n" + thisHost() + "\n");
        for (const auto& e : fs::directory_iterator(club.path()))
            EXPECT_EQ(e.path().filename(), kFolderLockName);
    }
    EXPECT_FALSE(fs::exists(club / kFolderLockName));
}

// A folder whose directory cannot be written opens for reading only: the
// reason is told, and nothing in the folder is written, made or removed.
TEST(ReadOnlyFolder, OpensForReadingAndRefusesEveryWriteInOneSentence)
{
    TempDir club;
    club.write("tntnet.txt", encode(Settings{}));
    club.write("CLUB.TNT", test::playerRecords({test::makePlayer({.last = "Ames"})}));
    club.write(std::string("CLUB.TNT.a1b2c3") + kUnfinishedSuffix, "half");
    const std::string sentence =
        "The folder " + club.path().string() + " cannot be written; files are shown but nothing can be changed";
    {
        FailingWrites directory({kFolderLockName}, EACCES);
        FolderLock lock;
        ASSERT_TRUE(lock.take(club.path())) << lock.refusal();
        EXPECT_TRUE(lock.readOnly());
        EXPECT_FALSE(fs::exists(club / kFolderLockName));
        {
            Workspace ws(club.path());
            EXPECT_EQ(start_load(ws), "");
            EXPECT_EQ(ws.takeNotices(), std::vector<std::string>{sentence});
            EXPECT_EQ(ws.settings.men_pct, 100); // repaired in memory only
            ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
            EXPECT_EQ(ws.playerAt(1).last_name.trimmed(), "Ames");
            Player p = ws.playerAt(1);
            p.handicap = 12;
            EXPECT_EQ(fileErrorMessage(ws.writePlayer(1, p)), sentence);
            EXPECT_EQ(fileErrorMessage(ws.writePlayer(2, p)), sentence);
            EXPECT_EQ(fileErrorMessage(writeOutputFile(club / "page.htm", "x")), sentence);
            EXPECT_EQ(fileErrorMessage(ws.writeTournamentWhole(encode(p))), sentence);
        }
        const std::vector<std::string> names = {"CLUB.TNT", std::string("CLUB.TNT.a1b2c3") + kUnfinishedSuffix,
                                                "tntnet.txt"};
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(club.path()))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
        EXPECT_EQ(club.read("tntnet.txt"), encode(Settings{}));
    }
    // Once the folder can be written again, so can its files.
    FolderLock lock;
    ASSERT_TRUE(lock.take(club.path()));
    EXPECT_FALSE(lock.readOnly());
    EXPECT_TRUE(writeOutputFile(club / "page.htm", "x"));
}

// A tournament file holds at most 32,767 players.
TEST(PlayerLimit, NoRecordPastTheLimitIsWritten)
{
    TempDir club;
    club.write("CLUB.TNT", test::playerRecords({test::makePlayer({.last = "Ames"})}));
    Workspace ws(club.path());
    ASSERT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    const Status past = ws.writePlayer(kMaxPlayers + 1, test::makePlayer({.last = "Late"}));
    EXPECT_EQ(fileErrorMessage(past), "CLUB.TNT would hold more than 32,767 players, the most a tournament file "
                                      "can hold; nothing was changed");
    const std::string tooMany(static_cast<std::size_t>(kMaxPlayers + 1) * Player::kSize, ' ');
    EXPECT_EQ(ws.writeTournamentWhole(tooMany).error, FileError::TooManyPlayers);
    EXPECT_EQ(count_players(ws), 1);
}
