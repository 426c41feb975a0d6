/*
 * Tests the Program and Tournament Settings dialog on a fresh workspace in a temporary folder.
 * SettingsScreen loads the workspace, which puts a settings file (tntnet.txt) there for the tests
 * to read, sets a mail account and then builds the form. The tests check tab captions, digit
 * filtering with overtype and beeps, that Escape writes nothing, and that Save writes the boxes
 * and a reopened form shows them. They also cover the Group 9-Hole box depending on Calculate
 * Handicaps, range labels, a refused value on saving, the close-box question, the no-mail-account
 * note, the tie-break labels and the Stableford note tied to the quota boxes.
 */
#include "ui/ProgramSettingsForm.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"
#include "ui/FilteredLineEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Members are initialized in declaration order, so dir exists before ws uses its path; the form is
// built in the constructor body after the account is set and the workspace loaded.
struct SettingsScreen {
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedMailAccount mail;
    std::unique_ptr<ui::ProgramSettingsForm> form;

    SettingsScreen()
    {
        uiApp();
        // The form is built after this account is set; a test that wants no account resets it and
        // builds a form of its own.
        mail.account = MailAccount{"a@b.example", "smtp.b.example"};
        start_load(ws);
        form = std::make_unique<ui::ProgramSettingsForm>(ws, dialogs, mail, random);
    }
    template <class W = ui::FilteredLineEdit>
    W* child(const char* name) const
    {
        return test::child<W>(*form, name);
    }
};

} // namespace

TEST(ProgramSettingsForm, HasTheFourTabsAndFiltersItsBoxes)
{
    SettingsScreen s;
    ASSERT_EQ(s.form->tabs()->count(), 4);
    EXPECT_EQ(s.form->tabs()->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(s.form->tabs()->tabText(1), QStringLiteral("Quota Points"));
    EXPECT_EQ(s.form->tabs()->tabText(2), QStringLiteral("Hidden Hole"));
    EXPECT_EQ(s.form->tabs()->tabText(3), QStringLiteral("Net Access"));
    EXPECT_EQ(s.form->windowTitle(), QStringLiteral("Program and Tournament Settings"));

    ui::FilteredLineEdit* men = s.child("menPct");
    ASSERT_NE(men, nullptr);
    EXPECT_EQ(men->text(), QStringLiteral("100"));
    // Digits only, and overtype: typing at the start replaces "100" digit by digit.
    men->setCursorPosition(0);
    typeKeys(men, QStringLiteral("8x0"));
    EXPECT_EQ(men->text(), QStringLiteral("800"));
    EXPECT_EQ(s.dialogs.beeps, 1); // the refused "x"
    men->setCursorPosition(0);
    // Moving to the end with selection from position 0 selects the whole text, so "80" replaces it
    // instead of overtyping.
    men->end(true); // select all: typing replaces the selection
    typeKeys(men, QStringLiteral("80"));
    EXPECT_EQ(men->text(), QStringLiteral("80"));

    ui::FilteredLineEdit* increment = s.child("increment");
    ASSERT_NE(increment, nullptr);
    EXPECT_EQ(increment->text(), QStringLiteral("7.5"));
    increment->clear();
    // This box takes digits, "." and "-", so only the "a" is refused; the beep count is cumulative
    // across the test.
    typeKeys(increment, QStringLiteral("8a.-"));
    EXPECT_EQ(increment->text(), QStringLiteral("8.-"));
    EXPECT_EQ(s.dialogs.beeps, 2);
}

TEST(ProgramSettingsForm, EscapeWritesNothing)
{
    SettingsScreen s;
    const std::string before = s.dir.read("tntnet.txt");
    // The changed box must not reach the file when the form is dismissed with Escape.
    s.child("menPct")->setText(QStringLiteral("50"));
    s.form->show();
    pressKey(s.form.get(), Qt::Key_Escape);
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_EQ(s.form->result(), QDialog::Rejected);
    EXPECT_EQ(s.dir.read("tntnet.txt"), before);
}

TEST(ProgramSettingsForm, SaveWritesTheBoxesAndAReopenedFormShowsThem)
{
    SettingsScreen s;
    s.child("menPct")->setText(QStringLiteral("90"));
    s.child<QCheckBox>("calcHandicaps")->setChecked(true);
    s.form->show();
    s.child<QPushButton>("saveButton")->click();
    EXPECT_EQ(s.form->result(), QDialog::Accepted);
    // The settings file is decoded back into a Settings record; method_flag also reads "Y" after
    // this save.
    const Settings st = decode<Settings>(s.dir.read("tntnet.txt"));
    EXPECT_EQ(st.men_pct, 90);
    EXPECT_TRUE(st.calc_handicaps.is("Y"));
    EXPECT_TRUE(st.method_flag.is("Y"));

    // A second form on the same workspace shows the saved values.
    ui::ProgramSettingsForm again(s.ws, s.dialogs, s.mail, s.random);
    EXPECT_EQ(test::child<ui::FilteredLineEdit>(again, "menPct")->text(), QStringLiteral("90"));
    EXPECT_TRUE(test::child<QCheckBox>(again, "calcHandicaps")->isChecked());
}

TEST(ProgramSettingsForm, GroupNinesFollowsCalculateHandicaps)
{
    SettingsScreen s;
    auto* calc = s.child<QCheckBox>("calcHandicaps");
    auto* nines = s.child<QCheckBox>("groupNines");
    ASSERT_TRUE(calc && nines);
    EXPECT_EQ(calc->text(), QStringLiteral("Calculate Handicaps"));
    EXPECT_EQ(nines->text(), QStringLiteral(" Group 9-Hole Scores"));
    // Group 9-Hole starts disabled, is enabled by Calculate Handicaps, and is both disabled and
    // unchecked when that box is cleared.
    EXPECT_FALSE(nines->isEnabled());
    calc->setChecked(true);
    EXPECT_TRUE(nines->isEnabled());
    nines->setChecked(true);
    calc->setChecked(false);
    EXPECT_FALSE(nines->isEnabled());
    EXPECT_FALSE(nines->isChecked());
}

TEST(ProgramSettingsForm, RangesBesideTheBoxesAndTheCloseBoxAsksAboutChanges)
{
    SettingsScreen s;
    for (const char* name : {"menPctRange", "startTimeRange", "incrementRange", "lowestScoresRange",
                             "hiddenMultiplierRange", "hiddenFrontRange", "quota1Range", "ftpPortRange"})
        EXPECT_FALSE(s.child<QLabel>(name)->text().isEmpty()) << name;
    // The FTP port takes digits only.
    ui::FilteredLineEdit* port = s.child("ftpPort");
    port->clear();
    // "sec" is refused, leaving "21".
    typeKeys(port, QStringLiteral("21sec"));
    EXPECT_EQ(port->text(), QStringLiteral("21"));

    // An impossible percentage is refused on saving, with the cursor on it.
    const std::string before = s.dir.read("tntnet.txt");
    s.form->show();
    s.child("menPct")->setText(QStringLiteral("250"));
    // 250 is refused on Save: the form stays open, a note names the allowed range and the file is
    // unchanged.
    s.child<QPushButton>("saveButton")->click();
    EXPECT_TRUE(s.form->isVisible());
    EXPECT_EQ(s.dialogs.lastText(), "Percentage of Handicap (Men) must be 1 to 100.");
    EXPECT_EQ(s.dir.read("tntnet.txt"), before);

    // The close box: Yes saves what is typed.
    s.child("menPct")->setText(QStringLiteral("90"));
    s.dialogs.answers.push_back(Dialogs::Answer::Yes);
    // The close box asks "Save Entries?"; the queued Yes saves the typed 90 and closes the form.
    s.form->close();
    EXPECT_EQ(s.dialogs.lastText(), "Save Entries?");
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_EQ(decode<Settings>(s.dir.read("tntnet.txt")).men_pct, 90);
}

TEST(ProgramSettingsForm, NoMailAccountIsANoteOnTheNetAccessTab)
{
    SettingsScreen s;
    s.mail.account.reset();
    // With the account cleared, a newly built form shows a note on its tab instead of opening a
    // dialog.
    ui::ProgramSettingsForm form(s.ws, s.dialogs, s.mail, s.random);
    EXPECT_EQ(test::child<QLabel>(form, "mailNote")->text(),
              QStringLiteral("Unable to Find Email Addresses. Enter Manually"));
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(ProgramSettingsForm, TieBreaksSayWhatTheyMeanAndZeroQuotasShowTheStablefordTable)
{
    SettingsScreen s;
    const std::pair<const char*, const char*> meanings[] = {
        {"retroRMeaning", "last holes first, one by one (the standard)"},
        {"retroGMeaning", "totals of the last 9, 6, 3 and 1 holes"},
        {"retroHMeaning", "hardest holes first, by handicap rank"},
    };
    for (const auto& [name, meaning] : meanings)
        EXPECT_EQ(s.child<QLabel>(name)->text(), QString::fromLatin1(meaning)) << name;


    // The note shows while every quota box is 0. It is re-evaluated as focus leaves a quota box: a
    // 3 in quota3 clears it, and emptying quota3 again brings it back.
    const QString stableford = QStringLiteral("All six are 0, so the Stableford table counts: Double Bogey 0, "
                                              "Bogey 1, Par 2, Birdie 3, Eagle 4, Double Eagle 5");
    auto* note = s.child<QLabel>("quotaTableNote");
    EXPECT_EQ(note->text(), stableford);
    s.form->show();
    s.child<QTabWidget>("tabs")->setCurrentIndex(1);
    test::focusOn(s.child("quota3"));
    test::typeOnFocus(QStringLiteral("3"));
    test::focusOn(s.child("quota4"));
    EXPECT_EQ(note->text(), QString());
    test::focusOn(s.child("quota3"));
    s.child("quota3")->selectAll();
    test::pressOnFocus(Qt::Key_Backspace);
    test::focusOn(s.child("quota4"));
    EXPECT_EQ(note->text(), stableford);
}
