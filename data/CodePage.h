#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// Record text is Windows-1252; the rest of the program speaks UTF-8.
// Characters that have no single-byte form become '?', and so do the bytes
// of malformed UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);
// The same, added to the end of `out`.
void appendCp1252AsUtf8(std::string& out, std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);

// True when the character has a Windows-1252 form, so a record can hold it.
bool hasCp1252Form(char32_t c);
// The characters of UTF-8 text that no record can hold, each once, in the
// order they first appear (as UTF-8); empty when all of them fit.
std::string lettersWithoutCp1252(std::string_view utf8);

// UTF-8 text to show: every control character (below a blank, DEL, and
// U+0080 to U+009F) becomes U+FFFD, so nothing from outside reaches a screen
// or a terminal raw. Malformed UTF-8 is shown the same way.
std::string printableText(std::string_view utf8);

// UTF-8 text as code points; nothing when the text is not well-formed UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view utf8);
// Code points as UTF-8 text.
std::string encodeUtf8(std::u32string_view text);

} // namespace fairlog
