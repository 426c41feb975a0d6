/*
 * Tests the mail, ftp and login commands against local test mail and FTP servers, with a demo club
 * as the data folder and the user configuration isolated in a temporary folder. mail and ftp run
 * in-process through runCommand. login runs fairlog-cli as a child process, so that its password
 * can come from standard input. setServers writes the server settings, including an FTP password,
 * into the club's settings record before the runs. The tests then check that the passwords end up
 * in the credential store and not in tntnet.txt.
 */
#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "communication/CredentialStore.h"
#include "data/NetAccess.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/communication/FtpServer.h"
#include "tests/communication/MailServer.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <sstream>

using namespace fairlog;
using namespace fairlog::test;

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Runs mail by name on string streams and returns the exit code and both streams whole. ftp below
// works the same way.
Outcome mail(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand("mail", args, out, err);
    return {code, out.str(), err.str()};
}

Outcome ftp(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = cli::runCommand("ftp", args, out, err);
    return {code, out.str(), err.str()};
}

// Loads the club's workspace, writes the SMTP server, the sender address and the FTP host, user,
// password and port into its settings, and saves them. The port is narrowed to the record's 16-bit
// field.
void setServers(const TempDir& club, const std::string& smtp, int ftpPort)
{
    Workspace ws(club.path());
    start_load(ws);
    ws.settings.smtp_server = smtp;
    ws.settings.home_email = "organiser@lakeside.test";
    ws.settings.ftp_server = "127.0.0.1";
    ws.settings.ftp_user = "club";
    ws.settings.ftp_password = "fairway";
    ws.settings.ftp_port = static_cast<std::int16_t>(ftpPort);
    setTlsUse(ws.settings, TlsUse::IfOffered); // the test server speaks plain FTP
    ASSERT_TRUE(ws.writeSettings());
}

} // namespace

TEST(CommunicationCommands, MailToAFlightAndFtpCommands)
{
    TempDir config;
    isolateUserConfig(config.path());
    TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    MailServer smtp;
    FtpServer site;
    // The test FTP server's port is written into the settings, so the ftp command connects there.
    setServers(club, smtp.address(), site.server->port());

    const Outcome sent = mail({"--data", club.path().string(), "--file", "CLUB.TNT", "--to", "flight:2",
                               "--subject", "Flight 2", "--body", "Results of flight two are attached."});
    EXPECT_EQ(sent.code, 0) << sent.err;
    EXPECT_EQ(sent.out, "Mail Sent\n");
    ASSERT_EQ(smtp.mails().size(), 1u);
    // Checks only that the one message had recipients; the number of players in flight 2 is not
    // compared.
    EXPECT_FALSE(strings(smtp.mails()[0].value(QStringLiteral("rcpt"))).empty());

    // A subject with a line break is refused with code 1 and sends nothing. A call without --file
    // or --to gives code 2.
    const Outcome refused = mail({"--data", club.path().string(), "--file", "CLUB.TNT", "--to",
                                  "address:a@b.test", "--subject", "x\ny", "--body", "b"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(smtp.mails().size(), 1u);
    EXPECT_EQ(mail({"--data", club.path().string()}).code, 2);

    club.write("Skins.htm", "<html>skins</html>");
    const Outcome put = ftp({"--data", club.path().string(), "put", (club / "Skins.htm").string()});
    EXPECT_EQ(put.code, 0) << put.err;
    EXPECT_EQ(site.root.read("Skins.htm"), "<html>skins</html>");
    // These FTP calls depend on their order: mkdir, then ls, then rename into the folder, then
    // get, then delete the file before the folder, which is empty by then.
    EXPECT_EQ(ftp({"--data", club.path().string(), "mkdir", "archive"}).code, 0);
    const Outcome ls = ftp({"--data", club.path().string(), "ls"});
    // A folder is listed with a trailing slash.
    EXPECT_EQ(ls.out, "archive/\nSkins.htm\n");
    EXPECT_EQ(ftp({"--data", club.path().string(), "ls", "archive"}).out, "This folder is empty\n");
    EXPECT_EQ(ftp({"--data", club.path().string(), "rename", "Skins.htm", "archive/Skins 2026.htm"}).code, 0);
    TempDir down;
    EXPECT_EQ(
        ftp({"--data", club.path().string(), "get", "archive/Skins 2026.htm", down.path().string()}).code, 0);
    EXPECT_EQ(down.read("Skins 2026.htm"), "<html>skins</html>");
    EXPECT_EQ(ftp({"--data", club.path().string(), "delete", "archive/Skins 2026.htm"}).code, 0);
    EXPECT_EQ(ftp({"--data", club.path().string(), "delete", "archive"}).code, 0);
    const Outcome missing = ftp({"--data", club.path().string(), "delete", "nothing.htm"});
    EXPECT_EQ(missing.code, 1);
    // The server's reply code reaches the error output.
    EXPECT_NE(missing.err.find("550"), std::string::npos) << missing.err;
    // The first command moved the password out of the old settings file.
    EXPECT_EQ(club.read("tntnet.txt").find("fairway"), std::string::npos);
    EXPECT_EQ(SystemCredentialStore::forFtp().load("127.0.0.1")->password, "fairway");
}

// The whole club by mail against servers that refuse as providers do: every
// player gets it in messages the server takes, a refused player is named and
// the exit code says so, and the server's own words reach the user.
TEST(CommunicationCommands, MailToTheClubInBatches)
{
    TempDir config;
    isolateUserConfig(config.path());
    TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    // server holds the test mail server's options, options the extra mail arguments, and messages
    // the recipient count of each message the server took, in order. With 40 players and a limit
    // of 25 recipients, the mail goes as 25 and 15 even when --batch asks for 30. With --batch 20
    // and one address refused, 39 recipients go in messages of 20 and 19. A refused sender sends
    // nothing and passes on the server's reply with advice.
    struct Case {
        std::vector<std::string> server;
        std::vector<std::string> options;
        int code;
        std::string out;
        std::vector<int> messages;
    };
    const std::vector<Case> cases = {
        {{"--max-recipients", "25"}, {}, 0, "Mail Sent\n", {25, 15}},
        {{"--max-recipients", "25"}, {"--batch", "30"}, 0, "Mail Sent\n", {25, 15}},
        {{"--refuse", "emma@"},
         {"--batch", "20"},
         1,
         "Sent to 39 of 40 players. Refused: emma@players.lakeside-golf.example (550 5.1.1 No such user "
         "here)\n",
         {20, 19}},
        {{"--refuse-sender"},
         {},
         1,
         "The server refused the sender address organiser@lakeside.test: 553 5.7.1 "
         "<organiser@lakeside.test>: "
         "Sender address rejected: not owned by user club. Use the address of the account you log in with.\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server[0]);
        MailServer smtp(c.server);
        // FTP port 21 is given only because setServers takes one; this test sends mail only.
        setServers(club, smtp.address(), 21);
        std::vector<std::string> args = {
            "--data", club.path().string(), "--file",  "CLUB.TNT", "--to",
            "all",    "--subject",          "Results", "--body",   "Round one\nSee the pages."};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome sent = mail(args);
        EXPECT_EQ(sent.code, c.code) << sent.err;
        EXPECT_EQ(sent.out, c.out);
        std::vector<int> got;
        for (const auto& m : smtp.mails())
            got.push_back(static_cast<int>(strings(m.value(QStringLiteral("rcpt"))).size()));
        EXPECT_EQ(got, c.messages);
    }
    // 0, 501 and a non-number are each refused with code 2 and the "1 to 500" message.
    for (const char* batch : {"0", "501", "x"}) {
        const Outcome bad = mail({"--data", club.path().string(), "--file", "CLUB.TNT", "--to", "all",
                                  "--subject", "s", "--body", "b", "--batch", batch});
        EXPECT_EQ(bad.code, 2) << batch;
        EXPECT_EQ(bad.err.rfind("fairlog-cli mail: --batch takes a number from 1 to 500\n", 0), 0u)
            << bad.err;
    }
}

namespace {

// fairlog-cli run as the user runs it, `input` on its standard input, the
// user's configuration in `config` and no desktop keyring.
Outcome cliWithInput(const std::vector<std::string>& args, const std::string& input, const TempDir& config)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Logins are stored under config. Removing DBUS_SESSION_BUS_ADDRESS takes away the session bus
    // the desktop keyring would be reached through.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.path().string()));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    p.setProcessEnvironment(env);
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    p.start(QStringLiteral(FAIRLOG_CLI_BINARY), list);
    // The channel is closed after the input, so the child reads end of input. An empty input is
    // how the no-password refusal is produced.
    p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // A crash or a kill gives -1 in place of an exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

} // namespace

// `login` keeps a password outside the data folder, read from standard input
// and never shown; `--forget` takes it away; the FTP password leaves the
// settings file.
TEST(CommunicationCommands, LoginKeepsPasswordsOutOfTheFolder)
{
    TempDir config;
    isolateUserConfig(config.path());
    TempDir club;
    ASSERT_EQ(cli::createDemoClub(club.path()), "");
    setServers(club, "smtp.club.test:587", 21); // the FTP password still in the record, as in an old folder
    const std::string data = club.path().string();
    // The SMTP login file under the isolated configuration folder, named in login's message.
    const std::string smtpFile = (config / "fairlog" / "smtp-logins").string();

    Outcome r = cliWithInput({"login", "smtp", "--data", data, "--user", "organiser"}, "Bunker#7\n", config);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "The SMTP login of organiser for smtp.club.test:587 is kept in " + smtpFile +
                         " (readable by you alone).\n");
    EXPECT_EQ(r.err, "");
    const auto smtp = SystemCredentialStore().load("smtp.club.test:587");
    ASSERT_TRUE(smtp);
    EXPECT_EQ(smtp->user, "organiser");
    EXPECT_EQ(smtp->password, "Bunker#7");

    // The CRLF ending is not kept: "Fairway#9\r\n" is stored as "Fairway#9". The user "club" comes
    // from the settings.
    r = cliWithInput({"login", "ftp", "--data", data}, "Fairway#9\r\n", config);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("Fairway"), std::string::npos);
    const auto ftp = SystemCredentialStore::forFtp().load("127.0.0.1");
    ASSERT_TRUE(ftp);
    EXPECT_EQ(ftp->user, "club");
    EXPECT_EQ(ftp->password, "Fairway#9");
    EXPECT_EQ(club.read("tntnet.txt").find("fairway"), std::string::npos);

    struct Refusal {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string err;
    };
    // Each refusal is checked on the start of its error output. A missing password gives 1, while
    // an unknown login kind or --forget with --user gives 2.
    const std::vector<Refusal> refusals = {
        {{"login", "smtp", "--data", data},
         "",
         1,
         "fairlog-cli login: no password given; nothing was stored\n"},
        {{"login", "pop", "--data", data}, "x\n", 2, "fairlog-cli login: say which login: smtp or ftp\n"},
        {{"login", "smtp", "--data", data, "--forget", "--user", "x"},
         "",
         2,
         "fairlog-cli login: --forget takes no --user\n"},
    };
    for (const auto& c : refusals) {
        r = cliWithInput(c.args, c.input, config);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
    EXPECT_EQ(SystemCredentialStore().load("smtp.club.test:587")->password, "Bunker#7")
        << "a refusal keeps the login";

    // --forget needs no input and leaves no SMTP login for that server.
    r = cliWithInput({"login", "smtp", "--data", data, "--forget"}, "", config);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "The SMTP login for smtp.club.test:587 is forgotten.\n");
    EXPECT_FALSE(SystemCredentialStore().load("smtp.club.test:587"));
}
