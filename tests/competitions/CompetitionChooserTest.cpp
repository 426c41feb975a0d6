/*
 * Exercises the screen that picks competition, sort, grouping, flight and highlight before a run.
 * Each step or list pick either moves the selection or is refused with a beep that the fixture's
 * dialogs count, and the value then stays where it was. The tests read the captions back and check
 * the RunSelection that results. They map selections through dispatch to a CompetitionRun and
 * drive continueRun to Display, Html and Print, checking status codes and the dialogs recorded.
 * Further cases cover the opening checks, hint timing on ticks, and which combinations
 * chooserReaches says the steps can produce.
 */
#include "competitions/CompetitionChooser.h"
#include "competitions/ChooserReach.h"

#include "tests/competitions/ClubFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

// Each test gets a club with eight players and a chooser wired to the club's workspace, dialogs
// and clock, plus a printer setup that always answers with the font "Mono".
class Chooser : public ::testing::Test {
protected:
    // SetUp runs after the members are constructed, so the fixture's chooser already exists when
    // the eight players are added.
    void SetUp() override { club.addEightPlayers(); }

    Club club;
    // Members initialise in declaration order, so printer must stay declared above chooser, which
    // is handed its address.
    FixedPrinterSetup printer{std::string("Mono")};
    CompetitionChooser chooser{club.ws, club.dialogs, club.clock, &printer};
};

// A new chooser shows the defaults of RunSelection: Display destination, Individual grouping,
// Total Field, and the add-to-totals control hidden.
TEST_F(Chooser, OpensOnTheInitialSelection)
{
    EXPECT_EQ(chooser.competitionText(), "Standard");
    EXPECT_EQ(chooser.sortText(), "Gross");
    EXPECT_EQ(chooser.groupingText(), "Individual");
    EXPECT_EQ(chooser.flightText(), "Total Field");
    // The highlight caption carries a leading space before its number.
    EXPECT_EQ(chooser.highlightText(), " 0");
    EXPECT_EQ(chooser.selection().destination, Destination::Display);
    EXPECT_FALSE(chooser.addToTotalsVisible());
    EXPECT_EQ(chooser.selection(), RunSelection{});
}

// The competition list wraps both ways. Stepping back from Standard lands on Round Robin, the last
// entry, which forces Group Totals and shows the add-to-totals control.
TEST_F(Chooser, CompetitionCyclesAndSetsTheGrouping)
{
    chooser.stepCompetition(-1);
    EXPECT_EQ(chooser.competitionText(), "Round Robin");
    EXPECT_EQ(chooser.groupingText(), "Group Totals");
    EXPECT_TRUE(chooser.addToTotalsVisible());
    chooser.stepCompetition(+1);
    EXPECT_EQ(chooser.competitionText(), "Standard");
    EXPECT_FALSE(chooser.addToTotalsVisible());
    // Leaving Round Robin hides the control but keeps the grouping that Round Robin forced.
    EXPECT_EQ(chooser.groupingText(), "Group Totals"); // not restored
    // Two steps from Standard pass Callaway and reach Skins, which puts the grouping back to
    // Individual.
    chooser.stepCompetition(+1);
    chooser.stepCompetition(+1);
    EXPECT_EQ(chooser.competitionText(), "Skins");
    EXPECT_EQ(chooser.groupingText(), "Individual");
    // The five captions after Skins wrap round to Standard, so the cycle has seven entries:
    // Standard, Callaway, Skins, Quota Points, Hidden Hole, Best Ball, Round Robin.
    const std::vector<std::string> all = {"Quota Points", "Hidden Hole", "Best Ball", "Round Robin",
                                          "Standard"};
    for (const std::string& caption : all) {
        chooser.stepCompetition(+1);
        EXPECT_EQ(chooser.competitionText(), caption);
    }
    // None of these steps is refused, so the shared beep count stays at zero.
    EXPECT_EQ(club.dialogs.beeps, 0);
}

TEST_F(Chooser, GrossNetIsRefusedForSkinsAndFriends)
{
    // Each count is the number of forward steps from Standard. Hidden Hole, four steps, is left
    // out because it accepts Gross/Net.
    for (int steps : {2, 3, 5, 6}) { // Skins, Quota Points, Best Ball, Round Robin
        // A fresh chooser is built for each competition. The dialogs are shared, so the beep count
        // is read before each refusal rather than assumed.
        CompetitionChooser c(club.ws, club.dialogs, club.clock);
        for (int i = 0; i < steps; ++i)
            c.stepCompetition(+1);
        // The sort list runs Gross, Net, Gross/Net. One step from Gross gives Net, and the next
        // step tries Gross/Net.
        c.stepSort(+1);
        EXPECT_EQ(c.sortText(), "Net");
        const int beeps = club.dialogs.beeps;
        c.stepSort(+1);
        EXPECT_EQ(club.dialogs.beeps, beeps + 1) << c.competitionText();
        EXPECT_EQ(c.sortText(), "Net");
        EXPECT_EQ(c.selection().sort, SortFor::Net);
        // The refused step still moved the list position onto Gross/Net while the value stayed
        // Net, so this step goes from Gross/Net to Gross.
        c.stepSort(+1); // the refused value is passed over
        EXPECT_EQ(c.sortText(), "Gross");
        c.stepSort(-1); // down from Gross lands on Gross/Net: refused again
        EXPECT_EQ(c.sortText(), "Gross");
        EXPECT_EQ(club.dialogs.beeps, beeps + 2);
    }
}

// The refusal only works one way: Gross/Net picked under Standard survives a later switch to
// Skins.
TEST_F(Chooser, SkinsAfterGrossNetKeepsTheSortAndRunsSkins)
{
    // Stepping back from Gross wraps to the last sort entry.
    chooser.stepSort(-1);
    EXPECT_EQ(chooser.sortText(), "Gross/Net");
    chooser.stepCompetition(+1);
    chooser.stepCompetition(+1);
    EXPECT_EQ(chooser.competitionText(), "Skins");
    EXPECT_EQ(chooser.sortText(), "Gross/Net");
    // With the Display destination, continueRun dispatches to the Skins run, reports Done and asks
    // for the main screen to be hidden.
    const auto r = chooser.continueRun();
    EXPECT_EQ(r.run, CompetitionRun::Skins);
    EXPECT_EQ(r.status.code, RunStatus::Code::Done);
    EXPECT_TRUE(r.hideMainScreen);
    // The grid caption shows that a Gross/Net sort under Skins runs as Net Skins.
    EXPECT_EQ(chooser.output().grid().caption(), "Net Skins Competition   Total Field");
}

TEST_F(Chooser, GroupingRefusals)
{
    // Gross/Net refuses Group Totals.
    chooser.stepSort(-1);
    // Under Gross/Net the step from Individual to Group Totals is refused with the first beep.
    chooser.stepGrouping(+1);
    EXPECT_EQ(chooser.groupingText(), "Individual");
    EXPECT_EQ(club.dialogs.beeps, 1);
    // The position already sits on the refused Group Totals, so one more step reaches Multiple
    // Rounds.
    chooser.stepGrouping(+1); // on to Multiple Rounds
    EXPECT_EQ(chooser.groupingText(), "Multiple Rounds");

    // Best Ball refuses Individual and Multiple Rounds.
    CompetitionChooser bb(club.ws, club.dialogs, club.clock);
    // Five steps from Standard reach Best Ball, which sets Group Totals on its own.
    for (int i = 0; i < 5; ++i)
        bb.stepCompetition(+1);
    ASSERT_EQ(bb.competitionText(), "Best Ball");
    ASSERT_EQ(bb.groupingText(), "Group Totals");
    // The first step back tries Individual and the second wraps to Multiple Rounds. Both are
    // refused, bringing the shared count from 1 to 3.
    bb.stepGrouping(-1);
    bb.stepGrouping(-1);
    EXPECT_EQ(bb.groupingText(), "Group Totals");
    EXPECT_EQ(club.dialogs.beeps, 3);
    // From the position on Multiple Rounds a further step back lands on Group Totals, which Best
    // Ball accepts.
    bb.stepGrouping(-1);
    EXPECT_EQ(bb.groupingText(), "Group Totals");

    // Skins refuses Multiple Rounds; Round Robin refuses Individual.
    CompetitionChooser sk(club.ws, club.dialogs, club.clock);
    sk.stepCompetition(+1);
    sk.stepCompetition(+1);
    // Skins starts on Individual; stepping back wraps to Multiple Rounds, which is refused.
    sk.stepGrouping(-1);
    EXPECT_EQ(sk.groupingText(), "Individual");
    EXPECT_EQ(club.dialogs.beeps, 4);
    // From the refused Multiple Rounds one more step back reaches Group Totals.
    sk.stepGrouping(-1);
    EXPECT_EQ(sk.groupingText(), "Group Totals");
    CompetitionChooser rr(club.ws, club.dialogs, club.clock);
    // One step back from Standard is Round Robin, already on Group Totals. Stepping back to
    // Individual is refused.
    rr.stepCompetition(-1);
    rr.stepGrouping(-1);
    EXPECT_EQ(rr.groupingText(), "Group Totals");
    EXPECT_EQ(club.dialogs.beeps, 5);
}

// Choosing Group Totals first and then Gross/Net is allowed, unlike the reverse order, and the
// pair dispatches to GroupCard.
TEST_F(Chooser, GroupTotalsStillLetsTheSortStepToGrossNet)
{
    chooser.stepGrouping(+1);
    EXPECT_EQ(chooser.groupingText(), "Group Totals");
    chooser.stepSort(-1);
    EXPECT_EQ(chooser.sortText(), "Gross/Net");
    EXPECT_EQ(dispatch(chooser.selection()), CompetitionRun::GroupCard);
}

// Stepping back from Total Field does not wrap. Forward, the list is Total Field, All Flights and
// then flights 1 to 299.
TEST_F(Chooser, FlightOrderAndHighlight)
{
    chooser.stepFlight(-1);
    EXPECT_EQ(chooser.flightText(), "Total Field");
    chooser.stepFlight(+1);
    EXPECT_EQ(chooser.flightText(), "All Flights");
    chooser.stepFlight(+1);
    EXPECT_EQ(chooser.flightText(), " 1");
    EXPECT_EQ(chooser.selection().flight, FlightFilter::one(1));
    chooser.stepFlight(-1);
    EXPECT_EQ(chooser.flightText(), "All Flights");
    chooser.stepFlight(-1);
    EXPECT_EQ(chooser.flightText(), "Total Field");
    // 300 steps from Total Field: one reaches All Flights and 299 more reach flight 299. The next
    // step wraps to Total Field.
    for (int i = 0; i < 300; ++i)
        chooser.stepFlight(+1);
    EXPECT_EQ(chooser.flightText(), " 299");
    chooser.stepFlight(+1);
    EXPECT_EQ(chooser.flightText(), "Total Field");

    // Highlight values run 0 to 7, so a step back from 0 wraps to 7.
    chooser.stepHighlight(-1);
    EXPECT_EQ(chooser.highlightText(), " 7");
    chooser.stepHighlight(+1);
    EXPECT_EQ(chooser.highlightText(), " 0");
}

TEST_F(Chooser, PickingFromTheListsRefusesWhatStepsRefuse)
{
    // Built after SetUp, so the eight players are already in the club when this chooser is
    // created.
    CompetitionChooser picked{club.ws, club.dialogs, club.clock, &printer};
    // Flights 1 to 3 are in use; a higher one stepped to joins the list.
    std::vector<FlightFilter> flights = picked.flightChoices();
    ASSERT_EQ(flights.size(), 5U);
    EXPECT_EQ(flights[1], FlightFilter::allFlights());
    EXPECT_EQ(flights[4], FlightFilter::one(3));
    // Picking flight 7, which no player uses, appends it to the end of the choices.
    picked.chooseFlight(FlightFilter::one(7));
    EXPECT_EQ(picked.flightChoices().back(), FlightFilter::one(7));
    // The title line joins competition, sort and flight caption with the fixture clock's date,
    // separated by " - ".
    EXPECT_EQ(picked.titleLine(), "Standard - Gross - Flight 7 - 12-11-2026");
    // Back to Total Field so the later title line shows that caption.
    picked.chooseFlight(FlightFilter::totalField());

    picked.chooseSort(SortFor::GrossNet);
    picked.chooseGrouping(Grouping::GroupTotals); // refused under Gross/Net
    EXPECT_EQ(picked.selection().grouping, Grouping::Individual);
    EXPECT_EQ(club.dialogs.beeps, 1);
    // Switching to Skins keeps the Gross/Net sort, as stepping does; picking Gross/Net again under
    // Skins is refused.
    picked.chooseCompetition(Competition::Skins);
    picked.chooseSort(SortFor::GrossNet); // Skins has no Gross/Net
    EXPECT_EQ(club.dialogs.beeps, 2);
    picked.chooseSort(SortFor::Net);
    picked.chooseGrouping(Grouping::MultipleRounds); // nor Multiple Rounds
    EXPECT_EQ(club.dialogs.beeps, 3);
    EXPECT_EQ(picked.titleLine(), "Skins - Net - Total Field - 12-11-2026");
    // A step after a pick moves on from the pick.
    picked.stepSort(-1);
    EXPECT_EQ(picked.sortText(), "Gross");
}

// dispatch maps competition, grouping and sort to a run without applying the chooser's refusals.
// Best Ball under Individual still gives GroupCard, and Skins ignores grouping and sort. Some
// combinations, such as Callaway or Hidden Hole over Multiple Rounds by Gross, map to Nothing.
TEST(DispatchTable, EveryCombination)
{
    struct Case {
        Competition c;
        Grouping g;
        SortFor s;
        CompetitionRun run;
    } cases[] = {
        {Competition::Standard, Grouping::Individual, SortFor::Net, CompetitionRun::StrokePlay},
        {Competition::Standard, Grouping::Individual, SortFor::GrossNet, CompetitionRun::GrossNet},
        {Competition::Standard, Grouping::GroupTotals, SortFor::GrossNet, CompetitionRun::GroupCard},
        {Competition::Standard, Grouping::MultipleRounds, SortFor::Gross, CompetitionRun::Season},
        {Competition::Standard, Grouping::MultipleRounds, SortFor::GrossNet, CompetitionRun::SeasonGrossNet},
        {Competition::Callaway, Grouping::Individual, SortFor::Gross, CompetitionRun::StrokePlay},
        {Competition::Callaway, Grouping::GroupTotals, SortFor::Net, CompetitionRun::GroupSum},
        {Competition::Callaway, Grouping::MultipleRounds, SortFor::Net, CompetitionRun::Season},
        {Competition::Callaway, Grouping::MultipleRounds, SortFor::GrossNet, CompetitionRun::SeasonGrossNet},
        {Competition::Callaway, Grouping::MultipleRounds, SortFor::Gross, CompetitionRun::Nothing},
        {Competition::HiddenHole, Grouping::Individual, SortFor::GrossNet, CompetitionRun::GrossNet},
        {Competition::HiddenHole, Grouping::GroupTotals, SortFor::Gross, CompetitionRun::GroupSum},
        {Competition::HiddenHole, Grouping::MultipleRounds, SortFor::Net, CompetitionRun::HiddenSeason},
        {Competition::HiddenHole, Grouping::MultipleRounds, SortFor::Gross, CompetitionRun::Nothing},
        {Competition::Skins, Grouping::GroupTotals, SortFor::GrossNet, CompetitionRun::Skins},
        {Competition::QuotaPoints, Grouping::Individual, SortFor::Net, CompetitionRun::QuotaPoints},
        {Competition::QuotaPoints, Grouping::GroupTotals, SortFor::Net, CompetitionRun::QuotaPointsGroup},
        {Competition::QuotaPoints, Grouping::MultipleRounds, SortFor::Gross, CompetitionRun::Season},
        {Competition::BestBall, Grouping::Individual, SortFor::Gross, CompetitionRun::GroupCard},
        {Competition::RoundRobin, Grouping::MultipleRounds, SortFor::Net, CompetitionRun::RoundRobin},
    };
    for (const Case& k : cases) {
        // The other fields keep the defaults of RunSelection, so only these three vary from case
        // to case.
        RunSelection s;
        s.competition = k.c;
        s.grouping = k.g;
        s.sort = k.s;
        EXPECT_EQ(dispatch(s), k.run)
            << competitionCaption(k.c) << " " << groupingCaption(k.g) << " " << sortCaption(k.s);
    }
}

// Callaway over Multiple Rounds by Gross dispatches to Nothing. The run ends as NothingProduced
// with no beep and no dialog, yet still hides the main screen.
TEST_F(Chooser, NothingProducedIsSilent)
{
    CompetitionChooser c(club.ws, club.dialogs, club.clock);
    c.stepCompetition(+1); // Callaway
    // One step back from Individual wraps to Multiple Rounds, which Callaway accepts. The sort
    // stays Gross.
    c.stepGrouping(-1);    // Multiple Rounds, Gross
    const auto r = c.continueRun();
    EXPECT_EQ(r.run, CompetitionRun::Nothing);
    EXPECT_EQ(r.status.code, RunStatus::Code::NothingProduced);
    EXPECT_TRUE(r.hideMainScreen);
    EXPECT_EQ(club.dialogs.beeps, 0);
    EXPECT_TRUE(club.dialogs.shown.empty());
}

TEST_F(Chooser, ContinueToHtmlSaysSavedAndPrintWithoutFontSaysSo)
{
    // An Html run writes a file named from the competition caption and the sort letter, then shows
    // one "HTML File Saved" warning titled "Attention".
    chooser.setDestination(Destination::Html);
    auto r = chooser.continueRun();
    EXPECT_EQ(r.status.code, RunStatus::Code::HtmlSaved);
    ASSERT_EQ(club.dialogs.shown.size(), 1u);
    EXPECT_EQ(club.dialogs.shown[0].text, "HTML File Saved");
    EXPECT_EQ(club.dialogs.shown[0].title, "Attention");
    EXPECT_EQ(club.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(std::filesystem::exists(club.dir / "Standard G.htm"));
    // The busy indicator is entered once and its depth is back to 0, so every enter was matched by
    // a leave.
    EXPECT_EQ(club.dialogs.busyCount, 1);
    EXPECT_EQ(club.dialogs.busyDepth, 0);

    // A printer setup that returns an empty font name makes a Print run stop with NoFontSelected
    // and say so in a dialog.
    FixedPrinterSetup noFont{std::string()};
    CompetitionChooser c(club.ws, club.dialogs, club.clock, &noFont);
    c.setDestination(Destination::Print);
    r = c.continueRun();
    EXPECT_EQ(r.status.code, RunStatus::Code::NoFontSelected);
    EXPECT_EQ(club.dialogs.lastText(), "No Font Selected");

    // A printer setup that returns no value at all counts as cancelled: the run stops without
    // adding a dialog.
    FixedPrinterSetup cancel{std::nullopt};
    CompetitionChooser d(club.ws, club.dialogs, club.clock, &cancel);
    d.setDestination(Destination::Print);
    const std::size_t shown = club.dialogs.shown.size();
    EXPECT_EQ(d.continueRun().status.code, RunStatus::Code::Cancelled);
    EXPECT_EQ(club.dialogs.shown.size(), shown);

    // The fixture's chooser, whose printer gives "Mono", prints and keeps that font in the
    // document.
    chooser.setDestination(Destination::Print);
    EXPECT_EQ(chooser.continueRun().status.code, RunStatus::Code::Done);
    EXPECT_EQ(chooser.output().destination(), Destination::Print);
    EXPECT_EQ(chooser.output().document().fontName(), "Mono");
}

// mayOpen refuses while no tournament file is loaded, and again while the loaded file has no
// players. Across the two refusals exactly one beep is counted.
TEST(ChooserOpening, NeedsALoadedFileWithPlayers)
{
    Club club;
    club.ws.loaded = false;
    EXPECT_FALSE(CompetitionChooser::mayOpen(club.ws, club.dialogs));
    EXPECT_EQ(club.dialogs.lastText(), "Load a Tournament File First!");
    EXPECT_EQ(club.dialogs.shown.back().title, "Attention");
    club.ws.loaded = true;
    EXPECT_FALSE(CompetitionChooser::mayOpen(club.ws, club.dialogs));
    EXPECT_EQ(club.dialogs.beeps, 1);
    // One player is enough to let the chooser open.
    club.add("Only", "One", 1, 0);
    EXPECT_TRUE(CompetitionChooser::mayOpen(club.ws, club.dialogs));

    // A run on a file that has become empty stops without output.
    Club empty;
    ResultsOutput out;
    EXPECT_EQ(empty.run(RunSelection{}, out).code, RunStatus::Code::NoRecords);
    EXPECT_FALSE(out.isOpen());
}

// With help tips on, a new chooser starts its hint timer. Entering a control queues its hint,
// which appears on the next tick, and moving onto the background clears the line and stops the
// timer.
TEST_F(Chooser, HintsFollowTheSettings)
{
    EXPECT_TRUE(chooser.hintsOn());
    EXPECT_EQ(CompetitionChooser::hintFor(CompetitionChooser::Control::Competition),
              " Select type of tournament.  ");
    EXPECT_EQ(CompetitionChooser::hintFor(CompetitionChooser::Control::Flight),
              "  Select sorting by flight or total players");
    EXPECT_EQ(CompetitionChooser::hintFor(CompetitionChooser::Control::AddToTotals),
              " Adds Round Robin points to Seasonal Totals");

    EXPECT_TRUE(chooser.hintTimerRunning());
    chooser.pointerEntered(CompetitionChooser::Control::Sort);
    EXPECT_EQ(chooser.hintLine(), ""); // shown at the next tick
    chooser.tick();
    EXPECT_EQ(chooser.hintLine(), " Select method of sorting the tournament scores");
    chooser.pointerOnBackground();
    EXPECT_EQ(chooser.hintLine(), "");
    EXPECT_FALSE(chooser.hintTimerRunning());
    chooser.tick();
    EXPECT_EQ(chooser.hintLine(), "");

    // The setting is read live: after help tips change to "N", the existing chooser reports hints
    // off and shows nothing on a tick.
    club.ws.settings.help_tips = "N";
    EXPECT_FALSE(chooser.hintsOn());
    chooser.pointerEntered(CompetitionChooser::Control::Highlight);
    chooser.tick();
    EXPECT_EQ(chooser.hintLine(), "");
    // A chooser created while hints are off does not start its timer.
    CompetitionChooser quiet(club.ws, club.dialogs, club.clock);
    EXPECT_FALSE(quiet.hintTimerRunning());
}

// chooserReaches tells whether some order of steps produces the triple. Best Ball with Gross/Net
// and Group Totals counts as reached because the sort can be set under Standard before switching.
// Standard with Gross/Net and Group Totals is reached by choosing the grouping first.
TEST(ChooserReach, TheScreensStepsDecideWhatCanBeAskedFor)
{
    struct Case {
        Competition c;
        SortFor s;
        Grouping g;
        bool reached;
    };
    const Case cases[] = {
        {Competition::Standard, SortFor::Gross, Grouping::Individual, true},
        {Competition::BestBall, SortFor::Gross, Grouping::Individual, false},
        {Competition::BestBall, SortFor::Net, Grouping::MultipleRounds, false},
        {Competition::BestBall, SortFor::GrossNet, Grouping::GroupTotals, true}, // sort chosen under Standard
        {Competition::Skins, SortFor::Net, Grouping::MultipleRounds, false},
        {Competition::Skins, SortFor::Gross, Grouping::GroupTotals, true},
        {Competition::RoundRobin, SortFor::Gross, Grouping::Individual, false},
        {Competition::RoundRobin, SortFor::Net, Grouping::MultipleRounds, true},
        {Competition::QuotaPoints, SortFor::GrossNet, Grouping::Individual, true},
        {Competition::Standard, SortFor::GrossNet, Grouping::GroupTotals, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(chooserReaches(k.c, k.s, k.g), k.reached)
            << competitionCaption(k.c) << " " << sortCaption(k.s) << " " << groupingCaption(k.g);
}

} // namespace
} // namespace fairlog::test
