/*
 * Tests completeTournamentName, which trims and upper-cases what was typed and returns either an
 * 8.3 name ending in .TNT or nothing. Also tests the two checks isPlainFileName and
 * hasTournamentExtension.
 */
#include "data/FileNames.h"

#include <gtest/gtest.h>

using namespace fairlog;

TEST(CompleteTournamentName, CompletesOrRefusesWhatWasTyped)
{
    struct Case {
        const char* typed;
        const char* expected; // nullptr: refused as a bad name
    };
    // Typed without a dot, a long stem is cut to eight characters, so LEAGUE2024 becomes LEAGUE20.
    // Typed with a dot, a stem longer than eight is refused. Device names, slashes, drive colons,
    // control bytes and malformed UTF-8 are refused as well.
    const Case cases[] = {
        {"club", "CLUB.TNT"},
        {"  club  ", "CLUB.TNT"},
        {"LEAGUE2024", "LEAGUE20.TNT"},
        {"CLUB.TNT", "CLUB.TNT"},
        {"club.tnt", "CLUB.TNT"},
        {"CLUB.", "CLUB.TNT"},
        {"CLUB.DAT", "CLUB.TNT"},
        {"LEAGUE20.DAT", "LEAGUE20.TNT"}, // 12 characters, still an 8.3 name
        {"A.B.C", "A.TNT"},               // the last four characters give way
        {"MY CLUB", "MY CLUB.TNT"},
        {"m\xC3\xBCller", "M\xC3\x9CLLER.TNT"}, // upper case as the box types it
        {"", nullptr},
        {"   ", nullptr},
        {"../x", nullptr},
        {"..", nullptr},
        {"a/b", nullptr},
        {"a\\b", nullptr},
        {"C:CLUB", nullptr},
        {"CLUB\tX", nullptr},
        {"CON", nullptr},
        {"con", nullptr},
        {"NUL.TNT", nullptr},
        {"LPT1", nullptr},
        {"COM9.DAT", nullptr},
        {"LEAGUE2024.DAT", nullptr}, // stem of 10 does not fit
        {"LEAGUE2024.TNT", nullptr},
        {"ABCDEFGHIJ.", nullptr},
        {"A.TNTX", nullptr}, // would not be a tournament file
        {"X.B.TNT", nullptr},
        {".TNT", nullptr},
        {"CLUB..", nullptr},
        {"bad\xFFutf8", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = completeTournamentName(c.typed);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.expected) << c.typed;
        } else {
            // When a bad name is accepted, the name it produced is printed beside the typed text.
            EXPECT_FALSE(got.has_value()) << c.typed << " -> " << got.value_or("");
        }
    }
}

TEST(PlainFileName, AcceptsOnlyNamesInsideTheDataFolder)
{
    EXPECT_TRUE(isPlainFileName("club.tnt"));
    EXPECT_TRUE(isPlainFileName("CONTEST.TNT")); // only the device name itself is reserved
    // COM10 is not one of the reserved COM1 to COM9 names, so it passes.
    EXPECT_TRUE(isPlainFileName("COM10.TNT"));
    // AUX followed by a space is still refused, and so is a name holding a pipe.
    for (const char* bad : {"", ".", "..", "../CLUB.TNT", "x/CLUB.TNT", "/CLUB.TNT", "AUX .TNT", "a|b.TNT"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;

    EXPECT_TRUE(hasTournamentExtension("club.tnt"));
    EXPECT_TRUE(hasTournamentExtension("CLUB.Tnt"));
    EXPECT_FALSE(hasTournamentExtension("CLUBTNT"));
    // .TNT has to end the name; a later extension hides it.
    EXPECT_FALSE(hasTournamentExtension("CLUB.TNT.bak"));
}
