#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fairlog {

struct Player;

// Which cards are full rounds, for the current round and for the rounds the
// close-out stores into the seasonal totals.

// Holes the card holds a score on (0 for a total alone).
int holesPlayed(const Player& p);
// The field's full round: the most holes any player with a score played (18,
// 9, or 0 when nobody has hole scores).
int fullRoundOf(const std::vector<Player>& players);
// A scored card of fewer holes than the field's full round; a total entered
// without hole scores is no short card.
bool shortCard(const Player& p, int fullHoles);

// The close-out's mark of stored round k + 1 (short_rounds bit k).
bool storedShort(const Player& p, std::size_t k);
void markStoredRound(Player& p, std::size_t k, bool isShort);

// The player's full rounds in the seasonal totals: stored rounds with a gross
// above 0 that were no short card.
int fullRounds(const Player& p);

// "2 OF 3 ROUNDS" for a player with fewer full rounds than `most`; empty
// otherwise.
std::string roundsMark(int full, int most);

} // namespace fairlog
