// The Dialogs of unattended runs: answers as their owner states them,
// messages kept and, where asked, printed.

#include "data/HeadlessDialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fairlog {
namespace {

using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;

TEST(HeadlessDialogs, AnswersEachKindOfQuestionAsStatedAndKeepsTheMessages)
{
    std::ostringstream printed;
    // Each box here gets the first stated answer that its buttons offer. That is No for both
    // Yes/No boxes and Cancel for the OK/Cancel box, which has no No. Every text shown goes to the
    // stream with the prefix.
    HeadlessDialogs d({Answer::No, Answer::Cancel}, &printed, "cli: ");
    // An answer tied to the exact text overrides the stated ones, and that box is not printed.
    d.answerTo("Totals Already Updated. Exit?", Answer::Yes);

    EXPECT_EQ(d.ask("Reset all Groups?", "Attention", Buttons::YesNo, Dialogs::Icon::Question), Answer::No);
    EXPECT_EQ(d.ask("Save Entries?", "Attention", Buttons::YesNoCancel, Dialogs::Icon::Question), Answer::No);
    EXPECT_EQ(d.ask("Delete item?", "Attention", Buttons::OkCancel, Dialogs::Icon::Question), Answer::Cancel);
    EXPECT_EQ(d.ask("Totals Already Updated. Exit?", "Attention", Buttons::YesNo, Dialogs::Icon::Question),
              Answer::Yes);
    d.message("No Flight Entered");
    // With empty text, the second argument is what is kept and printed.
    d.message("", "Select a Printer Font");
    d.popupNote("Enter a Last Name!");
    // Notes are printed but not kept; an empty note prints no line at all.
    d.popupNote("");
    // No one is there to type, so input reports false.
    EXPECT_FALSE(d.input("Name", "Name", "x"));
    d.beep();
    d.beep();

    EXPECT_EQ(d.messages, (std::vector<std::string>{"No Flight Entered", "Select a Printer Font"}));
    EXPECT_EQ(d.beeps, 2);
    // Every box but the one answered by its text, as it comes.
    EXPECT_EQ(printed.str(), "cli: Reset all Groups?\ncli: Save Entries?\ncli: Delete item?\n"
                             "cli: No Flight Entered\ncli: Select a Printer Font\ncli: Enter a Last Name!\n");

    // With no stream given, the boxes are answered and nothing is printed.
    HeadlessDialogs quiet({Answer::Yes, Answer::Ok});
    EXPECT_EQ(quiet.ask("Continue?", "", Buttons::YesNo, Dialogs::Icon::None), Answer::Yes);
    EXPECT_EQ(quiet.ask("Continue?", "", Buttons::OkCancel, Dialogs::Icon::None), Answer::Ok);
}

} // namespace
} // namespace fairlog
