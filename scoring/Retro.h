#pragma once

#include "data/Status.h"

#include <string_view>

namespace fairlog {

class Workspace;
struct Course;
struct Player;
struct Settings;

// Tie-break fractions. When a score is saved, the totals get a small weighted
// sum of the hole scores (added, or subtracted under "R") so that a plain
// ascending sort of gross_total and net_total puts tied players in order.

// Adds the fraction of `method` ("R", "G", "H"; anything else adds none) to
// player.gross_total and player.net_total, which hold whole strokes on entry.
// Only holes with a gross score take part; a total-only score is unchanged.
void retro(Player& player, const Course& course, std::string_view method);
// The same with the method chosen in the settings (retro_method).
void retro(Player& player, const Course& course, const Settings& settings);

// Recomputes the net hole scores and net_total after the handicap changed,
// with one rank mode for all 18 holes (from the front nine when hole 9 has a
// score, else the back nine when hole 18 has one, else 9). The net total is
// whole strokes: its tie fraction is gone until the score is saved again. A
// total-only score (no hole scores) nets its total less the handicap, as it
// did when it was entered.
void rerank(Player& player, const Course& course);
// rerank, then the net tie fraction of the settings' method computed afresh
// from the new net hole scores, as saving the card again would give it. For
// a handicap that changed without the organiser looking at the card (a file
// opened on its course).
void rerankWithFraction(Player& player, const Course& course, const Settings& settings);
// rerank on the player buffer, written to `record`, whose netOrder entry then
// takes the new net_total and the order is sorted again.
Status rerank(Workspace& ws, int record);

} // namespace fairlog
