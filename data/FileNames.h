#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// A name the user or the command line gives for a file in the data folder must
// be a plain file name there: no folder part, no "..", no control characters,
// nothing the other desktop systems reserve (device names such as CON or LPT1,
// and the characters < > : " | ? *).
bool isPlainFileName(std::string_view name);

// True when the name ends in ".TNT", in any case.
bool hasTournamentExtension(std::string_view name);

// The tournament file name for what was typed into "New Filename": trimmed,
// upper case, completed to ".TNT" (club -> CLUB.TNT, LEAGUE2024 ->
// LEAGUE20.TNT, CLUB. -> CLUB.TNT, CLUB.DAT -> CLUB.TNT). Nothing when the
// result would not be a plain name of at most 8 characters plus ".TNT"
// (blank text included): the caller refuses it with "Bad Filename!".
std::optional<std::string> completeTournamentName(std::string_view typed);

} // namespace fairlog
