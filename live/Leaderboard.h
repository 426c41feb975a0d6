#pragma once

#include "results/FlightFilter.h"

#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class Workspace;

// What the leaderboard page can show: the individual stroke play on gross
// or net, the quota points, or the skins won so far.
enum class BoardView { Gross, Net, Points, Skins };

// "gross", "net", "points", "skins"; false for any other word.
bool boardViewFromWord(const std::string& word, BoardView& view);

struct BoardEntry {
    int record = 0;
    std::string position; // "1", "T3"; empty for an entry the report gives no place
    std::string name;     // "First Last", UTF-8
    int thru = 0;         // holes played (18 for a total without hole scores)
    int toPar = 0;        // over the holes played; gross or net by the view
    bool hasToPar = false;
    std::string score;  // what the view ranks by: total, points or skins won
    std::string mark;   // why a card comes after the complete ones ("9 HOLES")
    std::string tieKey; // equal keys of placed entries are tied
};

struct BoardSection {
    int flight = 0; // 0: the whole field
    std::vector<BoardEntry> entries;
};

struct Board {
    std::string title;
    std::vector<BoardSection> sections;
};

// The open file's current round as the report of `view` ranks it: the
// report's own run is carried out (to the screen grid, which nobody sees)
// and its entries read back in its order, flight by flight when players
// have flights. Ties (equal totals after the tie-break, or equal points)
// share a position, shown as "T3".
Board buildBoard(Workspace& ws, BoardView view, Dialogs& dialogs, const Clock& clock);
// The same for the players `flight` chooses.
Board buildBoard(Workspace& ws, BoardView view, FlightFilter flight, Dialogs& dialogs, const Clock& clock);

// The main screen's leaderboard of the round on gross or net: the flight of
// the player shown (`flight` above 0 in a file with flights), or else the
// whole field; asks nothing and leaves the screens' buffers as they were.
struct RoundBoard {
    int flight = 0; // 0: the whole field
    std::vector<BoardEntry> entries;
};
// Both of the round's boards, made from one reading of the players.
struct RoundBoards {
    RoundBoard gross;
    RoundBoard net;
};
RoundBoards roundBoards(Workspace& ws, int flight, const Clock& clock);

// The board as the page reads it (JSON); names are HTML-escaped.
std::string boardJson(const Board& board, BoardView view);

} // namespace fairlog
