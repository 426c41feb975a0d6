/*
 * Tests the window memory in three layers: the pure clamp that moves a saved frame onto the
 * screens that exist, the key that decides which windows are remembered at all, and the round trip
 * through the settings. The Memory fixture installs a WindowMemory as an event filter on the whole
 * application over an emptied "windows" settings group. Its stop() and start() stand for the
 * program ending and starting again, so a window reopened after them can only get its place from
 * the settings.
 */
#include "ui/WindowMemory.h"
#include "cli/Demo.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"
#include "ui/DisplayForm.h"
#include "ui/MainScreenForm.h"
#include "ui/RulesReferenceForm.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace fairlog;
using namespace fairlog::test;
using namespace fairlog::ui;

namespace {

// A window memory on the application, as main() installs it, over settings
// that start empty.
struct Memory {
    std::unique_ptr<WindowMemory> memory;
    Memory()
    {
        uiApp();
        // Clears the whole group so places saved by earlier tests or runs cannot leak into this
        // one.
        QSettings().remove(QStringLiteral("windows"));
        start();
    }
    ~Memory() { stop(); }
    void start()
    {
        // A new filter object each time: after a restart nothing is carried over but what
        // QSettings holds.
        memory = std::make_unique<WindowMemory>();
        uiApp()->installEventFilter(memory.get());
    }
    // The program ends: nothing but the settings is left.
    void stop()
    {
        // The filter is taken off the application before it is destroyed, so the application never
        // keeps a pointer to a deleted filter; calling stop() twice, as the destructor may, is
        // harmless because memory is then empty.
        if (memory)
            uiApp()->removeEventFilter(memory.get());
        memory.reset();
    }
};

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(WindowMemory, TheClampBringsEveryWindowOntoAScreenThatExists)
{
    // A primary screen with a panel along its bottom, and a second one to its right.
    const QRect primary(0, 0, 1920, 1040);
    const QRect second(1920, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QRect placed;
    };
    // Worked numbers from the cases: over the right edge, 1700 + 600 ends past 1920, so x becomes
    // 1920 - 600 = 1320; under the panel, 900 + 400 passes 1040, so y becomes 1040 - 400 = 640; on
    // a disconnected monitor, the frame is centred on the primary at (1920 - 800) / 2 = 560 and
    // (1040 - 600) / 2 = 220; a frame wider than the primary is cut to 1920 at x 0 and centred
    // down to y 120; with no screen known, the frame is left as it is.
    const Case cases[] = {
        {"on the screen", {100, 80, 600, 400}, {primary}, {100, 80, 600, 400}},
        {"over the right edge", {1700, 80, 600, 400}, {primary}, {1320, 80, 600, 400}},
        {"under the panel", {100, 900, 600, 400}, {primary}, {100, 640, 600, 400}},
        {"above and left of it", {-300, -50, 600, 400}, {primary}, {0, 0, 600, 400}},
        {"larger than the screen", {-10, 20, 2400, 1300}, {primary}, {0, 0, 1920, 1040}},
        {"on the second monitor", {2100, 300, 800, 600}, {primary, second}, {2100, 300, 800, 600}},
        {"across both, mostly on the second",
         {1800, 300, 800, 600},
         {primary, second},
         {1920, 300, 800, 600}},
        {"on a monitor since disconnected", {2100, 300, 800, 600}, {primary}, {560, 220, 800, 600}},
        {"far off, larger than the primary", {5000, 5000, 2000, 800}, {primary}, {0, 120, 1920, 800}},
        {"no screen known", {5000, 5000, 600, 400}, {}, {5000, 5000, 600, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampToScreens(c.frame, c.screens), c.placed) << c.what;
}

// The program's own forms and Qt's print preview get a key from their class name, while a plain
// message box and a child widget inside a form get an empty key, which means they are not
// remembered.
TEST(WindowMemory, OnlyTheProgramsOwnScreensAreRemembered)
{
    uiApp();
    DisplayForm display;
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    QMessageBox box;
    EXPECT_EQ(windowMemoryKey(&display), QStringLiteral("DisplayForm"));
    EXPECT_EQ(windowMemoryKey(&preview), QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(windowMemoryKey(&box), QString());
    RulesReferenceForm rules(false);
    EXPECT_EQ(windowMemoryKey(rules.findChild<QWidget*>(QStringLiteral("rules"))), QString());
}

// Each case opens a screen, moves it away from where it opened, closes it, restarts the memory,
// then opens a new screen of the same kind, which must come back at the left geometry and lie
// wholly within the screen area.
TEST(WindowMemory, AScreenReopensWhereItWasLeftAfterARestart)
{
    TempDir dir;
    ASSERT_EQ(cli::createDemoClub(dir.path()), "");
    Workspace ws(dir.path());
    start_load(ws);
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    FixedMailAccount mail;
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<QWidget>()> make;
        QRect left;
    };
    const Case cases[] = {
        {"a dialog", [] { return std::make_unique<RulesReferenceForm>(false); }, {130, 40, 560, 520}},
        {"the main screen",
         [&] {
             return std::make_unique<MainScreenForm>(ws, Services{dialogs, random, clock, mail});
         },
         {20, 30, 760, 540}},
    };
    // The memory starts only after the workspace and services are set up, so only the screens made
    // in the loop pass through it.
    Memory memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QRect left;
        {
            auto screen = c.make();
            screen->show();
            const QRect opened = screen->geometry();
            screen->setGeometry(c.left);
            // The geometry is read back instead of using c.left, because the window system may
            // adjust the requested rectangle; the test expects what the window really became.
            left = screen->geometry();
            // Guards against a case passing trivially when the requested place equals the one the
            // screen opened at.
            EXPECT_NE(left, opened);
            screen->close();
        }
        memory.stop();
        memory.start();
        auto again = c.make();
        again->show();
        EXPECT_EQ(again->geometry(), left);
        EXPECT_TRUE(screenArea().contains(again->frameGeometry()));
        again->close();
    }
}

// A place saved far beyond the available screen keeps its saved size of 400 by 300, but the whole
// frame must land inside the primary screen's available area; the failure message prints where it
// landed.
TEST(WindowMemory, APlaceOnAMonitorSinceDisconnectedComesBackOntoTheScreen)
{
    Memory memory;
    QSettings().setValue(QStringLiteral("windows/DisplayForm/geometry"), QRect(2600, 1400, 400, 300));
    QSettings().setValue(QStringLiteral("windows/DisplayForm/frame"), QRect(2600, 1400, 400, 300));
    DisplayForm display;
    display.show();
    EXPECT_EQ(display.size(), QSize(400, 300));
    EXPECT_TRUE(screenArea().contains(display.frameGeometry()))
        << display.frameGeometry().x() << "," << display.frameGeometry().y();
    display.close();
}
