#pragma once

#include <string>
#include <string_view>

namespace fairlog {

// Record text is Windows-1252; the rest of the program speaks UTF-8.
// Characters that have no single-byte form become '?'.
std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);

} // namespace fairlog
