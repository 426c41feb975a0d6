// Every command that writes a file, against the targets that could cost a
// club its files: the club's own names however spelled, links at the target,
// a folder another program holds, a folder that can only be read. Each is
// refused or written safely, and every data file keeps its bytes.
#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "data/DataFolder.h"
#include "data/NetAccess.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/communication/FtpServer.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/Widgets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

using namespace fairlog;
using fairlog::test::FailingWrites;
using fairlog::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The exit code of one command, with its captured standard output and error output.
struct Ran {
    int code = 0;
    std::string out, err;
};

// Runs any command in process with the given arguments and returns its code and both streams as
// strings.
Ran run(const std::string& command, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand(command, args, out, err);
    return {code, out.str(), err.str()};
}

// Every file of a folder and its bytes (links as where they lead), the lock
// left out.
std::map<std::string, std::string> filesOf(const fs::path& dir)
{
    // The map is keyed by file name, so two snapshots of the same folder compare directly with ==.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The folder lock is left out so that taking and releasing the folder does not count as a
        // change.
        if (name == kFolderLockName)
            continue;
        // symlink_status looks at the entry itself, so a link is recorded by the text of its
        // target rather than followed. A link replaced by a file, or a file by a link, then shows
        // as a difference. Entries that are neither links nor regular files are not recorded.
        if (fs::is_symlink(e.symlink_status()))
            files[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (fs::is_regular_file(e.symlink_status()))
            files[name] = TempDir::readFile(e.path());
    }
    return files;
}

// The demonstration club, made once, opened once as the organiser has (the
// handicaps follow the indexes), so that what a command writes is all that
// changes.
const fs::path& demoClub()
{
    // Function-local statics build the demonstration club once per test process; the lambda runs
    // only on the first call.
    static TempDir made;
    static const bool ready = [] {
        // An empty string from createDemoClub means the club was made.
        EXPECT_EQ(cli::createDemoClub(made.path()), "");
        // One report run after creation leaves the files as the organiser's opening would. Later
        // commands then change nothing there on their own, and expectKept sees only what the
        // command under test writes.
        EXPECT_EQ(run("report", {"--data", made.path().string(), "--file", "CLUB.TNT", "--competition",
                                 "standard", "--sort", "gross", "--grouping", "individual", "--flight", "total",
                                 "--to", "text"})
                      .code,
                  0);
        return true;
    }();
    (void)ready;
    // ready exists only to force the initialiser; the folder path is what callers use.
    return made.path();
}

// Two clubs (the second one's folder held by another program when a case
// says so) and a folder outside both with a file that must never change.
struct Clubs {
    TempDir data, other, outside;
    std::map<std::string, std::string> dataBefore, otherBefore;
    Clubs()
    {
        // Both clubs receive a copy of every file in the demonstration club; outside gets only
        // victim.txt.
        for (const TempDir* club : {&data, &other})
            for (const auto& e : fs::directory_iterator(demoClub()))
                fs::copy_file(e.path(), club->path() / e.path().filename());
        outside.write("victim.txt", "outside");
        remember();
    }
    // Called again after a case has prepared its target, so links or folders made for the case
    // belong to the baseline.
    void remember()
    {
        dataBefore = filesOf(data.path());
        otherBefore = filesOf(other.path());
    }
    // Every file of both clubs as it was but `target` (new files beside
    // them may be there), and the file outside untouched.
    void expectKept(const std::string& what, const std::string& target = {}) const
    {
        // Each club is paired with its own snapshot, and every remembered file must still be
        // present with the same bytes.
        for (const auto& [dir, before] : {std::pair{&data, &dataBefore}, std::pair{&other, &otherBefore}}) {
            const auto now = filesOf(dir->path());
            for (const auto& [name, bytes] : *before) {
                // The target is compared after lexical normalising, so a target spelled with ./ or
                // .. still matches the entry it names. With the default target nothing is
                // excluded, because a joined folder and name is never an empty path.
                if (dir->path() / name != fs::path(target).lexically_normal()) {
                    // A file that is missing or whose bytes differ fails; files that are new are
                    // not checked.
                    EXPECT_TRUE(now.count(name) && now.at(name) == bytes) << what << ": " << name << " changed";
                }
            }
        }
        EXPECT_EQ(outside.read("victim.txt"), "outside") << what;
    }
};

// A target and what becomes of it.
struct Target {
    // One row of the table: the case's label, how to prepare its target, the expected exit code
    // and any text the error output must hold.
    const char* what = "";
    // Prepares anything the case needs, such as a link or a folder, and returns the target path as
    // passed to the command.
    std::function<std::string(Clubs&)> path = {}; // made ready, and named
    int code = 0;
    std::function<std::string(Clubs&)> said = {}; // on the error output, for a refusal
    bool holdOther = false;                  // another program holds the second club's folder
    // When set, writes to a file of this name fail with EACCES for the length of the run.
    const char* readOnly = nullptr;          // a name whose writes fail as in a read-only folder
};

// The exact error text expected for exit 2; it names the target by file name only, as the user
// typed it.
std::string refusal(const std::string& command, const std::string& name)
{
    return "fairlog-cli " + command + ": " + name + " is one of the club's data files; choose another name\n";
}

// The text for a folder that cannot be written; it has no trailing newline because callers search
// for it within the error output.
std::string readOnlyText(const fs::path& folder)
{
    return "The folder " + folder.string() + " cannot be written; files are shown but nothing can be changed";
}

} // namespace

// Every file-writing command is run against every target, each time with a fresh pair of clubs, so
// no case sees what an earlier one wrote.
TEST(WriteTargets, FileOutputsAreRefusedOverTheClubsFilesAndNeverWriteThroughALink)
{
    test::uiApp(); // fonts for the PDF
    using Args = std::function<std::vector<std::string>(const Clubs&, const std::string&)>;
    // Each builder returns the arguments that send the command's file to `to`: four commands use a
    // pdf: destination and export uses --players.
    const std::map<std::string, Args> commands = {
        {"report",
         [](const Clubs& c, const std::string& to) {
             return std::vector<std::string>{"--data", c.data.path().string(), "--file", "CLUB.TNT",
                                             "--competition", "standard", "--sort", "gross", "--grouping",
                                             "individual", "--flight", "total", "--to", "pdf:" + to};
         }},
        {"listing",
         [](const Clubs& c, const std::string& to) {
             return std::vector<std::string>{"--data", c.data.path().string(), "--file", "CLUB.TNT", "--kind",
                                             "alphabetical", "--select", "all", "--to", "pdf:" + to};
         }},
        {"starting-sheet",
         [](const Clubs& c, const std::string& to) {
             return std::vector<std::string>{"--data", c.data.path().string(), "--file", "CLUB.TNT", "--to",
                                             "pdf:" + to};
         }},
        {"scorecards",
         [](const Clubs& c, const std::string& to) {
             return std::vector<std::string>{"--data", c.data.path().string(), "--file", "CLUB.TNT", "--to",
                                             "pdf:" + to};
         }},
        {"export",
         [](const Clubs& c, const std::string& to) {
             return std::vector<std::string>{"--data", c.data.path().string(), "--file", "CLUB.TNT",
                                             "--players", to};
         }},
    };
    // in(name) builds a path inside the data folder as typed, so the lower-case and ./ spellings
    // reach the command unchanged.
    auto in = [](const char* name) { return [name](Clubs& c) { return (c.data / name).string(); }; };
    // Exit 2 cases are the club's own files, the lock, kept, live and damaged copies, under
    // several spellings, including a detour through the parent folder. Links are written as real
    // files in their place (exit 0), and a folder held by another program is still written. A
    // read-only outside file fails with 1. When the lock name cannot be written, the data folder
    // refuses the output but writing elsewhere still succeeds.
    const std::vector<Target> targets = {
        {.what = "the tournament file", .path = in("CLUB.TNT"), .code = 2},
        {.what = "its name in lower case", .path = in("club.tnt"), .code = 2},
        {.what = "the settings file through ./", .path = in("./TNTNET.TXT"), .code = 2},
        {.what = "the course file through ..",
         .path = [](Clubs& c) { return (c.data / ".." / c.data.path().filename() / "tntcrs.txt").string(); },
         .code = 2},
        {.what = "the lock", .path = in("fairlog.lock"), .code = 2},
        {.what = "a kept copy", .path = in("CLUB.bak"), .code = 2},
        {.what = "the group codes", .path = in("CLUB.live"), .code = 2},
        {.what = "a damaged copy", .path = in("CLUB.TNT.damaged"), .code = 2},
        {.what = "a link to the tournament file",
         .path =
             [](Clubs& c) {
                 // The link itself is the target and expectKept excludes it, but CLUB.TNT behind
                 // it must keep its bytes.
                 fs::create_symlink(c.data / "CLUB.TNT", c.data / "linked.out");
                 return (c.data / "linked.out").string();
             },
         .code = 0},
        {.what = "a link out of the folder",
         .path =
             [](Clubs& c) {
                 // The command must replace away.out with a file of its own and leave victim.txt
                 // reading "outside".
                 fs::create_symlink(c.outside / "victim.txt", c.data / "away.out");
                 return (c.data / "away.out").string();
             },
         .code = 0},
        {.what = "a folder another program holds",
         .path = [](Clubs& c) { return (c.other / "held.out").string(); },
         .code = 0,
         .holdOther = true},
        {.what = "a read-only folder",
         .path = [](Clubs& c) { return (c.outside / "ro.out").string(); },
         .code = 1,
         .said = [](Clubs& c) { return (c.outside / "ro.out").string() + ": ro.out is read-only"; },
         .readOnly = "ro.out"},
        {.what = "into the data folder when it can only be read",
         .path = in("page.out"),
         .code = 1,
         .said = [](Clubs& c) { return readOnlyText(c.data.path()); },
         .readOnly = kFolderLockName},
        {.what = "elsewhere when the data folder can only be read",
         .path = [](Clubs& c) { return (c.outside / "fine.out").string(); },
         .code = 0,
         .readOnly = kFolderLockName},
    };
    for (const auto& [command, args] : commands) {
        for (const Target& t : targets) {
            Clubs c;
            // The target is prepared before remember, so a link made here is part of the baseline
            // and only the target itself may differ afterwards.
            const std::string to = t.path(c);
            c.remember();
            const std::string what = command + ", " + t.what;
            // held lives for the whole iteration, so the second club stays locked through the run
            // and is released before the next case.
            FolderLock held;
            if (t.holdOther) {
                ASSERT_TRUE(held.take(c.other.path()));
            }
            Ran ran;
            {
                // The failing writes last only for the command's run and end before any
                // expectation reads files.
                std::optional<FailingWrites> readOnly;
                if (t.readOnly)
                    readOnly.emplace(std::set<std::string>{t.readOnly}, EACCES);
                ran = run(command, args(c, to));
            }
            EXPECT_EQ(ran.code, t.code) << what << ": " << ran.err;
            if (t.code == 2) {
                // For a refusal the whole error output must be the one-line refusal naming the
                // target's file name.
                EXPECT_EQ(ran.err, refusal(command, fs::path(to).filename().string())) << what;
            }
            if (t.said) {
                EXPECT_NE(ran.err.find(t.said(c)), std::string::npos) << what << ": " << ran.err;
            }
            if (t.code == 0) {
                // The written path must be the last line of standard output.
                EXPECT_EQ(ran.out.substr(ran.out.size() - to.size() - 1), to + "\n") << what;
                // A link at the target must have been replaced by a real, non-empty file rather
                // than written through.
                EXPECT_FALSE(fs::is_symlink(to)) << what;
                EXPECT_GT(fs::file_size(to), 0u) << what;
            }
            c.expectKept(what, to);
        }
    }
}

TEST(WriteTargets, BackupRefusesTheDataFolderAHeldFolderLinksAndAFolderThatCannotBeWritten)
{
    // Runs backup from the data club into the given folder.
    auto backup = [](const Clubs& c, const std::string& to) {
        return run("backup", {"--data", c.data.path().string(), "--file", "CLUB.TNT", "--to", to});
    };
    // Makes an empty save folder outside both clubs and returns its path.
    auto fresh = [](Clubs& c) {
        fs::create_directory(c.outside / "save");
        return (c.outside / "save").string();
    };
    // Makes the save folder holding a link called name. The link points at victim.txt when out is
    // true, else at the club file of the same name. A backup into that folder must stop rather
    // than write through the link.
    auto linking = [](const char* name, bool out) {
        return [name, out](Clubs& c) {
            fs::create_directory(c.outside / "save");
            fs::create_symlink(out ? c.outside / "victim.txt" : c.data / name, c.outside / "save" / name);
            return (c.outside / "save").string();
        };
    };
    // Every case exits 1. The targets are the data folder under three spellings, a save folder
    // already holding a link, a folder held by another program, and a folder whose lock cannot be
    // written.
    const std::vector<Target> targets = {
        {.what = "the data folder",
         .path = [](Clubs& c) { return c.data.path().string(); },
         .code = 1,
         .said = [](Clubs&) { return std::string("That folder is the data folder itself. Choose another folder."); }},
        {.what = "the data folder with /.", .path = [](Clubs& c) { return (c.data.path() / ".").string(); }, .code = 1},
        {.what = "the data folder through ..",
         .path = [](Clubs& c) { return (c.data / ".." / c.data.path().filename()).string() + "/"; },
         .code = 1},
        {.what = "settings as a link into the data folder",
         .path = linking("tntnet.txt", false),
         .code = 1,
         .said = [](Clubs&) { return std::string("tntnet.txt is a link to another file. Nothing was copied"); }},
        {.what = "the tournament file as a link out",
         .path = linking("CLUB.TNT", true),
         .code = 1,
         .said = [](Clubs&) { return std::string("CLUB.TNT is a link to another file. Nothing was copied"); }},
        {.what = "a folder another program holds",
         .path = [](Clubs& c) { return c.other.path().string(); },
         .code = 1,
         .said = [](Clubs&) { return std::string(" is in use by test_cli (process "); },
         .holdOther = true},
        {.what = "a folder that cannot be written",
         .path = fresh,
         .code = 1,
         .said =
             [](Clubs& c) {
                 return "The folder " + (c.outside / "save").string() + " cannot be written. Nothing was copied.";
             },
         .readOnly = kFolderLockName},
    };
    for (const Target& t : targets) {
        Clubs c;
        const std::string to = t.path(c);
        // The save folder's contents before the run, or an empty map when the case makes no save
        // folder.
        const auto savedBefore = fs::exists(c.outside / "save") ? filesOf(c.outside / "save")
                                                                : std::map<std::string, std::string>{};
        FolderLock held;
        if (t.holdOther) {
            ASSERT_TRUE(held.take(c.other.path()));
        }
        Ran ran;
        {
            std::optional<FailingWrites> readOnly;
            if (t.readOnly)
                readOnly.emplace(std::set<std::string>{t.readOnly}, EACCES);
            ran = backup(c, to);
        }
        EXPECT_EQ(ran.code, t.code) << t.what << ": " << ran.err;
        if (t.said) {
            EXPECT_NE(ran.err.find(t.said(c)), std::string::npos) << t.what << ": " << ran.err;
        }
        c.expectKept(t.what);
        // Whatever the save folder held must be unchanged, so a refused backup leaves no partial
        // copy.
        if (fs::exists(c.outside / "save")) {
            EXPECT_EQ(filesOf(c.outside / "save"), savedBefore) << t.what;
        }
    }
    // A folder of its own takes the three files, read back before "Done!".
    Clubs c;
    const Ran done = backup(c, fresh(c));
    EXPECT_EQ(done.code, 0) << done.err;
    EXPECT_EQ(done.out, "Done!\n");
    for (const char* name : {"CLUB.TNT", "tntnet.txt", "tntcrs.txt"})
        EXPECT_EQ(TempDir::readFile(c.outside / "save" / name), c.data.read(name)) << name;
}

TEST(WriteTargets, RestoreTakesOnlyAWholeSetAndNothingIntoAFolderThatCannotBeWritten)
{
    // Runs restore into the data club from the given folder.
    auto restore = [](const Clubs& c, const fs::path& from) {
        return run("restore", {"--data", c.data.path().string(), "--file", "CLUB.TNT", "--from", from.string()});
    };
    {
        // Three empty files would empty the club.
        Clubs c;
        // A source whose files are empty must be refused; the error text names the empty files and
        // the club keeps every byte.
        for (const char* name : {"CLUB.TNT", "tntnet.txt", "tntcrs.txt"})
            c.outside.write(name, "");
        const Ran ran = restore(c, c.outside.path());
        EXPECT_EQ(ran.code, 1);
        EXPECT_NE(ran.err.find("Nothing was restored. The folder " + c.outside.path().string() +
                               ": tntcrs.txt is empty; tntnet.txt is empty."),
                  std::string::npos)
            << ran.err;
        c.expectKept("empty files");
    }
    {
        Clubs c;
        // The data folder itself, spelled with a trailing "/.", is refused as a source.
        const Ran ran = restore(c, c.data.path() / ".");
        EXPECT_EQ(ran.code, 1);
        EXPECT_NE(ran.err.find("That folder is the data folder itself."), std::string::npos) << ran.err;
        c.expectKept("the data folder itself");
    }
    {
        Clubs c;
        Ran ran;
        {
            // The lock name fails with EACCES for the run, so the data folder counts as one that
            // cannot be written, even though the source folder is a whole club.
            FailingWrites readOnly({kFolderLockName}, EACCES);
            ran = restore(c, c.other.path());
        }
        EXPECT_EQ(ran.code, 1);
        EXPECT_NE(ran.err.find(readOnlyText(c.data.path())), std::string::npos) << ran.err;
        c.expectKept("a data folder that cannot be written");
    }
    // A whole set comes back as one.
    Clubs c;
    // The second club is a whole copy of the demonstration club, so the restore succeeds and each
    // of the three files in the data folder then equals its counterpart there.
    const Ran done = restore(c, c.other.path());
    EXPECT_EQ(done.code, 0) << done.err;
    for (const char* name : {"CLUB.TNT", "tntnet.txt", "tntcrs.txt"})
        EXPECT_EQ(c.data.read(name), c.other.read(name)) << name;
}

TEST(WriteTargets, DownloadsNeverReplaceADataFoldersFilesNorFollowALink)
{
    // User configuration is pointed at a temporary folder for the length of the test.
    TempDir config;
    test::isolateUserConfig(config.path());
    // The local FTP server's root holds two files named like club data files and one ordinary
    // page.
    test::FtpServer site;
    site.root.write("CLUB.TNT", "12345");
    site.root.write("tntnet.txt", "12345");
    site.root.write("page.htm", "<html>page</html>");
    // Each get is preceded by settings pointing at the local server and one ls run. The snapshot
    // is taken only after ls, because ls rewrites the settings file and that change must not count
    // against the get.
    auto ftpGet = [&site](Clubs& c, const std::string& remote, const std::string& folder) {
        Workspace ws(c.data.path());
        (void)start_load(ws);
        ws.settings.ftp_server = "127.0.0.1";
        ws.settings.ftp_user = "club";
        ws.settings.ftp_password = "fairway";
        // The port is narrowed to the 16-bit type of the settings field.
        ws.settings.ftp_port = static_cast<std::int16_t>(site.server->port());
        setTlsUse(ws.settings, TlsUse::IfOffered); // the test server speaks plain FTP
        EXPECT_TRUE(ws.writeSettings());
        // The first command moves the password out of the settings file.
        EXPECT_EQ(run("ftp", {"--data", c.data.path().string(), "ls"}).code, 0);
        c.remember();
        return run("ftp", {"--data", c.data.path().string(), "get", remote, folder});
    };
    struct Case {
        const char* what = "";
        const char* remote = "";
        std::function<std::string(Clubs&)> folder = {};
        int code = 0;
        std::string said = {};
        const char* readOnly = nullptr;
    };
    auto data = [](Clubs& c) { return c.data.path().string(); };
    // Club data file names are refused with exit 2 whatever the folder's spelling. A link at the
    // page's place is replaced, a tournament file may go into a folder that is not a club's, a
    // name holding a tab fails with 1, and a data folder that cannot be written fails with 1.
    const std::vector<Case> cases = {
        {.what = "the tournament file",
         .remote = "CLUB.TNT",
         .folder = data,
         .code = 2,
         .said = "CLUB.TNT is one of the club's data files; choose another name"},
        {.what = "the settings file into ./",
         .remote = "/tntnet.txt",
         .folder = [](Clubs& c) { return (c.data.path() / ".").string(); },
         .code = 2,
         .said = "tntnet.txt is one of the club's data files; choose another name"},
        {.what = "a page over a link out of the folder",
         .remote = "page.htm",
         .folder =
             [](Clubs& c) {
                 // page.htm in the data folder becomes a link to the outside file; the download
                 // must replace the link and leave victim.txt alone.
                 fs::create_symlink(c.outside / "victim.txt", c.data / "page.htm");
                 return c.data.path().string();
             },
         .code = 0},
        {.what = "a tournament file into a folder of no club",
         .remote = "CLUB.TNT",
         .folder =
             [](Clubs& c) {
                 fs::create_directory(c.outside / "down");
                 return (c.outside / "down").string();
             },
         .code = 0},
        {.what = "a name with a control character", .remote = "pa\tge.htm", .folder = data, .code = 1, .said = "holds"},
        {.what = "a page into a data folder that can only be read",
         .remote = "page.htm",
         .folder = data,
         .code = 1,
         .said = "cannot be written",
         .readOnly = kFolderLockName},
    };
    for (const Case& k : cases) {
        Clubs c;
        const std::string folder = k.folder(c);
        Ran ran;
        {
            std::optional<FailingWrites> readOnly;
            if (k.readOnly)
                readOnly.emplace(std::set<std::string>{k.readOnly}, EACCES);
            ran = ftpGet(c, k.remote, folder);
        }
        EXPECT_EQ(ran.code, k.code) << k.what << ": " << ran.err;
        EXPECT_NE(ran.err.find(k.said), std::string::npos) << k.what << ": " << ran.err;
        // The local path the download takes: the folder joined with the last component of the
        // remote name.
        const fs::path got = fs::path(folder) / fs::path(k.remote).filename();
        c.expectKept(k.what, got.string());
        if (k.code == 0) {
            EXPECT_FALSE(fs::is_symlink(got)) << k.what;
            // A successful download must hold exactly the server's bytes for that name.
            EXPECT_EQ(TempDir::readFile(got), site.root.read(fs::path(k.remote).filename().string())) << k.what;
        }
    }
}
