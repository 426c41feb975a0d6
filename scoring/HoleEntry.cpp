/*
 * Enters one hole score from the course and stores the card. enterHole checks the record, hole and
 * score, sets the hole's net through handicap::ranker, and sums gross and net totals in whole
 * strokes. storeCard then adds the tie-break fraction, stamps the round date, writes the record,
 * optionally syncs the disk and rebuilds the ranking orders.
 */
#include "scoring/HoleEntry.h"

#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "scoring/Handicap.h"
#include "scoring/Retro.h"

namespace fairlog {

Status storeCard(Workspace& ws, const Course& course, int record, Player& card, const Clock& clock, bool putOnDisk)
{
    // retro adds to the totals already there, so they must hold whole strokes here; storing the
    // same card twice would add the fraction twice.
    retro(card, course, ws.settings);
    if (ws.settings.calc_handicaps.is("Y"))
        card.round_date = clock.today();
    Status written = ws.writePlayer(record, card);
    // The card is on the disk itself before anyone moves on.
    if (written && putOnDisk)
        written = ws.tournamentFile().sync();
    if (written)
        rebuildOrders(ws);
    return written;
}

Status enterHole(Workspace& ws, const Course& course, int record, int hole, int gross, Dialogs& dialogs,
                 const Clock& clock, Player* stored, bool putOnDisk)
{
    if (record < 1 || record > count_players(ws) || hole < 1 || hole > 18 || gross < 0 ||
        gross > kMostHoleStrokes)
        return Status::fail(FileError::Other, 0, "no such player, hole or score");
    const int current = ws.currentPlayer();
    Player card = ws.playerAt(record);
    const auto i = static_cast<std::size_t>(hole - 1);
    Status result;
    // Runs when the gross changes, or to clear a stale net when the gross becomes 0.
    if (card.gross_hole_scores[i] != gross || (gross == 0 && card.net_hole_scores[i] != 0)) {
        handicap::ranker(card, course, hole, gross, dialogs);
        card.gross_hole_scores[i] = static_cast<std::int16_t>(gross);
        int grossSum = 0;
        int netSum = 0;
        // Whole-stroke sums: holes scored 4 and 5 give gross_total 9.
        for (std::size_t h = 0; h < 18; ++h) {
            grossSum += card.gross_hole_scores[h];
            netSum += card.net_hole_scores[h];
        }
        card.gross_total = grossSum;
        card.net_total = netSum;
        result = storeCard(ws, course, record, card, clock, putOnDisk);
    }
    if (stored)
        *stored = result ? card : ws.playerAt(record);
    // Reads back the record that was current before, so a screen still holding it keeps writing
    // its own.
    if (current >= 1 && ws.hasTournamentFile())
        ws.tournamentFile().read(current);
    return result;
}

} // namespace fairlog
