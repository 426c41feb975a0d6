/*
 * Builds live leaderboards by running a competition to the display grid and reading its rows back:
 * selectionFor picks the competition and sort for a view, and boardOf runs it, turns each tagged
 * grid row into a BoardEntry with play, score, place and tie key, then marks ties. buildBoard and
 * roundBoards choose the flight filter and read the player table once; roundBoards also keeps the
 * workspace buffers with BufferKeeper and runs with HeadlessDialogs set up to answer Cancel.
 * boardJson serialises a board for the page.
 */
#include "live/Leaderboard.h"

#include "competitions/RunCompetition.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/HeadlessDialogs.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "live/BufferKeeper.h"
#include "results/ReportPlayers.h"
#include "results/ReportText.h"
#include "results/ResultsOutput.h"
#include "scoring/Handicap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>

namespace fairlog {
namespace {

RunSelection selectionFor(BoardView view, FlightFilter flight)
{
    RunSelection sel;
    sel.competition = view == BoardView::Points  ? Competition::QuotaPoints
                      : view == BoardView::Skins ? Competition::Skins
                                                 : Competition::Standard;
    // The gross view sorts on gross, the others on net unless the next step overrides it.
    sel.sort = view == BoardView::Gross ? SortFor::Gross : SortFor::Net;
    // Quota points and skins on the gross scores, as the club plays them by default.
    if (view == BoardView::Points || view == BoardView::Skins)
        sel.sort = SortFor::Gross;
    sel.grouping = Grouping::Individual;
    sel.flight = flight;
    sel.destination = Destination::Display;
    return sel;
}

std::string trimmed(const std::string& text)
{
    // Strips spaces at both ends only; empty or all-space text gives an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void fillPlay(BoardEntry& e, const Player& p, const Course& course, BoardView view)
{
    const auto& pars = handicap::parsFor(course, p);
    const int holes = holesPlayed(p);
    // A player with a total but no hole scores counts as through 18, and to-par is the rounded
    // total minus the course par; e.g. gross 78 on par 72 gives 6. A zero par hides to-par.
    if (holes == 0 && p.gross_total > 0) {
        int par = 0;
        for (auto v : pars)
            par += v;
        e.thru = 18;
        e.hasToPar = par > 0;
        const double total = view == BoardView::Net ? p.net_total : p.gross_total;
        e.toPar = static_cast<int>(std::lround(total)) - par;
        return;
    }
    e.thru = holes;
    int toPar = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        // Holes without a gross score are skipped, so to-par covers only the holes played; e.g. a
        // 5 and a 3 on two par 4s give 0.
        if (p.gross_hole_scores[h] <= 0)
            continue;
        toPar += (view == BoardView::Net ? p.net_hole_scores[h] : p.gross_hole_scores[h]) - pars[h];
    }
    e.toPar = toPar;
    e.hasToPar = holes > 0;
}

// The board of `view` for `flight`: the run's rows, each entry's play read
// from `players` (the records as they were before the run).
// `fullHoles`: the field's full round (fullRound of `players`), each entry's
// mark measured by it.
Board boardOf(Workspace& ws, BoardView view, FlightFilter flight, const PlayerTable& players, int fullHoles,
              Dialogs& dialogs, const Clock& clock)
{
    Board board;
    const Course course = readAttachedCourse(ws);
    const RunSelection sel = selectionFor(view, flight);
    ResultsOutput out;
    (void)runCompetition(ws, sel, out, dialogs, clock);
    if (!out.isOpen() || out.destination() != Destination::Display)
        return board;
    const GridSink& grid = out.grid();
    board.title = grid.caption();
    // The first section stands for flight 1 when all flights are shown and 0 for the total field;
    // it is dropped at the end if it stays empty while later sections exist.
    board.sections.push_back({sel.flight.isAllFlights() ? 1 : 0, {}});

    // The grid columns the place and the points value are read from depend on the sort.
    const int placeColumn = sel.sort == SortFor::Gross ? 0 : 1;
    const int valueColumn = sel.sort == SortFor::Gross ? 4 : 6;
    std::map<int, std::size_t> skinsRow; // skins: one entry per winner
    for (int row = 1; row <= grid.currentRow(); ++row) {
        const GridSink::RowTag tag = grid.tag(row);
        // A row tagged with a flight starts a new section; rows whose record tag is below 1 carry
        // no player and are skipped.
        if (tag.flight > 0) {
            board.sections.push_back({tag.flight, {}});
            skinsRow.clear();
            continue;
        }
        if (tag.record < 1)
            continue;
        const Player& p = players.at(tag.record);
        auto& entries = board.sections.back().entries;
        // In skins a record already in this section adds one to its count instead of a new entry,
        // and the count map restarts with each flight section.
        if (view == BoardView::Skins) {
            const auto found = skinsRow.find(tag.record);
            if (found != skinsRow.end()) {
                auto& won = entries[found->second];
                won.score = std::to_string(std::stoi(won.score) + 1);
                continue;
            }
            skinsRow[tag.record] = entries.size();
        }
        BoardEntry e;
        e.record = tag.record;
        e.name = cp1252ToUtf8(firstLast(p));
        fillPlay(e, p, course, view);
        const std::string place = trimmed(grid.cell(row, placeColumn));
        if (view == BoardView::Skins) {
            e.score = std::to_string(1);
        } else if (view == BoardView::Points) {
            e.score = trimmed(grid.cell(row, valueColumn));
        } else {
            const double total = view == BoardView::Net ? p.net_total : p.gross_total;
            e.score = std::to_string(std::lround(total));
        }
        // Players out of competition carry kNotInCompetition; the others get the shortfall mark
        // measured against the field's full round.
        e.mark = outOfCompetition(p) ? kNotInCompetition : shortfallMark(sel.competition, p, fullHoles);
        // Skins entries get their places after sorting; the other views take the grid's place when
        // the row has one.
        if (view != BoardView::Skins && !place.empty()) {
            e.position = place;
            // The total as "%.12g" writes it.
            char exact[64];
            const double total = view == BoardView::Net ? p.net_total : p.gross_total;
            const auto written =
                std::to_chars(exact, exact + sizeof exact, total, std::chars_format::general, 12);
            // Points tie on the score text, gross and net on the total written to 12 significant
            // digits; the mark is appended so equal totals with different marks stay apart.
            e.tieKey = view == BoardView::Points ? e.score : std::string(exact, written.ptr);
            e.tieKey.append("|").append(e.mark);
        }
        entries.push_back(std::move(e));
    }
    for (auto& section : board.sections) {
        auto& entries = section.entries;
        // Skins: most won first; the report's hole order decides between equals.
        if (view == BoardView::Skins) {
            // Sorted by skins won, most first, with stable_sort keeping the run's order among
            // equal counts; places are then numbered 1, 2, 3 and the count becomes the tie key.
            std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) {
                return std::stoi(a.score) > std::stoi(b.score);
            });
            for (std::size_t i = 0; i < entries.size(); ++i) {
                entries[i].position = std::to_string(i + 1);
                entries[i].tieKey = entries[i].score;
            }
        }
        // Equal ranking values share the first one's place, shown as "T3".
        for (std::size_t i = 0; i < entries.size();) {
            // Only neighbouring entries compare, and an entry without a place ends the run; three
            // equal entries at places 3, 4 and 5 all read "T3" while the sixth keeps "6".
            std::size_t j = i + 1;
            while (j < entries.size() && !entries[i].position.empty() && !entries[j].position.empty() &&
                   entries[j].tieKey == entries[i].tieKey)
                ++j;
            if (j - i > 1) {
                const std::string shared = "T" + entries[i].position;
                for (std::size_t k = i; k < j; ++k)
                    entries[k].position = shared;
            }
            i = j;
        }
    }
    if (board.sections.size() > 1 && board.sections.front().entries.empty())
        board.sections.erase(board.sections.begin());
    return board;
}

} // namespace

bool boardViewFromWord(const std::string& word, BoardView& view)
{
    // Only these lower-case words match; any other word leaves `view` untouched and returns false.
    static const std::map<std::string, BoardView> words{{"gross", BoardView::Gross},
                                                        {"net", BoardView::Net},
                                                        {"points", BoardView::Points},
                                                        {"skins", BoardView::Skins}};
    const auto found = words.find(word);
    if (found == words.end())
        return false;
    view = found->second;
    return true;
}

Board buildBoard(Workspace& ws, BoardView view, Dialogs& dialogs, const Clock& clock)
{
    if (!ws.hasTournamentFile() || count_players(ws) == 0)
        return {};
    // Any flight above 0 shows the field in flight sections; otherwise the whole field is one
    // board.
    const bool flights = PlayerTable(ws).highestFlight() > 0;
    return buildBoard(ws, view, flights ? FlightFilter::allFlights() : FlightFilter::totalField(), dialogs,
                      clock);
}

RoundBoards roundBoards(Workspace& ws, int flight, const Clock& clock)
{
    if (!ws.hasTournamentFile() || count_players(ws) == 0)
        return {};
    // The keeper restores the shared buffers and the current record when the function returns,
    // after both runs.
    BufferKeeper keep(ws);
    Workspace::Operation reading(ws);
    HeadlessDialogs quiet({Dialogs::Answer::Cancel, Dialogs::Answer::Cancel});
    // One reading of the players for both boards and both runs: the stroke
    // play runs write no player record.
    const PlayerTable players(ws);
    const PlayersLent lent(ws, players);
    // A single flight is used only when one was asked for and the field has flights; otherwise the
    // total field is used and the round records flight 0.
    const bool flights = flight > 0 && players.highestFlight() > 0;
    const FlightFilter filter = flights ? FlightFilter::one(flight) : FlightFilter::totalField();
    const int fullHoles = fullRound(players);
    RoundBoards boards;
    for (auto [view, round] :
         {std::pair{BoardView::Gross, &boards.gross}, std::pair{BoardView::Net, &boards.net}}) {
        // Each board's sections are flattened into one list per round, keeping their order but not
        // their boundaries.
        Board board = boardOf(ws, view, filter, players, fullHoles, quiet, clock);
        round->flight = flights ? flight : 0;
        for (auto& section : board.sections)
            round->entries.insert(round->entries.end(), std::make_move_iterator(section.entries.begin()),
                                  std::make_move_iterator(section.entries.end()));
    }
    return boards;
}

Board buildBoard(Workspace& ws, BoardView view, FlightFilter flight, Dialogs& dialogs, const Clock& clock)
{
    if (!ws.hasTournamentFile() || count_players(ws) == 0)
        return {};
    const PlayerTable players(ws);
    // The full round is measured on the same player table the board reads its play from.
    return boardOf(ws, view, flight, players, fullRound(players), dialogs, clock);
}

std::string boardJson(const Board& board, BoardView view)
{
    // Indexed by the view's enum value, so this order must follow the order of BoardView.
    static const char* const words[] = {"gross", "net", "points", "skins"};
    QJsonArray sections;
    for (const auto& s : board.sections) {
        QJsonArray entries;
        for (const auto& e : s.entries) {
            QJsonObject o;
            o[QStringLiteral("id")] = e.record;
            o[QStringLiteral("pos")] = QString::fromStdString(e.position);
            o[QStringLiteral("name")] = QString::fromStdString(htmlEscape(e.name));
            o[QStringLiteral("thru")] = e.thru;
            // toPar is left out when the entry has nothing to measure it by, so the page can tell
            // it apart from even par.
            if (e.hasToPar)
                o[QStringLiteral("toPar")] = e.toPar;
            o[QStringLiteral("score")] = QString::fromStdString(e.score);
            o[QStringLiteral("mark")] = QString::fromStdString(e.mark);
            entries.append(o);
        }
        QJsonObject section;
        section[QStringLiteral("flight")] = s.flight;
        section[QStringLiteral("entries")] = entries;
        sections.append(section);
    }
    QJsonObject root;
    root[QStringLiteral("view")] = QString::fromLatin1(words[static_cast<int>(view)]);
    root[QStringLiteral("title")] = QString::fromStdString(htmlEscape(board.title));
    root[QStringLiteral("sections")] = sections;
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace fairlog
