/*
 * Checks the two screens that expose the handicap method, both built over one fixture club whose
 * settings, course and single player are written through the workspace before any form is made.
 * The history test selects the player, then reads the explanation label and the bold marks in the
 * grid before and after sorting. The settings test reads the method radio buttons, switches the
 * choice and saves with a scripted confirmation.
 */
#include "ui/HandicapHistoryForm.h"
#include "ui/ProgramSettingsForm.h"

#include "data/RecordCodec.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/Widgets.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>

namespace fairlog::ui {
namespace {

using test::child;

// A club on the World Handicap System (men 70.0 / 113, par 72) with ADAMS,
// whose twenty differentials are 10.0 + i, newest first, and low index 10.0.
struct Club : test::PlayerFile {
    // Settings go first, then course 1 is rewritten and read back so the workspace copy matches
    // the file. The workspace is marked loaded before the player is added.
    Club()
    {
        test::uiApp();
        ws.settings.calc_handicaps = "Y";
        ws.settings.method_flag = "W";
        EXPECT_TRUE(ws.writeSettings());
        Course c = ws.courseAt(1);
        c.men_ratings[2] = 70.0f;
        EXPECT_TRUE(ws.writeCourse(1, c));
        ws.readCourse(1);
        ws.loaded = true;
        addPlayer("ADAMS", "ALAN", 14);
        Player p = at(1);
        for (std::size_t i = 0; i < 20; ++i) {
            p.hist_scores[i] = static_cast<std::int16_t>(80 + i);
            // Because 7 and 20 share no factor, (i * 7) % 20 takes each value 0..19 once, so the
            // differentials are 10.0..29.0 shuffled: i = 0 gives 10.0, i = 1 gives 17.0, i = 2
            // gives 24.0.
            p.hist_differentials[i] = 10.0f + static_cast<float>((i * 7) % 20);
            p.hist_putts[i] = 31;
            p.hist_dates[i] = "06-" + std::to_string(10 + i) + "-26";
        }
        p.scores_posted = 20;
        p.low_index = "10.0";
        p.low_index_date = "05-01-26";
        EXPECT_TRUE(ws.writePlayer(1, p));
    }
};

} // namespace

TEST(HandicapMethodForms, TheHistoryScreenMarksWhatCountsAndSaysHow)
{
    Club club;
    HandicapHistoryForm form(club.ws, club.dialogs);
    auto* line = child<QLabel>(form, "indexExplanation");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString());
    form.playerList()->setCurrentRow(0);
    // Lowest 8 of 10.0 .. 29.0: 10.0 .. 17.0 average 13.5; 3.5 above the low
    // index 10.0: 13.25, up to 13.3.
    EXPECT_EQ(line->text(),
              QStringLiteral("average of the lowest 8 of 20 = 13.50 \u2192 13.5; soft cap from low "
                             "10.0 \u2192 13.3"));
    QTableWidget* grid = form.grid();
    for (int r = 0; r < 20; ++r) {
        // Row r holds 10 + (r * 7) % 20, so it is among the lowest eight exactly when that offset
        // is below 8: row 0 (10.0) and row 1 (17.0) are bold, row 2 (24.0) is not.
        const bool counts = (r * 7) % 20 < 8;
        EXPECT_EQ(grid->item(r, 1)->font().bold(), counts) << r;
        EXPECT_EQ(grid->item(r, 2)->font().bold(), counts) << r;
    }
    // Sorted, the first eight rows are the ones that count.
    child<QPushButton>(form, "sort")->click();
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(grid->item(r, 1)->font().bold(), r < 8) << r;
    // The form is shown and grabbed only when FAIRLOG_SHOT_DIR is set; otherwise no window is
    // shown.
    if (const char* shot = std::getenv("FAIRLOG_SHOT_DIR")) {
        form.show();
        QApplication::processEvents();
        form.grab().save(QString::fromUtf8(shot) + QStringLiteral("/history-whs.png"));
    }
}

TEST(HandicapMethodForms, TheSettingsScreenOffersTheMethod)
{
    Club club;
    test::ScriptedRandom random;
    test::FixedMailAccount mail;
    mail.account = MailAccount{"a@b.example", "smtp.b.example"};
    ProgramSettingsForm form(club.ws, club.dialogs, mail, random);
    EXPECT_EQ(child<QGroupBox>(form, "handicapMethod")->title(), QStringLiteral("Handicap Method"));
    auto* legacy = child<QRadioButton>(form, "methodLegacy");
    auto* whs = child<QRadioButton>(form, "methodWhs");
    EXPECT_EQ(legacy->text(), QStringLiteral("USGA legacy"));
    EXPECT_EQ(whs->text(), QStringLiteral("World Handicap System"));
    EXPECT_TRUE(whs->isChecked());
    EXPECT_FALSE(legacy->isChecked());

    legacy->click();
    // Queued before saving, so the question raised by the changed method is answered Yes.
    club.dialogs.answers = {Dialogs::Answer::Yes};
    child<QPushButton>(form, "saveButton")->click();
    const auto texts = club.dialogs.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Handicap Method Changed. Recompute Every Player's Course Handicap Now?"),
              texts.end());
    EXPECT_TRUE(club.savedSettings().method_flag.is("Y"));
}

} // namespace fairlog::ui
