/*
 * Checks and builds names for files in the data folder. isPlainFileName refuses folder parts,
 * "..", control bytes, the characters the desktop systems reserve, and device names, using
 * isReservedDeviceName for the last. completeTournamentName decodes typed UTF-8, trims it and
 * upper-cases it through key_filter, and completes it to STEM.TNT. It then checks the result's
 * shape and passes it through isPlainFileName.
 */
#include "data/FileNames.h"

#include "data/CodePage.h"
#include "data/KeyFilter.h"

#include <array>

namespace fairlog {
namespace {

constexpr std::string_view kExtension = ".TNT";
constexpr std::size_t kStemLength = 8;

char asciiUpper(char c)
{
    // Only ASCII letters change; every other byte passes untouched, so UTF-8 sequences stay
    // intact.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool isReservedDeviceName(std::string_view name)
{
    // The part before the first dot counts, with or without an extension,
    // and the other systems ignore trailing blanks there.
    std::string stem(name.substr(0, name.find('.')));
    // For example, "com1 .txt" gives the stem "com1 ", which becomes COM1 and is reserved.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = asciiUpper(c);
    static constexpr std::array<std::string_view, 4> fixed = {"CON", "PRN", "AUX", "NUL"};
    for (auto r : fixed)
        if (stem == r)
            return true;
    // COM1 to COM9 and LPT1 to LPT9 are reserved; COM0 and COM10 are not.
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
        stem[3] <= '9')
        return true;
    return false;
}

} // namespace

bool isPlainFileName(std::string_view name)
{
    // ".." anywhere is refused, even inside a name such as A..B.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so names in UTF-8 are allowed.
        if (b < 0x20 || b == 0x7F)
            return false;
        switch (c) {
        case '/':
        case '\\':
        case '<':
        case '>':
        case ':':
        case '"':
        case '|':
        case '?':
        case '*': return false;
        default: break;
        }
    }
    return !isReservedDeviceName(name);
}

bool hasTournamentExtension(std::string_view name)
{
    if (name.size() < kExtension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    // The comparison ignores case, so club.tnt and Club.Tnt both match.
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (asciiUpper(tail[i]) != kExtension[i])
            return false;
    return true;
}

std::optional<std::string> completeTournamentName(std::string_view typed)
{
    auto decoded = decodeUtf8(typed);
    if (!decoded)
        return std::nullopt;
    std::u32string s = std::move(*decoded);
    const auto first = s.find_first_not_of(U' ');
    if (first == std::u32string::npos)
        return std::nullopt;
    // Only spaces are trimmed, so "  club " becomes "club".
    s = s.substr(first, s.find_last_not_of(U' ') - first + 1);
    for (char32_t& c : s)
        c = key_filter(KeyMode::Upper, c).ch;

    const std::u32string ext = U".TNT";
    // With no dot, the name is cut to 8 characters: LEAGUE2024 becomes LEAGUE20 before .TNT is
    // added.
    if (s.find(U'.') == std::u32string::npos) {
        if (s.size() > kStemLength)
            s.resize(kStemLength);
        s += ext;
    } else if (s.find(ext) != std::u32string::npos) {
        // already a tournament name
    } else if (s.back() == U'.') {
        s += U"TNT";
    } else {
        // The last four characters are taken as an extension and replaced. A.B has only three, so
        // nothing is left but ".TNT", which the size check below refuses.
        s = s.substr(0, s.size() >= 4 ? s.size() - 4 : 0) + ext;
    }

    // Only NAME.TNT with a stem of 1 to 8 characters and no other dot is a
    // tournament file name; longer or odd dotted names are refused rather
    // than guessed at.
    if (s.size() <= ext.size() || s.compare(s.size() - ext.size(), ext.size(), ext) != 0)
        return std::nullopt;
    const std::u32string stem = s.substr(0, s.size() - ext.size());
    // A.B.TNT has a dot in its stem and is refused.
    if (stem.size() > kStemLength || stem.find(U'.') != std::u32string::npos)
        return std::nullopt;
    std::string result = encodeUtf8(s);
    // This catches what the shape checks cannot see, such as CON.TNT or a stem containing a slash.
    if (!isPlainFileName(result))
        return std::nullopt;
    return result;
}

} // namespace fairlog
