#include "cli/Season.h"

#include "cli/CommandFolder.h"
#include "cli/ConsoleDialogs.h"
#include "data/CodePage.h"
#include "data/Indexes.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "players/CloseOut.h"
#include "players/TournamentFiles.h"
#include "scoring/HandicapHistory.h"
#include "scoring/HandicapMethod.h"

#include <QString>

#include <map>
#include <optional>
#include <ostream>
#include <set>

namespace fairlog::cli {

const char* const kSeasonUsage =
    "  close-out --data DIR --file NAME.TNT [--add-to-season] [--clear-scores]\n"
    "            [--post] [--clear-season] [--pcc N]\n"
    "               close the round out as the player screen's Clear tab does,\n"
    "               with those boxes checked; --post (the third box) counts only\n"
    "               with --clear-scores where the settings enable it; --pcc is\n"
    "               the day's playing conditions calculation, -1 to +3 (0 when\n"
    "               not given), for a folder on the World Handicap System\n"
    "  history --data DIR --file NAME.TNT --player LAST[,FIRST]\n"
    "               print a player's handicap history as the history screen shows it;\n"
    "               rows marked * make the index, and the last line says how\n";

namespace {

// Options given as "--name value" pairs and bare flags.
struct Arguments {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
};

std::string parse(const std::vector<std::string>& args, const std::set<std::string>& valued,
                  const std::set<std::string>& bare, Arguments& a, const std::set<std::string>& optional = {})
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (valued.count(name) || optional.count(name)) {
            if (i + 1 >= args.size())
                return "'" + name + "' needs a value";
            if (!a.values.emplace(name, args[++i]).second)
                return name + " is given twice";
        } else if (bare.count(name)) {
            if (!a.flags.insert(name).second)
                return name + " is given twice";
        } else {
            return "unknown option '" + name + "'";
        }
    }
    for (const auto& required : valued)
        if (!a.values.count(required))
            return required + " is missing";
    return {};
}

// Opens the data folder and the tournament file with the course its records
// name, changing no record. False after saying why on `err`.
bool openClub(Workspace& ws, const std::string& file, const std::string& command, std::ostream& err)
{
    if (!openTournamentAsItStands(ws, file, command, err))
        return false;
    ws.courseNumber = count_players(ws) > 0 ? ws.playerAt(1).course_number : 0;
    if (ws.courseNumber >= 1 && ws.courseNumber <= ws.courseCount())
        ws.readCourse(ws.courseNumber);
    ws.loaded = true;
    return true;
}

bool sameName(const std::string& stored, const std::string& given)
{
    return QString::fromUtf8(cp1252ToUtf8(stored))
               .compare(QString::fromUtf8(given).trimmed(), Qt::CaseInsensitive) == 0;
}

std::string padded(const std::string& text, int width, bool right)
{
    const int pad = width - static_cast<int>(QString::fromUtf8(text).size());
    if (pad <= 0)
        return text;
    return right ? std::string(static_cast<std::size_t>(pad), ' ') + text
                 : text + std::string(static_cast<std::size_t>(pad), ' ');
}

} // namespace

int runCloseOut(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Arguments a;
    std::string problem =
        parse(args, {"--data", "--file"}, {"--add-to-season", "--clear-scores", "--post", "--clear-season"},
              a, {"--pcc"});
    std::optional<int> pcc = 0;
    if (problem.empty() && a.values.count("--pcc")) {
        pcc = CloseOut::readPcc(a.values["--pcc"]);
        if (!pcc)
            problem = "--pcc takes a whole number from -1 to +3";
    }
    if (!problem.empty()) {
        err << "fairlog-cli close-out: " << problem << "\n\nUsage:\n" << kSeasonUsage;
        return 2;
    }
    const CommandFolder folder = takeDataFolder(a.values["--data"], "close-out", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!openClub(ws, a.values["--file"], "close-out", err))
        return 1;
    CloseOutChoice choice;
    choice.addToSeason = a.flags.count("--add-to-season") > 0;
    choice.clearScores = a.flags.count("--clear-scores") > 0;
    choice.clearSeason = a.flags.count("--clear-season") > 0;
    if (a.flags.count("--post")) {
        // As on the screen: the third box counts only while it is enabled.
        if (!choice.clearScores)
            err << "fairlog-cli close-out: --post counts only with --clear-scores; nothing is posted\n";
        else if (postingKind(ws.settings) == PostingKind::None)
            err << "fairlog-cli close-out: the settings calculate no handicaps and keep no statistics; "
                   "nothing is posted\n";
        else
            choice.post = true;
    }
    if (a.values.count("--pcc")) {
        if (!handicap::methodFor(ws.settings).asksPcc())
            err << "fairlog-cli close-out: --pcc counts only under the World Handicap System; ignored\n";
        else if (!choice.post || postingKind(ws.settings) != PostingKind::Handicaps)
            err << "fairlog-cli close-out: --pcc counts only when handicaps are posted; ignored\n";
    }
    choice.pcc = *pcc;
    ConsoleDialogs dialogs(true);
    const CloseOutResult result = upscore(ws, choice, &dialogs);
    out << result.message() << "\n";
    return result.ok() ? 0 : 1;
}

int runHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Arguments a;
    if (const std::string problem = parse(args, {"--data", "--file", "--player"}, {}, a); !problem.empty()) {
        err << "fairlog-cli history: " << problem << "\n\nUsage:\n" << kSeasonUsage;
        return 2;
    }
    const std::string& who = a.values["--player"];
    if (const std::string problem = unstorableText("--player", who); !problem.empty()) {
        err << "fairlog-cli history: " << problem << "\n";
        return 2;
    }
    const std::size_t comma = who.find(',');
    const std::string last = who.substr(0, comma);
    const std::optional<std::string> first =
        comma == std::string::npos ? std::nullopt : std::optional<std::string>(who.substr(comma + 1));
    if (QString::fromUtf8(last).trimmed().isEmpty()) {
        err << "fairlog-cli history: --player needs a last name (LAST or LAST,FIRST)\n";
        return 2;
    }

    const CommandFolder folder = takeDataFolder(a.values["--data"], "history", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!openClub(ws, a.values["--file"], "history", err))
        return 1;
    std::vector<int> found;
    for (int n = 1; n <= count_players(ws); ++n) {
        const Player p = ws.playerAt(n);
        if (sameName(p.last_name.trimmed(), last) && (!first || sameName(p.first_name.trimmed(), *first)))
            found.push_back(n);
    }
    if (found.size() != 1) {
        err << "fairlog-cli history: "
            << (found.empty() ? "no player " + who + " in " + a.values["--file"]
                              : std::to_string(found.size()) + " players match " + who +
                                    (first ? "" : "; give the first name too (LAST,FIRST)"))
            << "\n";
        return 1;
    }

    ConsoleDialogs dialogs;
    HandicapHistory history(ws, dialogs);
    history.open();
    history.choosePlayer(rowOfRecord(history.players(), found.front()));
    const Player& p = ws.player;
    out << "Display/Edit Scores and Handicaps: " << cp1252ToUtf8(p.last_name.trimmed()) << " "
        << cp1252ToUtf8(p.first_name.trimmed()) << "\n";
    out << " Row  Date        Differ  Score  Putts\n";
    for (int r = 1; r <= HandicapHistory::kRows; ++r) {
        const auto& cells = history.row(r);
        std::string line =
            padded(std::to_string(r), 4, true) + "  " + padded(cells[HandicapHistory::Date], 10, false) +
            padded(cells[HandicapHistory::Differ], 8, true) + padded(cells[HandicapHistory::Score], 7, true) +
            padded(cells[HandicapHistory::Putts], 7, true) + (history.counts(r) ? "  *" : "");
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
    const std::pair<const char*, std::string> figures[] = {{"Avg. Score", history.averageScore()},
                                                           {"Avg. Putts", history.averagePutts()},
                                                           {"Games", history.games()},
                                                           {"ESC", history.esc()}};
    for (const auto& [caption, value] : figures)
        out << (value.empty() ? std::string(caption) : padded(caption, 12, false) + value) << "\n";
    if (!history.explanation().empty())
        out << history.explanation() << "\n";
    return 0;
}

} // namespace fairlog::cli
