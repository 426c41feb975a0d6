#include "ui/ProgramSettingsForm.h"
#include "data/RecordCodec.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiApp.h"
#include "ui/FilteredLineEdit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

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
        mail.account = MailAccount{"a@b.example", "smtp.b.example"};
        start_load(ws);
        form = std::make_unique<ui::ProgramSettingsForm>(ws, dialogs, mail, random);
    }
    // The line edits of the form in creation order.
    QList<ui::FilteredLineEdit*> boxes() const { return form->findChildren<ui::FilteredLineEdit*>(); }
    ui::FilteredLineEdit* boxShowing(const QString& text) const
    {
        for (auto* b : boxes())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QPushButton* button(const QString& caption) const
    {
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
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

    ui::FilteredLineEdit* men = s.boxShowing(QStringLiteral("100"));
    ASSERT_NE(men, nullptr);
    // Digits only, and overtype: typing at the start replaces "100" digit by digit.
    men->setCursorPosition(0);
    typeKeys(men, QStringLiteral("8x0"));
    EXPECT_EQ(men->text(), QStringLiteral("800"));
    men->setCursorPosition(0);
    men->end(true); // select all: typing replaces the selection
    typeKeys(men, QStringLiteral("80"));
    EXPECT_EQ(men->text(), QStringLiteral("80"));

    ui::FilteredLineEdit* increment = s.boxShowing(QStringLiteral("7.5"));
    ASSERT_NE(increment, nullptr);
    increment->clear();
    typeKeys(increment, QStringLiteral("8a.-"));
    EXPECT_EQ(increment->text(), QStringLiteral("8.-"));
}

TEST(ProgramSettingsForm, EscapeWritesNothing)
{
    SettingsScreen s;
    const std::string before = s.dir.read("tntnet.txt");
    ui::FilteredLineEdit* men = s.boxShowing(QStringLiteral("100"));
    men->setText(QStringLiteral("50"));
    s.form->show();
    pressKey(s.form.get(), Qt::Key_Escape);
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_EQ(s.form->result(), QDialog::Rejected);
    EXPECT_EQ(s.dir.read("tntnet.txt"), before);
}

TEST(ProgramSettingsForm, SaveWritesTheBoxesAndAReopenedFormShowsThem)
{
    SettingsScreen s;
    s.boxShowing(QStringLiteral("100"))->setText(QStringLiteral("90"));
    auto checks = s.form->findChildren<QCheckBox*>();
    for (auto* c : checks)
        if (c->text() == QStringLiteral("Calculate Handicaps"))
            c->setChecked(true);
    s.form->show();
    s.button(QStringLiteral("Sa&ve"))->click();
    EXPECT_EQ(s.form->result(), QDialog::Accepted);
    const Settings st = decode<Settings>(s.dir.read("tntnet.txt"));
    EXPECT_EQ(st.men_pct, 90);
    EXPECT_TRUE(st.calc_handicaps.is("Y"));
    EXPECT_TRUE(st.method_flag.is("Y"));

    ui::ProgramSettingsForm again(s.ws, s.dialogs, s.mail, s.random);
    EXPECT_NE(again.findChildren<ui::FilteredLineEdit*>().size(), 0);
    bool found = false;
    for (auto* b : again.findChildren<ui::FilteredLineEdit*>())
        found = found || b->text() == QStringLiteral("90");
    EXPECT_TRUE(found);
}

TEST(ProgramSettingsForm, GroupNinesFollowsCalculateHandicaps)
{
    SettingsScreen s;
    QCheckBox* calc = nullptr;
    QCheckBox* nines = nullptr;
    for (auto* c : s.form->findChildren<QCheckBox*>()) {
        if (c->text() == QStringLiteral("Calculate Handicaps"))
            calc = c;
        if (c->text() == QStringLiteral(" Group 9-Hole Scores"))
            nines = c;
    }
    ASSERT_TRUE(calc && nines);
    EXPECT_FALSE(nines->isEnabled());
    calc->setChecked(true);
    EXPECT_TRUE(nines->isEnabled());
    nines->setChecked(true);
    calc->setChecked(false);
    EXPECT_FALSE(nines->isEnabled());
    EXPECT_FALSE(nines->isChecked());
}
