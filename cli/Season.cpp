/*
 * Two commands that work on a tournament file opened as it stands. close-out builds a
 * CloseOutChoice from its flags and hands it to upscore. history picks one player by name and
 * prints the HandicapHistory screen's rows and figures as text. Names are matched after converting
 * the stored CP-1252 text to UTF-8 and comparing through QString without regard to case. Both runs
 * take preset Yes/Ok dialog answers instead of asking.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/CodePage.h"
#include "data/HeadlessDialogs.h"
#include "players/CloseOut.h"
#include "scoring/HandicapHistory.h"
#include "scoring/HandicapMethod.h"

#include <QString>

#include <optional>
#include <ostream>

namespace fairlog::cli {
namespace {

// The stored side is converted but not trimmed here, so callers pass it already trimmed; only the
// given text is trimmed.
bool sameName(const std::string& stored, const std::string& given)
{
    return QString::fromUtf8(cp1252ToUtf8(stored))
               .compare(QString::fromUtf8(given).trimmed(), Qt::CaseInsensitive) == 0;
}

// Width is counted in QString characters, not bytes, so accented names line up. padded("7", 4,
// true) gives "   7"; text already as wide as width or wider comes back unchanged.
std::string padded(const std::string& text, int width, bool right)
{
    const int pad = width - static_cast<int>(QString::fromUtf8(text).size());
    if (pad <= 0)
        return text;
    return right ? std::string(static_cast<std::size_t>(pad), ' ') + text
                 : text + std::string(static_cast<std::size_t>(pad), ' ');
}

int runCloseOut(const Invocation& call)
{
    const Arguments& args = call.args;
    // Without --pcc the value is 0. readPcc gives nothing for text outside -1 to +3, which is a
    // usage error with exit 2.
    const std::optional<int> pcc = args.has("--pcc") ? CloseOut::readPcc(args.text("--pcc")) : 0;
    if (!pcc)
        return call.usageError("--pcc takes a whole number from -1 to +3");
    CommandFolder folder = openTournamentAsItStands(call, true);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    CloseOutChoice choice;
    choice.addToSeason = args.has("--add-to-season");
    choice.clearScores = args.has("--clear-scores");
    choice.clearSeason = args.has("--clear-season");
    // --post sets the choice only when --clear-scores is set and the settings post something;
    // otherwise it is reported and dropped.
    if (args.has("--post")) {
        // As on the screen: the third box counts only while it is enabled.
        if (!choice.clearScores)
            call.say() << "--post counts only with --clear-scores; nothing is posted\n";
        else if (postingKind(ws.settings) == PostingKind::None)
            call.say() << "the settings calculate no handicaps and keep no statistics; nothing is posted\n";
        else
            choice.post = true;
    }
    // These notes only warn: choice.pcc is still set, and the close-out decides whether it counts.
    if (args.has("--pcc")) {
        if (!handicap::methodFor(ws.settings).asksPcc())
            call.say() << "--pcc counts only under the World Handicap System; ignored\n";
        else if (!choice.post || postingKind(ws.settings) != PostingKind::Handicaps)
            call.say() << "--pcc counts only when handicaps are posted; ignored\n";
    }
    choice.pcc = *pcc;
    // The boxes are the flags: nothing is asked, and nothing said but the outcome.
    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok});
    // The result's message is printed whether or not it succeeded; the exit code is 0 on success
    // and 1 otherwise.
    const CloseOutResult result = upscore(ws, choice, &dialogs);
    call.out << result.message() << "\n";
    return result.ok() ? 0 : 1;
}

int runHistory(const Invocation& call)
{
    const std::string who = call.args.text("--player");
    // A name that cannot be stored is a usage error, exit 2, before any file is opened.
    if (const std::string problem = unstorableText("--player", who); !problem.empty()) {
        call.say() << problem << "\n";
        return 2;
    }
    // "SMITH,JOHN" gives last "SMITH" and first "JOHN"; without a comma there is no first name to
    // compare.
    const std::size_t comma = who.find(',');
    const std::string last = who.substr(0, comma);
    const std::optional<std::string> first =
        comma == std::string::npos ? std::nullopt : std::optional<std::string>(who.substr(comma + 1));
    // A last name made only of spaces would match nothing useful, so it is refused.
    if (QString::fromUtf8(last).trimmed().isEmpty()) {
        call.say() << "--player needs a last name (LAST or LAST,FIRST)\n";
        return 2;
    }

    CommandFolder folder = openTournamentAsItStands(call, true);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;
    std::vector<int> found;
    // Player record numbers run from 1 through count_players.
    for (int n = 1; n <= count_players(ws); ++n) {
        const Player p = ws.playerAt(n);
        if (sameName(p.last_name.trimmed(), last) && (!first || sameName(p.first_name.trimmed(), *first)))
            found.push_back(n);
    }
    // Only exactly one match goes on; two or more without a first name ask for it.
    if (found.size() != 1)
        return call.refuse(found.empty() ? "no player " + who + " in " + call.args.text("--file")
                                         : std::to_string(found.size()) + " players match " + who +
                                               (first ? "" : "; give the first name too (LAST,FIRST)"));

    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok}, &call.err, "fairlog-cli: ");
    HandicapHistory history(ws, dialogs);
    history.open();
    // rowOfRecord maps the found record number to its row in the screen's player list.
    history.choosePlayer(rowOfRecord(history.players(), found.front()));
    // The name is read from ws.player after choosePlayer.
    const Player& p = ws.player;
    call.out << "Display/Edit Scores and Handicaps: " << cp1252ToUtf8(p.last_name.trimmed()) << " "
             << cp1252ToUtf8(p.first_name.trimmed()) << "\n";
    call.out << " Row  Date        Differ  Score  Putts\n";
    // Each row is padded into fixed columns; a row the history counts toward the index ends in
    // "*".
    for (int r = 1; r <= HandicapHistory::kRows; ++r) {
        const auto& cells = history.row(r);
        std::string line =
            padded(std::to_string(r), 4, true) + "  " + padded(cells[HandicapHistory::Date], 10, false) +
            padded(cells[HandicapHistory::Differ], 8, true) + padded(cells[HandicapHistory::Score], 7, true) +
            padded(cells[HandicapHistory::Putts], 7, true) + (history.counts(r) ? "  *" : "");
        // Trailing spaces are dropped, so an empty row prints as just its number.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        call.out << line << "\n";
    }
    // A figure with no value prints its caption alone; otherwise the caption is padded to 12
    // characters before the value.
    const std::pair<const char*, std::string> figures[] = {{"Avg. Score", history.averageScore()},
                                                           {"Avg. Putts", history.averagePutts()},
                                                           {"Games", history.games()},
                                                           {"ESC", history.esc()}};
    for (const auto& [caption, value] : figures)
        call.out << (value.empty() ? std::string(caption) : padded(caption, 12, false) + value) << "\n";
    if (!history.explanation().empty())
        call.out << history.explanation() << "\n";
    return 0;
}

} // namespace

// Every box is a separate flag; --pcc is free text checked by readPcc in runCloseOut.
const Command kCloseOutCommand = {
    "close-out",
    "close the round out as the player screen's Clear tab does, with those boxes checked; --post (the third "
    "box) counts only with --clear-scores where the settings enable it; --pcc is the day's playing "
    "conditions calculation, -1 to +3 (0 when not given), for a folder on the World Handicap System",
    {
        dataFolder(),
        tournamentFile(),
        flag("--add-to-season"),
        flag("--clear-scores"),
        flag("--post"),
        flag("--clear-season"),
        text("--pcc", "N"),
    },
    {},
    Command::Needs::Nothing,
    runCloseOut,
};

// --player is required and takes LAST or LAST,FIRST.
const Command kHistoryCommand = {
    "history",
    "print a player's handicap history as the history screen shows it; rows marked * make the index, and "
    "the last line says how",
    {
        dataFolder(),
        tournamentFile(),
        text("--player", "LAST[,FIRST]").require(),
    },
    {},
    Command::Needs::Nothing,
    runHistory,
};

} // namespace fairlog::cli
