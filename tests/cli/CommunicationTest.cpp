#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/communication/FtpServer.h"
#include "tests/communication/MailServer.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace fairlog;
using namespace fairlog::test;

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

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
    setServers(club, smtp.address(), site.server->port());

    const Outcome sent = mail({"--data", club.path().string(), "--file", "CLUB.TNT", "--to", "flight:2",
                               "--subject", "Flight 2", "--body", "Results of flight two are attached."});
    EXPECT_EQ(sent.code, 0) << sent.err;
    EXPECT_EQ(sent.out, "Mail Sent\n");
    ASSERT_EQ(smtp.mails().size(), 1u);
    EXPECT_FALSE(strings(smtp.mails()[0].value(QStringLiteral("rcpt"))).empty());

    const Outcome refused = mail({"--data", club.path().string(), "--file", "CLUB.TNT", "--to",
                                  "address:a@b.test", "--subject", "x\ny", "--body", "b"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(smtp.mails().size(), 1u);
    EXPECT_EQ(mail({"--data", club.path().string()}).code, 2);

    club.write("Skins.htm", "<html>skins</html>");
    const Outcome put = ftp({"--data", club.path().string(), "put", (club / "Skins.htm").string()});
    EXPECT_EQ(put.code, 0) << put.err;
    EXPECT_EQ(site.root.read("Skins.htm"), "<html>skins</html>");
    EXPECT_EQ(ftp({"--data", club.path().string(), "mkdir", "archive"}).code, 0);
    const Outcome ls = ftp({"--data", club.path().string(), "ls"});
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
    EXPECT_NE(missing.err.find("550"), std::string::npos) << missing.err;
}
