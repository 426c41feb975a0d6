/*
 * Drives FtpTransfer against the FTP test server with scripted dialogs and a runner. It checks
 * list contents, status texts, which controls are enabled, and the prompts shown. It also checks
 * how the server box and port become an FtpLogin, and that an old settings file's password moves
 * into the user's credential store. Each test builds a Screen whose workspace sits in a temporary
 * folder and whose FtpTransfer is opened before use.
 */
#include "communication/FtpTransfer.h"
#include "communication/CredentialStore.h"
#include "communication/Runner.h"
#include "data/NetAccess.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/communication/FtpServer.h"
#include "tests/support/ScriptedDialogs.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Members are built in declaration order, so ws, dialogs and runner exist before ftp is built from
// them.
struct Screen {
    TempDir data;
    Workspace ws{data.path()};
    ScriptedDialogs dialogs;
    InlineRunner runner;
    FtpTransfer ftp{ws, dialogs, runner};

    Screen(const std::string& server, int port, const std::string& user = "club",
           const std::string& pw = "fairway")
    {
        // start_load runs first, then the FTP settings are set. open comes last so that it sees
        // them.
        start_load(ws);
        ws.settings.ftp_server = server;
        ws.settings.ftp_user = user;
        ws.settings.ftp_password = pw;
        ws.settings.ftp_port = static_cast<std::int16_t>(port);
        // The test server speaks plain FTP: TLS only where offered.
        setTlsUse(ws.settings, TlsUse::IfOffered);
        ftp.open();
    }
    // Returns the index of entry in the remote list, or -1 when absent, so a missing entry reaches
    // the call as an invalid row.
    int row(const std::string& entry) const
    {
        const auto& l = ftp.remoteList();
        const auto it = std::find(l.begin(), l.end(), entry);
        return it == l.end() ? -1 : static_cast<int>(it - l.begin());
    }
};

} // namespace

TEST(FtpTransfer, ConnectsListsAndPublishes)
{
    FtpServer site;
    fs::create_directory(site.root / "pages");
    site.root.write("index.htm", "home");
    Screen s("ftp://127.0.0.1/", site.server->port());
    s.data.write("Skins.htm", "<html>skins</html>");
    s.data.write("Groups.html", "g");
    s.data.write("notes.txt", "n");
    // Only the .htm and .html files are offered, in name order; notes.txt is left out.
    EXPECT_EQ(s.ftp.localFiles(), (Lines{"Groups.html", "Skins.htm"}));
    // Before connecting, the folder shows "None".
    EXPECT_EQ(s.ftp.currentFolder(), "None");
    EXPECT_TRUE(s.ftp.connectEnabled());

    s.ftp.connect();
    EXPECT_TRUE(s.dialogs.texts().empty());
    EXPECT_TRUE(s.ftp.connected());
    EXPECT_EQ(s.ftp.statusText(), "Connected");
    EXPECT_EQ(s.ftp.remoteList(), (Lines{"pages/", "index.htm"}));
    EXPECT_EQ(s.ftp.currentFolder(), "/");
    EXPECT_TRUE(s.ftp.folderMenuEnabled());
    EXPECT_FALSE(s.ftp.connectEnabled());
    EXPECT_TRUE(s.ftp.transferControlsEnabled() && s.ftp.stopControlsEnabled() &&
                s.ftp.folderCommandsEnabled());
    // "&Download" asks for a folder for a file only; a folder opens instead.
    EXPECT_TRUE(s.ftp.needsDownloadFolder(s.row("index.htm")));
    EXPECT_FALSE(s.ftp.needsDownloadFolder(s.row("pages/")));

    // Into "pages/": an empty folder lists one entry that cannot be downloaded.
    s.ftp.openEntry(s.row("pages/"));
    EXPECT_EQ(s.ftp.currentFolder(), "/pages");
    EXPECT_EQ(s.ftp.remoteList(), (Lines{"This folder is empty"}));
    // The placeholder row neither asks for a folder nor downloads anything.
    EXPECT_FALSE(s.ftp.needsDownloadFolder(0));
    TempDir down;
    s.ftp.download(0, down.path());
    EXPECT_TRUE(fs::is_empty(down.path()));

    // Upload goes into the current folder ("/pages" gets its "/").
    s.ftp.selectLocal("Skins.htm");
    // After an upload the remote list is refreshed and the local box emptied.
    s.ftp.upload();
    EXPECT_EQ(s.ftp.statusText(), "Transaction complete");
    EXPECT_EQ(site.root.read("pages/Skins.htm"), "<html>skins</html>");
    EXPECT_EQ(s.ftp.remoteList(), (Lines{"Skins.htm"}));
    EXPECT_EQ(s.ftp.localBox(), "");

    // Add, rename and delete with their prompts.
    s.dialogs.inputs = {std::string("2026")};
    // The scripted input answers the name prompt, whose text and title are checked below.
    s.ftp.addFolder();
    EXPECT_EQ(s.dialogs.shown.back().text, "Enter name of new directory");
    EXPECT_EQ(s.dialogs.shown.back().title, "Name");
    EXPECT_TRUE(fs::is_directory(site.root / "pages" / "2026"));
    s.dialogs.inputs = {std::string("Season 2026")};
    s.ftp.renameFolder(s.row("2026/"));
    EXPECT_EQ(s.dialogs.shown.back().text, "Rename 2026/ to?");
    EXPECT_EQ(s.dialogs.shown.back().title, "Rename to?");
    EXPECT_EQ(s.ftp.remoteList(), (Lines{"Season 2026/", "Skins.htm"}));
    // The first delete meets the scripted Cancel and keeps the file. The second finds no scripted
    // answer left and deletes it.
    s.dialogs.answers = {Dialogs::Answer::Cancel};
    s.ftp.deleteItem(s.row("Skins.htm"));
    EXPECT_TRUE(fs::exists(site.root / "pages" / "Skins.htm"));
    s.ftp.deleteItem(s.row("Skins.htm"));
    EXPECT_EQ(s.dialogs.shown.back().text, "Delete item?");
    EXPECT_FALSE(fs::exists(site.root / "pages" / "Skins.htm"));
    // Removing the last folder leaves only the placeholder row.
    s.ftp.deleteItem(s.row("Season 2026/"));
    EXPECT_EQ(s.ftp.remoteList(), (Lines{"This folder is empty"}));

    // A refusal shows the server's answer, not "Transaction complete".
    s.dialogs.inputs = {std::string("x")};
    // The folder already exists, so making it is refused. The status shows the 550 and the
    // connection stays up.
    fs::create_directory(site.root / "pages" / "x");
    s.ftp.addFolder();
    EXPECT_EQ(s.ftp.statusText().rfind("550 ", 0), 0u) << s.ftp.statusText();
    EXPECT_TRUE(s.ftp.connected());

    s.ftp.folderUp();
    EXPECT_EQ(s.ftp.currentFolder(), "/");
    s.ftp.download(s.row("index.htm"), down.path());
    EXPECT_EQ(down.read("index.htm"), "home");
    // After a download the local box shows the download folder with a trailing "/".
    EXPECT_EQ(s.ftp.localBox(), down.path().string() + "/");

    s.ftp.disconnect();
    EXPECT_EQ(s.ftp.statusText(), "Disconnected");
    EXPECT_TRUE(s.ftp.remoteList().empty());
    EXPECT_TRUE(s.ftp.connectEnabled());
    // After disconnect the list empties and Connect is enabled again, while transfer and stop
    // controls are not.
    EXPECT_FALSE(s.ftp.transferControlsEnabled() || s.ftp.stopControlsEnabled());
}

TEST(FtpTransfer, BlankSettingsWarnButTheConnectionIsTriedAllTheSame)
{
    FtpServer site;
    // A blank password brings the warning dialog, yet the connection is still tried and the
    // server's 530 ends up in the status.
    Screen s("127.0.0.1", site.server->port(), "club", "");
    s.ftp.connect();
    EXPECT_EQ(s.dialogs.texts(), (Lines{"Enter FTP data under Default Settings"}));
    EXPECT_EQ(s.dialogs.shown[0].title, "Attention");
    EXPECT_FALSE(s.ftp.connected());
    EXPECT_EQ(s.ftp.statusText().rfind("Connection Error: 530 ", 0), 0u) << s.ftp.statusText();
    EXPECT_TRUE(s.ftp.connectEnabled());

    // With no server address the status names the missing address.
    Screen none("", 0, "", "");
    none.ftp.connect();
    EXPECT_EQ(none.ftp.statusText(), "Connection Error: no FTP server address");
}

// The server box and port name the server, the kind of TLS and the port.
TEST(FtpTransfer, TheServerBoxSaysHowToConnect)
{
    struct Case {
        std::string box;
        int port;
        std::string host;
        long expectedPort;
        bool implicit;
    };
    const std::vector<Case> cases = {
        {"ftp.club.test", 0, "ftp.club.test", 21, false},
        {"ftp://ftp.club.test/", 2121, "ftp.club.test", 2121, false},
        {"ftps://ftp.club.test/", 0, "ftp.club.test", 990, true},
        {"ftps://ftp.club.test", 2121, "ftp.club.test", 2121, true},
        {"ftp.club.test", 990, "ftp.club.test", 990, true},
    };
    for (const auto& c : cases) {
        Settings s;
        s.ftp_server = c.box;
        s.ftp_port = static_cast<std::int16_t>(c.port);
        std::string problem;
        // ftpLoginFor gives a false result and fills problem when it cannot build a login.
        const auto login = ftpLoginFor(s, {}, problem);
        ASSERT_TRUE(login) << c.box << ": " << problem;
        EXPECT_EQ(login->server, c.host) << c.box;
        EXPECT_EQ(login->port, c.expectedPort) << c.box;
        EXPECT_EQ(login->implicitTls, c.implicit) << c.box;
        EXPECT_EQ(login->tlsUse, TlsUse::IfOffered) << "no choice stored";
    }
}

// A folder made before the password was kept outside it: on first opening
// the password moves to the user's own store and is blanked in the settings
// file, which keeps every other byte; the folder works as before.
TEST(FtpTransfer, ThePasswordMovesOutOfAnOldSettingsFile)
{
    TempDir config;
    // The user configuration is redirected into a temporary folder, so the credential store's
    // fallback file lands there.
    isolateUserConfig(config.path());
    FtpServer site;
    Screen s("127.0.0.1", site.server->port());
    // An empty TLS choice and blank bytes in recipients_per_message reproduce what an old settings
    // file holds.
    s.ws.settings.ftp_tls = "";
    s.ws.settings.recipients_per_message = 0x2020; // blank bytes, as an old file has them
    ASSERT_TRUE(s.ws.writeSettings());
    const std::string before = s.data.read("tntnet.txt");
    ASSERT_NE(before.find("fairway"), std::string::npos);

    const SystemCredentialStore logins = SystemCredentialStore::forFtp();
    // An empty string means the move succeeded; the same call again changes nothing.
    EXPECT_EQ(moveFtpPasswordOutOfSettings(s.ws, logins), "");
    std::string expected = before;
    // Exactly one 20-byte span is blanked with spaces; every other byte of the file must stay as
    // it was.
    expected.replace(626, 20, std::string(20, ' '));
    EXPECT_EQ(s.data.read("tntnet.txt"), expected);
    const auto kept = logins.load("127.0.0.1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->user, "club");
    EXPECT_EQ(kept->password, "fairway");
    // The fallback file is readable and writable by its owner alone.
    EXPECT_EQ(fs::status(logins.fallbackFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(config.read("fairlog/ftp-logins").find("fairway"), std::string::npos)
        << "not even in the clear";
    EXPECT_EQ(moveFtpPasswordOutOfSettings(s.ws, logins), "");
    EXPECT_EQ(s.data.read("tntnet.txt"), expected);

    // A fresh FtpTransfer given the store connects without any dialog, so the password now comes
    // from the store.
    FtpTransfer again(s.ws, s.dialogs, s.runner, &logins);
    again.open();
    again.connect();
    EXPECT_TRUE(again.connected()) << again.statusText();
    EXPECT_TRUE(s.dialogs.texts().empty());
}
