/*
 * Drives the Add/Edit Tournament Players dialog and the competition status dialog through real
 * widgets and simulated keys, on a PlayerFile fixture whose scripted dialogs record notes, beeps,
 * questions and queued answers. The fixture makes sure the application object exists and looks up
 * children by object name, defaulting to the filtered line edit type used by most boxes. The tests
 * cover captions, tab-dependent buttons, per-box key filtering with overtype, tab order, the
 * index-to-handicap calculation, adding and loading players, search, and the Escape, Exit and
 * close-box paths. A final test picks a player in the competition status form and saves the
 * reversed status.
 */
#include "ui/PlayerMaintenanceForm.h"
#include "ui/CompetitionStatusForm.h"

#include "data/CodePage.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/Widgets.h"
#include "ui/FilteredLineEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace fairlog::ui {
namespace {

using test::pressOnFocus;
using test::typeOnFocus;

class PlayerMaintenanceFormTest : public ::testing::Test {
protected:
    // The application object is created before any test body builds a form.
    PlayerMaintenanceFormTest() : file(125, 140) { test::uiApp(); }

    void show(QDialog& form) { test::showActive(form); }
    void focus(QWidget* w) { test::focusOn(w); }
    // Most boxes looked up are filtered line edits, so that is the default type; other widgets
    // pass their type explicitly.
    template <class W = FilteredLineEdit>
    W* child(QWidget& form, const char* name)
    {
        return test::child<W>(form, name);
    }
    QPushButton* button(QWidget& form, const char* name) { return child<QPushButton>(form, name); }

    test::PlayerFile file;
};

TEST_F(PlayerMaintenanceFormTest, CaptionsTabsAndButtons)
{
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Add/Edit Tournament Players"));
    ASSERT_EQ(form.tabs()->count(), 4);
    EXPECT_EQ(form.tabs()->tabText(0), QStringLiteral("&Name"));
    EXPECT_EQ(form.tabs()->tabText(1), QStringLiteral("A&ddress"));
    EXPECT_EQ(form.tabs()->tabText(2), QStringLiteral("&Clear"));
    EXPECT_EQ(form.tabs()->tabText(3), QStringLiteral("&Flights"));
    const std::pair<const char*, const char*> buttons[] = {
        {"addButton", "&Add"},       {"editButton", "&Edit"}, {"clearButton", "Clea&r"},
        {"deleteButton", "&Delete"}, {"exitButton", "E&xit"}, {"autoSetButton", "Auto&Set"},
        {"manualButton", "&Manual"},
    };
    // ASSERT on each button stops the test before a null button would be dereferenced.
    for (const auto& [name, caption] : buttons) {
        QPushButton* b = button(form, name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }
    // A fresh form starts at 100 percent, flight 1 and in competition.
    EXPECT_EQ(child<QLabel>(form, "percent")->text(), QStringLiteral("100"));
    EXPECT_EQ(child(form, "flight")->text(), QStringLiteral("1"));
    EXPECT_TRUE(child<QCheckBox>(form, "inCompetition")->isChecked());

    // The player buttons work on the two player tabs only.
    form.tabs()->setCurrentIndex(3);
    EXPECT_FALSE(button(form, "addButton")->isEnabled());
    form.tabs()->setCurrentIndex(2);
    EXPECT_FALSE(button(form, "addButton")->isEnabled());
    EXPECT_TRUE(button(form, "exitButton")->isEnabled());
    form.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(button(form, "deleteButton")->isEnabled());
}

TEST_F(PlayerMaintenanceFormTest, BoxesFilterTheirKeysAndEnterKeepsTheTyping)
{
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);

    focus(child(form, "lastName"));
    // Letters are shown in capitals, accents included.
    typeOnFocus(QStringLiteral("gérard"));
    EXPECT_EQ(child(form, "lastName")->text(), QStringLiteral("GÉRARD"));
    // Return neither closes the dialog nor loses the typing, and the text has already reached the
    // logic's boxes.
    pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(child(form, "lastName")->text(), QStringLiteral("GÉRARD"));
    EXPECT_EQ(form.logic().boxes.lastName, "GÉRARD");
    // Overtype: with nothing selected the next character is replaced.
    child(form, "lastName")->setCursorPosition(0);
    typeOnFocus(QStringLiteral("b"));
    EXPECT_EQ(child(form, "lastName")->text(), QStringLiteral("BÉRARD"));

    // Beeps are counted from here so that only the handicap box's refusals are measured.
    const int beeps = file.dialogs.beeps;
    focus(child(form, "handicap"));
    // The handicap box takes the minus and the digits but refuses "a" and ".", giving "-12" and
    // two beeps.
    typeOnFocus(QStringLiteral("-1a2."));
    EXPECT_EQ(child(form, "handicap")->text(), QStringLiteral("-12"));
    EXPECT_EQ(file.dialogs.beeps, beeps + 2);

    // Tabbing in selects the "1", so the digit replaces it.
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child(form, "flight"));
    // The "x" is refused; the "3" replaces the selected "1".
    typeOnFocus(QStringLiteral("x3"));
    EXPECT_EQ(child(form, "flight")->text(), QStringLiteral("3"));

    form.tabs()->setCurrentIndex(1);
    focus(child(form, "email"));
    // The e-mail box keeps mixed case, and any typing marks the form modified.
    typeOnFocus(QStringLiteral("Ann@Example.org"));
    EXPECT_EQ(child(form, "email")->text(), QStringLiteral("Ann@Example.org"));
    EXPECT_TRUE(form.logic().modified());
}

TEST_F(PlayerMaintenanceFormTest, TheFlightsBoxTakesTypedDigits)
{
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    test::showActive(form);
    form.tabs()->setCurrentIndex(3);
    auto* flights = child<QSpinBox>(form, "flightCount");
    const char* refused = "Flights must be 1 to 9.";
    const std::tuple<const char*, int, const char*> typed[] = {
        {"3", 3, nullptr}, {"12", 3, refused}, {"0", 3, refused}, {"9", 9, nullptr}};
    // Each entry is typed over a full selection and confirmed with Return. "12" and "0" are
    // refused with one note and leave the previous 3, both in the box and in the logic. Notes are
    // cleared each pass so that every check sees only its own entry.
    for (const auto& [digits, shown, note] : typed) {
        file.dialogs.notes.clear();
        test::focusOn(flights);
        flights->selectAll();
        test::typeOnFocus(QString::fromLatin1(digits));
        test::pressOnFocus(Qt::Key_Return);
        EXPECT_EQ(flights->value(), shown) << digits;
        EXPECT_EQ(form.logic().flights().flightsWanted(), shown) << digits;
        EXPECT_EQ(file.dialogs.notes, note ? std::vector<std::string>{note} : std::vector<std::string>{}) << digits;
    }
}

TEST_F(PlayerMaintenanceFormTest, TabFollowsTheForm)
{
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);
    // Showing the form puts focus in the search box, and Tab moves to the player list.
    EXPECT_EQ(QApplication::focusWidget(), child(form, "search"));
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.playerList());

    focus(child(form, "lastName"));
    const QList<QWidget*> expected = {child(form, "firstName"),  child<QComboBox>(form, "sex"),
                                      child(form, "index"),      child(form, "handicap"),
                                      child(form, "flight"),     child<QCheckBox>(form, "inCompetition"),
                                      button(form, "addButton"), button(form, "editButton")};
    for (QWidget* next : expected) {
        pressOnFocus(Qt::Key_Tab);
        // The message names the widget that was expected and whether it is a button.
        EXPECT_EQ(QApplication::focusWidget(), next)
            << next->objectName().toStdString() << qobject_cast<QPushButton*>(next);
    }
}

TEST_F(PlayerMaintenanceFormTest, LeavingTheIndexShowsTheHandicap)
{
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);
    focus(child(form, "index"));
    typeOnFocus(QStringLiteral("12.4"));
    pressOnFocus(Qt::Key_Tab);
    // Leaving the index box with 12.4 fills in handicap 14 for the default sex, and picking the
    // second sex gives 15; activated is emitted by hand because setCurrentIndex does not emit it.
    EXPECT_EQ(child(form, "handicap")->text(), QStringLiteral("14"));
    auto* sex = child<QComboBox>(form, "sex");
    sex->setCurrentIndex(1);
    emit sex->activated(1);
    EXPECT_EQ(child(form, "handicap")->text(), QStringLiteral("15"));
}

TEST_F(PlayerMaintenanceFormTest, AddShowsTheNewPlayerAtOnce)
{
    file.addPlayer("ADAMS", "ANN", 4);
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);
    focus(child(form, "lastName"));
    typeOnFocus(QStringLiteral("müller"));
    focus(child(form, "firstName"));
    typeOnFocus(QStringLiteral("straß"));
    button(form, "addButton")->click();
    // Events posted by the click are run before the checks.
    QApplication::processEvents();

    ASSERT_EQ(count_players(file.ws), 2);
    // Stored names are compared in the CP-1252 bytes of their capitalised form.
    EXPECT_EQ(file.at(2).last_name.trimmed(), utf8ToCp1252("MÜLLER"));
    EXPECT_EQ(file.at(2).first_name.trimmed(), utf8ToCp1252("STRAß"));
    // After an add the boxes are cleared, focus returns to Last Name and the list and count show
    // the new player.
    EXPECT_EQ(child(form, "lastName")->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), child(form, "lastName"));
    ASSERT_EQ(form.playerList()->count(), 2);
    EXPECT_TRUE(form.playerList()->item(1)->text().startsWith(QStringLiteral("MÜLLER STRAß")));
    EXPECT_EQ(child<QLabel>(form, "playersCount")->text(), QStringLiteral("2"));

    // Choosing it from the list loads it with its accents.
    emit form.playerList()->itemClicked(form.playerList()->item(1));
    EXPECT_EQ(child(form, "lastName")->text(), QStringLiteral("MÜLLER"));
    EXPECT_EQ(child(form, "firstName")->text(), QStringLiteral("STRAß"));

    // A blank last name is refused with a note.
    button(form, "clearButton")->click();
    button(form, "addButton")->click();
    EXPECT_EQ(file.dialogs.notes.back(), "Enter a Last Name!");
    EXPECT_EQ(count_players(file.ws), 2);
}

TEST_F(PlayerMaintenanceFormTest, SearchThenEnterOnTheListLoadsThePlayer)
{
    file.addPlayer("BAKER", "BOB", 7);
    file.addPlayer("BALL", "BEN", 9);
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);
    // Focus starts in the search box; "bal" narrows the two BA- names to BALL, and Return moves to
    // the list.
    typeOnFocus(QStringLiteral("bal"));
    pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(QApplication::focusWidget(), form.playerList());
    ASSERT_EQ(form.playerList()->count(), 1);
    // Return on the list loads the player into the boxes and sends focus to Last Name, with the
    // dialog still open.
    pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(child(form, "lastName")->text(), QStringLiteral("BALL"));
    EXPECT_EQ(child(form, "handicap")->text(), QStringLiteral("9"));
    EXPECT_EQ(QApplication::focusWidget(), child(form, "lastName"));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PlayerMaintenanceFormTest, EscapeClosesWithoutAskingAndExitAsks)
{
    {
        PlayerMaintenanceForm form(file.ws, file.dialogs);
        show(form);
        focus(child(form, "lastName"));
        typeOnFocus(QStringLiteral("new"));
        // Escape rejects at once, even with unsaved typing, asking no question and writing
        // nothing.
        pressOnFocus(Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(file.dialogs.shown.empty());
        EXPECT_EQ(count_players(file.ws), 0);
    }
    {
        PlayerMaintenanceForm form(file.ws, file.dialogs);
        show(form);
        focus(child(form, "lastName"));
        typeOnFocus(QStringLiteral("new"));
        // The answer is queued before the click because the question is asked during the click.
        file.dialogs.answers.push_back(Dialogs::Answer::No);
        button(form, "exitButton")->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(file.dialogs.lastText(), "Save Entries?");
        EXPECT_EQ(count_players(file.ws), 0);
    }
}

TEST_F(PlayerMaintenanceFormTest, CompetitionStatusMovesPickedPlayers)
{
    file.addPlayer("ADAMS", "ANN", 4);
    file.addPlayer("BAKER", "BOB", 7);
    CompetitionStatusForm form(file.ws, file.dialogs);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Reverses the Competition Status of Players"));
    show(form);
    // The upper list starts with a header row that cannot be selected, followed by the two
    // players.
    button(form, "displayIn")->click();
    ASSERT_EQ(form.upperList()->count(), 3);
    EXPECT_EQ(form.upperList()->item(0)->text(), QStringLiteral("Player Name/Gross"));
    EXPECT_FALSE(form.upperList()->item(0)->flags() & Qt::ItemIsSelectable);

    focus(form.upperList());
    form.upperList()->setCurrentRow(1);
    // Return on a player moves it to the lower list and raises the picked count.
    pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form.upperList()->count(), 2);
    EXPECT_EQ(form.lowerList()->count(), 1);
    EXPECT_EQ(form.pickedPanel()->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.isVisible());

    // Saving sets player 1 out of competition and empties the lower list.
    button(form, "saveButton")->click();
    EXPECT_TRUE(file.at(1).in_competition.is("N"));
    EXPECT_EQ(form.upperList()->count(), 2);
    EXPECT_EQ(form.lowerList()->count(), 0);
    EXPECT_EQ(form.pickedPanel()->text(), QStringLiteral("0"));
}

TEST_F(PlayerMaintenanceFormTest, EveryPlayerIsListedAtOnceAndTheCloseBoxAsks)
{
    file.addPlayer("BAKER", "BOB", 12);
    file.addPlayer("ADAMS", "ANN", 8);
    PlayerMaintenanceForm form(file.ws, file.dialogs);
    show(form);
    ASSERT_EQ(form.playerList()->count(), 2);
    // The list is sorted by name when the form opens: BAKER was added first but ADAMS is shown
    // first.
    EXPECT_TRUE(form.playerList()->item(0)->text().startsWith(QStringLiteral("ADAMS")));
    EXPECT_EQ(child<QLabel>(form, "indexRange")->text(), QStringLiteral("+10.0 to 54.0"));

    // A new player typed but not added: the close box asks as E&xit does.
    focus(child(form, "lastName"));
    typeOnFocus(QStringLiteral("COOK"));
    // The close box asks the same question as Exit; with No the form closes and COOK is not added.
    file.dialogs.answers.push_back(Dialogs::Answer::No);
    form.close();
    EXPECT_EQ(file.dialogs.lastText(), "Save Entries?");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(count_players(file.ws), 2);
}

} // namespace
} // namespace fairlog::ui
