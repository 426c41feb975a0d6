/*
 * Tests the course settings dialog over a workspace whose settings and course files are opened in
 * a temporary folder. Input is typed key by key into whichever box has the focus, so the tests
 * follow how each par or handicap-hole box hands the focus on once its value is complete and how
 * the totals update. Other tests cover how copy, save, Escape, Exit and the close box treat the
 * course file and the dialogs. Boxes are addressed by side, field and a zero-based hole index,
 * while courses are read back by record number starting at 1.
 */
#include "ui/CourseSettingsForm.h"

#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace fairlog::ui {
namespace {

using Box = CourseSettings::Box;
using Field = CourseSettings::Field;
using Side = CourseSettings::Side;

using test::pressOnFocus;
using test::typeOnFocus;

// Builds a course with every men's par the same and a total to match; par 4 gives 72.
Course course(const std::string& name, std::int16_t par)
{
    Course c;
    c.course_name = name;
    c.men_pars.fill(par);
    // The product is an int after promotion, so it is cast back to the field's type.
    c.men_par_total = static_cast<std::int16_t>(18 * par);
    return c;
}

class CourseSettingsFormTest : public ::testing::Test {
protected:
    // Both files are opened before each test, so the form has a course file to list and to append
    // to.
    void SetUp() override
    {
        test::uiApp();
        ASSERT_TRUE(ws.openSettingsFile());
        ASSERT_TRUE(ws.openCourseFile());
    }

    void show(CourseSettingsForm& form) { test::showActive(form); }

    void focus(QWidget* w) { test::focusOn(w); }

    // Declared before ws, so the folder exists when the workspace is built from its path; members
    // are made in declaration order.
    test::TempDir dir;
    Workspace ws{dir.path()};
    test::ScriptedDialogs dialogs;
};

TEST_F(CourseSettingsFormTest, ParBoxesMoveOnOnceTheValueIsComplete)
{
    CourseSettingsForm form(ws, dialogs);
    show(form);
    // Holes are zero-based: index 6 is hole 7.
    QLineEdit* hole7 = form.box({Side::Men, Field::Par, 6});
    QLineEdit* hole8 = form.box({Side::Men, Field::Par, 7});
    QLineEdit* hole9 = form.box({Side::Men, Field::Par, 8});

    focus(hole7);
    // No par starts with 4 and goes on to a second digit, so the box is complete at once and the
    // focus moves to hole 8.
    typeOnFocus(QStringLiteral("4"));
    EXPECT_EQ(hole7->text(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), hole8);

    // "1" may become 10 to 19: it waits for the second digit.
    typeOnFocus(QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), hole8);
    typeOnFocus(QStringLiteral("0"));
    EXPECT_EQ(hole8->text(), QStringLiteral("10"));
    EXPECT_EQ(QApplication::focusWidget(), hole9);
    // 4 on hole 7 plus 10 on hole 8 gives 14.
    EXPECT_EQ(form.parTotalBox(Side::Men)->text(), QStringLiteral("14"));

    // Letters are refused in a par box; hole 18 hands over to the first handicap hole.
    focus(form.box({Side::Men, Field::Par, 17}));
    // The x is dropped and the 5 completes hole 18, which hands the focus to the first handicap
    // hole on the same side.
    typeOnFocus(QStringLiteral("x5"));
    EXPECT_EQ(form.box({Side::Men, Field::Par, 17})->text(), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), form.box({Side::Men, Field::Hole, 0}));
    // 14 plus 5 gives 19.
    EXPECT_EQ(form.parTotalBox(Side::Men)->text(), QStringLiteral("19"));
}

TEST_F(CourseSettingsFormTest, CourseListCarriesRecordNumbersAndLoadsTheChosenSetting)
{
    // Appended as records 1 and 2; the list shows them sorted by name, BIRCHES first, each with
    // its record number at the right.
    ASSERT_TRUE(ws.appendCourse(course("ZEPHYR", 3)));
    ASSERT_TRUE(ws.appendCourse(course("BIRCHES", 4)));
    CourseSettingsForm form(ws, dialogs);
    show(form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ratings, Pars & Handicap Holes"));
    EXPECT_EQ(form.tabs()->tabText(0), QStringLiteral("Men's Pars and Handicap Holes"));
    EXPECT_EQ(form.tabs()->tabText(1), QStringLiteral("Ladies' Pars and Handicap Holes"));
    QListWidget* list = form.courseList();
    // A fixed-pitch font keeps the record numbers lined up in one column.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("BIRCHES ")));
    // The record number is right-aligned in the last five characters.
    EXPECT_EQ(list->item(0)->text().right(5), QStringLiteral("    2"));
    EXPECT_EQ(list->item(1)->text().right(5), QStringLiteral("    1"));

    focus(list);
    // Picking row 0 loads BIRCHES: par 4 on each hole, a total of 72, and no slope stored, so the
    // slope box is empty.
    list->setCurrentRow(0);
    EXPECT_EQ(form.box({Side::Men, Field::Par, 0})->text(), QStringLiteral("4"));
    EXPECT_EQ(form.parTotalBox(Side::Men)->text(), QStringLiteral("72"));
    EXPECT_EQ(form.box({Side::Men, Field::Slope, 0})->text(), QString());
    // With a setting loaded, the caption reads Edit Setting instead of Add New Setting.
    EXPECT_EQ(form.nameCaption()->text(), QStringLiteral("Edit Setting"));

    // Entering a box selects its whole text, so a digit replaces the value.
    focus(form.box({Side::Men, Field::Par, 2}));
    // Events are run before the check, so any selection made on focus-in is in place.
    QApplication::processEvents();
    EXPECT_EQ(form.box({Side::Men, Field::Par, 2})->selectedText(), QStringLiteral("4"));
    typeOnFocus(QStringLiteral("5"));
    EXPECT_EQ(form.box({Side::Men, Field::Par, 2})->text(), QStringLiteral("5"));
}

TEST_F(CourseSettingsFormTest, TheLadiesTabCopiesTheMensParsAndHoles)
{
    // Men's handicap ranks run from 18 down to 1, so the copy can be seen to keep their order.
    Course c = course("BIRCHES", 4);
    for (std::size_t h = 0; h < 18; ++h)
        c.men_hcp_holes[h] = static_cast<std::int16_t>(18 - h);
    // Only the third rating and slope entries are set; the rating box shows that third entry,
    // 74.1.
    c.ladies_ratings = {0.0F, 0.0F, 74.1F};
    c.ladies_slopes = {0, 0, 128};
    ASSERT_TRUE(ws.appendCourse(c));
    CourseSettingsForm form(ws, dialogs);
    show(form);
    focus(form.courseList());
    form.courseList()->setCurrentRow(0);
    form.tabs()->setCurrentIndex(1);
    auto* copy = test::child<QPushButton>(form, "copyMensPars");
    EXPECT_EQ(copy->text(), QStringLiteral("Copy men's pars and holes"));
    // Copies pars and hole ranks; the ladies' rating box still shows the stored 74.1 afterwards.
    copy->click();
    EXPECT_EQ(form.box({Side::Ladies, Field::Par, 0})->text(), QStringLiteral("4"));
    EXPECT_EQ(form.box({Side::Ladies, Field::Hole, 0})->text(), QStringLiteral("18"));
    EXPECT_EQ(form.box({Side::Ladies, Field::Hole, 17})->text(), QStringLiteral("1"));
    EXPECT_EQ(form.box({Side::Ladies, Field::Rating, 0})->text(), QStringLiteral("74.1"));
    EXPECT_EQ(test::child<QLineEdit>(form, "ladiesParTotal")->text(), QStringLiteral("72"));
    test::child<QPushButton>(form, "saveButton")->click();
    // The save went through without any dialog.
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
    // Record 1 is the only course appended.
    const Course saved = ws.courseAt(1);
    EXPECT_EQ(saved.ladies_pars, c.men_pars);
    EXPECT_EQ(saved.ladies_hcp_holes, c.men_hcp_holes);
    EXPECT_EQ(saved.ladies_par_total, 72);
}

TEST_F(CourseSettingsFormTest, EscapeClosesWithoutAskingOrWriting)
{
    ASSERT_TRUE(ws.appendCourse(course("BIRCHES", 4)));
    // The course file's bytes before the edit, compared at the end to show that nothing was
    // written.
    const std::string before = dir.read(kCourseFileName);
    CourseSettingsForm form(ws, dialogs);
    show(form);
    focus(form.courseList());
    form.courseList()->setCurrentRow(0);
    focus(form.box({Side::Men, Field::Par, 0}));
    typeOnFocus(QStringLiteral("5"));
    // Typing 5 over par 4 marks the form dirty, so Escape is tested with unsaved changes.
    ASSERT_TRUE(form.logic().dirty());

    pressOnFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    // Escape rejects the dialog instead of accepting it.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dir.read(kCourseFileName), before);
}

TEST_F(CourseSettingsFormTest, TypedSettingIsSavedByTheButtonAndExitAccepts)
{
    ws.settings.help_tips = "Y";
    CourseSettingsForm form(ws, dialogs);
    show(form);
    EXPECT_EQ(form.nameCaption()->text(), QStringLiteral("Add New Setting"));
    focus(form.nameBox());
    typeOnFocus(QStringLiteral("lakes"));
    // The name box turns typed letters into capitals.
    EXPECT_EQ(form.nameBox()->text(), QStringLiteral("LAKES"));

    focus(form.box({Side::Men, Field::Par, 0}));
    for (int h = 0; h < 18; ++h)
        typeOnFocus(QStringLiteral("4"));
    // After 18 pars, the focus sits on the first handicap hole.
    EXPECT_EQ(QApplication::focusWidget(), form.box({Side::Men, Field::Hole, 0}));
    // A 1 may still become 10 to 18, so the box waits, and Tab moves on by hand.
    typeOnFocus(QStringLiteral("1"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.box({Side::Men, Field::Hole, 1}));
    // Ranks 2 to 9 are complete after one digit; for 10 to 18 the 1 waits for its second digit.
    for (int rank = 2; rank <= 18; ++rank)
        typeOnFocus(QString::number(rank));
    EXPECT_EQ(QApplication::focusWidget(), form.box({Side::Men, Field::Rating, 0}));
    // 70.26 is stored rounded to one decimal place, as 70.3.
    typeOnFocus(QStringLiteral("70.26"));
    // Saved while the rating box still has the focus: the button takes it first.
    form.saveButton()->click();

    ASSERT_EQ(ws.courseCount(), 1);
    const Course c = ws.courseAt(1);
    EXPECT_EQ(c.course_name.trimmed(), "LAKES");
    // Eighteen pars of 4 give 72.
    EXPECT_EQ(c.men_par_total, 72);
    EXPECT_EQ(c.men_hcp_holes[0], 1);
    EXPECT_EQ(c.men_ratings[2], 70.3F);
    // No slope was typed, yet 113 is stored.
    EXPECT_EQ(c.men_slopes[2], 113);
    // After a save the boxes are cleared, ready for the next new setting.
    EXPECT_EQ(form.box({Side::Men, Field::Rating, 0})->text(), QString());
    EXPECT_EQ(form.nameBox()->text(), QString());
    ASSERT_EQ(form.courseList()->count(), 1);
    EXPECT_TRUE(dialogs.shown.empty());

    form.exitButton()->click();
    // Exit with nothing left unsaved accepts the dialog without asking.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.shown.empty());
}


TEST_F(CourseSettingsFormTest, ADuplicateRankIsRefusedWithTheRankNamedAndTheCloseBoxAsks)
{
    CourseSettingsForm form(ws, dialogs);
    show(form);
    // Every kind of box shows what it accepts beside it.
    for (const char* name :
         {"menParRange", "menHoleRange", "menRatingRange", "menSlopeRange", "ladiesParRange"})
        EXPECT_FALSE(test::child<QLabel>(form, name)->text().isEmpty()) << name;

    focus(form.nameBox());
    typeOnFocus(QStringLiteral("DUPES"));
    focus(form.box({Side::Men, Field::Par, 0}));
    for (int h = 0; h < 18; ++h)
        typeOnFocus(QStringLiteral("4"));
    // Ranks 1 to 18 with 7 typed again on hole 8 (so 8 is missing).
    typeOnFocus(QStringLiteral("1"));
    pressOnFocus(Qt::Key_Tab);
    for (int rank : {2, 3, 4, 5, 6, 7, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        typeOnFocus(QString::number(rank));
    // Hole 8 got 7, so rank 7 appears twice and rank 8 never does.
    form.saveButton()->click();

    // The save is refused: no course is written, and the focus goes to index 7, hole 8, where the
    // repeated rank was typed.
    EXPECT_EQ(ws.courseCount(), 0);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.lastText(), "Men's handicap holes: rank 7 is given more than once; rank 8 is missing. "
                                  "Number the holes 1 to 18, or 1 to 9 on each nine.");
    EXPECT_EQ(QApplication::focusWidget(), form.box({Side::Men, Field::Hole, 7}));

    // The close box asks as "E&xit" does; No leaves without storing anything.
    dialogs.answers.push_back(Dialogs::Answer::No);
    // close() asks "Save Entries?" just as Exit does; the one scripted No answers it, and the form
    // closes.
    form.close();
    EXPECT_EQ(dialogs.shown.back().title, "Save Entries?");
    EXPECT_FALSE(form.isVisible());
    // Answering No means the course is still not stored.
    EXPECT_EQ(ws.courseCount(), 0);
}

} // namespace
} // namespace fairlog::ui
