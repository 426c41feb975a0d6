#include "communication/CredentialStore.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"
#include "tests/support/Widgets.h"
#include "ui/ProgramSettingsForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

TEST(ProgramSettingsForm, KeepsTheSmtpLoginOutOfTheDataFolder)
{
    uiApp();
    TempDir config, data;
    isolateUserConfig(config.path());
    Workspace ws(data.path());
    start_load(ws);
    ws.settings.smtp_server = "smtp.club.test:587";
    ws.settings.home_email = "organiser@club.test";
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedMailAccount mail;
    {
        ui::ProgramSettingsForm form(ws, dialogs, mail, random);
        auto* user = child<QLineEdit>(form, "smtpUser");
        auto* password = child<QLineEdit>(form, "smtpPassword");
        ASSERT_TRUE(user && password);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        user->setText(QStringLiteral("organiser"));
        password->setText(QStringLiteral("Bunker#7"));
        auto* save = child<QPushButton>(form, "saveButton");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), QStringLiteral("Sa&ve"));
        save->click();
    }
    const auto login = SystemCredentialStore().load("smtp.club.test:587");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, "organiser");
    EXPECT_EQ(login->password, "Bunker#7");
    EXPECT_EQ(data.read("tntnet.txt").find("Bunker"), std::string::npos);

    // Opening the screen again shows the stored login.
    ui::ProgramSettingsForm again(ws, dialogs, mail, random);
    EXPECT_EQ(child<QLineEdit>(again, "smtpUser")->text(), QStringLiteral("organiser"));
}
