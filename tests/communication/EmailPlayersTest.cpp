/*
 * Tests the screen that emails players, against a local mail server that records each message it
 * receives. Field builds a data folder with five players who differ in address, flight and
 * competition flag, then opens the screen with scripted dialogs and an inline runner. Each test
 * steps the selector with spinUp and spinDown, sets the screen's public fields and calls send. It
 * then reads back dialog texts, the status, attachments and the server's recorded mails. The last
 * tests cover the session log, logins taken from a credential store and the store's fallback file.
 */
#include "communication/EmailPlayers.h"
#include "communication/CredentialStore.h"
#include "communication/Runner.h"
#include "data/DataFolder.h"
#include "data/Indexes.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "tests/communication/MailServer.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedCredentials.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Members are built in declaration order, which the screen depends on: ws needs data, and screen
// needs ws, dialogs and runner.
struct Field {
    TempDir data;
    Workspace ws{data.path()};
    ScriptedDialogs dialogs;
    InlineRunner runner;
    EmailPlayers screen{ws, dialogs, runner};

    // The smtp argument may be empty or unreachable for cases that never send.
    explicit Field(const std::string& smtp)
    {
        start_load(ws);
        ws.settings.smtp_server = smtp;
        ws.settings.home_email = "organiser@lakeside.test";
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        struct P {
            const char* last;
            const char* email;
            int flight;
            const char* in;
        };
        // Clark has no address, Dunn is out of competition, and Brown's address is upper case and
        // must reach the server unchanged. Flight 1 holds only Adams; flight 2 holds Brown, Clark
        // and Dunn.
        for (const P& p : {P{"Adams", "ann@club.test", 1, "Y"}, P{"Brown", "BOB@club.test", 2, "Y"},
                           P{"Clark", "", 2, "Y"}, P{"Dunn", "dan@club.test", 2, "N"},
                           P{"Evans", "eve@club.test", 3, "Y"}}) {
            Player pl =
                makePlayer({.last = p.last, .first = "Pat", .flight = p.flight, .inCompetition = p.in});
            pl.email = p.email;
            EXPECT_TRUE(ws.appendPlayer(pl));
        }
        // Indexes are built before open, so the screen can list and look up the players.
        EXPECT_TRUE(build_indexes(ws));
        screen.open();
    }
};

} // namespace

// Selector 0 is All Players and 1 is Single Player; k from 2 up shows Flight k-1. spinDown at 0
// stays there. Three spins reach Flight 2, 297 more reach selector 300, Flight 299, and one more
// wraps to 0.
TEST(EmailPlayers, SelectorCaptions)
{
    Field f("unused");
    EXPECT_EQ(f.screen.selectorCaption(), "All Players");
    f.screen.spinDown();
    EXPECT_EQ(f.screen.selectorCaption(), "All Players");
    f.screen.spinUp();
    EXPECT_EQ(f.screen.selectorCaption(), "Single Player");
    EXPECT_TRUE(f.screen.singlePlayer());
    f.screen.spinUp();
    f.screen.spinUp();
    EXPECT_EQ(f.screen.selectorCaption(), "Flight 2");
    for (int i = 0; i < 297; ++i)
        f.screen.spinUp();
    EXPECT_EQ(f.screen.selectorCaption(), "Flight 299");
    f.screen.spinUp();
    EXPECT_EQ(f.screen.selectorCaption(), "All Players");
    EXPECT_EQ(f.screen.selector(), 0);
}

TEST(EmailPlayers, SendsToTheWalkedRecipients)
{
    MailServer server;
    struct Case {
        int spins;
        bool inCompetition;
        std::vector<std::string> rcpt;
    };
    const std::vector<Case> cases = {
        {0, false, {"ann@club.test", "BOB@club.test", "dan@club.test", "eve@club.test"}},
        {3, false, {"BOB@club.test", "dan@club.test"}}, // flight 2 only
        {3, true, {"BOB@club.test"}},                   // in competition only
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        Field f(server.address());
        for (int i = 0; i < c.spins; ++i)
            f.screen.spinUp();
        f.screen.inCompetition = c.inCompetition;
        f.screen.subject = "Results";
        // The checked body is the default attachment text, not the typed "Short".
        f.screen.message = "Short"; // 5 characters: the default body
        ASSERT_TRUE(f.screen.send());
        EXPECT_EQ(f.dialogs.texts(),
                  std::vector<std::string>{"Send to all " + std::to_string(c.rcpt.size()) +
                                           (c.rcpt.size() == 1 ? " player?" : " players?")});
        EXPECT_EQ(f.screen.status(), "Mail Sent");
        EXPECT_TRUE(f.screen.lastSent());
        EXPECT_EQ(f.screen.lastRecipients().front(), ',');
        const auto mails = server.mails();
        // The server keeps every mail across cases, so its count grows by one per case.
        ASSERT_EQ(mails.size(), ++sent);
        EXPECT_EQ(strings(mails.back().value(QStringLiteral("rcpt"))), c.rcpt);
        EXPECT_EQ(text(mails.back(), "body"), "Tournament information in attachment\r\n");
        EXPECT_EQ(text(mails.back(), "from_header"), "\"Fairlog\" <organiser@lakeside.test>");
    }
}

// An address typed in "Email Address" goes to that address alone with
// "Single Player", or when there is no player to choose; "All Players" and
// a flight send to the selection, and only once the user says so.
TEST(EmailPlayers, ATypedAddressGoesOnlyWhereTheSelectorSays)
{
    MailServer server;
    {
        Field f(server.address());
        f.screen.emailAddress = "typed@club.test";
        // Answering No sends nothing. The question counts the selection, four players for All
        // Players and one for Flight 1, so the typed address is not used for either.
        f.dialogs.answers = {Dialogs::Answer::No};
        EXPECT_FALSE(f.screen.send());
        EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Send to all 4 players?"});
        f.screen.spinUp();
        f.screen.spinUp(); // "Flight 1"
        f.dialogs.answers = {Dialogs::Answer::No};
        EXPECT_FALSE(f.screen.send());
        EXPECT_EQ(f.dialogs.lastText(), "Send to all 1 player?");
    }
    EXPECT_TRUE(server.mails().empty());

    // A folder whose tournament file holds nobody: the typed address.
    TempDir data;
    Workspace ws(data.path());
    start_load(ws);
    ws.settings.smtp_server = server.address();
    ws.settings.home_email = "organiser@lakeside.test";
    // EMPTY.TNT has no players, so a send without an address asks for one. With a typed address
    // the mail goes to it alone and no confirmation is asked.
    ASSERT_TRUE(ws.openTournamentFile("EMPTY.TNT"));
    ScriptedDialogs dialogs;
    InlineRunner runner;
    EmailPlayers screen(ws, dialogs, runner);
    screen.open();
    EXPECT_FALSE(screen.send());
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Enter Player Email Address"});
    screen.emailAddress = "typed@club.test";
    screen.subject = "Hello";
    ASSERT_TRUE(screen.send());
    EXPECT_EQ(screen.status(), "Mail Sent");
    EXPECT_EQ(dialogs.texts().size(), 1u) << "nobody is asked";
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(strings(server.mails()[0].value(QStringLiteral("rcpt"))),
              std::vector<std::string>{"typed@club.test"});
}

TEST(EmailPlayers, SinglePlayerWithAttachments)
{
    MailServer server;
    Field f(server.address());
    f.data.write("Skins.htm", "<html>skins</html>");
    f.data.write("notes.txt", "x");
    // Only .htm files of the data folder are offered; notes.txt is not listed.
    EXPECT_EQ(f.screen.htmFiles(), (std::vector<std::string>{"Skins.htm"}));
    f.screen.spinUp();
    // Leaving the name entry with "Br" filters the list to Brown, whose text begins with last then
    // first name.
    f.screen.leaveNameEntry("Br");
    ASSERT_EQ(f.screen.players().size(), 1u);
    EXPECT_EQ(f.screen.players()[0].text.rfind("Brown Pat", 0), 0u);
    // Choosing a player fills the address field from that player's record.
    f.screen.choosePlayer(f.screen.players()[0].record);
    EXPECT_EQ(f.screen.emailAddress, "BOB@club.test");
    f.screen.clickHtmFile("Skins.htm");
    f.screen.dropFiles({(f.data / "notes.txt").string(), f.data.path().string()}); // the folder is left out
    ASSERT_EQ(f.screen.attachments().size(), 2u);
    // The clicked html file and notes.txt make two attachments; removing index 1 leaves only
    // Skins.htm, as the single attachment's content id confirms.
    f.screen.clickAttachment(1);
    ASSERT_EQ(f.screen.attachments().size(), 1u);
    f.screen.subject = "Skins";
    f.screen.message = "The skins game results are attached.";
    // With the session log on, the SMTP dialogue is written to session.txt in the data folder.
    f.screen.setSaveSession(true);
    ASSERT_TRUE(f.screen.send());
    EXPECT_NE(f.data.read("session.txt").find("RCPT TO:<BOB@club.test>"), std::string::npos);
    EXPECT_EQ(f.screen.status(), "Mail Sent");
    // A fully sent mail clears the attachments and the message.
    EXPECT_TRUE(f.screen.attachments().empty());
    EXPECT_TRUE(f.screen.message.empty());
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(strings(mails[0].value(QStringLiteral("rcpt"))), (std::vector<std::string>{"BOB@club.test"}));
    const QJsonArray att = mails[0].value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(att.size(), 1);
    // The content id is the lower-cased file name at the domain of the sender's address.
    EXPECT_EQ(att[0].toObject().value(QStringLiteral("content_id")).toString(),
              QStringLiteral("<skins.htm@lakeside.test>"));
}

TEST(EmailPlayers, ChecksBeforeSendingAndKeepsTheMessageOnFailure)
{
    // The server is started to refuse Bob's address.
    MailServer server({"--refuse", "BOB"});
    struct Case {
        std::string smtp, from;
        bool single, choose;
        std::string address, subject, expected;
    };
    const std::string here = server.address();
    // Each case fails exactly one check, and its single dialog text names it. The checks are, in
    // order: no server, no sender, Single Player with nobody chosen, a blank typed address after
    // choosing, and a subject with a line break.
    const std::vector<Case> cases = {
        {"", "o@l.test", false, false, "", "s", "No SMTP Address in Default Settings"},
        {here, "", false, false, "", "s", "No Email Address in Default Settings"},
        {here, "o@l.test", true, false, "", "s", "No Client Name Entered"},
        {here, "o@l.test", true, true, " ", "s", "Enter Player Email Address"},
        {here, "o@l.test", false, false, "", "Results\nBcc: x@y",
         "The subject holds a line break. Type it on one line."},
    };
    for (const auto& c : cases) {
        Field f(c.smtp);
        f.ws.settings.home_email = c.from;
        if (c.single)
            f.screen.spinUp();
        if (c.choose)
            f.screen.choosePlayer(1);
        f.screen.emailAddress = c.address;
        f.screen.subject = c.subject;
        EXPECT_FALSE(f.screen.send());
        EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{c.expected}));
    }
    EXPECT_TRUE(server.mails().empty());

    // A send the server refuses keeps the message and the attachments.
    Field f(here);
    f.data.write("Skins.htm", "x");
    f.screen.clickHtmFile("Skins.htm");
    f.screen.message = "A message worth keeping";
    ASSERT_TRUE(f.screen.send());
    EXPECT_FALSE(f.screen.lastSent());
    EXPECT_EQ(f.screen.status(),
              "Sent to 3 of 4 players. Refused: BOB@club.test (550 5.1.1 No such user here)");
    EXPECT_EQ(f.screen.message, "A message worth keeping");
    EXPECT_EQ(f.screen.attachments().size(), 1u);
}

// The session log goes through the safe write: a link where it goes is
// replaced, never written through, and a folder that can only be read is
// said, the mail still sent.
TEST(EmailPlayers, TheSessionLogNeverWritesThroughALinkNorIntoAFolderThatCannotBeWritten)
{
    MailServer server;
    TempDir outside;
    outside.write("victim.txt", "outside");
    // session.txt is first a link to CLUB.TNT, then a link to a file outside; each time the log
    // must replace the link and leave its target's bytes unchanged.
    for (const bool intoTheClub : {true, false}) {
        Field f(server.address());
        const std::string club = f.data.read("CLUB.TNT");
        std::filesystem::create_symlink(intoTheClub ? f.data / "CLUB.TNT" : outside / "victim.txt",
                                        f.data / "session.txt");
        f.screen.setSaveSession(true);
        f.screen.subject = "Draw";
        ASSERT_TRUE(f.screen.send());
        EXPECT_TRUE(f.screen.lastSent());
        EXPECT_FALSE(std::filesystem::is_symlink(f.data / "session.txt"));
        EXPECT_NE(f.data.read("session.txt").find("RCPT TO:"), std::string::npos);
        EXPECT_EQ(f.data.read("CLUB.TNT"), club);
        EXPECT_EQ(outside.read("victim.txt"), "outside");
    }
    Field f(server.address());
    // The lock is taken while writes of the lock name fail with EACCES and is held through the
    // send. The mail still goes out, but no log is written and the dialog gives the folder's
    // read-only text.
    FolderLock readOnly;
    {
        FailingWrites directory({kFolderLockName}, EACCES);
        ASSERT_TRUE(readOnly.take(f.data.path()));
    }
    f.screen.setSaveSession(true);
    f.screen.subject = "Draw";
    ASSERT_TRUE(f.screen.send());
    EXPECT_TRUE(f.screen.lastSent());
    EXPECT_FALSE(std::filesystem::exists(f.data / "session.txt"));
    EXPECT_EQ(f.dialogs.lastText(), "The session log " + (f.data / "session.txt").string() +
                                        " could not be written: The folder " + f.data.path().string() +
                                        " cannot be written; files are shown but nothing can be changed");
}

// The login comes from the store, under the server box's text; the mail goes
// out only with it.
TEST(EmailPlayers, LogsInWithTheStoredLoginOfTheServer)
{
    // A TLS server that accepts mail only after a login.
    MailServer server = MailServer::withTls({"--auth", "club:s3cret!"});
    ASSERT_TRUE(server.server->running()) << server.server->errors();
    ScriptedCredentials logins;
    // The first round has no stored login and must not send; the second stores one under the
    // server box's text and must. Each round the store is asked with that text.
    for (const bool stored : {false, true}) {
        if (stored)
            logins.logins[server.address()] = {"club", "s3cret!"};
        Field f(server.address());
        EmailPlayers mail(f.ws, f.dialogs, f.runner, &logins);
        mail.open();
        mail.setTls({testCertificate().cert.string()});
        mail.subject = "Results";
        mail.message = "Short";
        mail.send();
        EXPECT_EQ(mail.lastSent(), stored) << mail.status();
        EXPECT_EQ(logins.asked.back(), server.address());
    }
    const auto mails = server.mails();
    // Only the second round's mail arrives, logged in as the stored user.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(text(mails[0], "login"), "club");
}

// With no keyring running, logins go to a fallback file under the isolated config folder.
TEST(CredentialStore, FallsBackToAUserOnlyFileWhenNoKeyringRuns)
{
    TempDir config;
    isolateUserConfig(config.path());
    EXPECT_FALSE(SystemCredentialStore::keyringRuns());
    SystemCredentialStore store(SystemCredentialStore::defaultConfigDir());
    EXPECT_EQ(SystemCredentialStore::defaultConfigDir(), config / "fairlog");
    // A link where the file goes is replaced, never written through.
    TempDir outside;
    outside.write("victim.txt", "outside");
    std::filesystem::create_directories(config / "fairlog");
    // A link sits where the fallback file goes; load finds nothing, and the saves must replace the
    // link rather than write through it.
    std::filesystem::create_symlink(outside / "victim.txt", store.fallbackFile());
    EXPECT_FALSE(store.load("smtp.club.test"));
    ASSERT_EQ(store.save("smtp.club.test", {"club", "pa ss\tword"}), "");
    ASSERT_EQ(store.save("other.test:587", {"x", "y"}), "");
    // A host spelled with upper case finds the entry saved in lower case, and the password's
    // spaces and tab come back intact.
    const auto login = store.load("SMTP.club.test");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "club");
    EXPECT_EQ(login->password, "pa ss\tword");
    struct stat st {};
    ASSERT_EQ(::stat(store.fallbackFile().c_str(), &st), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::is_symlink(store.fallbackFile()));
    EXPECT_EQ(outside.read("victim.txt"), "outside");
    // The password's text does not appear as is in the file.
    EXPECT_EQ(config.read("fairlog/smtp-logins").find("pa ss"), std::string::npos);
    ASSERT_EQ(store.save("smtp.club.test", {}), ""); // an empty login is forgotten
    EXPECT_FALSE(store.load("smtp.club.test"));
    // Forgetting one host leaves the other host's entry in place.
    EXPECT_TRUE(store.load("other.test:587"));
}
