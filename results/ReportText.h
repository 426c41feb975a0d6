#pragma once

#include <string>
#include <string_view>

namespace fairlog {

struct Player;

// Text helpers shared by the results reports.

// Upper case of Windows-1252 text, accented letters included (é -> É, ÿ -> Ÿ).
std::string upperCp1252(std::string_view bytes);
// Upper case of UTF-8 text through Windows-1252, the only characters the
// records can hold.
std::string upperUtf8(std::string_view utf8);

// Text safe inside an HTML page: &, < and > become entities, so a name such
// as "O'Brien & Sons" cannot break the page.
std::string htmlEscape(std::string_view text);

// Trailing blanks (and NULs of foreign files) removed.
std::string trimRight(std::string_view text);

// "Last First" and "First Last" from the record, each part without its
// trailing blanks. Windows-1252 bytes, as stored.
std::string lastFirst(const Player& p);
std::string firstLast(const Player& p);

} // namespace fairlog
