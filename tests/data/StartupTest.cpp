/*
 * Checks start_load, which loads a data folder's settings and courses and returns an empty string
 * or a text naming the problem. Missing, empty or short settings become defaults that are written
 * back, stored values are kept, and org_title falls back to the product name when the organisation
 * name is blank.
 */
#include "data/Startup.h"
#include "data/NetAccess.h"
#include "data/RecordCodec.h"
#include "data/Workspace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fairlog;
using fairlog::test::TempDir;

TEST(StartLoad, AMissingOrEmptySettingsFileYieldsTheRepairedDefaults)
{
    // An empty string stands for a zero-length file, "missing" for no file at all, and "truncated"
    // for 300 bytes, less than one Settings record.
    for (const char* existing : {"", "missing", "truncated"}) {
        TempDir dir;
        if (std::string(existing) == "")
            dir.write("tntnet.txt", "");
        if (std::string(existing) == "truncated")
            dir.write("tntnet.txt", std::string(300, 'x')); // shorter than one record
        Workspace ws(dir.path());
        EXPECT_EQ(start_load(ws), "") << existing;
        EXPECT_TRUE(ws.settings.help_tips.is("Y"));
        EXPECT_EQ(ws.settings.men_pct, 100);
        EXPECT_EQ(ws.settings.ladies_pct, 100);
        EXPECT_TRUE(ws.settings.retro_method.isBlank());
        EXPECT_TRUE(ws.settings.calc_handicaps.isBlank());
        EXPECT_EQ(tlsUseOf(ws.settings), TlsUse::Required) << "a new record takes the safe choice";
        EXPECT_TRUE(std::filesystem::exists(dir / "tntcrs.txt"));
        // Only the first record is compared: the repaired defaults must be on disk, not only held
        // in memory.
        EXPECT_EQ(dir.read("tntnet.txt").substr(0, Settings::kSize), encode(ws.settings));
    }
}

TEST(StartLoad, KeepsStoredValuesAndHelpTipsOff)
{
    TempDir dir;
    Settings s;
    s.help_tips = "N";
    s.men_pct = 80;
    s.reserved_421 = "untouched";
    dir.write("tntnet.txt", encode(s));
    Course c;
    c.course_name = "HILLS";
    // Two whole course records plus two stray bytes load as two courses.
    dir.write("tntcrs.txt", encode(c) + encode(c) + "xx");
    Workspace ws(dir.path());
    start_load(ws);
    EXPECT_TRUE(ws.settings.help_tips.is("N"));
    EXPECT_EQ(ws.settings.men_pct, 80);
    EXPECT_EQ(ws.settings.ladies_pct, 100);
    EXPECT_EQ(ws.courseCount(), 2);
    // The reserved field still holds its text in the file after loading.
    EXPECT_EQ(decode<Settings>(dir.read("tntnet.txt")).reserved_421.trimmed(), "untouched");
    // A record from before the TLS choice keeps none: it reads as "If offered".
    EXPECT_FALSE(tlsUseChosen(decode<Settings>(dir.read("tntnet.txt"))));
    EXPECT_EQ(tlsUseOf(ws.settings), TlsUse::IfOffered);
    EXPECT_EQ(recipientsPerMessage(ws.settings), 25);
}

TEST(StartLoad, AnUnusableDataFolderIsReportedNotIgnored)
{
    TempDir dir;
    // A plain file stands where the folder should be, so start_load returns a problem text instead
    // of an empty string.
    dir.write("notafolder", "x");
    Workspace ws(dir / "notafolder");
    const std::string problem = start_load(ws);
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos);
    EXPECT_EQ(ws.settings.men_pct, 100); // the defaults still hold in memory
}

TEST(OrgTitle, ShowsTheOrganisationOrTheProductName)
{
    Settings s;
    EXPECT_EQ(org_title(s), "Fairlog");
    EXPECT_EQ(s.title_codes[0], 'F');
    s.organisation_name = organisationCodes("   ");
    EXPECT_EQ(org_title(s), "Fairlog");
    s.organisation_name = organisationCodes("Élan Golf Club");
    EXPECT_EQ(org_title(s), "Élan Golf Club");
    // É is held as its single code point 0xC9, and entry 32 stays zero for this 14-character name.
    EXPECT_EQ(s.title_codes[0], 0xC9);
    EXPECT_EQ(s.title_codes[32], 0);
    s.organisation_name = organisationCodes(std::string(40, 'W'));
    EXPECT_EQ(org_title(s), std::string(32, 'W')); // 32 characters at most
}
