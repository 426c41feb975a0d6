#include "ui/MainScreenForm.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

struct Hub {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    FixedMailAccount mail;
    std::unique_ptr<ui::MainScreenForm> window;

    Hub()
    {
        uiApp();
        start_load(ws);
        ws.settings.organisation_name = organisationCodes("Élan Golf Club");
        window = std::make_unique<ui::MainScreenForm>(ws, ui::Services{dialogs, random, clock, mail});
    }
};

} // namespace

TEST(MainScreenForm, ShowsTheCaptionAndTheOrganisation)
{
    Hub hub;
    EXPECT_EQ(hub.window->windowTitle(), QStringLiteral("Fairlog - Score Entry"));
    EXPECT_EQ(hub.window->titlePanel()->text(), QStringLiteral("Élan Golf Club"));
    const std::pair<const char*, const char*> commands[] = {
        {"selectTournamentFileAction", "&Select Tournament File"},
        {"sortedScoresAction", "&Display/Print Sorted Scores"},
        {"playersAction", "&Add-Edit Players/Flights/Handicaps"},
        {"competitionStatusAction", "&Change Players Competition Status"},
        {"defaultSettingsAction", "&Default Settings"},
        {"courseSettingsAction", "&Course Settings"},
        {"aboutAction", "&About Fairlog"},
        {"displayHandicapsAction", "&Display Handicaps"},
        {"displayStatisticsAction", "&Display Statistics"},
        {"emailMessagingAction", "Email Messaging"},
        {"ftpTransferAction", "FTP File Transfer"},
        {"saveFilesAction", "&Save Files"},
        {"restoreFilesAction", "&Restore Files"},
        {"helpAction", "&Help"},
        {"exitAction", "E&xit"},
    };
    for (const auto& [name, caption] : commands) {
        auto* action = hub.window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(child<QMenu>(*hub.window, "setupMenu")->title(), QStringLiteral("&Setup"));

    // The menu bar in its order.
    QStringList bar;
    for (QAction* a : hub.window->menuBar()->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(bar, (QStringList{QStringLiteral("tournamentMenu"), QStringLiteral("playersMenu"),
                                QStringLiteral("setupMenu"), QStringLiteral("communicationMenu"),
                                QStringLiteral("backupMenu"), QStringLiteral("helpAction"),
                                QStringLiteral("exitAction")}));
}

TEST(MainScreenForm, ScreensThatNeedAFileOrACourseRefuse)
{
    Hub hub;
    hub.window->openPlayers();
    hub.window->openCompetitionStatus();
    hub.window->openTournamentFiles();
    EXPECT_EQ(hub.dialogs.texts(),
              (std::vector<std::string>{"Load a Tournament File First!", "Load a Tournament File First!",
                                        "Enter Course Rating First"}));
}

TEST(MainScreenForm, CaptionsOfFileAndCourse)
{
    EXPECT_EQ(ui::tournamentCaption("CLUB.TNT"), QStringLiteral("Club.tnt"));
    EXPECT_EQ(ui::courseCaption("PINE VALLEY  BLUE tees"), QStringLiteral("Pine Valley  Blue Tees"));
    EXPECT_EQ(ui::courseCaption(""), QString());
}
