/*
 * Checks the ListingSelection screen logic. The tests cover the guard on opening it, the choices
 * each mode lists, and which controls show for the choices made. They also check that label kinds
 * force printing, that Continue refuses some choices, and how the player search works. The last
 * tests cover what Continue prints and how font and printer answers are handled. Screen builds a
 * ListingClub with three indexed players, unless told not to, and then creates the logic over the
 * fixture's workspace, dialogs, clock and printer. Each test drives the choose*, search and
 * continueRun calls in the order a user would, and then reads the dialogs, the printer counts and
 * the output.
 */
#include "listings/ListingSelection.h"

#include "tests/listings/ListingsFixture.h"

#include <gtest/gtest.h>

namespace fairlog::test {
namespace {

struct Screen : ListingClub {
    std::unique_ptr<ListingSelection> logic;

    // Records in order: 1 is SMITH (flight 2, street, group 3), 2 is SMITHERS (flight 1, group 1,
    // no street), and 3 is ADAMS (flight 1, street, no group).
    explicit Screen(ListingMode mode = ListingMode::Listing, bool players = true)
    {
        if (players) {
            add({.last = "SMITH",
                 .first = "JOHN",
                 .flight = 2,
                 .handicap = 12,
                 .street = "1 HIGH ST",
                 .group = 3});
            add({.last = "SMITHERS", .first = "ANN", .flight = 1, .handicap = 8, .group = 1});
            add({.last = "ADAMS", .first = "ANNE", .flight = 1, .handicap = 5, .street = "2 ELM ST"});
            index();
        }
        // The logic is created after the indexes are built, so it sees all three players.
        logic = std::make_unique<ListingSelection>(ws, dialogs, clock, &printer, mode);
    }
};

TEST(ListingSelection, MenuCommandsNeedAFileWithPlayers)
{
    Screen empty(ListingMode::Listing, false);
    EXPECT_FALSE(ListingSelection::mayOpen(empty.ws, empty.dialogs));
    // A loaded file with no players gets a beep and no message.
    EXPECT_EQ(empty.dialogs.beeps, 1);
    EXPECT_TRUE(empty.dialogs.shown.empty());

    empty.ws.loaded = false;
    // An unloaded file shows a message instead of the beep.
    EXPECT_FALSE(ListingSelection::mayOpen(empty.ws, empty.dialogs));
    ASSERT_EQ(empty.dialogs.shown.size(), 1u);
    EXPECT_EQ(empty.dialogs.shown[0].text, "Load a Tournament File First!");
    EXPECT_EQ(empty.dialogs.shown[0].title, "Attention");

    Screen club;
    EXPECT_TRUE(ListingSelection::mayOpen(club.ws, club.dialogs));
}

TEST(ListingSelection, ListsOfEachMode)
{
    auto captions = [](const auto& items, auto caption) {
        std::vector<std::string> out;
        for (auto i : items)
            out.push_back(caption(i));
        return out;
    };
    Screen listing;
    const ListingSelection& al = *listing.logic;
    EXPECT_EQ(captions(al.selections(), selectionCaption),
              (std::vector<std::string>{"Sort by Flight", "Sort All", "Single Player", "All Flights"}));
    EXPECT_EQ(
        captions(al.kinds(), kindCaption),
        (std::vector<std::string>{"Alphabetical", "By Handicap", "Mailing Labels ", "Handicap Labels"}));
    EXPECT_EQ(captions(kLabelSizes, labelSizeCaption),
              (std::vector<std::string>{"4\"x1\"x2 Page", "4\"x1.33\"x2 Page", "4\"x1.5\"x2 Page",
                                        "2.6\"x1\"x3 Page", "3-4\"x1\" Cont.", "3-4\"x1.33\" Cont.",
                                        "3-4\"x1.5\" Cont.", "63.5 x 38.1 mm x3 A4 (21)", "99.1 x 38.1 mm x2 A4 (14)",
                                        "99.1 x 33.9 mm x2 A4 (16)"}));
    EXPECT_EQ(al.selection(), PlayerSelection::All);
    EXPECT_EQ(al.kind(), ListingKind::Alphabetical);
    EXPECT_EQ(al.labelSize(), LabelSize::TwoAcross1);
    // Listing mode starts on the display; Handicap mode, below, starts on printing.
    EXPECT_FALSE(al.printing()) << "\"&Display\" preselected";

    Screen handicap(ListingMode::Handicap);
    const ListingSelection& han = *handicap.logic;
    EXPECT_EQ(captions(han.selections(), selectionCaption),
              (std::vector<std::string>{"Sort by Flight", "Sort All", "Single Player"}));
    EXPECT_EQ(captions(han.kinds(), kindCaption),
              (std::vector<std::string>{"Handicap Summary", "Summary & Stats", "Summary/Scores",
                                        "Scores & Stats", "Stats Only"}));
    EXPECT_TRUE(han.printing());
    EXPECT_EQ(ListingSelection::tipFor(ListingSelection::Control::Kinds, ListingMode::Listing),
              " Select player grouping ");
    EXPECT_EQ(ListingSelection::tipFor(ListingSelection::Control::Kinds, ListingMode::Handicap),
              " Print handicap summary or include scores.");
}

TEST(ListingSelection, ControlsShownForTheChoicesMade)
{
    using S = PlayerSelection;
    using K = ListingKind;
    struct Case {
        ListingMode mode;
        S selection;
        K kind;
        bool print;
        // destination, flight box, player search, label sizes, double space
        std::array<bool, 5> shown;
    };
    // In these cases, the destination shows only in Listing mode, the flight box only with Sort by
    // Flight, and the player search only for Single Player with Handicap Labels or Stats Only. The
    // label sizes show with the label kinds, and double spacing shows when printing the two plain
    // lists without Single Player.
    const Case cases[] = {
        {ListingMode::Listing, S::All, K::Alphabetical, false, {true, false, false, false, false}},
        {ListingMode::Listing, S::All, K::Alphabetical, true, {true, false, false, false, true}},
        {ListingMode::Listing, S::ByFlight, K::ByHandicap, true, {true, true, false, false, true}},
        {ListingMode::Listing, S::AllFlights, K::ByHandicap, true, {true, false, false, false, true}},
        {ListingMode::Listing, S::SinglePlayer, K::Alphabetical, true, {true, false, false, false, false}},
        {ListingMode::Listing, S::SinglePlayer, K::MailingLabels, true, {true, false, false, true, false}},
        {ListingMode::Listing, S::SinglePlayer, K::HandicapLabels, true, {true, false, true, true, false}},
        {ListingMode::Listing, S::ByFlight, K::MailingLabels, true, {true, true, false, true, false}},
        {ListingMode::Handicap, S::ByFlight, K::SummaryScores, true, {false, true, false, false, false}},
        {ListingMode::Handicap, S::SinglePlayer, K::StatsOnly, true, {false, false, true, false, false}},
        {ListingMode::Handicap, S::All, K::HandicapSummary, true, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(selectionCaption(c.selection) + " / " + kindCaption(c.kind) +
                     (c.print ? " printed" : ""));
        Screen s(c.mode);
        ListingSelection& l = *s.logic;
        l.chooseSelection(c.selection);
        l.chooseKind(c.kind);
        // The print choice comes last, so a label kind has already forced printing by the time it
        // is made.
        l.choosePrint(c.print);
        EXPECT_EQ(l.printing(), c.print);
        const std::array<bool, 5> shown = {l.destinationShown(), l.flightShown(), l.playerShown(),
                                           l.sizesShown(), l.doubleSpaceShown()};
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ListingSelection, ALabelKindForcesPrint)
{
    Screen s;
    ListingSelection& l = *s.logic;
    l.chooseKind(ListingKind::MailingLabels);
    EXPECT_TRUE(l.printing());
    // Choosing the display is ignored while a label kind is chosen.
    l.choosePrint(false);
    EXPECT_TRUE(l.printing()) << "labels are only printed";
    l.chooseKind(ListingKind::Alphabetical);
    // Once a list kind is chosen again, the display can be chosen.
    l.choosePrint(false);
    EXPECT_FALSE(l.printing());
}

TEST(ListingSelection, ContinueRefusals)
{
    // Sort by Flight with a blank or 0 flight box.
    for (const char* box : {"", "0", "00"}) {
        SCOPED_TRACE(box);
        Screen s;
        s.logic->chooseSelection(PlayerSelection::ByFlight);
        s.logic->flightBox = box;
        const auto result = s.logic->continueRun();
        // Even a refused run asks for the main screen to be hidden.
        EXPECT_TRUE(result.hideMainScreen);
        EXPECT_FALSE(result.status.produced());
        EXPECT_FALSE(s.logic->output().isOpen());
        ASSERT_EQ(s.dialogs.shown.size(), 1u);
        EXPECT_EQ(s.dialogs.shown[0].text, "No Flight Entered");
        EXPECT_EQ(s.dialogs.shown[0].title, "Attention");
    }
    // "Single Player" with "Alphabetical" beeps and prints nothing.
    Screen single;
    single.logic->chooseSelection(PlayerSelection::SinglePlayer);
    single.logic->choosePrint(true);
    // This pairing is refused with a beep before any printer or font question.
    EXPECT_FALSE(single.logic->continueRun().status.produced());
    EXPECT_EQ(single.dialogs.beeps, 1);
    EXPECT_EQ(single.printer.asked + single.printer.printerAsked, 0);
    // With "Handicap Labels", a player must be chosen first.
    single.logic->chooseKind(ListingKind::HandicapLabels);
    // Switching to Handicap Labels is still refused while no player has been chosen; the second
    // beep confirms it.
    EXPECT_FALSE(single.logic->continueRun().status.produced());
    EXPECT_EQ(single.dialogs.beeps, 2);
    EXPECT_EQ(single.printer.printerAsked, 0);
}

TEST(ListingSelection, LabelsForNobodySayWhy)
{
    // Flight 3's only player has neither a street nor a group: no label of
    // either kind, and the screen says why instead of printing nothing.
    struct Case {
        ListingKind kind;
        const char* flight;
        const char* text;
    };
    for (const Case& c : {Case{ListingKind::MailingLabels, "3",
                               "No player in the selection has a street address: there are no mailing labels "
                               "to print."},
                          Case{ListingKind::HandicapLabels, "3",
                               "No player in the selection is in a group: there are no handicap labels to "
                               "print."}}) {
        Screen s;
        // JONES is record 4 and the only player in flight 3; he has neither a street nor a group.
        s.add({.last = "JONES", .first = "JIM", .flight = 3});
        s.index();
        s.logic->chooseSelection(PlayerSelection::ByFlight);
        s.logic->flightBox = c.flight;
        s.logic->chooseKind(c.kind);
        s.logic->choosePrint(true);
        const auto result = s.logic->continueRun();
        EXPECT_EQ(result.status.code, RunStatus::Code::NothingProduced);
        ASSERT_EQ(s.dialogs.shown.size(), 1u);
        EXPECT_EQ(s.dialogs.shown[0].text, c.text);
        EXPECT_EQ(s.printer.printerAsked, 0);
    }
}

TEST(ListingSelection, FindingAndChoosingThePlayer)
{
    Screen s;
    ListingSelection& l = *s.logic;
    l.chooseSelection(PlayerSelection::SinglePlayer);
    l.chooseKind(ListingKind::HandicapLabels);
    // Up to 5 letters count: "SMITHSON" finds both SMITH and SMITHERS.
    l.typeSearch("SMITHSON");
    l.leaveSearch();
    ASSERT_EQ(l.found().size(), 2u);
    EXPECT_EQ(l.found()[0].record, 1);
    EXPECT_EQ(l.found()[0].text, "SMITH JOHN        ");
    EXPECT_EQ(l.found()[1].record, 2);
    // The argument indexes the found list, not the records, so entry 1 picks record 2.
    l.choosePlayer(1);
    EXPECT_EQ(l.searchBox(), "2") << "the record number goes into the search box";
    EXPECT_EQ(l.chosenPlayer(), 2);
    l.leaveSearch(); // left again without typing: the list stays
    EXPECT_EQ(l.found().size(), 2u);

    l.chooseLabelSize(LabelSize::Continuous1);
    const auto result = l.continueRun();
    ASSERT_EQ(result.status.code, RunStatus::Code::Done);
    // A finished Listing-mode run leaves the screen open.
    EXPECT_FALSE(result.closeScreen);
    EXPECT_EQ(l.output().document().dumpLines(false),
              (std::vector<std::string>{"", "   GROUP #1 06:00 AM", "   ANN SMITHERS", "   HANDICAP 8"}));

    l.typeSearch("ADA");
    // Typing resets the chosen player to 0, which means none is chosen.
    EXPECT_EQ(l.chosenPlayer(), 0) << "typing forgets the player chosen";
}

TEST(ListingSelection, NamesInSmallLettersAreFoundWhenNothingElseIs)
{
    Screen s;
    s.add({.last = "Smithson", .first = "Sam"});
    s.add({.last = "Dunn", .first = "David"});
    s.index();
    ListingSelection& l = *s.logic;
    l.typeSearch("SMI");
    l.leaveSearch();
    // The capital letters typed find SMITH and SMITHERS, so "Smithson" is not added.
    ASSERT_EQ(l.found().size(), 2u) << "capitals as typed find the names in capitals only";
    l.typeSearch("DUN");
    l.leaveSearch();
    ASSERT_EQ(l.found().size(), 1u);
    // "DUN" finds no capitalised name, so the search falls back to the small-letter name "Dunn".
    EXPECT_EQ(l.found()[0].text, "Dunn David       ");
}

TEST(ListingSelection, ContinueProducesTheChosenPrintout)
{
    Screen display;
    display.logic->chooseKind(ListingKind::ByHandicap);
    auto shown = display.logic->continueRun();
    ASSERT_EQ(shown.status.code, RunStatus::Code::Done);
    EXPECT_EQ(display.logic->output().destination(), Destination::Display);
    // By Handicap, the lowest handicap comes first: ADAMS with 5.
    EXPECT_EQ(display.logic->output().grid().cell(1, 2), "1 ADAMS ANNE        ");
    // The busy indicator has been taken down as often as it was put up.
    EXPECT_EQ(display.dialogs.busyDepth, 0);

    Screen printed;
    printed.logic->chooseSelection(PlayerSelection::ByFlight);
    printed.logic->flightBox = "1";
    printed.logic->choosePrint(true);
    printed.logic->doubleSpace = true;
    ASSERT_EQ(printed.logic->continueRun().status.code, RunStatus::Code::Done);
    EXPECT_EQ(printed.logic->output().document().dumpLines(false).back(), "   Total - 2");
    // Flight 1 has two players, SMITHERS and ADAMS. The dump has three heading lines, two lines
    // for each player because of double spacing, and the total line.
    EXPECT_EQ(printed.logic->output().document().dumpLines(false).size(), 3u + 4u + 1u);

    // Handicap mode closes the screen before the summary prints.
    Screen summary(ListingMode::Handicap);
    const auto result = summary.logic->continueRun();
    EXPECT_TRUE(result.closeScreen);
    ASSERT_EQ(result.status.code, RunStatus::Code::Done);
    // The heading, then two lines for each of the three players.
    EXPECT_EQ(summary.logic->output().document().dumpLines(false).size(), 1u + 3u * 2u);
}

TEST(ListingSelection, FontAndPrinterAnswers)
{
    struct Case {
        ListingMode mode;
        ListingKind kind;
        std::optional<std::string> font;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {ListingMode::Listing, ListingKind::Alphabetical, std::string(), {"No Font Selected"}},
        {ListingMode::Handicap, ListingKind::SummaryScores, std::string(), {"Select a Printer Font"}},
        {ListingMode::Listing, ListingKind::Alphabetical, std::nullopt, {}},
        {ListingMode::Handicap, ListingKind::StatsOnly, std::nullopt, {}},
        // Labels have their own font: an empty font answer does not matter.
        {ListingMode::Listing, ListingKind::MailingLabels, std::string(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindCaption(c.kind));
        Screen s(c.mode);
        // This answer goes to a second ListingSelection built here, not to the Screen's own logic.
        FixedPrinterSetup answer{c.font};
        ListingSelection l(s.ws, s.dialogs, s.clock, &answer, c.mode);
        l.chooseKind(c.kind);
        l.choosePrint(true);
        const RunStatus status = l.continueRun().status;
        EXPECT_EQ(s.dialogs.texts(), c.messages);
        // Only the label kinds produce a printout in these cases, whatever the font answer.
        EXPECT_EQ(status.produced(), isLabelKind(c.kind));
        if (!c.messages.empty()) {
            EXPECT_EQ(s.dialogs.shown[0].title, "Attention");
        }
    }
}

} // namespace
} // namespace fairlog::test
