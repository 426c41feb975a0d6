/*
 * Exercises FtpClient and the listing helpers against a local FTP test server, run both plain and
 * over TLS. The first test feeds hand-made MLSD, Unix and DOS listings to the parsers and checks
 * the remote path and name helpers. The later tests connect a client to an FtpServer rooted in a
 * temporary folder and check what the server's disk holds after each call. Uploads are expected to
 * go through a temporary name, so a cancelled upload, a killed server or a refusing server never
 * leaves a half-written page under the real name. A server's --log file lets the tests compare the
 * exact FTP commands the client sent.
 */
#include "communication/FtpClient.h"
#include "communication/FtpListing.h"
#include "tests/communication/FtpServer.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace fairlog;
using namespace fairlog::test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(FtpListing, ParsesMachineAndClassicListings)
{
    // MLSD facts match regardless of case ("Type=Dir"). The cdir and pdir entries for "." and ".."
    // are dropped. Folders get a trailing "/" and come before files, keeping the server's order.
    const auto mlsd = parseMlsd("type=cdir;perm=el; .\r\ntype=pdir;perm=el; ..\r\n"
                                "type=file;size=12; Standard GN.htm\r\ntype=dir;perm=el; archive\r\n"
                                "Type=Dir;perm=el; 2025 season\r\n");
    EXPECT_EQ(listingLines(mlsd), (Lines{"archive/", "2025 season/", "Standard GN.htm"}));
    // In a Unix listing the "total" line is skipped and a leading "d" marks a folder. A symbolic
    // link keeps only the name before " -> ".
    const auto unix = parseList("total 8\r\ndrwxr-xr-x 2 club club 4096 Jun 14 09:30 archive\r\n"
                                "-rw-r--r-- 1 club club  120 Jun 14 09:31 Skins Net.htm\r\n"
                                "lrwxrwxrwx 1 club club    9 Jun 14 09:31 latest -> Skins.htm\r\n");
    EXPECT_EQ(listingLines(unix), (Lines{"archive/", "Skins Net.htm", "latest"}));
    // DOS listings mark a folder with <DIR> where a file has its size.
    const auto dos = parseList("06-14-26  09:30AM       <DIR>          pages\r\n"
                               "06-14-26  09:31AM                  120 index.htm\r\n");
    EXPECT_EQ(listingLines(dos), (Lines{"pages/", "index.htm"}));
    // Worked example: ".." drops "club" from "/pub/club", the empty segment from "//" and the "."
    // are skipped, and the trailing "/" is not kept, giving "/pub/x/y". An absolute path ignores
    // the base.
    EXPECT_EQ(resolveRemotePath("/pub/club", "../x//y/./"), "/pub/x/y");
    EXPECT_EQ(resolveRemotePath("/pub", "/abs"), "/abs");
    EXPECT_EQ(parentRemotePath("/"), "/");
    // 200,000 entries, folders among files: folders first, each in the
    // server's order (bench/ measures that this stays linear).
    std::vector<FtpEntry> many;
    // Every third number (0, 3, ..., 199998) is a folder, 66,667 in all. Indexes 0 to 66666
    // therefore hold folders, and the first file, "1", sits at 66667.
    for (int i = 0; i < 200000; ++i)
        many.push_back({std::to_string(i), i % 3 == 0});
    const Lines big = listingLines(many);
    ASSERT_EQ(big.size(), 200000u);
    EXPECT_EQ(big[0], "0/");
    EXPECT_EQ(big[1], "3/");
    EXPECT_EQ(big[66666], "199998/");
    EXPECT_EQ(big[66667], "1");
    EXPECT_EQ(big.back(), "199999");
    // A name that would climb out of the current folder, such as "../etc" or "..", is refused; an
    // ordinary name with a space passes.
    EXPECT_FALSE(isPlainFileName("../etc"));
    EXPECT_FALSE(isPlainFileName(".."));
    EXPECT_TRUE(isPlainFileName("Standard GN.htm"));
}

// Runs each parameterised test once against a plain server (false) and once against a TLS server
// (true).
class FtpClientPlainAndTls : public ::testing::TestWithParam<bool> {};

TEST_P(FtpClientPlainAndTls, ListsUploadsDownloadsAndManagesFolders)
{
    // The server runs as a separate process; if it did not come up, its error output is shown with
    // the failure.
    FtpServer server(GetParam());
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    fs::create_directory(server.root / "pages");
    fs::create_directory(server.root / "empty");
    server.root.write("index.htm", "<html>index</html>");

    FtpClient c(server.login());
    const FtpReply connected = c.connect();
    ASSERT_TRUE(connected.ok) << connected.answer;
    EXPECT_EQ(c.pwd(), "/");
    Lines lines;
    const FtpReply listed = c.list(lines);
    ASSERT_TRUE(listed.ok) << listed.answer;
    // The two folders come first in the server's own order, which this test does not fix, so only
    // those two are sorted before comparing.
    std::sort(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, (Lines{"empty/", "pages/", "index.htm"}));

    // changeDir accepts a folder name with the listing's trailing "/" and refills the lines; an
    // empty folder gives no lines at this level.
    ASSERT_TRUE(c.changeDir("empty/", &lines).ok);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(c.pwd(), "/empty");
    ASSERT_TRUE(c.changeDir("..", &lines).ok);
    EXPECT_EQ(c.pwd(), "/");

    // put: the bytes arrive whole under the real name, no temporary left.
    test::TempDir local;
    std::string page;
    // 20,000 bytes of i*7 mod 256. Since 7 and 256 share no factor, every byte value from 0 to 255
    // appears, so any change to CR, LF or NUL in transit breaks the comparison.
    for (int i = 0; i < 20000; ++i)
        page += static_cast<char>(i * 7 % 256);
    local.write("Standard GN.htm", page);
    ASSERT_TRUE(c.changeDir("pages", &lines).ok);
    const FtpReply put = c.put(local / "Standard GN.htm", "Standard GN.htm");
    ASSERT_TRUE(put.ok) << put.answer;
    EXPECT_EQ(server.root.read("pages/Standard GN.htm"), page);
    // The upload goes to temporaryName first and is then renamed to the real name, so the
    // temporary must be gone afterwards.
    EXPECT_FALSE(fs::exists(server.root / "pages" / FtpClient::temporaryName("Standard GN.htm")));
    // Uploading again replaces the page.
    local.write("Standard GN.htm", "second version");
    ASSERT_TRUE(c.put(local / "Standard GN.htm", "Standard GN.htm").ok);
    EXPECT_EQ(server.root.read("pages/Standard GN.htm"), "second version");

    // get into a local folder.
    test::TempDir downloads;
    // get takes an absolute remote path and a local folder; the downloaded file keeps its remote
    // name.
    ASSERT_TRUE(c.get("/index.htm", downloads.path()).ok);
    EXPECT_EQ(downloads.read("index.htm"), "<html>index</html>");

    // mkdir, rename, delete, rmdir.
    ASSERT_TRUE(c.makeDir("2026").ok);
    EXPECT_TRUE(fs::is_directory(server.root / "pages" / "2026"));
    // rename and removeDir accept the listing's trailing "/" on a folder name.
    ASSERT_TRUE(c.rename("2026/", "Season 2026").ok);
    EXPECT_TRUE(fs::is_directory(server.root / "pages" / "Season 2026"));
    ASSERT_TRUE(c.deleteFile("Standard GN.htm").ok);
    EXPECT_FALSE(fs::exists(server.root / "pages" / "Standard GN.htm"));
    ASSERT_TRUE(c.removeDir("Season 2026/").ok);
    EXPECT_FALSE(fs::exists(server.root / "pages" / "Season 2026"));

    // A refusal brings the server's own answer.
    const FtpReply refused = c.deleteFile("no such page.htm");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.connectionLost);
    EXPECT_EQ(refused.answer.rfind("550 ", 0), 0u) << refused.answer;
    // A failed changeDir leaves the working folder where it was.
    const FtpReply badDir = c.changeDir("nowhere", &lines);
    EXPECT_FALSE(badDir.ok);
    EXPECT_EQ(c.pwd(), "/pages");
}

// The name generator makes the instantiated tests end in Plain or Tls instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Ftp, FtpClientPlainAndTls, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "Tls" : "Plain"); });

TEST(FtpClient, RefusesAnUnverifiedServerAndABadLogin)
{
    // TLS server, but with the CA file cleared the client cannot trust the test certificate. It
    // must fail with its own message rather than a server reply.
    FtpServer server(true);
    FtpLogin login = server.login();
    login.tls.caFile.clear();
    FtpClient untrusted(login);
    const FtpReply r = untrusted.connect();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.answer.rfind("The server's certificate could not be verified", 0), 0u) << r.answer;

    // A plain server with a wrong password: the server's 530 reply is passed through as the
    // answer.
    FtpServer plain;
    login = plain.login();
    login.password = "wrong";
    FtpClient refused(login);
    const FtpReply denied = refused.connect();
    EXPECT_FALSE(denied.ok);
    EXPECT_EQ(denied.answer.rfind("530 ", 0), 0u) << denied.answer;
}

TEST(FtpClient, AnInterruptedUploadLeavesThePublishedPageAsItWas)
{
    // A slow server, so the upload is surely under way when it is cancelled.
    FtpServer server(false, {"--throttle", "65536"});
    server.root.write("Results.htm", "the published page");
    test::TempDir local;
    // 2 MiB is large enough that the throttled upload is still running when the other thread acts.
    local.write("Results.htm", std::string(2 * 1024 * 1024, 'n'));

    FtpClient c(server.login());
    ASSERT_TRUE(c.connect().ok);
    std::atomic_bool cancel{false};
    // put watches this flag; once it is set, the reply comes back with cancelled set and ok false.
    c.setCancelFlag(&cancel);
    std::thread canceller([&] {
        // Cancel once the temporary copy has started to grow on the server.
        const fs::path temp = server.root / FtpClient::temporaryName("Results.htm");
        // Waits up to about 20,000 sleeps of 1 ms for the temporary file to show bytes, then sets
        // the flag regardless.
        for (int i = 0; i < 20000 && !(fs::exists(temp) && fs::file_size(temp) > 0); ++i)
            QThread::msleep(1);
        cancel = true;
    });
    const FtpReply r = c.put(local / "Results.htm", "Results.htm");
    canceller.join();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    // The published page is untouched, and the partial temporary copy has been removed.
    EXPECT_EQ(server.root.read("Results.htm"), "the published page");
    EXPECT_FALSE(fs::exists(server.root / FtpClient::temporaryName("Results.htm")));

    // A server that dies in the middle leaves no page under the real name either.
    c.setCancelFlag(nullptr);
    std::thread killer([&] {
        const fs::path temp = server.root / FtpClient::temporaryName("Fresh.htm");
        for (int i = 0; i < 20000 && !(fs::exists(temp) && fs::file_size(temp) > 0); ++i)
            QThread::msleep(1);
        // Killing the server mid-transfer must come back as connectionLost. Since the rename never
        // happened, the real name was never created.
        server.server->kill();
    });
    local.write("Fresh.htm", std::string(2 * 1024 * 1024, 'f'));
    const FtpReply broken = c.put(local / "Fresh.htm", "Fresh.htm");
    killer.join();
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.connectionLost);
    EXPECT_FALSE(fs::exists(server.root / "Fresh.htm"));
}

// Servers that refuse what real providers refuse: renames (the published
// page is never deleted for it), names beginning with a dot, renaming onto
// an existing file, any rename's second half (a page deleted to make room
// gets the new one all the same), and last the upload itself (the published
// page stays).
TEST(FtpClient, PublishesOnServersThatRefuseRenamesOrDotFiles)
{
    // Each case holds extra server options, the file commands expected from the upload's first
    // STOR on, and the page left under the real name.
    struct Case {
        std::vector<std::string> server;
        std::vector<std::string> commands; // the server's log from the upload's STOR on
        std::string published;             // the page on the server afterwards
    };
    // --no-rename: RNFR is refused, so the temporary is deleted and the page is stored under its
    // real name directly. --no-dotfiles: the temporary name does not start with a dot, so the
    // usual STOR, RNFR, RNTO pass. --no-rename-over: RNTO onto the existing page fails, the page
    // is deleted and the rename repeated. --no-rnto: the repeat fails too, so the temporary goes
    // and a direct STOR follows. Last: that direct STOR onto a read-only page is refused and the
    // page stays.
    const std::vector<Case> cases = {
        {{"--no-rename"},
         {"STOR Results.htm.fairlog-part", "RNFR /Results.htm.fairlog-part", "DELE /Results.htm.fairlog-part",
          "STOR Results.htm"},
         "the new page"},
        {{"--no-dotfiles"},
         {"STOR Results.htm.fairlog-part", "RNFR /Results.htm.fairlog-part", "RNTO /Results.htm"},
         "the new page"},
        {{"--no-rename-over"},
         {"STOR Results.htm.fairlog-part", "RNFR /Results.htm.fairlog-part", "RNTO /Results.htm",
          "DELE /Results.htm", "RNFR /Results.htm.fairlog-part", "RNTO /Results.htm"},
         "the new page"},
        {{"--no-rnto"},
         {"STOR Results.htm.fairlog-part", "RNFR /Results.htm.fairlog-part", "RNTO /Results.htm",
          "DELE /Results.htm", "RNFR /Results.htm.fairlog-part", "RNTO /Results.htm",
          "DELE /Results.htm.fairlog-part", "STOR Results.htm"},
         "the new page"},
        {{"--no-rename", "--read-only", "Results.htm"},
         {"STOR Results.htm.fairlog-part", "RNFR /Results.htm.fairlog-part", "DELE /Results.htm.fairlog-part",
          "STOR Results.htm"},
         "the published page"},
    };
    for (const auto& c : cases) {
        // The last server option labels the case in failure output.
        SCOPED_TRACE(c.server.back());
        test::TempDir logDir;
        std::vector<std::string> args = c.server;
        // The server writes each command it receives to this log, which is read back after the
        // upload.
        args.insert(args.end(), {"--log", (logDir / "commands.log").string()});
        FtpServer server(false, args);
        server.root.write("Results.htm", "the published page");
        test::TempDir local;
        local.write("Results.htm", "the new page");
        FtpClient client(server.login());
        ASSERT_TRUE(client.connect().ok);
        const FtpReply r = client.put(local / "Results.htm", "Results.htm");
        // Only the read-only case expects the old page, and there the upload must fail with the
        // server's 550.
        const bool refused = c.published != "the new page";
        EXPECT_EQ(r.ok, !refused) << r.answer;
        if (refused) {
            EXPECT_EQ(r.answer.rfind("550 ", 0), 0u) << r.answer;
        }
        EXPECT_EQ(server.root.read("Results.htm"), c.published);
        EXPECT_FALSE(fs::exists(server.root / FtpClient::temporaryName("Results.htm")));
        Lines log;
        bool from = false;
        for (const std::string& line : server.commands(logDir / "commands.log")) {
            // from turns true at the first STOR and stays true, so only commands from the upload
            // on are kept.
            from = from || line.rfind("STOR", 0) == 0;
            // Only what happens to files counts, not how (or how often) the
            // client connects and logs in.
            static const std::vector<std::string> noiseWords = {"TYPE", "EPSV", "PASV", "CWD", "PWD",
                                                                "QUIT", "AUTH", "USER", "PASS"};
            // Each filter word is matched as a prefix of the logged line.
            const bool noise = std::any_of(noiseWords.begin(), noiseWords.end(),
                                           [&](const std::string& w) { return line.rfind(w, 0) == 0; });
            if (from && !noise)
                log.push_back(line);
        }
        EXPECT_EQ(log, c.commands);
    }
}

// "Use TLS": Required never sends the password to a server without TLS;
// implicit TLS (ftps://, port 990) speaks TLS from the first byte.
TEST(FtpClient, TlsAsTheSettingsAsk)
{
    test::TempDir logDir;
    const fs::path log = logDir / "commands.log";
    {
        // A plain server while TLS is Required: the client must give up with connectionLost and
        // its own message, having sent neither USER nor PASS.
        FtpServer plain(false, {"--log", log.string()});
        FtpLogin login = plain.login();
        login.tlsUse = TlsUse::Required;
        FtpClient client(login);
        const FtpReply r = client.connect();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.connectionLost);
        EXPECT_EQ(r.answer, "The FTP server offers no TLS; the password was not sent");
        const Lines commands = plain.commands(log);
        // The log is not empty, so the client did speak to the server before giving up.
        EXPECT_FALSE(commands.empty());
        for (const std::string& line : commands) {
            EXPECT_NE(line.rfind("PASS", 0), 0u);
            EXPECT_NE(line.rfind("USER", 0), 0u);
        }
    }
    struct Case {
        bool implicit;
        TlsUse use;
    };
    // Implicit TLS connects even when the setting says Never, since that server speaks TLS from
    // its first byte. Explicit TLS with Required must also succeed against a TLS-capable server.
    for (const Case& c :
         {Case{false, TlsUse::Required}, Case{true, TlsUse::Required}, Case{true, TlsUse::Never}}) {
        SCOPED_TRACE(std::string(c.implicit ? "implicit " : "explicit ") + tlsUseCaption(c.use));
        // --implicit makes the test server expect TLS from the first byte.
        FtpServer site(true,
                       c.implicit ? std::vector<std::string>{"--implicit"} : std::vector<std::string>{});
        site.root.write("index.htm", "home");
        FtpLogin login = site.login();
        login.tlsUse = c.use;
        login.implicitTls = c.implicit;
        FtpClient client(login);
        const FtpReply r = client.connect();
        ASSERT_TRUE(r.ok) << r.answer;
        Lines lines;
        ASSERT_TRUE(client.list(lines).ok);
        EXPECT_EQ(lines, Lines{"index.htm"});
        test::TempDir local;
        local.write("Skins.htm", "skins");
        ASSERT_TRUE(client.put(local / "Skins.htm", "Skins.htm").ok);
        EXPECT_EQ(site.root.read("Skins.htm"), "skins");
    }
}
