/*
 * Checks the competition chooser screen on a club of eight players. Its four spin panels step with
 * the arrow keys and with clicks in their lists, refused combinations beep and leave the caption
 * as it was, and Continue or runSelection sends the result to the grid window or to an HTML file.
 * Screen builds the form over Club's workspace, dialogs and clock, and its child helper finds
 * controls by object name in that form. The tests read state both from the controls and from
 * form->logic(), so each control and the selection behind it are checked to agree.
 */
#include "ui/CompetitionChooserForm.h"
#include "results/GridSink.h"
#include "tests/competitions/ClubFixture.h"
#include "tests/support/Widgets.h"
#include "ui/DisplayForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace fairlog;
using namespace fairlog::test;
using Control = CompetitionChooser::Control;

namespace {

// The form is held by pointer so that it is made only after uiApp has run and the players have
// been added.
struct Screen : Club {
    std::unique_ptr<ui::CompetitionChooserForm> form;
    Screen()
    {
        uiApp();
        addEightPlayers();
        form = std::make_unique<ui::CompetitionChooserForm>(ws, dialogs, clock);
    }
    template <class W>
    W* child(const char* name) const
    {
        return test::child<W>(*form, name);
    }
};

// Turns UTF-8 literals into a QStringList, so a whole list of captions can be compared in one
// expectation.
QStringList words(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace

TEST(CompetitionChooserForm, ArrowKeysStepTheSelectorsAndRefusalsBeep)
{
    Screen s;
    // The trailing space is part of the expected title.
    EXPECT_EQ(s.form->windowTitle(), QStringLiteral("Select Tournament Sort "));
    ui::SpinPanel* competition = s.form->spin(Control::Competition);
    EXPECT_EQ(competition->text(), QStringLiteral("Standard"));
    // Up steps from Standard to the next entry, Callaway, and Down steps back again.
    pressKey(competition, Qt::Key_Up);
    EXPECT_EQ(competition->text(), QStringLiteral("Callaway"));
    pressKey(competition, Qt::Key_Down);
    EXPECT_EQ(competition->text(), QStringLiteral("Standard"));

    ui::SpinPanel* flight = s.form->spin(Control::Flight);
    pressKey(flight, Qt::Key_Up);
    // The caption must match the logic's flightText, and after one step up it is no longer Total
    // Field.
    EXPECT_EQ(flight->text(), QString::fromStdString(s.form->logic().flightText()));
    EXPECT_NE(flight->text(), QStringLiteral("Total Field"));

    // Gross/Net refuses Group Totals: a beep, and the caption stays.
    pressKey(s.form->spin(Control::Sort), Qt::Key_Down);
    EXPECT_EQ(s.form->spin(Control::Sort)->text(), QStringLiteral("Gross/Net"));
    // Group Totals is the next grouping up; with Gross/Net as the sort it is refused, so the
    // caption stays Individual and exactly one beep is counted.
    pressKey(s.form->spin(Control::Grouping), Qt::Key_Up);
    EXPECT_EQ(s.form->spin(Control::Grouping)->text(), QStringLiteral("Individual"));
    EXPECT_EQ(s.dialogs.beeps, 1);
}

TEST(CompetitionChooserForm, ContinueShowsTheGridAndHidesTheMainScreen)
{
    Screen s;
    int started = 0;
    // Counts runStarted signals; a single click of Continue must emit it once.
    QObject::connect(s.form.get(), &ui::CompetitionChooserForm::runStarted, [&started] { ++started; });
    EXPECT_EQ(s.child<QPushButton>("continueButton")->text(), QStringLiteral("&Continue"));
    s.child<QPushButton>("continueButton")->click();
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(s.form->display()->isVisible());
    QTableWidget* table = s.form->display()->table();
    EXPECT_EQ(table->rowCount(), 24 - 1); // three rows a record, heading row apart
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Player's Name"));
    // Davis shot the lowest gross.
    EXPECT_TRUE(table->item(0, 2)->text().trimmed().startsWith(QStringLiteral("Davis")));

    // A second run into the open grid replaces its rows: flight 1 has no Davis.
    for (int i = 0; i < 3 && !s.form->logic().selection().flight.isFlight(); ++i)
        pressKey(s.form->spin(Control::Flight), Qt::Key_Up);
    // At most three steps up; the assert fails if none of them lands on a single flight.
    ASSERT_TRUE(s.form->logic().selection().flight.isFlight());
    // Runs straight into the grid that is already open, not through Continue.
    s.form->runSelection();
    // Rows with no item in column 2 are skipped, since item returns null there.
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 2)) {
            EXPECT_FALSE(table->item(r, 2)->text().trimmed().startsWith(QStringLiteral("Davis")));
        }
}

TEST(CompetitionChooserForm, HtmlDestinationWritesThePageAndSaysSo)
{
    Screen s;
    EXPECT_EQ(s.child<QRadioButton>("toHtml")->text(), QStringLiteral("&HTML"));
    // With HTML checked, the next run goes to a file instead of the grid.
    s.child<QRadioButton>("toHtml")->setChecked(true);
    s.form->runSelection();
    EXPECT_EQ(s.dialogs.lastText(), "HTML File Saved");
    // The page is written into the club folder under this name.
    EXPECT_FALSE(s.dir.read("Standard G.htm").empty());
    // The grid window stays hidden when the output is HTML.
    EXPECT_FALSE(s.form->display()->isVisible());
}

TEST(CompetitionChooserForm, ListsShowEveryChoiceAtOneWidthAndTheGridExplainsItself)
{
    Screen s;
    s.form->show();
    QApplication::processEvents();
    // The width is taken once the form is shown; picking entries below must not change it.
    const int width = s.form->width();
    const auto items = [](ui::SpinPanel* p) {
        QStringList texts;
        for (int r = 0; r < p->list()->count(); ++r)
            texts << p->list()->item(r)->text();
        return texts;
    };
    EXPECT_EQ(items(s.form->spin(Control::Competition)),
              (words({"Standard", "Callaway", "Skins", "Quota Points", "Hidden Hole", "Best Ball",
                           "Round Robin"})));
    EXPECT_EQ(items(s.form->spin(Control::Sort)), (words({"Gross", "Net", "Gross/Net"})));
    EXPECT_EQ(items(s.form->spin(Control::Grouping)),
              (words({"Individual", "Group Totals", "Multiple Rounds"})));
    // Flight numbers are listed with a leading space.
    EXPECT_EQ(items(s.form->spin(Control::Flight)), (words({"Total Field", "All Flights", " 1", " 2", " 3"})));

    // A click picks; a refused pick beeps and the highlight stays.
    const auto click = [](ui::SpinPanel* p, int row) { clickItem(p->list(), p->list()->item(row)); };
    // Row 6 is Round Robin; picking it moves the grouping list to row 1, Group Totals.
    click(s.form->spin(Control::Competition), 6);
    EXPECT_EQ(s.form->logic().selection().competition, Competition::RoundRobin);
    EXPECT_EQ(s.form->spin(Control::Grouping)->list()->currentRow(), 1);
    // Row 2 of the sort list is Gross/Net, which is refused with Group Totals: one beep, and the
    // sort list keeps row 0, Gross.
    click(s.form->spin(Control::Sort), 2);
    EXPECT_EQ(s.dialogs.beeps, 1);
    EXPECT_EQ(s.form->spin(Control::Sort)->list()->currentRow(), 0);
    // The keys still step, the list follows.
    pressKey(s.form->spin(Control::Competition), Qt::Key_Up);
    // Up from the last entry, Round Robin, goes round to row 0, Standard.
    EXPECT_EQ(s.form->spin(Control::Competition)->list()->currentRow(), 0);
    click(s.form->spin(Control::Flight), 3);
    // Row 3 of the flight list is " 2", so the filter becomes flight 2.
    EXPECT_EQ(s.form->logic().selection().flight, FlightFilter::one(2));
    QApplication::processEvents();
    EXPECT_EQ(s.form->width(), width);

    s.form->runSelection();
    QTableWidget* table = s.form->display()->table();
    // The title joins competition, sort, flight and the date from the fixture's clock, with dashes
    // between them.
    EXPECT_EQ(s.form->display()->title()->text(), QStringLiteral("Standard - Gross - Flight 2 - 12-11-2026"));
    QStringList tips;
    // Each header tooltip explains its column's abbreviation; a column without one gives an empty
    // tooltip.
    for (int c = 0; c < table->columnCount(); ++c)
        tips << table->horizontalHeaderItem(c)->toolTip();
    EXPECT_EQ(tips, (words({"GR = gross", "NT = net", "", "IC = in competition", "GR = gross",
                                 "HC = handicap", "NT = net"})));
}
