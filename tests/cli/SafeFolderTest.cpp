// The data folder as the running programs see it: the folder's lock between
// processes, and every folder or file path a user types.
#include "cli/Demo.h"
#include "data/DataFolder.h"
#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace fairlog;
using fairlog::test::deadProcess;
namespace fs = std::filesystem;

namespace {

struct Ran {
    int code = -1;
    std::string err;
};

// Runs `program` in `folder`; exit code and what it said on stderr.
Ran runIn(const fs::path& folder, const std::string& program, const std::vector<std::string>& args)
{
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(folder.string()));
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(program), list);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + 6;
    return {code, p.readAllStandardError().toStdString()};
}

std::vector<std::string> textReport(const std::string& data, const std::string& file)
{
    return {"report", "--data",     data,         "--file",   file,    "--competition", "standard", "--sort",
            "gross",  "--grouping", "individual", "--flight", "total", "--to",          "text"};
}

} // namespace

// Whatever name the program shows in its windows ("Fairlog"), the lock
// names it by its file, so another program sees a live holder.
TEST(FolderLock, ASecondProgramOnTheFolderIsRefusedNamingTheHolder)
{
    test::TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    const std::string before = club.read("CLUB.TNT");
    const QString shown = QCoreApplication::applicationName();

    for (const QString& title : {QString(), QStringLiteral("Fairlog")}) {
        QCoreApplication::setApplicationName(title);
        // With an application object alive, Qt answers an empty name with
        // the program's file name.
        const QString named = QCoreApplication::applicationName();
        FolderLock held;
        ASSERT_TRUE(held.take(club.path()));
        EXPECT_EQ(QCoreApplication::applicationName(), named);
        const Ran refused =
            runIn(club.path(), FAIRLOG_CLI_BINARY, textReport(club.path().string(), "CLUB.TNT"));
        EXPECT_EQ(refused.code, 1) << title.toStdString();
        EXPECT_NE(refused.err.find("is in use by test_cli (process " + std::to_string(::getpid())),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(club.read("CLUB.TNT"), before);

        // Within one program the lock is not taken twice either.
        FolderLock second;
        EXPECT_FALSE(second.take(club.path()));
        EXPECT_EQ(second.holder(), "test_cli");
    }
    QCoreApplication::setApplicationName(shown);
    // Let go: the command runs.
    EXPECT_EQ(runIn(club.path(), FAIRLOG_CLI_BINARY, textReport(club.path().string(), "CLUB.TNT")).code, 0);
}

TEST(FolderLock, ALockLeftByADeadProgramIsTakenOver)
{
    test::TempDir club;
    std::ofstream(club / kFolderLockName) << deadProcess() << "\nfairlog\n"
                                          << QSysInfo::machineHostName().toStdString() << "\n";
    FolderLock lock;
    EXPECT_TRUE(lock.take(club.path())) << lock.refusal();
    EXPECT_TRUE(lock.held());
}

// Every folder a user gives is checked: an empty one, a file, a working
// folder removed under the program are messages with exit code 2, never an
// abort.
TEST(DataFolderPaths, BadFoldersAreMessagesWithExitCodeTwo)
{
    test::TempDir root;
    root.write("plain.txt", "x");
    fs::create_directory(root / "gone");
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> args;
        bool removeWorkingFolder = false;
    };
    const std::string app = FAIRLOG_APP_BINARY;
    const std::string cli = FAIRLOG_CLI_BINARY;
    const Case cases[] = {
        {"--data-dir \"\"", app, {"--data-dir", ""}},
        {"--data-dir=", app, {"--data-dir="}},
        {"--data-dir of a file", app, {"--data-dir", "plain.txt"}},
        {"--data \"\"", cli, textReport("", "CLUB.TNT")},
        {"--data=", cli, {"report", "--data=", "--file", "CLUB.TNT"}},
        {"--data of a file", cli, textReport("plain.txt", "CLUB.TNT")},
        {"working folder removed", cli, textReport(".", "CLUB.TNT"), true},
        {"working folder removed, relative", cli, textReport("club", "CLUB.TNT"), true},
        {"working folder removed, app", app, {}, true},
    };
    for (const Case& c : cases) {
        Ran ran;
        if (c.removeWorkingFolder) {
            // Only a shell can stand in a folder that is then removed.
            std::string line = "cd '" + (root / "gone").string() + "' && rmdir '" + (root / "gone").string() +
                               "' && exec '" + c.program + "'";
            for (const std::string& a : c.args)
                line += " '" + a + "'";
            ran = runIn(root.path(), "/bin/sh", {"-c", line});
            fs::create_directory(root / "gone");
        } else {
            ran = runIn(root.path(), c.program, c.args);
        }
        EXPECT_EQ(ran.code, 2) << c.what << ": " << ran.err;
        EXPECT_FALSE(ran.err.empty()) << c.what;
        EXPECT_EQ(ran.err.find("terminate called"), std::string::npos) << c.what << ": " << ran.err;
    }
}

// A tournament file however its path is written, as long as it is in the
// data folder; one in another folder is refused.
TEST(DataFolderPaths, TheFileIsComparedByWhereItIs)
{
    test::TempDir root;
    ASSERT_EQ(cli::createDemoClub(root / "pd"), "");
    ASSERT_EQ(cli::createDemoClub(root / "other"), "");
    struct Case {
        const char* cwd;
        const char* data;
        const char* file;
        int code;
    };
    const Case cases[] = {
        {"pd", ".", "./CLUB.TNT", 0},
        {"pd", "./", "CLUB.TNT", 0},
        {"other", "../pd", "../pd/CLUB.TNT", 0},
        {"", "pd/", "pd/CLUB.TNT", 0},
        {"", "pd//", "./pd/../pd/CLUB.TNT", 0},
        {"", "pd", "other/CLUB.TNT", 1},
    };
    for (const Case& c : cases) {
        const Ran ran = runIn(root / c.cwd, FAIRLOG_CLI_BINARY, textReport(c.data, c.file));
        EXPECT_EQ(ran.code, c.code) << c.cwd << " " << c.data << " " << c.file << ": " << ran.err;
        if (c.code == 1) {
            EXPECT_NE(ran.err.find("not in the data folder"), std::string::npos) << ran.err;
        }
    }
}
