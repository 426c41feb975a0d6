// fairlog-cli serve and scorecards: what they refuse and how.
#include "cli/CommandFrame.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/Widgets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fairlog {
namespace {

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// Collects the exit code and the text of both streams from one run.
Outcome run(const std::string& command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    Outcome r;
    r.code = cli::runCommand(command, args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(LiveCommands, UsageErrorsAndRefusalsAreSaidWithTheirExitCodes)
{
    // The widget application is created before either command runs.
    test::uiApp();
    test::PlayerFile club;
    // The fixture's own handle on the file is closed, so each command opens the file itself.
    club.ws.tournamentFile().close();
    const std::string data = club.dir.path().string();
    struct Case {
        const char* command;
        std::vector<std::string> args;
        int code;
        const char* said;
    };
    // Ports 0 and 65536 fall just outside 1 to 65535. A certificate without its key, a missing
    // --file and an unknown destination are usage errors. An address not on this machine, and a
    // file with no players, pass the option checks and are refused with 1.
    const Case cases[] = {
        {"serve", {"--data", data, "--file", "CLUB.TNT", "--port", "0"}, 2, "--port takes a number from 1 to 65535"},
        {"serve", {"--data", data, "--file", "CLUB.TNT", "--port", "65536"}, 2, "--port takes a number from 1 to 65535"},
        {"serve", {"--data", data, "--file", "CLUB.TNT", "--cert", "c.pem"}, 2, "--cert and --key go together"},
        {"serve", {"--data", data}, 2, "--file is missing"},
        {"serve", {"--data", data, "--file", "CLUB.TNT", "--bind", "not-an-address"}, 1,
         "\"not-an-address\" is not an address of this machine"},
        {"scorecards", {"--data", data, "--file", "CLUB.TNT", "--to", "text"}, 2,
         "unknown destination 'text' (pdf:FILE)"},
        {"scorecards", {"--data", data, "--file", "CLUB.TNT", "--to", "pdf:x.pdf", "--each", "flight"}, 2,
         "--each takes group or player"},
        {"scorecards", {"--data", data, "--file", "CLUB.TNT", "--to", "pdf:x.pdf", "--address", "ftp://x"}, 2,
         "--address takes the server's address, http://HOST:PORT"},
        {"scorecards", {"--data", data, "--file", "CLUB.TNT", "--to", "pdf:x.pdf"}, 1, "CLUB.TNT holds no players"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.command, c.args);
        // The output names the command and the expected message, and shows the error text actually
        // written.
        EXPECT_EQ(r.code, c.code) << c.command << " " << c.said << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace fairlog
