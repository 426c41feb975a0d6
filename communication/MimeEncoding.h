#pragma once

#include <string>
#include <string_view>

namespace fairlog {

// The encodings a mail is written in, every line ending in CR LF.

// Standard base64 without line breaks.
std::string base64Run(std::string_view bytes);
// Standard base64 in lines of 68 characters, every line (the last partial one
// too) ending in CR LF.
std::string encodeBase64(std::string_view bytes);

// A header value as RFC 2047 encoded words when it holds letters outside
// ASCII; unchanged otherwise.
std::string headerText(const std::string& utf8);

// Quoted-printable with CR LF line ends and lines of at most 76 characters.
// A line beginning with "--" begins "=2D-", so no text can end a part.
std::string quotedPrintable(std::string_view utf8);

// Body text with every line end (CR LF, CR or LF) made CR LF.
std::string crlfLines(std::string_view text);

// True when a line of the text begins with "--" (it could be read as a
// part's boundary) or runs over 998 characters: such text goes out
// quoted-printable.
bool needsEncoding(std::string_view text);

// A header parameter: `name="value"` for printable ASCII without quotes or
// backslashes, else RFC 2231 `name*=utf-8''value` with every byte other than
// letters, digits and "!#$&+-.^_`|~" as %XX. No control character, quote or
// byte outside ASCII is ever written raw.
std::string headerParameter(const std::string& name, const std::string& utf8);

// A token for a Content-ID or Message-ID's left part: letters, digits, "-",
// "_" and single inner dots as they are, every other byte as %XX.
std::string idToken(std::string_view text);

bool holdsLineBreak(std::string_view text);
bool isAscii(std::string_view text);

} // namespace fairlog
