// The commands on a folder whose files cannot be written: what needs no
// write works, and what must write says so in words and changes nothing.
#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "data/DataFolder.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

using namespace fairlog;
using fairlog::test::FailingWrites;

namespace {

using Command = std::string;

struct Ran {
    int code;
    std::string out;
    std::string err;
};

Ran run(const Command& command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand(command, args, out, err);
    return {code, out.str(), err.str()};
}

// The folder's files and their bytes, the lock left out.
std::map<std::string, std::string> filesOf(const test::TempDir& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "fairlog.lock")
            files[e.path().filename().string()] = dir.read(e.path().filename().string());
    return files;
}

std::vector<std::string> report(const test::TempDir& club, const std::string& competition)
{
    return {"--data", club.path().string(), "--file",     "CLUB.TNT", "--competition", competition, "--sort",
            "net",    "--grouping",         "individual", "--flight", "total",         "--to",      "text"};
}

} // namespace

// A report of a file that holds its results already writes nothing, so it
// runs on a folder where nothing can be written, and prints the same.
TEST(ReadOnlyFolder, AReportOfAnUnchangedFileWritesNothing)
{
    test::TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    for (const char* competition : {"standard", "callaway", "hidden", "skins", "quota"}) {
        const Ran first = run("report", report(club, competition));
        ASSERT_EQ(first.code, 0) << competition << ": " << first.err;
        const auto before = filesOf(club);
        const auto inode = std::filesystem::last_write_time(club / "CLUB.TNT");
        FailingWrites nothingWritten;
        const Ran again = run("report", report(club, competition));
        EXPECT_EQ(again.code, 0) << competition << ": " << again.err;
        EXPECT_EQ(again.out, first.out) << competition;
        EXPECT_EQ(filesOf(club), before) << competition;
        EXPECT_EQ(std::filesystem::last_write_time(club / "CLUB.TNT"), inode) << competition;
    }
}

// What must be written and cannot be (a read-only file, or a folder whose
// directory cannot be written): said, naming the file or the folder, and
// nothing of the folder changes.
TEST(ReadOnlyFolder, CommandsThatMustWriteSaySoAndChangeNothing)
{
    struct Case {
        const char* what;
        Command command;
        std::vector<std::string> args; // after --data and --file
        const char* file;
        std::string said;
    };
    const test::TempDir sheets;
    sheets.write("new.csv", "Last Name,First Name\nNewman,Nina\n");
    // A folder whose directory cannot be written: no lock can be made there.
    const std::string folderSays = " cannot be written; files are shown but nothing can be changed";
    const Case cases[] = {
        {"a report storing new results",
         "report",
         {"--competition", "callaway", "--sort", "net", "--grouping", "individual", "--flight", "total",
          "--to", "text"},
         "CLUB.TNT",
         "fairlog-cli report: the results could not be stored: CLUB.TNT is read-only\n"},
        {"groups", "groups", {"--arrange", "handicap"}, "CLUB.TNT", "CLUB.TNT is read-only"},
        {"close-out", "close-out", {"--clear-scores"}, "CLUB.TNT", "CLUB.TNT is read-only"},
        {"a report on a read-only settings file",
         "report",
         {"--competition", "standard", "--sort", "net", "--grouping", "individual", "--flight", "total",
          "--to", "text", "--course", "2"},
         "CLUB.TNT",
         "CLUB.TNT is read-only"},
        {"groups in a read-only folder", "groups", {"--arrange", "handicap"}, kFolderLockName, folderSays},
        {"close-out in a read-only folder", "close-out", {"--clear-scores"}, kFolderLockName, folderSays},
        {"import into a read-only folder",
         "import",
         {"--from", (sheets / "new.csv").string()},
         kFolderLockName,
         folderSays},
        {"results stored in a read-only folder",
         "report",
         {"--competition", "callaway", "--sort", "net", "--grouping", "individual", "--flight", "total",
          "--to", "text"},
         kFolderLockName,
         folderSays},
    };
    for (const Case& c : cases) {
        test::TempDir club;
        ASSERT_EQ(cli::createDemoClub(club.path()), "");
        // Opened once, as the organiser has: the handicaps follow the indexes.
        ASSERT_EQ(run("report", report(club, "standard")).code, 0);
        const auto before = filesOf(club);
        std::vector<std::string> args = {"--data", club.path().string(), "--file", "CLUB.TNT"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Ran ran;
        {
            FailingWrites readOnly({c.file}, c.file == std::string(kFolderLockName) ? EACCES : EROFS);
            ran = run(c.command, args);
        }
        EXPECT_EQ(ran.code, 1) << c.what << ": " << ran.err;
        EXPECT_NE((ran.out + ran.err).find(c.said), std::string::npos)
            << c.what << ": " << ran.out << ran.err;
        const auto after = filesOf(club);
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << c.what << ": " << name << " changed";
        EXPECT_EQ(after.size(), before.size()) << c.what;
    }
}

// Text typed on the command line that the files cannot hold is refused
// before anything is opened, naming the letters: a "?" in its place would
// match or store another name.
TEST(CommandText, LettersTheFilesCannotHoldAreRefused)
{
    test::TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    const std::string data = club.path().string();
    struct Case {
        Command command;
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {"history",
         {"--data", data, "--file", "CLUB.TNT", "--player", "Łukasz"},
         "fairlog-cli history: --player \"Łukasz\": \"Ł\" cannot be stored: the club's files hold Western "
         "European (Windows-1252) letters only\n"},
        {"listing",
         {"--data", data, "--file", "CLUB.TNT", "--kind", "alphabetical", "--select", "player:DVOŘÁK", "--to",
          "text"},
         "--select \"player:DVOŘÁK\": \"Ř\" cannot be stored"},
        {"starting-sheet",
         {"--data", data, "--file", "CLUB.TNT", "--event", "李 CUP", "--to", "html"},
         "--event \"李 CUP\": \"李\" cannot be stored"},
    };
    const auto before = filesOf(club);
    for (const Case& c : cases) {
        const Ran ran = run(c.command, c.args);
        EXPECT_EQ(ran.code, 2) << c.said << ": " << ran.err;
        EXPECT_NE(ran.err.find(c.said), std::string::npos) << ran.err;
    }
    EXPECT_EQ(filesOf(club), before);
}
