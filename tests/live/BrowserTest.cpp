// The marker's page and the leaderboard in a real browser (chromium through
// selenium, tests/live/browser/live_pages.py) against fairlog-cli serve.

#include "data/RecordCodec.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "scoring/ScoreEntry.h"
#include "tests/support/PlayerFile.h"
#include "tests/support/ScriptedPorts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fairlog::test {
namespace {

// Two groups of four on a course of pars 3 to 5 with men's and ladies' ranks.
struct BrowserClub : PlayerFile {
    BrowserClub()
    {
        // These settings are written before the folder is copied, so the keyboard copy starts with
        // the same settings as the served folder.
        ws.settings.calc_handicaps = "Y";
        ws.settings.retro_method = "R";
        EXPECT_TRUE(ws.writeSettings());
        Course c = ws.courseAt(1);
        const std::int16_t pars[18] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};
        const std::int16_t men[18] = {7, 11, 15, 1, 9, 5, 17, 13, 3, 8, 16, 4, 2, 12, 10, 18, 6, 14};
        for (std::size_t h = 0; h < 18; ++h) {
            c.men_pars[h] = c.ladies_pars[h] = pars[h];
            c.men_hcp_holes[h] = men[h];
            // The ladies' ranks run the men's in reverse. Ladies' hole 1 takes the men's rank of
            // hole 18, which is 14.
            c.ladies_hcp_holes[h] = men[17 - h];
        }
        EXPECT_TRUE(ws.writeCourse(1, c));
        // The names include a non-ASCII letter, markup characters and an apostrophe. The handicaps
        // include a plus 2 and a 40.
        const char* names[] = {"MÜLLER", "<SCRIPT>", "O'HARA", "SMITH", "BROWN", "GREEN", "BLACK", "WHITE"};
        const int handicaps[] = {12, 20, -2, 40, 5, 9, 14, 0};
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(ws.appendPlayer(makePlayer({.last = names[i], .first = "PAT", .handicap = handicaps[i],
                                                    .sex = i % 3 == 1 ? 1 : 0, .flight = 1, .course = 1,
                                                    .inCompetition = "Y", .group = 1 + i / 4, .position = 1 + i % 4})));
        ws.tournamentFile().close();
    }
};

// Runs the selenium script with the given arguments and collects stdout and stderr as one stream.
// The script gets 240 seconds and is killed after that. A kill or a crash is not a normal exit, so
// either returns -1; otherwise the script's own exit code is returned.
int runScript(const QStringList& args, std::string& output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
#ifdef FAIRLOG_SANITIZED
    // Everything runs several times slower under the sanitizers.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FAIRLOG_SLOWER"), QStringLiteral("5"));
    p.setProcessEnvironment(env);
#endif
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(FAIRLOG_BROWSER_SCRIPTS "/live_pages.py")} + args);
    if (!p.waitForFinished(240'000)) {
        p.kill();
        p.waitForFinished();
    }
    output = p.readAll().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(LivePages, AMarkerEntersTheRoundAndTheRecordsHoldTheKeyboardsBytes)
{
    BrowserClub club;
    // The keyboard's copy of the same folder, before anything is entered.
    TempDir keyboardDir;
    // The copy is made before the script runs, so the keyboard side replays the same entries on
    // records nobody has touched yet.
    for (const auto& f : std::filesystem::directory_iterator(club.dir.path()))
        std::filesystem::copy_file(f.path(), keyboardDir.path() / f.path().filename());

    const std::string scoresFile = (club.dir.path() / "entered.json").string();
    std::string output;
    // The round script enters scores through the marker's page against the served folder and
    // writes what it entered to scoresFile. On a non-zero status, the script's output is printed.
    ASSERT_EQ(runScript({QStringLiteral("round"), QStringLiteral(FAIRLOG_CLI_BINARY),
                         QString::fromStdString(club.dir.path().string()), QString::fromStdString(scoresFile)},
                        output),
              0)
        << output;

    std::ifstream in(scoresFile);
    std::stringstream text;
    text << in.rdbuf();
    const QJsonObject entered = QJsonDocument::fromJson(QByteArray::fromStdString(text.str())).object();
    // One entry per player of the entered group. The key is the record number and the value is an
    // array of 18 hole scores.
    ASSERT_EQ(entered.size(), 4);

    Workspace keyboard(keyboardDir.path());
    ASSERT_TRUE(keyboard.openSettingsFile());
    keyboard.readSettings();
    ASSERT_TRUE(keyboard.openCourseFile());
    ASSERT_TRUE(keyboard.openTournamentFile("CLUB.TNT"));
    keyboard.courseNumber = 1;
    ASSERT_TRUE(build_indexes(keyboard));
    ScriptedDialogs dialogs;
    SystemClock clock;
    ScoreEntry entry(keyboard, dialogs, clock);
    entry.show();
    Workspace served(club.dir.path());
    ASSERT_TRUE(served.openTournamentFile("CLUB.TNT"));
    // Each card the browser entered is typed into the keyboard copy through ScoreEntry and saved.
    // The raw record bytes of the two folders must then be equal.
    for (auto it = entered.begin(); it != entered.end(); ++it) {
        const int record = it.key().toInt();
        ASSERT_TRUE(entry.selectRecord(record));
        const QJsonArray holes = it.value().toArray();
        for (int h = 1; h <= 18; ++h) {
            // holes is indexed from 0 while h runs from 1 to 18.
            entry.typeInHole(h, std::to_string(holes[h - 1].toInt()));
            entry.leaveHoleBox(h);
        }
        ASSERT_EQ(entry.save(), ScoreEntry::SaveResult::Saved);
        EXPECT_EQ(served.tournamentFile().read(record), keyboard.tournamentFile().read(record)) << "record " << record;
    }
    // The other group was left alone.
    for (int r = 5; r <= 8; ++r)
        EXPECT_EQ(served.playerAt(r).gross_total, 0);
}

TEST(LivePages, AWrongCodeTwoPhonesOnOneGroupAndTheBoardsQrCode)
{
    BrowserClub club;
    std::string output;
    // The script makes every check of this case itself. Only its exit status and its output come
    // back here.
    EXPECT_EQ(runScript({QStringLiteral("phones"), QStringLiteral(FAIRLOG_CLI_BINARY),
                         QString::fromStdString(club.dir.path().string())},
                        output),
              0)
        << output;
}

} // namespace
} // namespace fairlog::test
