// Operations that rewrite many records, and a restore, stopped by a kill at
// random moments on a club of 5,000 players. After each kill the folder is
// opened as the program opens it (the dead program's lock taken over, what
// the write left behind removed, a restore finished or undone), and the
// tournament file is exactly as it was or exactly as the whole operation
// leaves it, never a mix; a restore's three files are one set or the other.
//
//   FAIRLOG_KILLS=N          kills per operation (12 by default; 100 take
//                            about a minute and a half on two cores)
//   FAIRLOG_KILL_PLAYERS=N   players in the club (5,000 by default)
//   FAIRLOG_KILL_SEED=S      the draw of the moments
//
// The killed program is this test program itself, started again with
// FAIRLOG_KILL_CHILD naming the operation and the folder: it does that one
// operation, as the screen or the command does, and ends before any test
// runs. It says "ready" on its output just before the operation starts, so
// the kills fall within the operation.
#include "cli/CommandFrame.h"
#include "data/DataFolder.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/CompetitionStatus.h"
#include "players/Flights.h"
#include "players/TournamentFiles.h"
#include "tests/support/Environment.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void sayReady()
{
    (void)::write(1, "r", 1);
}

// A command, its output kept and what it says on the error output shown.
int command(const std::string& name, const std::vector<std::string>& args)
{
    std::ostringstream out;
    return cli::runCommand(name, args, out, std::cerr);
}

// The operations, as the child runs them on `folder` ("the other" folder
// is the restore's source).
int runOperation(const std::string& op, const std::string& folder, const std::string& other)
{
    const std::vector<std::string> club = {"--data", folder, "--file", "CLUB.TNT"};
    auto with = [&club](std::vector<std::string> more) {
        more.insert(more.begin(), club.begin(), club.end());
        return more;
    };
    if (op == "groups") {
        sayReady();
        return command("groups", with({"--arrange", "handicap"}));
    }
    if (op == "robin-add") {
        sayReady();
        return command("report", with({"--competition", "robin", "--sort", "gross", "--grouping", "groups",
                                       "--flight", "total", "--to", "text", "--add-to-totals", "--yes"}));
    }
    if (op == "restore") {
        sayReady();
        return command("restore", {"--data", folder, "--file", "CLUB.TNT", "--from", other});
    }
    // The screens' logic, as the program runs it.
    FolderLock lock;
    if (!lock.take(folder))
        return 1;
    Workspace ws(folder);
    (void)start_load(ws);
    if (!openTournamentAsIs(ws, "CLUB.TNT"))
        return 1;
    ScriptedDialogs dialogs;
    if (op == "flights") {
        Flights screen(ws, dialogs);
        screen.open();
        for (int i = 0; i < 4; ++i)
            screen.spinUp();
        sayReady();
        return screen.autoSet() ? 0 : 1;
    }
    if (op == "status") {
        CompetitionStatus screen(ws, dialogs);
        screen.displayIn();
        // Every third player in competition is taken out.
        for (int row = 1; row < static_cast<int>(screen.upper().size());)
            row += screen.pick(row) ? 2 : 1;
        sayReady();
        screen.save();
        return 0;
    }
    return 2;
}

// This program started as the child of a kill test: the operation, then
// the end, once everything of the program is set up and before any test.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* asked = std::getenv("FAIRLOG_KILL_CHILD");
        if (!asked || !*asked)
            return;
        std::istringstream in(asked);
        std::string op, folder, other;
        std::getline(in, op, '|');
        std::getline(in, folder, '|');
        std::getline(in, other, '|');
        std::_Exit(runOperation(op, folder, other));
    }
};

::testing::Environment* const kChildRun = ::testing::AddGlobalTestEnvironment(new ChildRun);

// A child running `op`, its output read until it says it is ready.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child start(const std::string& op, const fs::path& folder, const fs::path& other)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("FAIRLOG_KILL_CHILD=" + op + "|" + folder.string() + "|" + other.string());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    Child c;
    if (posix_spawn(&c.pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    c.output = ends[0];
    char ready = 0;
    if (c.pid > 0 && ::read(c.output, &ready, 1) != 1)
        ready = 0;
    return c;
}

int finish(Child& c, bool kill)
{
    if (kill)
        ::kill(c.pid, SIGKILL);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

const std::vector<std::string> kSet = {"CLUB.TNT", "tntnet.txt", "tntcrs.txt"};
using Files = std::map<std::string, std::string>;

Files read(const fs::path& folder)
{
    Files f;
    for (const std::string& name : kSet)
        f[name] = TempDir::readFile(folder / name);
    return f;
}

void put(const fs::path& folder, const Files& files)
{
    for (const fs::path& e : std::vector<fs::path>(fs::directory_iterator(folder), {}))
        fs::remove(e);
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
    }
}

// Opens the folder as the program does after a kill: takes the dead one's
// lock over and settles what it left. What remains besides the club's files.
std::vector<std::string> openAfterKill(const fs::path& folder)
{
    FolderLock lock;
    EXPECT_TRUE(lock.take(folder)) << lock.refusal();
    Workspace ws(folder);
    EXPECT_EQ(start_load(ws), "");
    std::vector<std::string> extra;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // The group codes an arrangement gives are a file of the club's own.
        if (name != kFolderLockName && name != "CLUB.live" && std::find(kSet.begin(), kSet.end(), name) == kSet.end())
            extra.push_back(name);
    }
    return extra;
}

// A club of `players` scored players in four flights, every tenth out of
// competition, on one course; `tag` makes two clubs differ in every file.
Files makeClub(const fs::path& folder, int players, char tag)
{
    {
        Workspace ws(folder);
        (void)start_load(ws);
        Course c;
        c.course_name = std::string("KILL COURSE ") + tag;
        c.men_pars.fill(4);
        c.ladies_pars.fill(4);
        for (int h = 0; h < 18; ++h) {
            c.men_hcp_holes[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(h + 1);
            c.ladies_hcp_holes[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(h + 1);
        }
        c.men_par_total = c.ladies_par_total = 72;
        c.men_ratings[2] = c.ladies_ratings[2] = 72.0f;
        c.men_slopes = c.ladies_slopes = {113, 113, 113};
        EXPECT_TRUE(ws.appendCourse(c));
        ws.settings.organisation_name = organisationCodes(std::string("Kill Club ") + tag);
        EXPECT_TRUE(ws.writeSettings());
        std::mt19937 draw(static_cast<unsigned>(tag));
        std::string bytes;
        for (int i = 0; i < players; ++i) {
            Player p;
            p.last_name = "P" + std::to_string(draw() % 100000) + tag;
            p.first_name = "F" + std::to_string(i);
            p.sex = static_cast<std::int16_t>(draw() % 2);
            p.handicap = static_cast<std::int16_t>(draw() % 36);
            p.flight = static_cast<std::int16_t>(1 + i % 4);
            p.in_competition = i % 10 == 9 ? "N" : "Y";
            p.course_number = 1;
            int gross = 0;
            for (auto& s : p.gross_hole_scores) {
                s = static_cast<std::int16_t>(3 + draw() % 4);
                gross += s;
            }
            p.gross_total = gross + (i % 97) / 1000.0;
            p.net_total = gross - p.handicap + (i % 89) / 1000.0;
            bytes += encode(p);
        }
        std::ofstream(folder / "CLUB.TNT", std::ios::binary) << bytes;
    }
    // Opened once as the results screen opens it, and given a round-robin
    // schedule, so an operation's own write is all that changes.
    const std::string data = folder.string();
    EXPECT_EQ(command("report", {"--data", data, "--file", "CLUB.TNT", "--competition", "standard", "--sort",
                                 "gross", "--grouping", "individual", "--flight", "total", "--to", "text"}),
              0);
    const int total = players - players % 2;
    EXPECT_EQ(command("groups", {"--data", data, "--file", "CLUB.TNT", "--arrange", "robin", "--total",
                                 std::to_string(total), "--round", "1"}),
              0);
    EXPECT_EQ(command("report", {"--data", data, "--file", "CLUB.TNT", "--competition", "robin", "--sort",
                                 "gross", "--grouping", "groups", "--flight", "total", "--to", "text"}),
              0);
    return read(folder);
}

} // namespace

TEST(Kills, LeaveEveryFileAsItWasOrAsTheWholeOperationLeavesIt)
{
    const int kills = static_cast<int>(environmentNumber("FAIRLOG_KILLS", 12, 1));
    const int players = static_cast<int>(environmentNumber("FAIRLOG_KILL_PLAYERS", 5000, 1));
    std::mt19937_64 draw(static_cast<unsigned long long>(environmentNumber("FAIRLOG_KILL_SEED", 2024, 1)));
    TempDir data, source;
    const Files before = makeClub(data.path(), players, 'a');
    const Files other = makeClub(source.path(), players, 'b');

    for (const std::string op : {"groups", "flights", "status", "robin-add", "restore"}) {
        // The whole operation, once: what it leaves, and how long it takes.
        put(data.path(), before);
        Child whole = start(op, data.path(), source.path());
        const auto began = Clock::now();
        ASSERT_EQ(finish(whole, false), 0) << op;
        const auto took = Clock::now() - began;
        (void)openAfterKill(data.path());
        const Files after = read(data.path());
        ASSERT_NE(after.at("CLUB.TNT"), before.at("CLUB.TNT")) << op << " changes the players";

        int asBefore = 0, asAfter = 0;
        for (int k = 0; k < kills; ++k) {
            put(data.path(), before);
            Child c = start(op, data.path(), source.path());
            // Reading and working out come first; the later part of the
            // operation, where it writes, gets most of the kills.
            const long long span = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
            const auto wait = std::uniform_int_distribution<long long>(span / 4, span + span / 20)(draw);
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
            (void)finish(c, true);
            const std::vector<std::string> left = openAfterKill(data.path());
            EXPECT_TRUE(left.empty()) << op << " kill " << k << " left " << left.front();
            const Files now = read(data.path());
            if (op == "restore") {
                // The three files are one set or the other.
                const bool old = now == before, done = now == after;
                EXPECT_TRUE(old || done) << op << " kill " << k << " after " << wait << " us: a mix of two sets";
                asBefore += old;
                asAfter += done;
            } else {
                const std::string& tnt = now.at("CLUB.TNT");
                const bool old = tnt == before.at("CLUB.TNT"), done = tnt == after.at("CLUB.TNT");
                EXPECT_TRUE(old || done) << op << " kill " << k << " after " << wait << " us: CLUB.TNT is a mix";
                EXPECT_EQ(now.at("tntnet.txt").size(), Settings::kSize) << op << " kill " << k;
                asBefore += old;
                asAfter += done;
            }
        }
        std::cerr << op << ": " << kills << " kills within " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                  << " ms, " << asBefore << " left as before, " << asAfter << " as after\n";
    }
}

} // namespace fairlog::test
