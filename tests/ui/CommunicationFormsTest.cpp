/*
 * Drives the email, FTP transfer and backup screens end to end against a demo club made in a
 * temporary folder, with scripted dialogs answering every question the screens ask. Each test
 * builds a Club, points the workspace settings at a local mail or FTP server made by the test,
 * clicks the screens' named controls, and then checks files, server records and status captions.
 * Network work finishes inside the event loop, so waitFor runs events until the expected state
 * appears. keepPicture saves screenshots only when FAIRLOG_SCREENSHOTS is set.
 */
#include "cli/Demo.h"
#include "data/NetAccess.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "tests/communication/FtpServer.h"
#include "tests/communication/MailServer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Widgets.h"
#include "ui/BackupForm.h"
#include "ui/EmailPlayersForm.h"
#include "ui/FtpTransferForm.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Runs the event loop until `done` or 30 seconds pass.
bool waitFor(const std::function<bool()>& done)
{
    // The limit is checked only between passes, and each processEvents call runs for at most 20
    // ms, so a condition that never comes true ends the loop a little after 30 seconds.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more so that a condition that turned true during the last pass still counts;
    // false here means the time ran out.
    return done();
}

// Saves what the screen shows when FAIRLOG_SCREENSHOTS names a folder.
void keepPicture(QWidget& form, const char* name)
{
    // An unset or empty variable gives an empty array, so an ordinary run saves no pictures.
    const QByteArray dir = qgetenv("FAIRLOG_SCREENSHOTS");
    if (!dir.isEmpty())
        form.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name) +
                         QStringLiteral(".png"));
}

// Each test gets its own temporary folder, so files written by one test never reach another.
struct Club {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    Club()
    {
        // The QApplication must exist before any widget is made; uiApp makes it on the first call
        // and returns the same one after that.
        uiApp();
        // An empty string means the demo files were written; any other text is printed as the
        // failure.
        EXPECT_EQ(cli::createDemoClub(dir.path()), "");
        start_load(ws);
        EXPECT_TRUE(openTournamentAsIs(ws, "CLUB.TNT"));
        ws.loaded = true;
    }
};

} // namespace

TEST(EmailPlayersForm, SendsOffTheScreensThreadWithTwoAttachments)
{
    Club club;
    MailServer server;
    // The address is read from the running server, so the test does not depend on a fixed port.
    club.ws.settings.smtp_server = server.address();
    // These two pages are what the pages list is expected to offer, so its count is checked as 2
    // below.
    club.dir.write("Standard GN.htm", "<html>standard</html>");
    club.dir.write("Skins.htm", "<html>skins</html>");
    ui::EmailPlayersForm form(club.ws, club.dialogs, nullptr);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Email Players"));
    auto* caption = child<QLabel>(form, "selectorCaption");
    EXPECT_EQ(caption->text(), QStringLiteral("All Players"));
    // Each click of selectorUp steps the selector one place: All Players, then Single Player,
    // which shows the player list, and two more steps reach Flight 2, which hides it.
    child<QToolButton>(form, "selectorUp")->click();
    EXPECT_EQ(caption->text(), QStringLiteral("Single Player"));
    EXPECT_TRUE(child<QListWidget>(form, "players")->isVisible());
    child<QToolButton>(form, "selectorUp")->click();
    child<QToolButton>(form, "selectorUp")->click();
    EXPECT_EQ(caption->text(), QStringLiteral("Flight 2"));
    EXPECT_FALSE(child<QListWidget>(form, "players")->isVisible());

    auto* pages = child<QListWidget>(form, "pages");
    ASSERT_EQ(pages->count(), 2);
    // The signal is emitted directly instead of clicking, so picking a page does not depend on
    // where its row is drawn; picking both pages fills the attachments list with two entries.
    emit pages->itemClicked(pages->item(0));
    emit pages->itemClicked(pages->item(1));
    auto* attachments = child<QListWidget>(form, "attachments");
    ASSERT_EQ(attachments->count(), 2);
    child<QLineEdit>(form, "subject")->setText(QStringLiteral("Flight 2 results"));
    child<QPlainTextEdit>(form, "message")->setPlainText(QStringLiteral("Well played, flight two."));
    keepPicture(form, "email-players");

    // The screen answers while the send runs: a timer fires before it ends.
    bool ticked = false;
    QTimer::singleShot(0, &form, [&] { ticked = true; });
    child<QPushButton>(form, "send")->click();
    // Checked straight after the click, before any event has run, so the button is already
    // disabled while the send is under way.
    EXPECT_FALSE(child<QPushButton>(form, "send")->isEnabled());
    auto* status = child<QLabel>(form, "status");
    // The status text is printed on failure to show where the send stopped.
    ASSERT_TRUE(waitFor([&] { return status->text() == QStringLiteral("Mail Sent"); }))
        << status->text().toStdString();
    EXPECT_TRUE(ticked);
    // The attachments list is emptied once the mail has gone.
    EXPECT_EQ(attachments->count(), 0);
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    // The server keeps each mail with its attachments as an array; two pages attached give a size
    // of 2.
    EXPECT_EQ(mails[0].value(QStringLiteral("attachments")).toArray().size(), 2);
}

TEST(FtpTransferForm, ConnectsToTheSiteAndListsIt)
{
    Club club;
    FtpServer site;
    // The site root holds one folder and two files, so the remote list should reach three entries.
    std::filesystem::create_directory(site.root / "archive");
    site.root.write("index.htm", "home");
    site.root.write("Odd\x1b[2J\tname.htm", "odd"); // shown with its control characters replaced
    club.ws.settings.ftp_server = "127.0.0.1";
    club.ws.settings.ftp_user = "club";
    club.ws.settings.ftp_password = "fairway";
    club.ws.settings.ftp_port = static_cast<std::int16_t>(site.server->port());
    setTlsUse(club.ws.settings, TlsUse::IfOffered); // the test server speaks plain FTP
    club.dir.write("Standard GN.htm", "<html>standard</html>");
    ui::FtpTransferForm form(club.ws, club.dialogs, nullptr);
    showActive(form);
    // Upload stays disabled until a connection is made.
    EXPECT_FALSE(child<QPushButton>(form, "upload")->isEnabled());
    child<QPushButton>(form, "connect")->click();
    // Right after the click only the wait text is shown; the remote list fills in later, inside
    // waitFor.
    EXPECT_TRUE(child<QLabel>(form, "status")->text().endsWith(QStringLiteral(". Wait...")));
    auto* remote = child<QListWidget>(form, "remoteList");
    ASSERT_TRUE(waitFor([&] { return remote->count() == 3; }));
    // The folder comes first and carries a trailing slash.
    EXPECT_EQ(remote->item(0)->text(), QStringLiteral("archive/"));
    // Each of the two control characters in the name is shown as U+FFFD, the replacement
    // character.
    EXPECT_EQ(remote->findItems(QStringLiteral("Odd\uFFFD[2J\uFFFDname.htm"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(child<QLineEdit>(form, "currentFolder")->text(), QStringLiteral("/"));
    EXPECT_EQ(child<QLabel>(form, "status")->text(), QStringLiteral("Connected"));
    EXPECT_TRUE(child<QPushButton>(form, "upload")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, "connect")->isEnabled());

    auto* local = child<QListWidget>(form, "localFiles");
    ASSERT_EQ(local->count(), 1);
    // Picking a local file puts its name in localBox, and that is the file the upload below sends.
    emit local->itemClicked(local->item(0));
    EXPECT_EQ(child<QLineEdit>(form, "localBox")->text(), QStringLiteral("Standard GN.htm"));
    child<QPushButton>(form, "upload")->click();
    // The uploaded file shows up as a fourth remote entry.
    ASSERT_TRUE(waitFor([&] { return remote->count() == 4; }));
    EXPECT_EQ(site.root.read("Standard GN.htm"), "<html>standard</html>");
    keepPicture(form, "ftp-transfer");
    child<QPushButton>(form, "disconnect")->click();
    EXPECT_EQ(child<QLabel>(form, "status")->text(), QStringLiteral("Disconnected"));
    EXPECT_TRUE(child<QPushButton>(form, "connect")->isEnabled());
}

TEST(BackupForm, OneScreenInTwoModes)
{
    Club club;
    TempDir target;
    {
        ui::BackupForm form(club.ws, club.dialogs, Backup::Mode::Save);
        showActive(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Backup"));
        EXPECT_EQ(child<QPushButton>(form, "action")->text(), QStringLiteral("Save"));
        EXPECT_TRUE(child<QLineEdit>(form, "newFolder")->isVisible());
        // The starting folder; the name typed in newFolder below is made inside it.
        form.setFolder(target.path());
        // Enter in the new-folder box makes the folder and copies nothing yet.
        auto* newFolder = child<QLineEdit>(form, "newFolder");
        newFolder->setFocus();
        newFolder->setText(QStringLiteral("June"));
        // Return is sent with the "\r" text a real key would carry, and processEvents then lets
        // any work queued by the key run.
        pressKey(newFolder, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        EXPECT_EQ(form.folder(), target / "June");
        // No dialog was shown, so making a folder from the box asks nothing.
        EXPECT_TRUE(club.dialogs.shown.empty());
        EXPECT_FALSE(std::filesystem::exists(target / "June" / "CLUB.TNT"));
        keepPicture(form, "backup");
        child<QPushButton>(form, "action")->click();
        EXPECT_EQ(club.dialogs.lastText(), "Done!");
        // After the save the form still points at June, so the next save goes there too.
        EXPECT_EQ((target / "June").string(), form.folder().string());
        EXPECT_TRUE(std::filesystem::exists(target / "June" / "CLUB.TNT"));
    }
    club.ws.tournamentName = "CLUB.TNT";
    ui::BackupForm restore(club.ws, club.dialogs, Backup::Mode::Restore);
    showActive(restore);
    EXPECT_EQ(restore.windowTitle(), QStringLiteral("Restore Files"));
    EXPECT_EQ(child<QPushButton>(restore, "action")->text(), QStringLiteral("Restore"));
    // Only Save mode offers to make a new folder.
    EXPECT_FALSE(child<QLineEdit>(restore, "newFolder")->isVisible());
}

TEST(EmailPlayersForm, ExitDuringASendAbortsIt)
{
    Club club;
    // With --silent the server never answers, so the send is still under way when Exit is clicked.
    MailServer silent({"--silent"});
    club.ws.settings.smtp_server = silent.address();
    QElapsedTimer t;
    {
        ui::EmailPlayersForm form(club.ws, club.dialogs, nullptr);
        showActive(form);
        child<QLineEdit>(form, "subject")->setText(QStringLiteral("Results"));
        child<QPushButton>(form, "send")->click();
        QApplication::processEvents();
        // This must hold, or the timing below would prove nothing.
        EXPECT_TRUE(form.logic().sending());
        // The clock starts just before Exit, and the form is destroyed at the end of the block, so
        // the elapsed time covers both Exit and the form's teardown.
        t.start();
        child<QPushButton>(form, "exit")->click();
    }
    // The server never answers (the wait would be 25 seconds): Exit ended it at once.
    EXPECT_LT(t.elapsed(), 5000);
    // No mail arrived, because the send was abandoned.
    EXPECT_TRUE(silent.mails().empty());
}
