#include "ui/MainScreenForm.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiApp.h"

#include <QLabel>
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
    QStringList menus;
    for (QAction* a : hub.window->menuBar()->actions())
        menus << a->text();
    EXPECT_TRUE(menus.contains(QStringLiteral("&Setup")));
    EXPECT_TRUE(menus.contains(QStringLiteral("E&xit")));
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
