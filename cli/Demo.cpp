/*
 * Builds a demonstration club in an empty folder by driving the same screen objects a user would:
 * program settings, two course settings, the tournament file, forty players, flights, the
 * competition status and one round of scores. Most steps are checked afterwards, and a failure
 * becomes a problem sentence naming the folder. A fixed random generator, clock and mail account
 * are passed to the screens that take those ports, so every run builds the same club.
 * createDemoClub returns an empty string on success; the demo command wraps it, taking one folder
 * word and exiting 1 with the problem otherwise.
 */
#include "cli/Demo.h"

#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/CompetitionStatus.h"
#include "players/CourseSettings.h"
#include "players/PlayerMaintenance.h"
#include "players/ProgramSettings.h"
#include "players/TournamentFileSelect.h"
#include "scoring/Handicap.h"
#include "scoring/ScoreEntry.h"

#include <array>
#include <cstdio>

namespace fairlog::cli {
namespace {

// A small fixed generator, so every demonstration club is the same.
class DemoRandom : public Random {
public:
    // One linear congruential step of the state, then the bits from 33 up reduced into the range:
    // uniform(-1, 2) takes the value modulo 4 and adds -1, giving -1 to 2. The same generator goes
    // to the settings screen and serves every score, so adding or moving a call changes every
    // later draw.
    int uniform(int lo, int hi) override
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + static_cast<int>((state_ >> 33) % static_cast<unsigned long long>(hi - lo + 1));
    }

private:
    // A fixed seed: each DemoRandom starts the same sequence.
    unsigned long long state_ = 20261213;
};

// A fixed day and two in the afternoon (14 * 60 = 840 minutes), so whatever the score screen takes
// from the clock is the same on every run.
class DemoClock : public Clock {
public:
    std::string today() const override { return "06-14-26"; }
    int minutesSinceMidnight() const override { return 14 * 60; }
};

// A fixed default mail account for the settings screen.
class DemoMail : public MailAccountLookup {
public:
    std::optional<MailAccount> defaultAccount() const override
    {
        return MailAccount{"captain@lakeside-golf.example", "mail.lakeside-golf.example"};
    }
};

// One tee's card for both sexes in the form the course screen takes: eighteen pars and hole ranks
// per side, rating and slope as the text typed into their boxes.
struct CourseData {
    const char* name;
    std::array<int, 18> menPars;
    std::array<int, 18> menRanks;
    const char* menRating;
    const char* menSlope;
    std::array<int, 18> ladiesPars;
    std::array<int, 18> ladiesRanks;
    const char* ladiesRating;
    const char* ladiesSlope;
};

// Both tees share pars and ranks and differ only in rating and slope. Men's pars are 36 out and 36
// in (72), ladies' 37 and 36 (73); each rank list holds 1 to 18 once, odd ranks on the front nine
// and even on the back. LAKESIDE WHITE is matched by name later to attach the tournament file.
const CourseData kCourses[] = {
    {"LAKESIDE WHITE",
     {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4},
     {7, 11, 15, 1, 9, 5, 17, 13, 3, 8, 16, 4, 2, 12, 10, 18, 6, 14},
     "71.2",
     "128",
     {4, 4, 3, 5, 4, 5, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4},
     {5, 13, 17, 1, 9, 3, 15, 11, 7, 10, 18, 6, 2, 12, 8, 16, 4, 14},
     "73.8",
     "125"},
    {"LAKESIDE RED",
     {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4},
     {7, 11, 15, 1, 9, 5, 17, 13, 3, 8, 16, 4, 2, 12, 10, 18, 6, 14},
     "68.9",
     "119",
     {4, 4, 3, 5, 4, 5, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4},
     {5, 13, 17, 1, 9, 3, 15, 11, 7, 10, 18, 6, 2, 12, 8, 16, 4, 14},
     "71.0",
     "118"},
};

// `sex` is handed to changeSex unchanged; `index` is the text typed into the index box.
struct PlayerData {
    const char* first;
    const char* last;
    int sex;
    const char* index;
};

// Forty rows; createDemoClub checks count_players against this table's size, and the scored round
// picks its cases by record number.
const PlayerData kPlayers[] = {
    {"Alan", "Abbott", 0, "8.4"},       {"Brenda", "Baker", 1, "22.1"},    {"Carlos", "Castillo", 0, "14.2"},
    {"Diane", "Dawson", 1, "18.6"},     {"Edward", "Ellis", 0, "3.1"},     {"Fiona", "Fraser", 1, "27.5"},
    {"George", "Gallagher", 0, "11.9"}, {"Helen", "Hughes", 1, "15.0"},    {"Ian", "Irving", 0, "19.7"},
    {"Janet", "Jensen", 1, "30.2"},     {"Kevin", "Kowalski", 0, "6.6"},   {"Linda", "Lambert", 1, "12.8"},
    {"Martin", "Müller", 0, "9.3"},     {"Nora", "Núñez", 1, "24.4"},      {"Oscar", "O'Brien", 0, "16.1"},
    {"Paula", "Price", 1, "20.9"},      {"Quentin", "Quinn", 0, "2.2"},    {"Rita", "Russo", 1, "33.0"},
    {"Steven", "Sullivan", 0, "13.5"},  {"Teresa", "Thompson", 1, "17.2"}, {"Ulrich", "Underwood", 0, "21.8"},
    {"Valerie", "Vaughn", 1, "26.3"},   {"Walter", "Walsh", 0, "10.4"},    {"Xenia", "Xavier", 1, "14.9"},
    {"Yusuf", "Young", 0, "7.7"},       {"Zoe", "Zimmerman", 1, "19.1"},   {"André", "Légaré", 0, "12.0"},
    {"Bruce", "Bennett", 0, "4.5"},     {"Claire", "Collins", 1, "11.3"},  {"David", "Dunn", 0, "25.6"},
    {"Emma", "Evans", 1, "9.8"},        {"Frank", "Fischer", 0, "17.9"},   {"Grace", "Gordon", 1, "28.7"},
    {"Henry", "Hall", 0, "1.4"},        {"Irene", "Ingram", 1, "21.0"},    {"Jack", "Jordan", 0, "15.5"},
    {"Karen", "Kelly", 1, "16.4"},      {"Leo", "Lindqvist", 0, "23.2"},   {"Maria", "Moreno", 1, "13.6"},
    {"Nick", "Nakamura", 0, "5.9"},
};

// Keeps only ASCII letters of the first name, lowered by setting the 0x20 bit; other bytes, such
// as the UTF-8 bytes of an accented letter, are dropped, so "André" gives "andr".
std::string emailFor(const PlayerData& p)
{
    std::string local;
    for (const char* c = p.first; *c; ++c)
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
            local += static_cast<char>(*c | 0x20);
    return local + "@players.lakeside-golf.example";
}

// Types each box and then leaves it, as a user moving between boxes would; the Hole field carries
// the hole's rank, and rating and slope use box 0. The name is left before any box, and one save
// per course follows both sides.
void addCourse(CourseSettings& screen, const CourseData& c)
{
    using Side = CourseSettings::Side;
    using Field = CourseSettings::Field;
    screen.setName(c.name);
    screen.leaveNameBox();
    for (Side side : {Side::Men, Side::Ladies}) {
        const bool men = side == Side::Men;
        for (int h = 0; h < 18; ++h) {
            const CourseSettings::Box par{side, Field::Par, h};
            screen.editBox(par, std::to_string(men ? c.menPars[h] : c.ladiesPars[h]));
            screen.leaveBox(par);
            const CourseSettings::Box rank{side, Field::Hole, h};
            screen.editBox(rank, std::to_string(men ? c.menRanks[h] : c.ladiesRanks[h]));
            screen.leaveBox(rank);
        }
        const CourseSettings::Box rating{side, Field::Rating, 0};
        screen.editBox(rating, men ? c.menRating : c.ladiesRating);
        screen.leaveBox(rating);
        const CourseSettings::Box slope{side, Field::Slope, 0};
        screen.editBox(slope, men ? c.menSlope : c.ladiesSlope);
        screen.leaveBox(slope);
    }
    screen.save();
}

} // namespace

std::string createDemoClub(const std::filesystem::path& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder already holding the settings file or CLUB.TNT is refused before anything is
    // written.
    if (std::filesystem::exists(dir / kSettingsFileName) || std::filesystem::exists(dir / "CLUB.TNT"))
        return "the folder " + dir.string() + " already holds a club; choose an empty folder";

    const std::filesystem::path full = std::filesystem::absolute(dir, ec);
    if (ec)
        return "the folder " + dir.string() + " cannot be found: " + ec.message();
    Workspace ws(full);
    if (std::string problem = start_load(ws); !problem.empty())
        return problem;
    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok});
    DemoRandom random;
    DemoClock clock;
    DemoMail mail;

    // Program settings, as typed on the settings screen.
    ProgramSettings settings(ws, dialogs, mail, random);
    settings.open();
    settings.boxes.organisation = "Lakeside Golf Club";
    settings.boxes.startTime = "800";
    settings.boxes.increment = "8";
    settings.boxes.calcHandicaps = true;
    settings.boxes.groupNines = true;
    settings.boxes.allowStats = true;
    settings.boxes.retroMethod = 'G';
    settings.boxes.lowestScores = "8";
    settings.boxes.hiddenMultiplier = "2.8";
    settings.randomSelection();
    settings.boxes.quota = {"-1", "0", "1", "2", "4", "8"};
    settings.boxes.quotaWorse = "-2";
    if (!settings.save())
        return "the settings could not be written in " + dir.string();

    // Two course settings, white and red tees.
    CourseSettings courses(ws, dialogs);
    courses.open();
    for (const CourseData& c : kCourses)
        addCourse(courses, c);
    // Two saved courses must show up in the workspace; any other count is reported as a failed
    // write.
    if (ws.courseCount() != 2)
        return "the course settings could not be written in " + dir.string();

    // The tournament file, attached to the white tees.
    TournamentFileSelect files(ws, dialogs);
    files.open();
    // Every entry whose text starts with LAKESIDE WHITE is chosen in turn, so the last one wins;
    // with none, chooseCourse is never called.
    for (std::size_t i = 0; i < files.courses().size(); ++i)
        if (files.courses()[i].text.rfind("LAKESIDE WHITE", 0) == 0)
            files.chooseCourse(static_cast<int>(i));
    files.setNewName("CLUB");
    files.leaveNewNameBox();
    if (files.pressContinue() != TournamentFileSelect::Outcome::Opened)
        return "the tournament file could not be created in " + dir.string();
    ws.loaded = true;

    // The players, entered on the player screen.
    PlayerMaintenance players(ws, dialogs);
    players.open();
    // clear empties the previous player's boxes; leaveIndex follows the index box as a user
    // leaving it would.
    for (const PlayerData& p : kPlayers) {
        players.clear();
        players.boxes.lastName = p.last;
        players.boxes.firstName = p.first;
        players.changeSex(p.sex);
        players.boxes.index = p.index;
        players.leaveIndex();
        players.boxes.email = emailFor(p);
        players.boxes.city = "Lakeside";
        players.boxes.homeCourse = "LAKESIDE";
        players.add();
    }
    if (count_players(ws) != static_cast<int>(std::size(kPlayers)))
        return "the players could not be written in " + dir.string();

    // Flights by handicap limits, then three players out of competition.
    Flights& flights = players.flights();
    flights.open();
    // Four upper limits fill the first of nine limit boxes; the other five stay empty.
    flights.limits = {"9", "16", "24", "40", "", "", "", "", ""};
    flights.leaveLimitBox();
    flights.manual();
    CompetitionStatus status(ws, dialogs);
    status.displayIn();
    // Tries records 1, 10 and 19; `picks` counts only a pick that succeeded, and the first refused
    // pick ends the loop, so fewer than three may leave the competition.
    for (int picks = 0; picks < 3;)
        if (status.pick(1 + picks * 9))
            ++picks;
        else
            break;
    status.save();

    // A scored round: most players 18 holes, three a front nine, one a total.
    ScoreEntry scores(ws, dialogs, clock);
    scores.show();
    const int count = count_players(ws);
    // Records 13, 26 and 39 are skipped, 17 gets a total of 85, 11, 22 and 33 play nine holes, and
    // the other 33 play eighteen.
    for (int r = 1; r <= count; ++r) {
        if (r % 13 == 0)
            continue; // did not play
        scores.selectRecord(r);
        const Player p = ws.playerAt(r);
        const auto& pars = handicap::parsFor(ws.course, p);
        if (r == 17) {
            scores.typeInTotal("85");
            scores.leaveTotalBox();
        } else {
            const int holes = (r % 11 == 0) ? 9 : 18;
            for (int h = 1; h <= holes; ++h) {
                // Strokes over par grow with the handicap, from 0 to 3.
                const int spread = 1 + p.handicap / 9;
                // Handicap 20 gives spread 3, so `over` is -1 to 3, plus one when uniform(0, 3)
                // gives 0; clamped at -1, a par 4 then takes 3 to 8 strokes, and no hole goes
                // below 2.
                const int over = random.uniform(-1, spread) + (random.uniform(0, 3) == 0 ? 1 : 0);
                const int strokes = std::max(2, pars[static_cast<std::size_t>(h - 1)] + std::max(over, -1));
                scores.typeInHole(h, std::to_string(strokes));
                scores.leaveHoleBox(h);
            }
        }
        // Any result other than Saved stops the build with a problem.
        if (scores.save() != ScoreEntry::SaveResult::Saved)
            return "a score could not be saved in " + dir.string();
    }
    return {};
}

namespace {

int runDemo(const Invocation& call)
{
    if (call.args.words.size() != 1)
        return call.usageError("demo takes one folder");
    const std::string& dir = call.args.words.front();
    // takeDataFolder gives its own refusal and exit code when the folder will not do; the club is
    // built in folder.path, while the message names the folder as typed.
    const CommandFolder folder = takeDataFolder(call, dir, true);
    if (!folder)
        return folder.exitCode;
    if (const std::string problem = createDemoClub(folder.path); !problem.empty())
        return call.refuse(problem);
    call.out << "Demonstration club created in " << dir << "\n";
    return 0;
}

} // namespace

// No options, one plain word DIR, and no Qt application object.
const Command kDemoCommand = {
    "demo",
    "create a demonstration club (settings, two courses and CLUB.TNT with 40 players and a scored round) in "
    "DIR",
    {},
    "DIR",
    Command::Needs::Nothing,
    runDemo,
};

} // namespace fairlog::cli
