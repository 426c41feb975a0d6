#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fairlog {

class Workspace;
struct Settings;

// The start-up load: removes what interrupted writes left in the data folder,
// opens "tntnet.txt" and "tntcrs.txt" (creating them when missing), reads the
// settings and repairs their defaults. Returns a message for the user when
// the data folder cannot be used, else empty; what the user should know about
// damaged files waits in ws.takeNotices(). The caller holds the folder's lock.
std::string start_load(Workspace& ws);

// The program's exit, as far as the files go: closes the tournament, course
// and settings files. The caller closes the screens and ends the program.
void quit_program(Workspace& ws);

// The organisation name as display text (UTF-8); the product name when none is
// set. Also refreshes the settings' title_codes work area.
std::string org_title(Settings& settings);

// The organisation name as stored codes, cut to 32 characters; and back.
std::array<std::int16_t, 32> organisationCodes(const std::string& utf8Name);
std::string organisationText(const std::array<std::int16_t, 32>& codes);

} // namespace fairlog
