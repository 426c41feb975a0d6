#include "ui/MainScreenForm.h"
#include "data/HeadlessDialogs.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "live/LiveServer.h"
#include "scoring/HoleEntry.h"
#include "ui/LiveScoringForm.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/Indexes.h"
#include "tests/support/Players.h"

#include "ui/DisplayForm.h"
#include "ui/FilteredLineEdit.h"
#include "ui/ScoreEntryForm.h"
#include <functional>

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

    // A course, "CLUB.TNT" with one player, loaded as the tournament screen leaves it.
    void loadClub()
    {
        Course c;
        c.course_name = "LAKES";
        for (std::size_t h = 0; h < 18; ++h) {
            c.men_pars[h] = c.ladies_pars[h] = 4;
            c.men_hcp_holes[h] = c.ladies_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        }
        EXPECT_TRUE(ws.appendCourse(c));
        EXPECT_TRUE(ws.openTournamentFile("CLUB.TNT"));
        EXPECT_TRUE(ws.appendPlayer(
            makePlayer({.last = "Abbott", .first = "Alan", .handicap = 10, .flight = 1, .course = 1})));
        ws.courseNumber = 1;
        ws.loaded = true;
        EXPECT_TRUE(build_indexes(ws));
        window->refresh();
    }

    // What the main screen looked like while the screen on top was open.
    struct Seen {
        QString screen;
        bool parented = false;
        bool mainVisible = false;
        bool contentsEnabled = true;
        bool menusEnabled = true;
    };

    // Runs `open`, looks at the screen on top once it shows, then lets `leave` close it.
    Seen whileOnTop(const std::function<void()>& open, const std::function<void(QWidget*)>& leave)
    {
        Seen seen;
        QTimer::singleShot(0, window.get(), [&] {
            QWidget* top = QApplication::activeModalWidget();
            ASSERT_NE(top, nullptr);
            seen.screen = top->windowTitle();
            seen.parented = top->parentWidget() == window.get();
            seen.mainVisible = window->isVisible();
            seen.contentsEnabled = window->centralWidget()->isEnabled();
            seen.menusEnabled = window->menuBar()->isEnabled();
            leave(top);
        });
        open();
        return seen;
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
    // The file's own name, not "Club.tnt".
    EXPECT_EQ(ui::tournamentCaption("CLUB.TNT"), QStringLiteral("CLUB.TNT"));
    EXPECT_EQ(ui::tournamentCaption("SPRING 2.TNT"), QStringLiteral("SPRING 2.TNT"));
    EXPECT_EQ(ui::courseCaption("PINE VALLEY  BLUE tees"), QStringLiteral("Pine Valley  Blue Tees"));
    EXPECT_EQ(ui::courseCaption(""), QString());
}

TEST(MainScreenForm, ScreensOpenOverTheMainScreenWhichStaysInSightButOutOfUse)
{
    Hub hub;
    hub.loadClub();
    hub.window->show();
    const auto close = [](QWidget* top) { qobject_cast<QDialog*>(top)->reject(); };
    const std::pair<QString, std::function<void()>> screens[] = {
        {QStringLiteral("Ratings, Pars & Handicap Holes"), [&] { hub.window->openCourseSettings(); }},
        {QStringLiteral("Add/Edit Tournament Players"), [&] { hub.window->openPlayers(); }},
        {QStringLiteral("Select Tournament File"), [&] { hub.window->openTournamentFiles(); }},
    };
    for (const auto& [title, open] : screens) {
        const Hub::Seen seen = hub.whileOnTop(open, close);
        EXPECT_EQ(seen.screen, title);
        EXPECT_TRUE(seen.parented) << title.toStdString();
        EXPECT_TRUE(seen.mainVisible) << title.toStdString();
        EXPECT_FALSE(seen.contentsEnabled) << title.toStdString();
        EXPECT_FALSE(seen.menusEnabled) << title.toStdString();
        EXPECT_TRUE(hub.window->centralWidget()->isEnabled());
        EXPECT_TRUE(hub.window->menuBar()->isEnabled());
    }

    // The results: running a selection onto the Display grid leaves the main
    // screen where it is, behind the chooser and the grid.
    bool visibleWithGrid = false;
    const Hub::Seen chooser = hub.whileOnTop([&] { hub.window->openResults(); },
                                             [&](QWidget* top) {
                                                 test::child<QPushButton>(*top, "continueButton")->click();
                                                 auto* grid = top->findChild<ui::DisplayForm*>();
                                                 visibleWithGrid =
                                                     grid && grid->isVisible() && hub.window->isVisible();
                                                 qobject_cast<QDialog*>(top)->reject();
                                             });
    EXPECT_EQ(chooser.screen, QStringLiteral("Select Tournament Sort "));
    EXPECT_TRUE(visibleWithGrid);
}

TEST(MainScreenForm, ClosingWithAnUnsavedCardAsksFirst)
{
    Hub hub;
    hub.loadClub();
    hub.window->show();
    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    ASSERT_TRUE(scores->logic().selectRecord(1));
    scores->refresh();
    ASSERT_TRUE(scores->logic().selectRecord(1));
    test::focusOn(scores->holeBox(1));
    test::typeOnFocus(QStringLiteral("4"));
    ASSERT_TRUE(scores->logic().dirty());

    hub.dialogs.answers = {Dialogs::Answer::Cancel};
    EXPECT_FALSE(hub.window->close());
    EXPECT_TRUE(hub.window->isVisible());
    EXPECT_EQ(hub.dialogs.lastText(), "Save Entries?");
    EXPECT_EQ(hub.ws.playerAt(1).gross_total, 0);
    EXPECT_TRUE(hub.ws.hasTournamentFile());
}

namespace {

// A phone's hole reaches the card on the main screen through the live
// server's one notification; the window stops with another file.
TEST(MainScreenLive, ThePhonesHoleReachesTheCardShownAndTheServerFollowsTheFile)
{
    Hub hub;
    hub.loadClub();
    Player p = hub.ws.playerAt(1);
    p.group_number = 1;
    p.group_position = 1;
    ASSERT_TRUE(hub.ws.writePlayer(1, p));
    hub.window->openLiveScoring();
    ui::LiveScoringForm* live = hub.window->liveScoring();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    LiveServer& server = live->logic().server();
    ASSERT_EQ(server.start({.bind = "127.0.0.1", .port = 0, .certFile = {}, .keyFile = {}}), "");

    ui::ScoreEntryForm* scores = hub.window->scorePanel();
    ASSERT_TRUE(scores->logic().selectRecord(1));
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    ASSERT_TRUE(enterHole(hub.ws, hub.ws.courseAt(1), 1, 2, 5, quiet, hub.clock));
    emit server.cardChanged(1);
    EXPECT_EQ(scores->holeBox(2)->text(), QStringLiteral("5"));

    // Another tournament file: the server stops.
    hub.ws.tournamentName = "OTHER.TNT";
    hub.window->refresh();
    EXPECT_FALSE(server.running());
}

} // namespace
