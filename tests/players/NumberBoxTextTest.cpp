// No number box of a screen shows an exponent: what a box shows reads back as
// the stored value and passes the box's own check when it is in range.

#include "screens/NumberRule.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/CourseSettings.h"
#include "players/PlayerEntry.h"
#include "players/ProgramSettings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fairlog {
namespace {

using Kind = SettingBox::Kind;

// The values each box is loaded with: whole numbers of two to four digits and one half, which only
// the boxes marked decimal are given.
const double kValues[] = {10, 25, 100, 1000, 0.5};

// Only looks for an exponent letter; whether the rest reads back as the number is checked by
// exactNumber below.
bool plainNumber(const std::string& text)
{
    return text.find_first_of("eE") == std::string::npos;
}

TEST(NumberBoxText, EverySettingsBoxShowsItsValueWithoutAnExponent)
{
    // One row per settings box: which box, whether its field holds fractions, how to put a value
    // into Settings, and where the screen shows it, either a SettingsBoxes member or, when that
    // pointer is null, a slot of the hidden-hole or quota arrays chosen by index.
    struct Box {
        SettingBox box;
        bool decimal; // stored as a fraction; whole numbers only otherwise
        std::function<void(Settings&, double)> store;
        std::string SettingsBoxes::*text = nullptr;
        int index = -1; // hidden holes and quota: one of the six
    };
    // Truncates to the int16 the whole-number fields hold; it never sees 0.5, since whole boxes
    // skip it.
    const auto whole = [](double v) { return static_cast<std::int16_t>(v); };
    std::vector<Box> boxes = {
        {{Kind::MenPct}, false, [&](Settings& s, double v) { s.men_pct = whole(v); }, &SettingsBoxes::menPct},
        {{Kind::LadiesPct},
         false,
         [&](Settings& s, double v) { s.ladies_pct = whole(v); },
         &SettingsBoxes::ladiesPct},
        {{Kind::Increment},
         true,
         [](Settings& s, double v) { s.tee_interval = static_cast<float>(v); },
         &SettingsBoxes::increment},
        {{Kind::LowestScores},
         false,
         [&](Settings& s, double v) { s.lowest_scores = whole(v); },
         &SettingsBoxes::lowestScores},
        {{Kind::Multiplier},
         true,
         [](Settings& s, double v) { s.hidden_multiplier = static_cast<float>(v); },
         &SettingsBoxes::hiddenMultiplier},
        {{Kind::FtpPort},
         false,
         [&](Settings& s, double v) { s.ftp_port = whole(v); },
         &SettingsBoxes::ftpPort},
    };
    // Six hidden-hole and six quota boxes; k is captured by value, so each lambda writes its own
    // slot.
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        boxes.push_back({{Kind::HiddenHole, i},
                         false,
                         [=](Settings& s, double v) { s.hidden_holes[k] = static_cast<std::int16_t>(v); },
                         nullptr,
                         i});
        boxes.push_back({{Kind::Quota, i},
                         false,
                         [=](Settings& s, double v) { s.quota_values[k] = static_cast<std::int16_t>(v); },
                         nullptr,
                         i});
    }
    // Every value and box gets a fresh workspace and screen, so nothing stored in one case reaches
    // the next.
    for (const double v : kValues) {
        for (const Box& b : boxes) {
            // For 0.5 only the increment and multiplier rows run.
            if (!b.decimal && v != std::floor(v))
                continue; // a whole-number field cannot hold a half
            // Names the box by its range and the value, so a failure shows which case broke.
            SCOPED_TRACE(rangeText(ProgramSettings::rule(b.box)) + " holding " + std::to_string(v));
            test::TempDir dir;
            Workspace ws(dir.path());
            ASSERT_EQ(start_load(ws), "");
            b.store(ws.settings, v);
            test::ScriptedDialogs dialogs;
            test::ScriptedRandom random;
            test::FixedMailAccount mail;
            ProgramSettings screen(ws, dialogs, mail, random);
            screen.open();
            // The member pointer when the row has one, otherwise the array slot given by the row's
            // index.
            const std::string shown = b.text ? screen.boxes.*b.text
                                      : b.box.kind == Kind::HiddenHole
                                          ? screen.boxes.hiddenHoles[static_cast<std::size_t>(b.index)]
                                          : screen.boxes.quota[static_cast<std::size_t>(b.index)];
            // The exponent check holds for every value, even one the box's rule refuses.
            EXPECT_TRUE(plainNumber(shown)) << shown;
            const NumberRule rule = ProgramSettings::rule(b.box);
            // A value beyond rule.min or rule.max may rightly be refused, so only in-range values
            // are read back and checked.
            if (v < rule.min || v > rule.max)
                continue;
            // The shown text must give back exactly the stored value, not a rounded one.
            EXPECT_EQ(exactNumber(shown), v) << shown;
            // leaveBox runs the check that leaving the box triggers; an in-range value must leave
            // no problem behind.
            screen.leaveBox(b.box);
            EXPECT_EQ(screen.boxProblem(b.box), "") << shown;
        }
    }

    // An interval of 10 minutes no longer blocks saving the settings.
    test::TempDir dir;
    Workspace ws(dir.path());
    ASSERT_EQ(start_load(ws), "");
    ws.settings.tee_interval = 10.0f;
    test::ScriptedDialogs dialogs;
    test::ScriptedRandom random;
    test::FixedMailAccount mail;
    ProgramSettings screen(ws, dialogs, mail, random);
    screen.open();
    // Ten minutes shows as plain "10", with no decimals.
    EXPECT_EQ(screen.boxes.increment, "10");
    EXPECT_TRUE(screen.save());
    // No dialog at all means saving raised no complaint about the interval.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText();
}

TEST(NumberBoxText, DecimalBoxesOfTheOtherScreensToo)
{
    // The same five values go through the player screen's boxes and the course screen's rating
    // boxes.
    for (const double v : kValues) {
        SCOPED_TRACE(v);
        // The player screen's boxes (a plus index or handicap aside).
        Player p;
        p.handicap_index = static_cast<float>(v);
        // Handicap and flight are whole fields, so 0.5 becomes 0 for them; only the index keeps
        // the half.
        p.handicap = static_cast<std::int16_t>(v);
        p.flight = static_cast<std::int16_t>(v);
        const PlayerBoxes shown = boxesFor(p);
        for (const std::string* box : {&shown.index, &shown.handicap, &shown.flight}) {
            EXPECT_TRUE(plainNumber(*box)) << *box;
            // The index is compared for every value; handicap and flight only for whole values,
            // since 0.5 was truncated before display.
            if (box == &shown.index || v == std::floor(v)) {
                EXPECT_EQ(exactNumber(*box), v) << *box;
            }
        }

        // The course screen's rating boxes.
        test::TempDir dir;
        Workspace ws(dir.path());
        ASSERT_EQ(start_load(ws), "");
        Course c;
        c.course_name = "PINE";
        c.men_ratings[2] = c.ladies_ratings[2] = static_cast<float>(v);
        // The slope takes the value when it is at least 1 and 113 otherwise, because the int16
        // slope would truncate 0.5 to 0.
        c.men_slopes[2] = c.ladies_slopes[2] = static_cast<std::int16_t>(v >= 1 ? v : 113);
        ASSERT_TRUE(ws.appendCourse(c));
        test::ScriptedDialogs dialogs;
        CourseSettings screen(ws, dialogs);
        screen.open();
        // Entry 0 is the course just appended, loaded into the boxes.
        screen.chooseEntry(0);
        for (const auto side : {CourseSettings::Side::Men, CourseSettings::Side::Ladies}) {
            const std::string rating = screen.boxText({side, CourseSettings::Field::Rating, 0});
            const std::string slope = screen.boxText({side, CourseSettings::Field::Slope, 0});
            EXPECT_TRUE(plainNumber(rating) && plainNumber(slope)) << rating << " " << slope;
            // Only the rating is read back; the slope is checked for an exponent alone.
            EXPECT_EQ(exactNumber(rating), v);
        }
    }
}

} // namespace
} // namespace fairlog
