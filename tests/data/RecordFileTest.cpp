/*
 * Tests record files and the Workspace built on them. RecordFile counts and reads fixed-size
 * records numbered from 1; Workspace appends, rewrites and reads players and courses; and the
 * deletion helpers rebuild a file after keeping a .bak backup. writeWholeFile writes a whole file
 * only when its bytes change. Each Workspace::Operation checks the file as it starts, so the next
 * operation sees another program's writes and a replaced file refuses a record write. AllPlayers
 * holds the whole table and shares the workspace's decoded records until it changes one.
 */
#include "data/RecordFile.h"
#include "data/AllPlayers.h"
#include "data/Indexes.h"
#include "data/RecordCodec.h"
#include "data/RecordDeletion.h"
#include "data/Workspace.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/Players.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using namespace fairlog;
using fairlog::test::TempDir;

namespace {

// The first name is F plus the last name, so test players differ in both names.
Player named(const std::string& last, int sex = 0, int group = 0, int slot = 0)
{
    return test::makePlayer({.last = last, .first = "F" + last, .sex = sex, .group = group, .slot = slot});
}

std::set<std::string> filesIn(const std::filesystem::path& dir)
{
    // A set, so the checks below compare exact file names in any order.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Each test gets a fresh temporary folder with the settings, course and CLUB.TNT files open; the
// first two appear as tntnet.txt and tntcrs.txt.
struct Club {
    TempDir dir;
    Workspace ws{dir.path()};
    Club()
    {
        EXPECT_TRUE(ws.openSettingsFile());
        EXPECT_TRUE(ws.openCourseFile());
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
    }
    void add(const Player& p) { ASSERT_TRUE(ws.appendPlayer(p)); }
};

} // namespace

TEST(RecordFile, CountIgnoresATrailingPartialRecordAndReadsBeyondTheEndAsEmpty)
{
    struct Case {
        std::size_t bytes;
        int records;
    };
    // Player::kSize is 1562, so 1561 bytes hold no record, 1563 hold one with a stray byte, and 3
    // × 1562 + 7 hold three.
    for (const Case c : {Case{0, 0}, Case{1561, 0}, Case{1562, 1}, Case{1563, 1}, Case{3 * 1562 + 7, 3}}) {
        TempDir dir;
        dir.write("X.TNT", std::string(c.bytes, 'a'));
        RecordFile f(Player::kSize);
        ASSERT_TRUE(f.open(dir / "X.TNT"));
        EXPECT_EQ(f.count(), c.records) << c.bytes;
        // Reading one past the last record gives empty bytes, yet it still moves the current
        // record number there.
        EXPECT_TRUE(f.read(c.records + 1).empty());
        EXPECT_EQ(f.current(), c.records + 1);
    }
    TempDir dir;
    Workspace ws(dir.path());
    EXPECT_TRUE(ws.openTournamentFile("E.TNT"));
    // A newly opened tournament with no records answers record 5 with a blank player.
    EXPECT_TRUE(ws.playerAt(5).last_name.isBlank());
}

TEST(RecordFile, WriteAppendAndRewriteCurrent)
{
    Club club;
    club.add(named("Adams"));
    club.add(named("Baker"));
    EXPECT_EQ(count_players(club.ws), 2);
    // rewritePlayer writes ws.player back to the record last read, here record 1, and leaves
    // record 2 as it was.
    club.ws.readPlayer(1);
    club.ws.player.handicap = 9;
    ASSERT_TRUE(club.ws.rewritePlayer());
    EXPECT_EQ(club.ws.playerAt(1).handicap, 9);
    EXPECT_EQ(club.ws.playerAt(2).handicap, 0);
    // There is no header: the file is exactly two records long.
    EXPECT_EQ(club.dir.read("CLUB.TNT").size(), 2 * Player::kSize);
}

TEST(RecordFile, DeletingAPlayerMovesLaterRecordsDownAndKeepsABackup)
{
    Club club;
    // Each player is given this course number as the file is rebuilt, which record 2 shows below.
    club.ws.courseNumber = 4;
    club.add(named("Adams"));
    club.add(named("Baker", 1));
    club.add(named("Cole"));
    const std::string before = club.dir.read("CLUB.TNT");

    // Cole moves from record 3 to 2, the old file goes unchanged to CLUB.bak, and the counts are
    // taken again from the two men left.
    ASSERT_TRUE(delete_player(club.ws, 2));
    EXPECT_EQ(count_players(club.ws), 2);
    EXPECT_EQ(club.ws.playerAt(2).last_name.trimmed(), "Cole");
    EXPECT_EQ(club.ws.playerAt(2).course_number, 4); // stamped while rebuilding
    EXPECT_EQ(club.dir.read("CLUB.bak"), before);
    EXPECT_EQ(club.ws.settings.men_count, 2);
    EXPECT_EQ(club.ws.settings.ladies_count, 0);
    // No CLUB.TNT.part remains, and no other file is left either.
    EXPECT_FALSE(std::filesystem::exists(club.dir / "CLUB.TNT.part"));
    EXPECT_EQ(filesIn(club.dir.path()),
              (std::set<std::string>{"CLUB.TNT", "CLUB.bak", "tntcrs.txt", "tntnet.txt"}));
}

TEST(RecordFile, DeletingTheOnlyPlayerLeavesAnEmptyFileAndZeroCounts)
{
    Club club;
    club.add(named("Solo", 1, 3, 1));
    // The settings reach group 3 from the one player. Deleting the only player has to bring every
    // count to zero, both in memory and in tntnet.txt.
    EXPECT_TRUE(build_indexes(club.ws));
    EXPECT_EQ(club.ws.settings.group_count, 3);
    ASSERT_TRUE(delete_player(club.ws, 1));
    EXPECT_EQ(count_players(club.ws), 0);
    EXPECT_EQ(club.dir.read("CLUB.TNT").size(), 0u);
    EXPECT_EQ(club.ws.settings.ladies_count, 0);
    EXPECT_EQ(club.ws.settings.group_count, 0);
    EXPECT_EQ(decode<Settings>(club.dir.read("tntnet.txt")).group_count, 0);
}

TEST(RecordFile, AFailedCompactionLeavesThePlayersInPlace)
{
    Club club;
    club.add(named("Adams"));
    club.add(named("Baker"));
    const std::string before = club.dir.read("CLUB.TNT");
    // A folder where the backup should go makes the backup step fail.
    std::filesystem::create_directories(club.dir / "CLUB.bak" / "inside");
    const Status s = delete_player(club.ws, 1);
    EXPECT_FALSE(s);
    EXPECT_EQ(club.dir.read("CLUB.TNT"), before);
    EXPECT_EQ(count_players(club.ws), 2);
}

TEST(RecordFile, DeletingACourseRenumbersAndKeepsTntcrsBak)
{
    Club club;
    for (const char* name : {"A", "B", "C"}) {
        Course c;
        c.course_name = name;
        EXPECT_TRUE(club.ws.appendCourse(c));
    }
    const std::string before = club.dir.read("tntcrs.txt");
    // Course C moves from record 3 to 2, and the former tntcrs.txt is kept as tntcrs.bak.
    ASSERT_TRUE(delete_course(club.ws, 2));
    EXPECT_EQ(club.ws.courseCount(), 2);
    EXPECT_EQ(club.ws.courseAt(2).course_name.trimmed(), "C");
    EXPECT_EQ(club.dir.read("tntcrs.bak"), before);
}

TEST(RecordFile, FileExistsAndBackupNames)
{
    TempDir dir;
    dir.write("A.TNT", "");
    EXPECT_TRUE(file_exists(dir / "A.TNT"));
    EXPECT_FALSE(file_exists(dir / "B.TNT"));
    // A missing folder counts as a missing file, not as an error.
    EXPECT_FALSE(file_exists(dir.path() / "missing" / "C.TNT"));
    EXPECT_EQ(backupNameFor("CLUB.TNT"), "CLUB.bak");
    // Only the extension is replaced by .bak; the stem keeps its case.
    EXPECT_EQ(backupNameFor("League20.tnt"), "League20.bak");
}

TEST(RecordFile, ReopenFilesRereadsSettingsAndKeepsTheTournamentOpen)
{
    Club club;
    club.add(named("Adams"));
    club.ws.settings.help_tips = "";
    club.ws.settings.men_pct = 80;
    EXPECT_TRUE(club.ws.writeSettings());
    EXPECT_TRUE(reopen_files(club.ws));
    // Written blank, help_tips comes back as Y after reopening, while men_pct keeps the 80 just
    // written, so the settings were read again from the file.
    EXPECT_TRUE(club.ws.settings.help_tips.is("Y"));
    EXPECT_EQ(club.ws.settings.men_pct, 80);
    EXPECT_EQ(count_players(club.ws), 1);
    EXPECT_TRUE(club.ws.courseFile().isOpen());
}

TEST(RecordFile, AnotherHandleOnTheSameFileSeesEveryWrittenRecord)
{
    TempDir dir;
    RecordFile writer(Course::kSize);
    RecordFile reader(Course::kSize);
    ASSERT_TRUE(writer.open(dir / "tntcrs.txt"));
    ASSERT_TRUE(reader.open(dir / "tntcrs.txt"));
    EXPECT_EQ(reader.count(), 0);
    const std::string first(Course::kSize, 'a');
    const std::string second(Course::kSize, 'b');
    ASSERT_TRUE(writer.append(first));
    ASSERT_TRUE(writer.append(second));
    // After sync, the second handle counts both records.
    ASSERT_TRUE(writer.sync());
    EXPECT_EQ(reader.count(), 2);
    EXPECT_EQ(reader.read(2), second);
    // A write in place is seen by the reader without a further sync.
    ASSERT_TRUE(writer.write(1, second));
    EXPECT_EQ(reader.read(1), second);
    EXPECT_EQ(dir.read("tntcrs.txt"), second + second);
}

TEST(WholeFile, WritesOnlyChangedBytesAndLeavesNothingBeside)
{
    TempDir dir;
    const auto page = dir / "Standard G.htm";
    ASSERT_TRUE(writeWholeFile(page, "first"));
    // The file's time is set back a day, so any rewrite would show as a new modification time.
    const auto past = std::filesystem::last_write_time(page) - std::chrono::hours(24);
    std::filesystem::last_write_time(page, past);

    ASSERT_TRUE(writeWholeFile(page, "first"));
    EXPECT_EQ(std::filesystem::last_write_time(page), past); // the same bytes: not written

    ASSERT_TRUE(writeWholeFile(page, "second, longer"));
    EXPECT_EQ(dir.read("Standard G.htm"), "second, longer");

    // A page of several pieces: the same bytes are left alone; one byte
    // changed near the end, at the same length, is written.
    std::string big(300000, 'x');
    ASSERT_TRUE(writeWholeFile(page, big));
    std::filesystem::last_write_time(page, past);
    ASSERT_TRUE(writeWholeFile(page, big));
    EXPECT_EQ(std::filesystem::last_write_time(page), past);
    big[299990] = 'y';
    ASSERT_TRUE(writeWholeFile(page, big));
    EXPECT_EQ(dir.read("Standard G.htm"), big);
    // Empty content leaves a file of size zero, not a missing file.
    ASSERT_TRUE(writeWholeFile(page, ""));
    EXPECT_EQ(std::filesystem::file_size(page), 0u);
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"Standard G.htm"});

    // A folder in the way: the failure is reported with a number, the folder
    // stays and no new file is left behind.
    std::filesystem::create_directories(dir / "Skins G.htm" / "inside");
    const Status failed = writeWholeFile(dir / "Skins G.htm", "page");
    EXPECT_FALSE(failed);
    // A failed Status carries a nonzero number, and fileErrorMessage gives non-empty text for it.
    EXPECT_NE(failed.number, 0);
    EXPECT_NE(fileErrorMessage(failed), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Skins G.htm" / "inside"));
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"Skins G.htm", "Standard G.htm"}));

    std::string bytes;
    // A missing file is reported as NotFound rather than as a general failure.
    EXPECT_EQ(readWholeFile(dir / "missing.htm", bytes).error, FileError::NotFound);
}

// An operation reads the file once, when it starts: the next one sees what
// another program wrote in between, in place and at the same length, and a
// write within one still refuses a file replaced before it.
TEST(RecordFile, EachOperationReadsTheFileAsItIsThen)
{
    Club club;
    club.add(named("ANN"));
    club.add(named("BEA"));
    {
        // The operation reads the file as it starts, so record 2 is BEA.
        Workspace::Operation operation(club.ws);
        EXPECT_EQ(club.ws.playerAt(2).last_name.raw().substr(0, 3), "BEA");
    }
    {
        // Another handle overwrites record 2 in place, at the same length, while no operation is
        // open.
        QFile other(QString::fromStdString((club.dir / "CLUB.TNT").string()));
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        ASSERT_TRUE(other.seek(Player::kSize));
        const std::string cleo = encode(named("CLEO"));
        ASSERT_EQ(other.write(cleo.data(), static_cast<qint64>(cleo.size())), static_cast<qint64>(cleo.size()));
    }
    {
        Workspace::Operation operation(club.ws);
        EXPECT_EQ(club.ws.playerAt(2).last_name.raw().substr(0, 4), "CLEO");
        EXPECT_EQ(count_players(club.ws), 2);
    }
    Workspace::Operation operation(club.ws);
    // Inside the open operation, the file is replaced by one that holds only DORA.
    ASSERT_TRUE(writeWholeFile(club.dir / "CLUB.TNT", encode(named("DORA"))));
    Player ann = club.ws.playerAt(1);
    ann.handicap = 9;
    // The write is refused with Changed and nothing is written. After that, the same operation
    // reports the new file, which is one record long.
    EXPECT_EQ(club.ws.writePlayer(1, ann).error, FileError::Changed);
    EXPECT_EQ(club.dir.read("CLUB.TNT"), encode(named("DORA")));
    EXPECT_EQ(count_players(club.ws), 1);
    EXPECT_EQ(club.ws.playerAt(1).last_name.raw().substr(0, 4), "DORA");
}

// A file not written for a while is not read again by an operation while its
// identity and times are as they were; a write by another program changes
// them, even one that puts the old modification time back (the change time
// still moves).
TEST(RecordFile, ASettledFileIsReadAgainOnceAnotherProgramWritesIt)
{
    Club club;
    club.add(named("ANN"));
    club.add(named("BEA"));
    const auto file = club.dir / "CLUB.TNT";
    auto writeSecond = [&](const std::string& last) {
        QFile other(QString::fromStdString(file.string()));
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        ASSERT_TRUE(other.seek(Player::kSize));
        const std::string bytes = encode(named(last));
        ASSERT_EQ(other.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    };
    auto secondInAnOperation = [&] {
        Workspace::Operation operation(club.ws);
        return club.ws.playerAt(2).last_name.trimmed();
    };
    // Setting the time five minutes back makes the file count as not written for a while.
    const auto settled = std::filesystem::last_write_time(file) - std::chrono::minutes(5);
    std::filesystem::last_write_time(file, settled);
    EXPECT_EQ(secondInAnOperation(), "BEA");
    EXPECT_EQ(secondInAnOperation(), "BEA");
    // Another program rewrites record 2, which changes the file's times.
    writeSecond("CLEO");
    EXPECT_EQ(secondInAnOperation(), "CLEO");

    std::filesystem::last_write_time(file, settled);
    EXPECT_EQ(secondInAnOperation(), "CLEO");
    // Past the file system clock's tick, so that the change time moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    writeSecond("DORA");
    // Even with the modification time put back, the change time moved by the write makes the next
    // operation read DORA.
    std::filesystem::last_write_time(file, settled);
    EXPECT_EQ(secondInAnOperation(), "DORA");
}

TEST(RecordFile, AWholeSaveLeavesTheDecodedRecordsAsTheFileHoldsThem)
{
    Club club;
    club.add(named("ANN"));
    club.add(named("BEA"));
    AllPlayers all(club.ws);
    std::vector<Player>& before = all.players();
    before[0].handicap = 12;
    before[1].gross_hole_scores[3] = 5;
    // save writes the whole table. Afterwards, the workspace's decoded records have to encode
    // exactly as the file's records do.
    ASSERT_TRUE(all.save());
    const std::string file = club.dir.read("CLUB.TNT");
    const auto sameAsFile = [&](int n) {
        const Player onDisk = decode<Player>(std::string_view(file).substr((n - 1) * Player::kSize, Player::kSize));
        return encode(club.ws.decodedPlayer(n)) == encode(onDisk);
    };
    EXPECT_EQ(club.ws.decodedPlayer(1).handicap, 12);
    EXPECT_TRUE(sameAsFile(1) && sameAsFile(2));

    // The table changed after its save is its own: the workspace keeps what
    // the file holds.
    all[1].handicap = 30;
    all.players()[1].flight = 7;
    EXPECT_EQ(club.ws.decodedPlayer(1).handicap, 12);
    EXPECT_TRUE(sameAsFile(1) && sameAsFile(2));

    // Another program's write is still seen by the next operation.
    {
        QFile other(QString::fromStdString((club.dir / "CLUB.TNT").string()));
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        const std::string cleo = encode(named("CLEO"));
        ASSERT_EQ(other.write(cleo.data(), static_cast<qint64>(cleo.size())), static_cast<qint64>(cleo.size()));
    }
    Workspace::Operation operation(club.ws);
    EXPECT_EQ(club.ws.decodedPlayer(1).last_name.raw().substr(0, 4), "CLEO");
    // CLEO is a new player written over record 1, so the 12 saved earlier is gone.
    EXPECT_EQ(club.ws.decodedPlayer(1).handicap, 0);
}

// A table that only reads shares the workspace's decoded records; changed,
// they become its own, taken over from the workspace once nothing else
// holds them. Either way the workspace answers with what the file holds.
TEST(RecordFile, AWholeTableSharesTheDecodedRecordsUntilItChangesOne)
{
    Club club;
    club.add(named("ANN"));
    club.add(named("BEA"));
    // The workspace lends its decoded records through a shared pointer; while they are lent, the
    // table reads that same vector.
    auto lent = club.ws.decodedPlayers();
    AllPlayers all(club.ws);
    const AllPlayers& reading = all;
    EXPECT_EQ(&reading.players(), lent.get()) << "shared, not copied";
    EXPECT_TRUE(all.save()) << "nothing changed, nothing to write";

    lent.reset();
    // Non-const access to record 2 makes the table's own records, while the workspace still
    // answers from the file.
    all[2].handicap = 17;
    EXPECT_EQ(club.ws.decodedPlayer(2).handicap, 0) << "the workspace keeps what the file holds";
    {
        // While writes to CLUB.TNT fail, save reports failure and the workspace keeps the file's
        // handicap of 0.
        test::FailingWrites refused({"CLUB.TNT"});
        EXPECT_FALSE(all.save());
    }
    EXPECT_EQ(club.ws.decodedPlayer(2).handicap, 0);
    // A later save of the same table succeeds, and then both the workspace and the file hold 17.
    ASSERT_TRUE(all.save());
    EXPECT_EQ(club.ws.decodedPlayer(2).handicap, 17);
    EXPECT_EQ(decode<Player>(std::string_view(club.dir.read("CLUB.TNT")).substr(Player::kSize)).handicap, 17);
}
