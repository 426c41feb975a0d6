/*
 * Drives the dialog that picks or creates a tournament file. It checks the course list, name entry
 * and preview, the refusal of a name already in use, loading a clicked file with its course, the
 * hover tip, and how Tab and Esc leave a clicked file. Folder appends two courses to a fresh data
 * folder, and tests write any .TNT files themselves before building the form. The results are read
 * from the workspace, the scripted dialogs and the files on disk.
 */
#include "ui/TournamentFileSelectForm.h"

#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/Players.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"
#include "ui/FilteredLineEdit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fairlog;
using fairlog::test::clickItem;
using fairlog::test::pressKey;
using fairlog::test::ScriptedDialogs;
using fairlog::test::TempDir;
using fairlog::test::typeKeys;
using fairlog::ui::TournamentFileSelectForm;

namespace {

// A data folder with courses 1 "VALLEY" and 2 "HILLS" (listed HILLS, VALLEY).
struct Folder {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;

    Folder()
    {
        fairlog::test::uiApp();
        start_load(ws);
        // VALLEY becomes course 1 and HILLS course 2. The list sorts them by name, so row 0 is
        // course 2.
        for (const char* name : {"VALLEY", "HILLS"}) {
            Course c;
            c.course_name = name;
            EXPECT_TRUE(ws.appendCourse(c));
        }
    }
};

} // namespace

TEST(TournamentFileSelectForm, TypingANewNameAndContinueCreatesTheFile)
{
    Folder f;
    TournamentFileSelectForm form(f.ws, f.dialogs);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Tournament File"));
    EXPECT_EQ(form.courseList()->count(), 2);
    EXPECT_EQ(form.courseList()->currentRow(), 0);
    // The course list uses the system fixed-width font.
    EXPECT_EQ(form.courseList()->font().family(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

    typeKeys(form.newNameBox(), QStringLiteral("club"));
    // Typed letters are shown in upper case.
    EXPECT_EQ(form.newNameBox()->text(), QStringLiteral("CLUB"));
    form.continueButton()->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(std::filesystem::exists(f.dir / "CLUB.TNT"));
    EXPECT_EQ(f.ws.tournamentName, "CLUB.TNT");
    EXPECT_EQ(f.ws.courseNumber, 2); // HILLS, the first entry
    EXPECT_TRUE(f.ws.loaded);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(TournamentFileSelectForm, AnExistingNameIsRefusedAndTheBoxBlanked)
{
    Folder f;
    // An empty file with this name is enough to make the name taken.
    f.dir.write("CLUB.TNT", "");
    TournamentFileSelectForm form(f.ws, f.dialogs);
    form.show();

    typeKeys(form.newNameBox(), QStringLiteral("club"));
    form.continueButton()->click();

    EXPECT_EQ(f.dialogs.lastText(), "Filename In Use");
    EXPECT_TRUE(form.isVisible());
    // The form stays open with a blank name box and no file loaded.
    EXPECT_EQ(form.newNameBox()->text(), QString());
    EXPECT_FALSE(f.ws.loaded);
}

TEST(TournamentFileSelectForm, ClickingAFileShowsItInThePanelWithItsCourse)
{
    Folder f;
    // Attached to VALLEY, second in the list.
    f.dir.write("CLUB.TNT",
                fairlog::test::playerRecords({fairlog::test::makePlayer({.last = "ONE", .course = 1})}));
    f.dir.write("OTHER.TNT", "");
    TournamentFileSelectForm form(f.ws, f.dialogs);
    form.show();
    ASSERT_EQ(form.fileList()->count(), 2);
    EXPECT_EQ(form.selectedPanel()->text(), QString());

    clickItem(form.fileList(), form.fileList()->item(0));

    EXPECT_EQ(form.selectedPanel()->text(), QStringLiteral("CLUB.TNT"));
    // The file's player is on course 1, VALLEY, so the course list moves to row 1.
    EXPECT_EQ(form.courseList()->currentRow(), 1);
    EXPECT_EQ(f.ws.tournamentName, "CLUB.TNT");
    EXPECT_EQ(f.ws.courseNumber, 1);

    // Esc leaves the clicked file open, unconfirmed.
    pressKey(form.fileList(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    // The file stays open after Esc, but the workspace is not marked loaded.
    EXPECT_TRUE(f.ws.hasTournamentFile());
    EXPECT_FALSE(f.ws.loaded);
}

TEST(TournamentFileSelectForm, RestingOnAButtonShowsItsTip)
{
    Folder f;
    f.ws.settings.help_tips = "Y";
    TournamentFileSelectForm form(f.ws, f.dialogs);
    form.show();
    QEvent enter(QEvent::Enter);
    // Only the hover itself is simulated. The 1300 ms wait lets the tip delay run out before the
    // line is read.
    QCoreApplication::sendEvent(form.deleteButton(), &enter);
    QEventLoop wait;
    QTimer::singleShot(1300, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(form.tipsLine()->text(), QStringLiteral(" Deletes tournament file. Use with caution!"));
}

TEST(TournamentFileSelectForm, TabbingOutOfTheNewNameBoxClosesTheClickedFileButEscDoesNot)
{
    Folder f;
    f.dir.write("CLUB.TNT", "");
    TournamentFileSelectForm form(f.ws, f.dialogs);
    form.show();
    // The form must be the active window, or the focus checks below fail.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(form.isActiveWindow());

    clickItem(form.fileList(), form.fileList()->item(0));
    ASSERT_EQ(form.selectedPanel()->text(), QStringLiteral("CLUB.TNT"));
    form.newNameBox()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form.newNameBox()->hasFocus());
    // Leaving the name box by Tab clears the panel and closes the clicked file.
    pressKey(form.newNameBox(), Qt::Key_Tab);
    EXPECT_FALSE(form.newNameBox()->hasFocus());
    EXPECT_EQ(form.selectedPanel()->text(), QString());
    EXPECT_FALSE(f.ws.hasTournamentFile());

    // Clicked again, then Esc from inside the box: the file stays open.
    clickItem(form.fileList(), form.fileList()->item(0));
    form.newNameBox()->setFocus(Qt::TabFocusReason);
    pressKey(form.newNameBox(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(f.ws.tournamentName, "CLUB.TNT");
    EXPECT_TRUE(f.ws.hasTournamentFile());
}

TEST(TournamentFileSelectForm, TheFileANameMakesIsShownAsItIsTyped)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The name is cut at the first dot, upper-cased, and kept to eight characters: "TOOLONGNAME" →
    // TOOLONGN, "Spring 26" → "SPRING 2" with its space, "a.b.c" → A.
    for (const Case& c : {Case{"TOOLONGNAME", "Makes TOOLONGN.TNT"}, Case{"Spring 26", "Makes SPRING 2.TNT"},
                          Case{"a.b.c", "Makes A.TNT"}, Case{"club", "Makes CLUB.TNT"}}) {
        Folder f;
        TournamentFileSelectForm form(f.ws, f.dialogs);
        form.show();
        auto* preview = form.findChild<QLabel*>(QStringLiteral("newFilenamePreview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->text(), QString());
        typeKeys(form.newNameBox(), QString::fromUtf8(c.typed));
        EXPECT_EQ(preview->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}
