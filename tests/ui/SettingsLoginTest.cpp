/*
 * Checks that the program settings screen keeps the SMTP and FTP logins in the system credential
 * store, never in the settings file tntnet.txt. Folder gives each test its own data folder and
 * points the user's configuration at a second temporary folder, then runs start_load. Each test
 * fills in the form inside its own scope, saves and destroys it, then reads the file and the store
 * and opens a fresh form to check what it shows.
 */
#include "communication/CredentialStore.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"
#include "tests/support/Widgets.h"
#include "ui/ProgramSettingsForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// A data folder of its own and the user's configuration in a temporary folder.
struct Folder {
    TempDir config, data;
    Workspace ws{data.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedMailAccount mail;
    Folder()
    {
        uiApp();
        // The user's configuration points at the temporary folder before start_load runs.
        isolateUserConfig(config.path());
        start_load(ws);
    }
};

} // namespace

TEST(ProgramSettingsForm, KeepsTheServerLoginOutOfTheDataFolder)
{
    Folder f;
    // The store keeps the login under this exact server string, port included.
    f.ws.settings.smtp_server = "smtp.club.test:587";
    f.ws.settings.home_email = "organiser@club.test";
    {
        ui::ProgramSettingsForm form(f.ws, f.dialogs, f.mail, f.random);
        auto* user = child<QLineEdit>(form, "smtpUser");
        auto* password = child<QLineEdit>(form, "smtpPassword");
        ASSERT_TRUE(user && password);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        user->setText(QStringLiteral("organiser"));
        password->setText(QStringLiteral("Bunker#7"));
        auto* save = child<QPushButton>(form, "saveButton");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), QStringLiteral("Sa&ve"));
        // The form is destroyed at the end of this scope, before the stored data is read.
        save->click();
    }
    const auto login = SystemCredentialStore().load("smtp.club.test:587");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "organiser");
    EXPECT_EQ(login->password, "Bunker#7");
    // The password must not appear anywhere in the data folder's settings file.
    EXPECT_EQ(f.data.read("tntnet.txt").find("Bunker"), std::string::npos);

    // Opening the screen again shows the stored login.
    ui::ProgramSettingsForm again(f.ws, f.dialogs, f.mail, f.random);
    EXPECT_EQ(child<QLineEdit>(again, "smtpUser")->text(), QStringLiteral("organiser"));
}

// The FTP password goes where the SMTP login goes, never into the settings
// file; "Use TLS" and "Recipients per message" are on the same tab, with a
// note while a folder has no TLS choice.
TEST(ProgramSettingsForm, NetAccessKeepsTheFtpPasswordOutAndOffersTheTlsChoice)
{
    Folder f;
    f.ws.settings.ftp_server = "ftp.club.test";
    f.ws.settings.ftp_tls = ""; // a folder from before the choice
    {
        ui::ProgramSettingsForm form(f.ws, f.dialogs, f.mail, f.random);
        auto* note = child<QLabel>(form, "tlsNote");
        ASSERT_NE(note, nullptr);
        // A blank ftp_tls shows the note and selects "if offered" by default. The recipient count
        // starts at 25.
        EXPECT_FALSE(note->isHidden());
        EXPECT_TRUE(child<QRadioButton>(form, "tlsIfOffered")->isChecked());
        EXPECT_EQ(child<QLineEdit>(form, "recipientsPerMessage")->text(), QStringLiteral("25"));
        // Choosing a TLS setting hides the note.
        child<QRadioButton>(form, "tlsRequired")->setChecked(true);
        EXPECT_TRUE(note->isHidden());
        child<QLineEdit>(form, "ftpUser")->setText(QStringLiteral("webmaster"));
        child<QLineEdit>(form, "ftpPassword")->setText(QStringLiteral("Fairway#9"));
        child<QLineEdit>(form, "recipientsPerMessage")->setText(QStringLiteral("40"));
        child<QPushButton>(form, "saveButton")->click();
    }
    // Saving must raise no message. The last text, if there is one, is printed on failure.
    EXPECT_TRUE(f.dialogs.texts().empty()) << f.dialogs.lastText();
    const std::string record = f.data.read("tntnet.txt");
    EXPECT_EQ(record.find("Fairway"), std::string::npos);
    // Offset 648 of the stored settings record holds the TLS choice, "R" for the required setting
    // picked above.
    EXPECT_EQ(record.substr(648, 1), "R");
    // The FTP login is kept in its own store, under the FTP server name.
    const auto login = SystemCredentialStore::forFtp().load("ftp.club.test");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "webmaster");
    EXPECT_EQ(login->password, "Fairway#9");

    ui::ProgramSettingsForm again(f.ws, f.dialogs, f.mail, f.random);
    EXPECT_EQ(child<QLineEdit>(again, "ftpPassword")->text(), QStringLiteral("Fairway#9"));
    EXPECT_TRUE(child<QLabel>(again, "tlsNote")->isHidden());
    EXPECT_EQ(child<QLineEdit>(again, "recipientsPerMessage")->text(), QStringLiteral("40"));
}
