/*
 * Tests the player CSV import form and the main screen's CSV menu commands. The first test writes
 * a semicolon-separated file with a header and three rows beside a player file that already holds
 * SMITH ANN. It then loads the file and checks the preview's guessed column mapping, the action
 * for each row and the notes. Next it remaps columns and confirms that import stays disabled
 * without a Last Name column. Last, it imports and reads the stored records back. The second test
 * checks where the three CSV actions sit in the menus and that each command refuses to run until a
 * tournament file is loaded.
 */
#include "ui/PlayerImportForm.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/Widgets.h"
#include "ui/MainScreenForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;

namespace {

// Returns an empty string for a cell with no item, so a missing cell fails the comparison instead
// of dereferencing null.
QString cell(QTableWidget* t, int row, int column)
{
    auto* item = t->item(row, column);
    return item ? item->text() : QString();
}

// setCurrentIndex alone does not emit activated, which is the signal a user's pick sends, so it is
// emitted by hand; the ASSERT returns from this helper only, not from the calling test.
void choose(QComboBox* box, const QString& caption)
{
    const int index = box->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

TEST(PlayerImportForm, PreviewMappingAndImport)
{
    uiApp();
    PlayerFile f(125);
    f.addPlayer("SMITH", "ANN", 20, true, 1);
    // The Smith row matches the stored player and should update it, Ng's index "x" cannot be read,
    // and Park is new; "20,1" uses a decimal comma.
    f.dir.write("members.csv", "Surname;Given name;Notes;Hcp Index\r\nSmith;Ann;a@club.example;20,1\r\n"
                               "Ng;Li;li@club.example;x\r\nPark;Jo;jo@club.example;5\r\n");
    ui::PlayerImportForm form(f.ws, f.dialogs);
    ASSERT_TRUE(form.load(f.dir / "members.csv"));

    QTableWidget* t = form.preview();
    // Each file line gets a row, header included. There are two leading columns, the file line
    // number and the action, then the file's four columns, so "Surname" lands in column 2.
    ASSERT_EQ(t->rowCount(), 4);
    ASSERT_EQ(t->columnCount(), 6);
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("Surname"));
    // Each goesTo<n> box picks the destination of file column n: the Surname column is guessed as
    // Last Name, and Notes starts as not imported.
    auto* last = form.findChild<QComboBox*>(QStringLiteral("goesTo0"));
    auto* notes = form.findChild<QComboBox*>(QStringLiteral("goesTo2"));
    ASSERT_TRUE(last && notes);
    EXPECT_EQ(last->currentText(), QStringLiteral("Last Name"));
    EXPECT_EQ(notes->currentText(), QStringLiteral("(not imported)"));
    EXPECT_EQ(cell(t, 1, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(t, 1, 1), QStringLiteral("Update"));
    EXPECT_EQ(cell(t, 2, 1), QStringLiteral("Skip"));
    EXPECT_EQ(cell(t, 3, 1), QStringLiteral("Add"));
    // The file label ends with the data row count, the detected separator and the encoding.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("file"))
                  ->text()
                  .endsWith(QStringLiteral("3 rows, semicolon separated, UTF-8")),
              true);
    auto* list = form.findChild<QListWidget*>(QStringLiteral("notes"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Line 3: skipped: index \"x\" is not a number from -10.0 to 54.0"));

    // The notes column holds the e-mail addresses; without a last name column nothing can be imported.
    choose(notes, QStringLiteral("Email"));
    // Mapping index 2 is the file's third column, Notes, which holds the e-mail addresses.
    EXPECT_EQ(form.logic().mapping()[2], PlayerColumn::Email);
    // With no Last Name column, even Park's row turns to Skip and the summary explains why import
    // is off.
    choose(last, QStringLiteral("(not imported)"));
    EXPECT_EQ(cell(t, 3, 1), QStringLiteral("Skip"));
    auto* import = form.findChild<QPushButton*>(QStringLiteral("import"));
    EXPECT_FALSE(import->isEnabled());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("summary"))
                    ->text()
                    .contains(QStringLiteral("No column goes to Last Name")));
    choose(last, QStringLiteral("Last Name"));
    // Restoring the mapping brings back the per-action counts: one add (Park), one update (Smith),
    // one skip (Ng).
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("summary"))->text(),
              QStringLiteral("Added 1, updated 1, skipped 1."));

    ASSERT_TRUE(import->isEnabled());
    import->click();
    // The button is disabled once the rows are imported.
    EXPECT_FALSE(import->isEnabled());
    EXPECT_EQ(f.dialogs.lastText(), "Players imported. Added 1, updated 1, skipped 1.");
    // Smith is updated in place as record 1 and Park is appended as record 2; stored text fields
    // are compared trimmed.
    ASSERT_EQ(count_players(f.ws), 2);
    EXPECT_EQ(f.at(1).email.trimmed(), "a@club.example");
    // The decimal comma in "20,1" is read as 20.1.
    EXPECT_FLOAT_EQ(f.at(1).handicap_index, 20.1f);
    EXPECT_EQ(f.at(1).handicap, 20); // a lady: slope 113
    // "Park" from the file is stored in capitals.
    EXPECT_EQ(f.at(2).last_name.trimmed(), "PARK");
    EXPECT_EQ(f.at(2).email.trimmed(), "jo@club.example");
}

TEST(PlayerImportForm, MenusOfTheMainScreen)
{
    uiApp();
    PlayerFile f;
    ScriptedRandom random;
    FixedClock clock;
    FixedMailAccount mail;
    // The main screen gets scripted dialogs, random source, clock and mail account so that its
    // messages can be read back.
    ui::MainScreenForm window(f.ws, ui::Services{f.dialogs, random, clock, mail});
    const struct {
        const char* menu;
        const char* action;
        const char* caption;
    } commands[] = {{"playersMenu", "importPlayersAction", "&Import Players (CSV)…"},
                    {"playersMenu", "exportPlayersAction", "&Export Players (CSV)…"},
                    {"tournamentMenu", "exportScoresAction", "&Export Scores (CSV)…"}};
    // Each action must exist, sit in its named menu and carry its caption with mnemonic and
    // ellipsis.
    for (const auto& c : commands) {
        auto* action = child<QAction>(window, c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(child<QMenu>(window, c.menu)->actions().contains(action)) << c.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    }

    // Nothing to import into or export from until a file is loaded.
    window.importPlayers(QStringLiteral("x.csv"));
    window.exportPlayers(QStringLiteral("x.csv"));
    window.exportScores(QStringLiteral("x.csv"));
    // The workspace starts unloaded, so all three commands show the same note and do nothing else.
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>(3, "Load a Tournament File First!"));

    // Marking the workspace loaded with one player lets the export through; its message uses the
    // singular "player".
    f.ws.loaded = true;
    f.addPlayer("SMITH", "ANN", 20);
    window.exportPlayers(QString::fromStdString((f.dir / "out.csv").string()));
    EXPECT_EQ(f.dialogs.lastText(), "1 player written to " + (f.dir / "out.csv").string() + ".");
}
