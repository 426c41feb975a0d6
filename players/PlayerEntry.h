#pragma once

#include "players/PlayerMaintenance.h"

namespace fairlog {

struct Course;
struct Player;
struct Settings;

// The rules by which the player boxes become a record, shared by the player
// screen and everything else that makes players as "&Add" does.

// The boxes showing a stored player: text as stored, numbers of 0 blank.
PlayerBoxes boxesFor(const Player& player);

// Stores the boxes into a record (trimmed, cut to each field's width); the
// flight is 1 when blank or 0, the e-mail address is kept as typed.
void storePlayerBoxes(const PlayerBoxes& boxes, Player& player, int courseNumber);

// Leaving "HC Index" with a non-zero index: the course handicap on the
// course's slope for the boxes' sex, the allowance applied, and the flight
// proposed from the limits. Nothing changes for an index of 0.
void handicapFromIndexBox(PlayerBoxes& boxes, const Course& course, const Settings& settings);

// Leaving "Handicap" while the index is blank or 0: the index worked back
// from the typed handicap, the allowance applied to it, the flight proposed.
void indexFromHandicapBox(PlayerBoxes& boxes, const Course& course, const Settings& settings);

// The flight box from the limits, when flight 1 has a limit and one fits.
void proposeFlightBox(PlayerBoxes& boxes, const Settings& settings, int handicap);

} // namespace fairlog
