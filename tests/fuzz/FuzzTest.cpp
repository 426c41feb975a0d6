// A seeded random loop over damaged data folders: random bytes, mutated valid
// records and cut records in the settings, course and tournament files, then
// everything that reads them: opening the folder and the file as the program
// does, every player's card, every competition report the chooser offers to
// each destination, and the reading commands of fairlog-cli in a process of
// their own. Nothing may crash; a command may refuse (exit 1 or 2) but never
// die by a signal or a sanitizer's finding.
//
//   FAIRLOG_FUZZ_ITERATIONS=N   how many folders (a short run by default)
//   FAIRLOG_FUZZ_SEED=S         the first iteration's seed, to replay one
//   FAIRLOG_FUZZ_VERBOSE=1      a line per iteration: reports made, exit codes
//
// Iteration i uses seed S + i; each iteration writes its seed first, so the
// last one written names a failure.
#include "cli/Demo.h"
#include "competitions/ChooserReach.h"
#include "competitions/RunCompetition.h"
#include "data/CodePage.h"
#include "data/RecordCodec.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "results/PrinterSetup.h"
#include "results/ResultsOutput.h"
#include "results/RunStatus.h"
#include "scoring/ScoreEntry.h"
#include "tests/support/Environment.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn in runCli, so fairlog-cli starts with this process's environment.
extern char** environ;

namespace fairlog::test {
namespace {

// Record lengths in bytes: the tournament file is cut into records of this size, and slotsFor uses
// it to tell a player record from the others.
constexpr std::size_t kPlayerBytes = 1562;
constexpr std::size_t kSettingsBytes = 676;
constexpr std::size_t kCourseBytes = 215;

using Rng = std::mt19937_64;

// Both ends are included, so pick(rng, 0, 3) gives one of four values.
int pick(Rng& rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
// True on percent of the hundred outcomes 0..99: chance(rng, 30) holds for 0..29, chance(rng, 0)
// never and chance(rng, 100) always.
bool chance(Rng& rng, int percent)
{
    return pick(rng, 0, 99) < percent;
}

// Copies the value's raw bytes in host order, and writes nothing at all unless every byte fits, so
// a cut file is never grown or written past its end.
template <typename T>
void put(std::string& bytes, std::size_t at, T value)
{
    if (at + sizeof value <= bytes.size())
        std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Where each value of a record lies, by kind, from the record's field list.
struct Slot {
    // Chooses which family of extreme values mutateField puts into this field.
    enum Kind { Text, Short, Long, Single, Double } kind;
    // Offset from the start of one record, as the record's visitFields reports it; array elements
    // get their own offsets.
    std::size_t offset;
    // Width in bytes; for a text field it is the fixed width that mutateField pads or truncates
    // its text to.
    std::size_t size;
};

// Float and double are tested before the size test, so only other 2-byte types become Short and
// every remaining type becomes Long with its own size. Arrays are flattened one slot per element
// at offset + i * step; for a three-element array of 2-byte values at offset 10, the slots are at
// 10, 12 and 14.
template <class T>
void addSlots(std::vector<Slot>& out, std::size_t offset, const T& field)
{
    if constexpr (codecDetail::IsText<T>::value) {
        out.push_back({Slot::Text, offset, T::size()});
    } else if constexpr (codecDetail::IsArray<T>::value) {
        constexpr std::size_t step = codecDetail::byteSize<typename T::value_type>();
        for (std::size_t i = 0; i < field.size(); ++i)
            addSlots(out, offset + i * step, field[i]);
    } else if constexpr (std::is_same_v<T, float>) {
        out.push_back({Slot::Single, offset, 4});
    } else if constexpr (std::is_same_v<T, double>) {
        out.push_back({Slot::Double, offset, 8});
    } else if constexpr (sizeof(T) == 2) {
        out.push_back({Slot::Short, offset, 2});
    } else {
        out.push_back({Slot::Long, offset, sizeof(T)});
    }
}

// The value-initialised record serves only to give visitFields the offsets and array lengths; its
// contents are never read.
template <class R>
std::vector<Slot> slotsOf()
{
    R r{};
    std::vector<Slot> out;
    R::visitFields(r,
                   [&](const char*, std::size_t offset, const auto& field) { addSlots(out, offset, field); });
    return out;
}

// The three lists are built once, on the first call. Any size that is neither the player nor the
// settings length gets the course list.
const std::vector<Slot>& slotsFor(std::size_t recordSize)
{
    static const std::vector<Slot> player = slotsOf<Player>(), settings = slotsOf<Settings>(),
                                   course = slotsOf<Course>();
    return recordSize == kPlayerBytes ? player : recordSize == kSettingsBytes ? settings : course;
}

// Puts an extreme or odd value of its kind into one field.
void mutateField(std::string& bytes, std::size_t start, const Slot& slot, Rng& rng)
{
    // start is the record's first byte, so at is where this field lies inside the file's bytes.
    const std::size_t at = start + slot.offset;
    switch (slot.kind) {
    case Slot::Text: {
        static const std::array<std::string, 10> kTexts = {"",    "-",      "9999999999", "-32768", "1e308",
                                                           "nan", "  12.3", "\xff\xfe",   "0000",   "-0.5"};
        // The size_t bound is converted to int for pick, giving an index 0..9.
        std::string text = kTexts[static_cast<std::size_t>(pick(rng, 0, kTexts.size() - 1))];
        // In three cases out of ten the chosen text is replaced by random bytes filling the whole
        // width.
        if (chance(rng, 30)) {
            text.assign(slot.size, ' ');
            for (char& c : text)
                c = static_cast<char>(pick(rng, 0, 255));
        }
        // Padding with spaces or truncating to the field's width keeps the file's length unchanged
        // by the replace below.
        text.resize(slot.size, ' ');
        // A field lying past the end of a cut file is skipped, not written.
        if (at + slot.size <= bytes.size())
            bytes.replace(at, slot.size, text);
        break;
    }
    case Slot::Short: {
        // Four times in five a listed extreme, otherwise any 16-bit value.
        static constexpr std::array<std::int16_t, 7> kShorts = {INT16_MAX, INT16_MIN, -1, 0, 99, 999, -99};
        put(bytes, at,
            chance(rng, 20) ? static_cast<std::int16_t>(pick(rng, INT16_MIN, INT16_MAX))
                            : kShorts[static_cast<std::size_t>(pick(rng, 0, kShorts.size() - 1))]);
        break;
    }
    case Slot::Long: {
        static constexpr std::array<std::int32_t, 4> kLongs = {INT32_MAX, INT32_MIN, -1, 100000};
        put(bytes, at, kLongs[static_cast<std::size_t>(pick(rng, 0, kLongs.size() - 1))]);
        break;
    }
    case Slot::Single: {
        static constexpr std::array<float, 9> kFloats = {std::numeric_limits<float>::quiet_NaN(),
                                                         std::numeric_limits<float>::infinity(),
                                                         -std::numeric_limits<float>::infinity(),
                                                         3e38f,
                                                         -3e38f,
                                                         1e10f,
                                                         -1e10f,
                                                         -1.5f,
                                                         99999.5f};
        put(bytes, at, kFloats[static_cast<std::size_t>(pick(rng, 0, kFloats.size() - 1))]);
        break;
    }
    case Slot::Double: {
        static constexpr std::array<double, 9> kDoubles = {std::numeric_limits<double>::quiet_NaN(),
                                                           std::numeric_limits<double>::infinity(),
                                                           -std::numeric_limits<double>::infinity(),
                                                           1e300,
                                                           -1e300,
                                                           1e19,
                                                           -1e19,
                                                           3e9,
                                                           -2.5};
        put(bytes, at, kDoubles[static_cast<std::size_t>(pick(rng, 0, kDoubles.size() - 1))]);
        break;
    }
    }
}

// Changes a few values inside whole records: bytes, text digits and signs,
// and the extremes of the 16-bit, 32-bit and floating values records hold.
void mutateValues(std::string& bytes, std::size_t recordSize, Rng& rng)
{
    // An empty file is left alone; this also keeps bytes.size() - 1 below from wrapping around.
    if (bytes.empty())
        return;
    // At least one record, so a file shorter than one record still gets changes; the index range
    // below is then just record 0.
    const std::size_t records = std::max<std::size_t>(1, bytes.size() / recordSize);
    // From 1 to 24 changes per call, each independent, so the same byte can be hit twice.
    const int changes = pick(rng, 1, 24);
    for (int c = 0; c < changes; ++c) {
        const std::size_t record = static_cast<std::size_t>(pick(rng, 0, static_cast<int>(records) - 1));
        // Clamped to the last byte, because in a file that ends inside a record, record *
        // recordSize plus a random offset can lie past the end.
        const std::size_t at = std::min(
            bytes.size() - 1,
            record * recordSize + static_cast<std::size_t>(pick(rng, 0, static_cast<int>(recordSize) - 1)));
        static constexpr std::array<char, 12> kBytes = {'\0', ' ', '0', '9',    '-',    '.',
                                                        'Y',  'N', 'W', '\x7f', '\x80', '\xff'};
        static constexpr std::array<std::uint16_t, 6> kShorts = {0x7fff, 0x8000, 0xffff, 0, 1, 0x8001};
        static constexpr std::array<std::uint32_t, 5> kLongs = {0x7fffffff, 0x80000000, 0xffffffff, 0,
                                                                0x00010000};
        // Six changes in ten are field-aware and ignore at; mutateField then writes only fields
        // lying fully inside the bytes.
        if (chance(rng, 60)) {
            const std::vector<Slot>& slots = slotsFor(recordSize);
            mutateField(bytes, record * recordSize,
                        slots[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(slots.size()) - 1))],
                        rng);
            continue;
        }
        switch (pick(rng, 0, 6)) {
        case 0: bytes[at] = static_cast<char>(pick(rng, 0, 255)); break;
        case 1: bytes[at] = kBytes[static_cast<std::size_t>(pick(rng, 0, kBytes.size() - 1))]; break;
        // Rounds at down to an even offset, giving an aligned 16-bit write; case 3 writes the same
        // values unaligned.
        case 2: put(bytes, at & ~std::size_t{1}, kShorts[static_cast<std::size_t>(pick(rng, 0, 5))]); break;
        case 3: put(bytes, at, kShorts[static_cast<std::size_t>(pick(rng, 0, 5))]); break;
        case 4: put(bytes, at, kLongs[static_cast<std::size_t>(pick(rng, 0, 4))]); break;
        case 5: {
            static constexpr std::array<float, 5> kFloats = {
                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), 3e38f, -3e38f};
            put(bytes, at, kFloats[static_cast<std::size_t>(pick(rng, 0, 4))]);
            break;
        }
        default: {
            static constexpr std::array<double, 5> kDoubles = {
                std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), 1e300, -1e300};
            put(bytes, at, kDoubles[static_cast<std::size_t>(pick(rng, 0, 4))]);
            break;
        }
        }
    }
}

// A damaged copy of a file's valid bytes. `keepWeight` is the percentage of
// files left whole, so most folders still reach the reports.
std::string damage(const std::string& valid, std::size_t recordSize, int keepWeight, Rng& rng)
{
    // Works on a copy; the corpus bytes stay valid for the next folder.
    std::string bytes = valid;
    const int roll = pick(rng, 0, 99);
    if (roll < keepWeight)
        return bytes;
    // Rescales the rolls above keepWeight to 0..99 so the branches below keep their shares
    // whatever the weight. With keepWeight 50, roll 80 gives 30 * 100 / 50 = 60, the cut branch;
    // with keepWeight 15, roll 99 gives 84 * 100 / 85 = 98, an empty file.
    const int rest = (roll - keepWeight) * 100 / (100 - keepWeight);
    if (rest < 60) { // values changed inside whole records
        mutateValues(bytes, recordSize, rng);
    } else if (rest < 75) { // cut anywhere, mostly inside a record
        // Any length from empty up to the whole file, so the cut seldom falls on a record
        // boundary.
        bytes.resize(static_cast<std::size_t>(pick(rng, 0, static_cast<int>(bytes.size()))));
        if (chance(rng, 50))
            mutateValues(bytes, recordSize, rng);
    } else if (rest < 85) { // records dropped, repeated or a part record added
        const std::size_t records = bytes.size() / recordSize;
        // Only whole records can be dropped or repeated; a file shorter than one record just gets
        // its values changed.
        if (records > 0) {
            const std::size_t r = static_cast<std::size_t>(pick(rng, 0, static_cast<int>(records) - 1));
            const std::string one = bytes.substr(r * recordSize, recordSize);
            switch (pick(rng, 0, 2)) {
            case 0: bytes.erase(r * recordSize, recordSize); break;
            // Inserting the copy at its own position repeats that record in place.
            case 1: bytes.insert(r * recordSize, one); break;
            default:
                // Appends 1 to recordSize bytes of that record, so the file can end in a partial
                // record.
                bytes += one.substr(0, static_cast<std::size_t>(pick(rng, 1, static_cast<int>(recordSize))));
            }
        }
        mutateValues(bytes, recordSize, rng);
    } else if (rest < 95) { // random bytes, up to three records long
        // Zero up to three records' length of uniform random bytes, unrelated to any valid record.
        bytes.assign(static_cast<std::size_t>(pick(rng, 0, static_cast<int>(3 * recordSize))), '\0');
        for (char& b : bytes)
            b = static_cast<char>(pick(rng, 0, 255));
    } else { // empty
        bytes.clear();
    }
    return bytes;
}

// The valid records the damage starts from: the demonstration club, and the
// single-record fixtures (a player repeated with other names and flights).
struct Corpus {
    std::string settings, course, tournament;
    std::string fixtureSettings, fixtureCourse, fixturePlayer;
    // These names come from the undamaged club, so a name passed to fairlog-cli may no longer be
    // in a damaged file.
    std::vector<std::string> names; // LAST,FIRST of the club's players, as typed (UTF-8)
};

Corpus makeCorpus()
{
    Corpus c;
    TempDir club;
    // An empty string means the demonstration club was written; any other text is the problem,
    // thrown so the test stops before any iteration.
    const std::string problem = cli::createDemoClub(club.path());
    if (!problem.empty())
        throw std::runtime_error(problem);
    c.settings = club.read("tntnet.txt");
    c.course = club.read("tntcrs.txt");
    c.tournament = club.read("CLUB.TNT");
    c.fixtureSettings = fixture("settings.rec");
    c.fixtureCourse = fixture("course.rec");
    c.fixturePlayer = fixture("player.rec");
    Workspace ws(club.path());
    // The undamaged club must load and open, or the corpus itself is wrong and nothing after it
    // would mean anything.
    if (!start_load(ws).empty() || !openTournamentAsIs(ws, "CLUB.TNT"))
        throw std::runtime_error("the demonstration club does not open");
    // Players are numbered from 1 to count_players.
    for (int n = 1; n <= count_players(ws); ++n) {
        const Player p = ws.playerAt(n);
        // Converted to UTF-8 because these names become command-line arguments for --player and
        // player: selections.
        c.names.push_back(cp1252ToUtf8(p.last_name.trimmed() + "," + p.first_name.trimmed()));
    }
    // Closes the workspace before the TempDir holding the club is removed at the end of this
    // function.
    quit_program(ws);
    return c;
}

struct Folder {
    std::string settings, course, tournament;
    // Set after all the damage, so a missing file discards whatever bytes were made for it.
    bool noSettings = false, noCourse = false; // now and then a file is missing altogether
};

Folder makeFolder(const Corpus& c, Rng& rng)
{
    Folder f;
    // Four folders in five start from the demonstration club; the rest start from the fixtures,
    // with the one player record repeated.
    if (chance(rng, 80)) {
        f.settings = damage(c.settings, kSettingsBytes, 50, rng);
        f.course = damage(c.course, kCourseBytes, 50, rng);
        // Only 15 percent of tournament files are left whole, against 50 for settings and course.
        f.tournament = damage(c.tournament, kPlayerBytes, 15, rng);
    } else {
        f.settings = damage(c.fixtureSettings, kSettingsBytes, 50, rng);
        f.course = damage(c.fixtureCourse, kCourseBytes, 50, rng);
        std::string players;
        // Zero copies gives an empty tournament file, which damage can only leave empty or replace
        // with random bytes.
        const int count = pick(rng, 0, 8);
        for (int i = 0; i < count; ++i) {
            std::string one = c.fixturePlayer;
            // Each copy is changed on its own, so the players differ in names, flights and other
            // values.
            mutateValues(one, kPlayerBytes, rng);
            players += one;
        }
        f.tournament = damage(players, kPlayerBytes, 40, rng);
    }
    // Half the folders use the World Handicap System, whatever else changed.
    if (chance(rng, 50)) {
        Settings blank{};
        // The field's offset comes from visitFields on a blank record, and only the first record's
        // byte is set; a settings file shorter than that offset is left as it is.
        Settings::visitFields(blank, [&](const char* name, std::size_t offset, const auto&) {
            if (std::string_view(name) == "method_flag" && offset < f.settings.size())
                f.settings[offset] = 'W';
        });
    }
    f.noSettings = chance(rng, 3);
    f.noCourse = chance(rng, 3);
    return f;
}

void writeFolder(const TempDir& dir, const Folder& f)
{
    // The tournament file is written in every case; only settings and course can be missing.
    if (!f.noSettings)
        dir.write("tntnet.txt", f.settings);
    if (!f.noCourse)
        dir.write("tntcrs.txt", f.course);
    dir.write("CLUB.TNT", f.tournament);
}

struct Choice {
    Competition competition;
    SortFor sort;
    Grouping grouping;
};

std::vector<Choice> chooserChoices()
{
    std::vector<Choice> all;
    // Tries all 7 × 3 × 3 = 63 combinations, from 1 upward in each, and keeps only those
    // chooserReaches accepts.
    for (int c = 1; c <= 7; ++c)
        for (int s = 1; s <= 3; ++s)
            for (int g = 1; g <= 3; ++g)
                if (chooserReaches(Competition(c), SortFor(s), Grouping(g)))
                    all.push_back({Competition(c), SortFor(s), Grouping(g)});
    return all;
}

FlightFilter someFlight(Rng& rng)
{
    // Low flights 1..3 come up more often than the others, since case 2 and the default both can
    // pick them.
    switch (pick(rng, 0, 3)) {
    case 0: return FlightFilter::totalField();
    case 1: return FlightFilter::allFlights();
    case 2: return FlightFilter::one(pick(rng, 1, 3));
    default: return FlightFilter::one(pick(rng, 1, kHighestChooserFlight));
    }
}

// What a run left in the results channel, read as the screens read it.
void readOutput(ResultsOutput& out, Destination asked)
{
    // The dumps are made only to exercise the reading code; their text is discarded.
    if (out.destination() == Destination::Display)
        static_cast<void>(out.grid().textDump());
    else if (out.destination() == Destination::Print)
        static_cast<void>(out.document().textDump(false));
    else if (asked == Destination::Html) {
        EXPECT_TRUE(std::filesystem::exists(out.htmlPath())) << out.htmlPath();
    }
}

// Opens the folder and its file as the program does, shows every player's
// card and runs every report the chooser offers, each to the grid, the print
// document and a page.
int runEveryReport(const TempDir& dir, const std::vector<Choice>& choices, Rng& rng)
{
    int produced = 0;
    Workspace ws(dir.path());
    ScriptedDialogs dialogs;
    FixedClock clock;
    // A non-empty message means the folder did not load; nothing is counted, and quit_program
    // below is reached only after a successful load.
    if (!start_load(ws).empty())
        return produced;
    // Mostly with its own course; now and then with another, as the
    // tournament files screen can open it.
    const Status opened = chance(rng, 80) ? openTournamentWithItsCourse(ws, "CLUB.TNT", &dialogs)
                                          : openTournament(ws, "CLUB.TNT", pick(rng, 1, 3), &dialogs);
    if (opened) {
        ws.loaded = true;
        // The main screen's list and every player's card.
        ScoreEntry scores(ws, dialogs, clock);
        scores.show();
        // Selecting each row shows every player's card; the result is discarded.
        for (int row = 0; row < static_cast<int>(scores.entries().size()); ++row)
            static_cast<void>(scores.selectRow(row));
        FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
        for (const Choice& choice : choices) {
            // Every reachable choice is run to all three destinations, each with a new
            // ResultsOutput and its own flight, highlight and totals setting.
            for (Destination d : {Destination::Display, Destination::Print, Destination::Html}) {
                RunSelection sel;
                sel.competition = choice.competition;
                sel.sort = choice.sort;
                sel.grouping = choice.grouping;
                sel.flight = someFlight(rng);
                sel.destination = d;
                sel.highlight_score = static_cast<std::int16_t>(pick(rng, 0, 7));
                // Adding to totals is tried only with round robin, in three runs out of ten.
                sel.addToTotals = choice.competition == Competition::RoundRobin && chance(rng, 30);
                ResultsOutput out(&printer);
                const RunStatus status = runCompetition(ws, sel, out, dialogs, clock);
                // Only finished runs or saved pages are read back and counted; any other status is
                // an accepted refusal.
                if (status.code == RunStatus::Code::Done || status.code == RunStatus::Code::HtmlSaved) {
                    readOutput(out, d);
                    ++produced;
                }
            }
        }
    }
    quit_program(ws);
    return produced;
}

struct Outcome {
    int status = 0;
    std::string output;
};

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs fairlog-cli with `args`, its output and errors into one file.
Outcome runCli(const std::vector<std::string>& args, const std::filesystem::path& log)
{
    // The strings in all back the argv pointers, so all must outlive the posix_spawn call below.
    std::vector<std::string> all{FAIRLOG_CLI_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so a command that waits for input gets end of file.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error is made a copy of the log descriptor, so output and errors land in one file
    // in the order written.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns its error number rather than setting errno, hence strerror(spawned).
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Status -1 stands for a command that never started; describe reports it as such.
    if (spawned != 0)
        return {-1, std::string("could not start fairlog-cli: ") + std::strerror(spawned)};
    int status = 0;
    // Waiting again on EINTR, so a signal to this process is not taken for the child's end.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The log is read only after the child has ended, so it holds all of its output.
    return {status, readFile(log)};
}

std::string describe(int status)
{
    // The negative status runCli gives when nothing was started.
    if (status < 0)
        return "not started";
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// One of the commands that read a tournament file, with options chosen at
// random from what its usage offers.
std::vector<std::string> someCommand(const TempDir& dir, const Corpus& corpus,
                                     const std::vector<Choice>& choices, Rng& rng)
{
    const std::string data = dir.path().string();
    const std::string name =
        corpus.names[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(corpus.names.size()) - 1))];
    const std::string pdf = "pdf:" + (dir / "out.pdf").string();
    // One run in ten writes a PDF instead of one of the listed destinations.
    const auto to = [&](std::vector<std::string> plain) {
        if (chance(rng, 10))
            return pdf;
        return plain[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(plain.size()) - 1))];
    };
    // Five commands, each of which reads CLUB.TNT from the fresh folder.
    switch (pick(rng, 0, 4)) {
    case 0: {
        // Indexed by the enum values; the empty first entries fit values that start at 1, as
        // chooserChoices builds them.
        static const char* const competitions[] = {"",      "standard", "callaway", "skins",
                                                   "quota", "hidden",   "bestball", "robin"};
        static const char* const sorts[] = {"", "gross", "net", "grossnet"};
        static const char* const groupings[] = {"", "individual", "groups", "multi"};
        // Only combinations the chooser reaches are passed, so a refusal comes from the damaged
        // data, not from the options.
        const Choice& c =
            choices[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(choices.size()) - 1))];
        const int f = pick(rng, 0, 3);
        // Flights 1..9 go beyond the 1..3 that most folders use.
        const std::string flight = f == 0 ? "total" : f == 1 ? "all" : std::to_string(pick(rng, 1, 9));
        std::vector<std::string> args = {"report",
                                         "--data",
                                         data,
                                         "--file",
                                         "CLUB.TNT",
                                         "--competition",
                                         competitions[static_cast<int>(c.competition)],
                                         "--sort",
                                         sorts[static_cast<int>(c.sort)],
                                         "--grouping",
                                         groupings[static_cast<int>(c.grouping)],
                                         "--flight",
                                         flight,
                                         "--to",
                                         to({"html", "text", "grid"}),
                                         "--highlight",
                                         std::to_string(pick(rng, 0, 7))};
        if (chance(rng, 30)) // another course attached as the file opens
            args.insert(args.end(), {"--course", std::to_string(pick(rng, 1, 3))});
        return args;
    }
    case 1: { // only what the Selection screen can be set to
        static const char* const kinds[] = {"alphabetical",    "handicap",     "mailing",
                                            "handicap-labels", "summary",      "summary-stats",
                                            "summary-scores",  "scores-stats", "stats-only"};
        const int kind = pick(rng, 0, 8);
        // Kinds 0 and 1 are plain listings, 2 and 3 labels, and 4 through 8 summaries.
        const bool listing = kind <= 1, labels = kind == 2 || kind == 3, summary = kind >= 4;
        std::vector<std::string> selections = {"all", "flight:" + std::to_string(pick(rng, 1, 9))};
        // Summaries are not offered all flights; a single player can be chosen only for handicap
        // labels and summaries.
        if (!summary)
            selections.push_back("all-flights");
        if (kind == 3 || summary)
            selections.push_back("player:" + name);
        const std::string select =
            selections[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(selections.size()) - 1))];
        // Only the plain listings can go to the grid; every other kind goes to text or the PDF.
        const std::string where = listing ? to({"text", "grid"}) : to({"text"});
        std::vector<std::string> args = {"listing",   "--data",   data,   "--file", "CLUB.TNT", "--kind",
                                         kinds[kind], "--select", select, "--to",   where};
        if (labels && chance(rng, 50))
            args.insert(args.end(), {"--size", std::to_string(pick(rng, 1, 7))});
        // Double spacing is added only to text listings that are not for one player.
        if (listing && where == "text" && select.rfind("player:", 0) != 0 && chance(rng, 30))
            args.emplace_back("--double-space");
        return args;
    }
    // The history of one of the club's players, who may be missing from the damaged file.
    case 2: return {"history", "--data", data, "--file", "CLUB.TNT", "--player", name};
    case 3:
        return {"starting-sheet", "--data", data, "--file", "CLUB.TNT", "--to", to({"html", "text", "grid"})};
    default:
        // The export writes its two CSV files into the fresh folder, beside the damaged files.
        return {"export",
                "--data",
                data,
                "--file",
                "CLUB.TNT",
                "--players",
                (dir / "players.csv").string(),
                "--scores",
                (dir / "scores.csv").string()};
    }
}

TEST(Fuzz, DamagedFoldersNeverCrashOpeningReportsOrTheCommandLine)
{
    // Twelve iterations from seed 1 unless the environment says otherwise.
    const long long iterations = environmentNumber("FAIRLOG_FUZZ_ITERATIONS", 12);
    const long long firstSeed = environmentNumber("FAIRLOG_FUZZ_SEED", 1);
    const bool verbose = environmentNumber("FAIRLOG_FUZZ_VERBOSE", 0) != 0;
    const Corpus corpus = makeCorpus();
    const std::vector<Choice> choices = chooserChoices();
    // someCommand picks an index from choices, which needs at least one.
    ASSERT_FALSE(choices.empty());

    for (long long i = 0; i < iterations; ++i) {
        const long long seed = firstSeed + i;
        // Written before the work, so a process a sanitizer ends still
        // names the iteration (the test's output shows only on failure).
        std::cerr << "fuzz: FAIRLOG_FUZZ_SEED=" << seed << std::endl;
        // The trace gives the settings that replay this iteration on its own.
        SCOPED_TRACE("FAIRLOG_FUZZ_SEED=" + std::to_string(seed) + " FAIRLOG_FUZZ_ITERATIONS=1");
        // The whole iteration draws from this one generator, the folder first, then the reports,
        // then the two commands, so a seed replays the same sequence.
        Rng rng(static_cast<std::uint64_t>(seed));
        const Folder folder = makeFolder(corpus, rng);

        TempDir dir;
        writeFolder(dir, folder);
        const int produced = runEveryReport(dir, choices, rng);
        std::string said;

        // The command line reads the same damaged bytes, not what the
        // program made of them.
        TempDir fresh;
        writeFolder(fresh, folder);
        for (int n = 0; n < 2; ++n) {
            const std::vector<std::string> args = someCommand(fresh, corpus, choices, rng);
            const Outcome o = runCli(args, fresh / "cli.log");
            std::string line;
            for (const std::string& a : args)
                line += a + " ";
            // A normal exit with code 0, 1 or 2 is accepted; a signal or any other code fails and
            // ends the test here.
            const bool fine = WIFEXITED(o.status) && WEXITSTATUS(o.status) <= 2;
            ASSERT_TRUE(fine) << "fairlog-cli " << line << "\n" << describe(o.status) << "\n" << o.output;
            // Exit codes are collected only for the verbose line.
            said += " " + args[0] + ":" + std::to_string(WEXITSTATUS(o.status));
            if (verbose && WEXITSTATUS(o.status) != 0)
                said += " (" + o.output.substr(0, o.output.find('\n')) + ")";
        }
        if (verbose)
            std::cerr << "fuzz: " << produced << " reports," << said << std::endl;
        // Any failure recorded earlier, such as a missing page in readOutput, stops the loop, so
        // the last seed written names the failing iteration.
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace fairlog::test
