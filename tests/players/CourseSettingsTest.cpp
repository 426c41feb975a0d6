/*
 * Tests the course settings screen, which edits men's and ladies' 18-hole cards (pars, handicap
 * hole ranks, course rating and slope) and stores each card as a Course record in the workspace's
 * course file. The fixture opens the settings and course files in a temporary directory, seeds
 * courses with makeCourse, and drives the screen the way its form does: editBox and then leaveBox
 * for each typed value, followed by save, exit, escape, deleteSelected or a change of list entry.
 * ScriptedDialogs supplies queued answers and name inputs and records every dialog that is shown.
 * The checks compare stored records byte for byte through encode and compare whole files through
 * the directory, so any write that should not happen shows up.
 */
#include "players/CourseSettings.h"

#include "data/RecordCodec.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fairlog {
namespace {

using Box = CourseSettings::Box;
using Field = CourseSettings::Field;
using Side = CourseSettings::Side;
using Answer = Dialogs::Answer;

// Every men's hole gets par `par` and every ladies' hole par+1. Men's ranks rise from 1 to 18 and
// ladies' ranks fall from 18 to 1. Rating and slope are set only in the third column, with the
// first two columns at 0 and 113. For example, par 4 gives totals of 72 and 90.
Course makeCourse(const std::string& name, std::int16_t par)
{
    Course c;
    c.course_name = name;
    c.men_pars.fill(par);
    c.ladies_pars.fill(static_cast<std::int16_t>(par + 1));
    for (std::size_t h = 0; h < 18; ++h) {
        c.men_hcp_holes[h] = static_cast<std::int16_t>(h + 1);
        c.ladies_hcp_holes[h] = static_cast<std::int16_t>(18 - h);
    }
    c.men_par_total = static_cast<std::int16_t>(18 * par);
    c.ladies_par_total = static_cast<std::int16_t>(18 * (par + 1));
    c.men_ratings = {0, 0, 71.5F};
    c.men_slopes = {113, 113, 128};
    c.ladies_ratings = {0, 0, 73.1F};
    c.ladies_slopes = {113, 113, 131};
    return c;
}

class CourseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT inside SetUp stops the test before its body runs when a file fails to open.
        ASSERT_TRUE(ws.openSettingsFile());
        ASSERT_TRUE(ws.openCourseFile());
    }

    void addCourses(std::initializer_list<std::string> names)
    {
        // Pars rise by one for each name: the first course has par 3, the second 4, the third 5.
        // The tests rebuild expected records such as makeCourse("CHARLIE", 5) from this.
        std::int16_t par = 3;
        for (const std::string& n : names)
            ASSERT_TRUE(ws.appendCourse(makeCourse(n, par++)));
    }

    int rowOf(const std::string& name) const
    {
        const auto& e = screen.entries();
        for (std::size_t i = 0; i < e.size(); ++i)
            if (FixedText<25>(e[i].text.substr(0, 25)).trimmed() == name)
                return static_cast<int>(i);
        return -1;
    }

    // Types a value into a box the way the form does: a keystroke, then leaving it.
    void type(Box box, const std::string& text)
    {
        // The tests read box text, totals and problems only after this edit-then-leave pair; for
        // example, 70.26 reads as 70.3 after it.
        screen.editBox(box, text);
        screen.leaveBox(box);
    }

    void typeMensPars(const std::string& par)
    {
        for (int h = 0; h < 18; ++h)
            type({Side::Men, Field::Par, h}, par);
    }

    // Handicap holes 1 to 18, hole 1 taking rank `first` and the ranks
    // following round the card.
    void typeRanks(Side side, int first = 1)
    {
        for (int h = 0; h < 18; ++h)
            type({side, Field::Hole, h}, std::to_string((first - 1 + h) % 18 + 1));
    }

    // A whole side: every par `par`, ranks 1 to 18.
    void typeSide(Side side, const std::string& par)
    {
        for (int h = 0; h < 18; ++h)
            type({side, Field::Par, h}, par);
        typeRanks(side);
    }

    test::TempDir dir;
    Workspace ws{dir.path()};
    test::ScriptedDialogs dialogs;
    // This member is declared after ws and dialogs, so it is constructed after both of them.
    CourseSettings screen{ws, dialogs};
};

TEST_F(CourseSettingsTest, ListIsSortedAndCarriesRecordNumbers)
{
    addCourses({"PINE VALLEY WHITE", "ash creek", "OAK HILLS"});
    screen.open();

    const auto& e = screen.entries();
    ASSERT_EQ(e.size(), 3U);
    // Each entry is the name padded to 25 characters, 20 blanks, and then the record number. The
    // lower-case "ash creek" sorts ahead of "OAK HILLS", so the sort does not follow byte order.
    EXPECT_EQ(e[0].text, FixedText<25>("ash creek").raw() + std::string(20, ' ') + " 2");
    EXPECT_EQ(e[1].text, FixedText<25>("OAK HILLS").raw() + std::string(20, ' ') + " 3");
    EXPECT_EQ(e[2].text, FixedText<25>("PINE VALLEY WHITE").raw() + std::string(20, ' ') + " 1");
    EXPECT_EQ(e[2].record, 1);
    // After open nothing is selected, and the caption offers a new setting.
    EXPECT_EQ(screen.selectedRow(), -1);
    EXPECT_EQ(screen.nameCaption(), "Add New Setting");
}

TEST_F(CourseSettingsTest, SavesANewSettingFromTheBoxes)
{
    addCourses({"OLD"});
    screen.open();
    screen.setName("NEW TEES");
    typeMensPars("4");
    // The total follows the typed pars: 18 × 4 = 72.
    EXPECT_EQ(screen.parTotalText(Side::Men), "72");
    typeRanks(Side::Men, 7);
    type({Side::Men, Field::Rating, 0}, "70.26");
    EXPECT_EQ(screen.boxText({Side::Men, Field::Rating, 0}), "70.3");
    typeSide(Side::Ladies, "5");
    type({Side::Ladies, Field::Slope, 0}, "125");
    EXPECT_TRUE(screen.dirty());

    ASSERT_TRUE(screen.save());

    ASSERT_EQ(ws.courseCount(), 2);
    const Course c = ws.courseAt(2);
    EXPECT_EQ(c.course_name.trimmed(), "NEW TEES");
    EXPECT_EQ(c.men_par_total, 72);
    EXPECT_EQ(c.men_pars[17], 4);
    EXPECT_EQ(c.men_hcp_holes[0], 7);
    // A rating typed on the form lands in the third column only; the first column stays 0.
    EXPECT_EQ(c.men_ratings[2], 70.3F);
    EXPECT_EQ(c.men_ratings[0], 0.0F);
    // A slope left blank is stored as the standard 113 in every column.
    EXPECT_EQ(c.men_slopes, (std::array<std::int16_t, 3>{113, 113, 113}));
    EXPECT_EQ(c.ladies_slopes, (std::array<std::int16_t, 3>{113, 113, 125}));
    EXPECT_EQ(c.ladies_par_total, 90);
    // The setting that already existed is left byte for byte as makeCourse wrote it.
    EXPECT_EQ(encode(ws.courseAt(1)), encode(makeCourse("OLD", 3)));

    // The form is cleared and the list shows the new entry; the working copy stays.
    EXPECT_TRUE(screen.name().empty());
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 0}), "");
    EXPECT_EQ(screen.parTotalText(Side::Men), "");
    EXPECT_EQ(screen.entries().size(), 2U);
    EXPECT_GE(rowOf("NEW TEES"), 0);
    // The boxes are cleared, but the working copy still holds the pars just saved.
    EXPECT_EQ(screen.working(Side::Men).pars[0], 4);
    EXPECT_FALSE(screen.dirty());
    EXPECT_TRUE(screen.saved());
    // A named, valid save shows no dialog at all.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CourseSettingsTest, SavingAnExistingNameAddsASecondRecord)
{
    addCourses({"DUNES"});
    screen.open();
    screen.setName("DUNES");
    typeSide(Side::Men, "3");
    // The same name is appended as record 2 instead of replacing record 1, which stays unchanged.
    ASSERT_TRUE(screen.save());
    EXPECT_EQ(ws.courseCount(), 2);
    EXPECT_EQ(ws.courseAt(2).course_name.trimmed(), "DUNES");
    EXPECT_EQ(encode(ws.courseAt(1)), encode(makeCourse("DUNES", 3)));
}

TEST_F(CourseSettingsTest, EditingRewritesTheChosenSettingOnly)
{
    addCourses({"ALPHA", "BRAVO", "CHARLIE"});
    Course bravo = makeCourse("BRAVO", 4);
    bravo.men_slopes = {113, 113, 113};
    ASSERT_TRUE(ws.writeCourse(2, bravo));
    screen.open();

    // Choosing BRAVO loads record 2. Its slopes were rewritten to 113, its ladies' hole 1 has rank
    // 18 from makeCourse, and its 18 pars of 4 total 72.
    screen.chooseEntry(rowOf("BRAVO"));
    EXPECT_EQ(screen.editingRecord(), 2);
    EXPECT_EQ(screen.nameCaption(), "Edit Setting");
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 0}), "4");
    EXPECT_EQ(screen.boxText({Side::Ladies, Field::Hole, 0}), "18");
    EXPECT_EQ(screen.parTotalText(Side::Men), "72");
    EXPECT_EQ(screen.boxText({Side::Men, Field::Rating, 0}), "71.5");
    EXPECT_EQ(screen.boxText({Side::Men, Field::Slope, 0}), "113");
    // Loading a record by itself does not mark the form as changed.
    EXPECT_FALSE(screen.dirty());

    type({Side::Men, Field::Par, 0}, "5");
    // 72 − 4 + 5 = 73.
    EXPECT_EQ(screen.parTotalText(Side::Men), "73");
    type({Side::Ladies, Field::Rating, 0}, "74");
    ASSERT_TRUE(screen.save());

    ASSERT_EQ(ws.courseCount(), 3);
    const Course c = ws.courseAt(2);
    EXPECT_EQ(c.course_name.trimmed(), "BRAVO");
    EXPECT_EQ(c.men_pars[0], 5);
    EXPECT_EQ(c.men_par_total, 73);
    EXPECT_EQ(c.ladies_ratings[2], 74.0F);
    // The ladies' slope was not typed, so the loaded 131 is kept.
    EXPECT_EQ(c.ladies_slopes[2], 131);
    EXPECT_EQ(c.men_hcp_holes, bravo.men_hcp_holes);
    EXPECT_EQ(encode(ws.courseAt(1)), encode(makeCourse("ALPHA", 3)));
    EXPECT_EQ(encode(ws.courseAt(3)), encode(makeCourse("CHARLIE", 5)));

    // Everything is cleared afterwards, buffer included.
    EXPECT_EQ(encode(ws.course), encode(Course{}));
    EXPECT_EQ(screen.working(Side::Men), CourseSettings::SideValues{});
    EXPECT_EQ(screen.editingRecord(), 0);
}

TEST_F(CourseSettingsTest, BlankNameWithNothingChosenAsksAndNeverOverwrites)
{
    addCourses({"ATTACHED", "OTHER"});
    // As the main screen leaves things: the attached setting read last.
    ws.courseNumber = 1;
    ws.readCourse(1);
    // Snapshot of the whole course file, used to prove that a refused save writes nothing.
    const std::string before = dir.read(kCourseFileName);
    screen.open();
    typeSide(Side::Men, "4");

    struct Case {
        std::optional<std::string> answer;
    };
    // Both a cancelled name prompt and a name of blanks refuse the save: the file is unchanged and
    // the entries are still marked as changed.
    for (const Case& c : {Case{std::nullopt}, Case{std::string("   ")}}) {
        dialogs.inputs.push_back(c.answer);
        EXPECT_FALSE(screen.save());
        EXPECT_EQ(dialogs.lastText(), "Enter a Name for the New Setting");
        EXPECT_EQ(dir.read(kCourseFileName), before);
        EXPECT_FALSE(screen.saved());
        EXPECT_TRUE(screen.dirty());
    }

    dialogs.inputs.push_back(std::string("lakeside red"));
    // The typed name is stored in upper case and appended as record 3.
    ASSERT_TRUE(screen.save());
    ASSERT_EQ(ws.courseCount(), 3);
    EXPECT_EQ(ws.courseAt(3).course_name.trimmed(), "LAKESIDE RED");
    EXPECT_EQ(ws.courseAt(3).men_par_total, 72);
    // The first two records, 2 × Course::kSize bytes, are exactly as they were before.
    EXPECT_EQ(dir.read(kCourseFileName).substr(0, 2 * Course::kSize), before);
}

TEST_F(CourseSettingsTest, SaveRightAfterAnEditDoesNotBlankTheRecord)
{
    addCourses({"ALPHA", "BRAVO"});
    screen.open();
    screen.chooseEntry(rowOf("BRAVO"));
    // A save straight after choosing BRAVO rewrites record 2 with its loaded values.
    ASSERT_TRUE(screen.save());
    const std::string afterEdit = dir.read(kCourseFileName);

    // A second press finds nothing loaded any more: it asks instead of
    // writing an empty setting over record 2.
    dialogs.inputs.push_back(std::nullopt);
    EXPECT_FALSE(screen.save());
    EXPECT_EQ(dir.read(kCourseFileName), afterEdit);
    EXPECT_EQ(ws.courseAt(2).course_name.trimmed(), "BRAVO");
}

TEST_F(CourseSettingsTest, LeavingTheNameBoxOffersToClearTheEntries)
{
    addCourses({"ALPHA"});
    screen.open();

    // Nothing entered yet: nothing to ask.
    screen.setName("NEW");
    // Nothing has been loaded or typed yet, so leaving the name box asks nothing.
    screen.leaveNameBox();
    EXPECT_TRUE(dialogs.shown.empty());

    screen.chooseEntry(0);
    screen.setName("NEW");
    // Yes clears the selection, the boxes, the working copy and ws.course, but keeps the typed
    // name.
    dialogs.answers.push_back(Answer::Yes);
    screen.leaveNameBox();
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text, "Adding New Setting. Clear Entries?");
    EXPECT_EQ(dialogs.shown[0].title, "Attention");
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(screen.selectedRow(), -1);
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 0}), "");
    EXPECT_EQ(screen.working(Side::Ladies), CourseSettings::SideValues{});
    EXPECT_EQ(encode(ws.course), encode(Course{}));
    EXPECT_EQ(screen.name(), "NEW");

    // No keeps the loaded values as the start of a new setting.
    screen.chooseEntry(0);
    type({Side::Men, Field::Par, 0}, "5");
    EXPECT_TRUE(screen.dirty());
    screen.setName("ALPHA BACK TEES");
    dialogs.answers.push_back(Answer::No);
    screen.leaveNameBox();
    // No keeps the loaded values as they are: hole 2 still shows ALPHA's par of 3, and the form
    // counts as unchanged.
    EXPECT_FALSE(screen.dirty());
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 1}), "3");
    ASSERT_TRUE(screen.save());
    ASSERT_EQ(ws.courseCount(), 2);
    Course expected = makeCourse("ALPHA BACK TEES", 3);
    expected.men_pars[0] = 5;
    // 17 × 3 + 5 = 56. The new record keeps the rest of ALPHA's card, and ALPHA itself is
    // untouched.
    expected.men_par_total = 56;
    EXPECT_EQ(encode(ws.courseAt(2)), encode(expected));
    EXPECT_EQ(encode(ws.courseAt(1)), encode(makeCourse("ALPHA", 3)));
}

TEST_F(CourseSettingsTest, DeleteRenumbersAndKeepsABackup)
{
    addCourses({"ALPHA", "BRAVO", "CHARLIE"});
    const std::string before = dir.read(kCourseFileName);
    screen.open();

    // Nothing selected, then a cancelled question: nothing happens.
    screen.deleteSelected();
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text, "Select a Course");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    screen.chooseEntry(rowOf("BRAVO"));
    dialogs.answers.push_back(Answer::Cancel);
    screen.deleteSelected();
    // A cancelled confirmation leaves the course file as it was.
    EXPECT_EQ(dir.read(kCourseFileName), before);

    screen.chooseEntry(rowOf("BRAVO"));
    dialogs.answers.push_back(Answer::Ok);
    screen.deleteSelected();
    const auto& asked = dialogs.shown.back();
    EXPECT_EQ(asked.text, "Delete Selected Course?");
    EXPECT_EQ(asked.title, "Attention");
    EXPECT_EQ(asked.buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(asked.icon, Dialogs::Icon::Critical);

    // BRAVO is gone, CHARLIE moves from record 3 to record 2, and the backup file holds the file
    // as it was before the delete.
    ASSERT_EQ(ws.courseCount(), 2);
    EXPECT_EQ(encode(ws.courseAt(1)), encode(makeCourse("ALPHA", 3)));
    EXPECT_EQ(encode(ws.courseAt(2)), encode(makeCourse("CHARLIE", 5)));
    EXPECT_EQ(dir.read(kCourseBackupName), before);
    EXPECT_EQ(encode(ws.course), encode(Course{}));
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 0}), "");

    ASSERT_EQ(screen.entries().size(), 2U);
    // The list's record numbers follow the new numbering.
    EXPECT_EQ(screen.entries()[static_cast<std::size_t>(rowOf("CHARLIE"))].record, 2);
    EXPECT_EQ(screen.selectedRow(), -1);
}

TEST_F(CourseSettingsTest, ExitAsksToSaveUnsavedEntriesAndReloadsTheAttachedSetting)
{
    addCourses({"ALPHA", "BRAVO"});
    // Setting 2 is the attached one; after exit, ws.course holds it again, whatever entry was
    // chosen.
    ws.courseNumber = 2;

    // Unchanged: leaves without a question.
    screen.open();
    screen.chooseEntry(rowOf("ALPHA"));
    // Choosing an entry without changing it lets exit leave with no question.
    EXPECT_TRUE(screen.exit());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(encode(ws.course), encode(makeCourse("BRAVO", 4)));

    // Changed, answered No: nothing is written.
    const std::string before = dir.read(kCourseFileName);
    screen.open();
    screen.chooseEntry(rowOf("ALPHA"));
    type({Side::Men, Field::Par, 0}, "5");
    dialogs.answers.push_back(Answer::No);
    EXPECT_TRUE(screen.exit());
    ASSERT_EQ(dialogs.shown.size(), 1U);
    // The save question has empty text; its wording is in the title.
    EXPECT_EQ(dialogs.shown[0].text, "");
    EXPECT_EQ(dialogs.shown[0].title, "Save Entries?");
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dir.read(kCourseFileName), before);
    EXPECT_EQ(encode(ws.course), encode(makeCourse("BRAVO", 4)));

    // Changed after an earlier save, answered Yes: the later edit is saved too.
    dialogs.shown.clear();
    screen.open();
    screen.chooseEntry(rowOf("BRAVO"));
    ASSERT_TRUE(screen.save());
    screen.chooseEntry(rowOf("ALPHA"));
    type({Side::Men, Field::Par, 0}, "5");
    dialogs.answers.push_back(Answer::Yes);
    EXPECT_TRUE(screen.exit());
    // ALPHA already has a name, so the save question is the only dialog shown.
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{""});
    EXPECT_EQ(ws.courseAt(1).men_pars[0], 5);
    // The buffer is reloaded from the attached record 2 after the save.
    EXPECT_EQ(encode(ws.course), encode(ws.courseAt(2)));
    // saved() is false again after exit, even though this session saved twice.
    EXPECT_FALSE(screen.saved());
}

TEST_F(CourseSettingsTest, ExitStaysWhenTheNameOfANewSettingIsCancelled)
{
    screen.open();
    typeSide(Side::Men, "4");
    dialogs.answers.push_back(Answer::Yes);
    dialogs.inputs.push_back(std::nullopt);
    // Yes followed by a cancelled name prompt keeps the screen open: exit returns false, nothing
    // is written, and the typed pars stay.
    EXPECT_FALSE(screen.exit());
    EXPECT_EQ(ws.courseCount(), 0);
    EXPECT_EQ(screen.working(Side::Men).pars[0], 4);
}

TEST_F(CourseSettingsTest, EscapeWritesNothingAndKeepsTheBuffer)
{
    addCourses({"ALPHA", "BRAVO"});
    ws.courseNumber = 2;
    const std::string before = dir.read(kCourseFileName);
    screen.open();
    screen.chooseEntry(rowOf("ALPHA"));
    type({Side::Men, Field::Par, 0}, "5");
    // Unlike exit, escape asks nothing, writes nothing and does not reload the attached setting,
    // so ws.course still holds the chosen ALPHA.
    screen.escape();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dir.read(kCourseFileName), before);
    EXPECT_EQ(ws.course.course_name.trimmed(), "ALPHA");
}

TEST_F(CourseSettingsTest, EnteringTheTabsShowsTheWorkingCopyAgain)
{
    screen.open();
    screen.setName("FIRST");
    typeSide(Side::Men, "4");
    ASSERT_TRUE(screen.save());
    // Save cleared the boxes; entering the tabs fills them again from the working copy.
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 5}), "");
    screen.enterTabs();
    EXPECT_EQ(screen.boxText({Side::Men, Field::Par, 5}), "4");
    EXPECT_EQ(screen.parTotalText(Side::Men), "72");
    // Slopes never entered show blank: the working copy holds 0, not 113.
    EXPECT_EQ(screen.boxText({Side::Men, Field::Slope, 0}), "");
}

TEST_F(CourseSettingsTest, ImpossibleValuesAreRefusedAndNothingIsStored)
{
    // Each case: a full men's card of pars 4 and ranks 1 to 18, then one box
    // typed as given; the box's problem as the user sees it, or none.
    struct Case {
        Box box;
        std::string typed;
        std::string problem; // empty: stored
    };
    // The limits tested are pars 2 to 7, ranks 1 to 18, ratings 20.0 to 85.0 or blank, and slopes
    // 55 to 155, where 0 or blank means 113. "abc7.5.5" is not a number at all.
    const Case cases[] = {
        {{Side::Men, Field::Par, 4},
         "9",
         "Men's par of hole 5 must be 2 to 7 (blank for a nine not played)."},
        {{Side::Men, Field::Par, 4},
         "1",
         "Men's par of hole 5 must be 2 to 7 (blank for a nine not played)."},
        {{Side::Men, Field::Par, 4}, "7", ""},
        {{Side::Men, Field::Hole, 2},
         "19",
         "Men's handicap hole of hole 3 must be 1 to 18 (or 1 to 9 on each nine)."},
        {{Side::Men, Field::Rating, 0},
         "abc7.5.5",
         "Men's course rating must be 20.0 to 85.0 (blank: not rated)."},
        {{Side::Men, Field::Rating, 0},
         "19.9",
         "Men's course rating must be 20.0 to 85.0 (blank: not rated)."},
        {{Side::Men, Field::Rating, 0}, "85", ""},
        {{Side::Men, Field::Rating, 0}, "", ""},
        {{Side::Ladies, Field::Slope, 0}, "156", "Ladies' slope rating must be 55 to 155 (blank: 113)."},
        {{Side::Ladies, Field::Slope, 0}, "54", "Ladies' slope rating must be 55 to 155 (blank: 113)."},
        {{Side::Ladies, Field::Slope, 0}, "0", ""},
        {{Side::Ladies, Field::Slope, 0}, "155", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from a fresh open with the name TRIAL and a valid men's card, so only
        // the box typed last can be at fault. Each valid case appends one more record.
        screen.open();
        dialogs.shown.clear();
        screen.setName("TRIAL");
        typeSide(Side::Men, "4");
        type(c.box, c.typed);
        EXPECT_EQ(screen.boxProblem(c.box), c.problem);
        const int before = ws.courseCount();
        EXPECT_EQ(screen.save(), c.problem.empty());
        if (c.problem.empty()) {
            EXPECT_EQ(ws.courseCount(), before + 1);
            continue;
        }
        EXPECT_EQ(ws.courseCount(), before);
        EXPECT_EQ(dialogs.lastText(), c.problem);
        // The refused box is reported as the box to mend.
        EXPECT_EQ(screen.problemBox(), c.box);
        // The value stays as typed, to be mended.
        EXPECT_EQ(screen.boxText(c.box), c.typed);
    }
    // The slope box has a range hint to show.
    EXPECT_FALSE(CourseSettings::rangeHint(Field::Slope).empty());
}

TEST_F(CourseSettingsTest, HandicapHolesMustNumberEachNineOrTheEighteen)
{
    using Ranks = std::array<int, 18>;
    struct Case {
        const char* what;
        Ranks ranks;
        std::string problem;
    };
    // Two numberings are accepted. The third case has 7 twice and a blank on hole 18, so ranks 2
    // and 18 are missing. In the fourth case the front nine is 1 to 9, so the back nine is checked
    // on its own: 8 is repeated and 9 is missing.
    const Case cases[] = {
        {"1 to 18", {1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18}, ""},
        {"1 to 9 on each nine", {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1}, ""},
        {"7 twice, a blank",
         {7, 7, 3, 4, 5, 6, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0},
         "Men's handicap holes: rank 7 is given more than once; ranks 2 and 18 are missing. Number the "
         "holes 1 to 18, or 1 to 9 on each nine."},
        {"a nine repeats a rank",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 8},
         "Men's handicap holes of the back nine: rank 8 is given more than once; rank 9 is missing. Number "
         "the holes 1 to 18, or 1 to 9 on each nine."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.open();
        dialogs.shown.clear();
        screen.setName("TRIAL");
        typeMensPars("4");
        for (int h = 0; h < 18; ++h)
            type({Side::Men, Field::Hole, h}, c.ranks[static_cast<std::size_t>(h)]
                                                  ? std::to_string(c.ranks[static_cast<std::size_t>(h)])
                                                  : "");
        EXPECT_EQ(screen.save(), c.problem.empty());
        EXPECT_EQ(c.problem.empty() ? std::string() : dialogs.lastText(), c.problem);
    }

    // A nine not played goes without pars and ranks; the other is ranked 1 to 9.
    screen.open();
    dialogs.shown.clear();
    screen.setName("NINE");
    // Front nine: pars of 4 and ranks 9 down to 1. The back nine is left entirely empty.
    for (int h = 0; h < 9; ++h) {
        type({Side::Men, Field::Par, h}, "4");
        type({Side::Men, Field::Hole, h}, std::to_string(9 - h));
    }
    EXPECT_TRUE(screen.save());
    // A nine half played is refused at its first hole without a par.
    screen.open();
    screen.setName("HALF");
    typeSide(Side::Men, "4");
    // Blanking a single par on the back nine leaves that nine half filled, and the save is refused
    // at hole 14.
    type({Side::Men, Field::Par, 13}, "");
    EXPECT_FALSE(screen.save());
    EXPECT_EQ(screen.problemBox(), (Box{Side::Men, Field::Par, 13}));
    EXPECT_EQ(dialogs.lastText(),
              "Men's par of hole 14 is missing. Enter a par of 2 to 7 on every hole of the "
              "nine, or leave the whole nine blank when it is not played.");
}

TEST(CourseSettingsRules, AutoAdvance)
{
    struct Case {
        Box box;
        std::string text;
        std::optional<Box> next;
    };
    // A par of "1" does not advance, while "10" and "19" do and "20" does not. The last par box
    // moves on to the first rank box of the same side, and the last rank box moves on to the
    // rating. A rating or slope never advances in these cases.
    const Case cases[] = {
        {{Side::Men, Field::Par, 6}, "4", Box{Side::Men, Field::Par, 7}},
        {{Side::Men, Field::Par, 6}, "1", std::nullopt},
        {{Side::Men, Field::Par, 6}, "", std::nullopt},
        {{Side::Men, Field::Par, 6}, "10", Box{Side::Men, Field::Par, 7}},
        {{Side::Men, Field::Par, 6}, "19", Box{Side::Men, Field::Par, 7}},
        {{Side::Men, Field::Par, 6}, "20", std::nullopt},
        {{Side::Men, Field::Par, 17}, "4", Box{Side::Men, Field::Hole, 0}},
        {{Side::Men, Field::Par, 17}, "1", std::nullopt},
        {{Side::Men, Field::Hole, 3}, "12", Box{Side::Men, Field::Hole, 4}},
        {{Side::Men, Field::Hole, 17}, "2", Box{Side::Men, Field::Rating, 0}},
        {{Side::Ladies, Field::Par, 17}, "5", Box{Side::Ladies, Field::Hole, 0}},
        {{Side::Ladies, Field::Hole, 17}, "18", Box{Side::Ladies, Field::Rating, 0}},
        {{Side::Men, Field::Rating, 0}, "7", std::nullopt},
        {{Side::Men, Field::Slope, 0}, "5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in hole " + std::to_string(c.box.hole + 1));
        EXPECT_EQ(CourseSettings::nextBox(c.box, c.text), c.next);
    }
}

} // namespace
} // namespace fairlog

namespace fairlog {
namespace {

// A tournament file's players all on course setting `course`.
std::string fileOnCourse(int course, int players)
{
    // Players are encoded one after another, with last names P0, P1 and so on, each on setting
    // `course`.
    std::string bytes;
    for (int i = 0; i < players; ++i) {
        Player p;
        p.last_name = "P" + std::to_string(i);
        p.course_number = static_cast<std::int16_t>(course);
        bytes += encode(p);
    }
    return bytes;
}

} // namespace

// Deleting a setting never moves a tournament file to another course: one in
// use stays, naming its files; deleting an unused one keeps every file on the
// setting it had, under that setting's new number.
TEST_F(CourseSettingsTest, ASettingATournamentFileUsesIsNotDeleted)
{
    addCourses({"ALPHA", "BRAVO", "CHARLIE"});
    // ONE and TWO use setting 1, and THREE uses setting 3; THREE is the open file and 3 is the
    // attached setting.
    dir.write("ONE.TNT", fileOnCourse(1, 2));
    dir.write("TWO.TNT", fileOnCourse(1, 1));
    dir.write("THREE.TNT", fileOnCourse(3, 2));
    ASSERT_TRUE(ws.openTournamentFile("THREE.TNT"));
    ws.courseNumber = 3;
    const std::string courses = dir.read(kCourseFileName);
    screen.open();

    screen.chooseEntry(rowOf("ALPHA"));
    screen.deleteSelected();
    // ALPHA is in use, so the refusal names both files, and neither the course file nor ONE.TNT
    // changes.
    EXPECT_EQ(dialogs.lastText(), "This course setting is used by ONE.TNT and TWO.TNT. Attach those files to "
                                  "another course setting before deleting it.");
    EXPECT_EQ(dir.read(kCourseFileName), courses);
    EXPECT_EQ(dir.read("ONE.TNT"), fileOnCourse(1, 2));

    // BRAVO is unused. After it is deleted, CHARLIE becomes 2, so THREE.TNT's players, the
    // attached number and the open file's loaded player are all renumbered from 3 to 2.
    screen.chooseEntry(rowOf("BRAVO"));
    screen.deleteSelected();
    ASSERT_EQ(ws.courseCount(), 2);
    EXPECT_EQ(ws.courseAt(2).course_name.trimmed(), "CHARLIE");
    EXPECT_EQ(dir.read("THREE.TNT"), fileOnCourse(2, 2));
    EXPECT_EQ(dir.read("ONE.TNT"), fileOnCourse(1, 2));
    EXPECT_EQ(ws.courseNumber, 2);
    EXPECT_EQ(ws.playerAt(1).course_number, 2);
}

} // namespace fairlog
