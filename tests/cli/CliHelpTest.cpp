// The command line as a user runs it: "--help" after any command, and a
// normal run that prints nothing of Qt's.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs fairlog-cli with `args` (shell words) without XDG_RUNTIME_DIR, the
// temporary folder pointed at `tmp`.
CliRun cli(const std::string& args, const fairlog::test::TempDir& tmp)
{
    const std::string errFile = (tmp.path() / "stderr.txt").string();
    const std::string command = "env -u XDG_RUNTIME_DIR TMPDIR='" + tmp.path().string() + "' '" +
                                FAIRLOG_CLI_BINARY + "' " + args + " 2>'" + errFile + "'";
    CliRun run;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            run.out.append(buf, n);
        const int status = ::pclose(p);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.err = tmp.read("stderr.txt");
    return run;
}

} // namespace

TEST(CliHelp, HelpAfterACommandPrintsThatCommandsUsage)
{
    fairlog::test::TempDir tmp;
    for (const char* command : {"demo", "report", "groups", "starting-sheet", "listing", "import", "export",
                                "close-out", "history", "mail", "ftp", "login", "backup", "restore"}) {
        SCOPED_TRACE(command);
        const CliRun run = cli(std::string(command) + " --help", tmp);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out.rfind("Usage:\n  " + std::string(command) + " ", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
        // That command's lines only.
        const std::string other = std::string(command) == "report" ? "  groups " : "  report ";
        EXPECT_EQ(run.out.find(other), std::string::npos) << run.out;
    }
    // Anywhere after the command, and with other options given.
    const CliRun late = cli("report --data x --help", tmp);
    EXPECT_EQ(late.code, 0);
    EXPECT_NE(late.out.find("--competition"), std::string::npos);
    EXPECT_EQ(cli("nosuch --help", tmp).code, 2);
}

TEST(CliHelp, ANormalRunPrintsNoQtWarnings)
{
    fairlog::test::TempDir tmp;
    const std::string club = (tmp.path() / "club").string();
    ASSERT_EQ(cli("demo '" + club + "'", tmp).code, 0);
    const CliRun run = cli("report --data '" + club +
                               "' --file CLUB.TNT --competition standard --sort gross --grouping individual "
                               "--flight total --to text",
                           tmp);
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("LAKESIDE GOLF CLUB"), std::string::npos);
    EXPECT_EQ(run.err, "");
}
