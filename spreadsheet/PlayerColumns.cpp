/*
 * Maps spreadsheet headers to player-record targets, and supplies the target order and captions
 * that the export writes as its header line. A header is folded to lower-case ASCII letters and
 * digits, then looked up in a fixed synonym table; a header not found there becomes Ignore.
 * guessMapping runs that lookup once per header and keeps each target only on the first column
 * that names it, so the import starts from a mapping with no target twice.
 */
#include "spreadsheet/PlayerColumns.h"

#include <algorithm>
#include <map>

namespace fairlog {
namespace {

// Lower-case letters and digits only: "E-Mail" and "e mail" both read "email".
std::string folded(std::string_view header)
{
    std::string out;
    for (char ch : header) {
        // Only ASCII A to Z is lowered; any other byte, including every byte of an accented UTF-8
        // letter, falls through both branches and is dropped, so "Hcp. Index" reads "hcpindex".
        if (ch >= 'A' && ch <= 'Z')
            out += static_cast<char>(ch - 'A' + 'a');
        else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
            out += ch;
    }
    return out;
}

const std::map<std::string, PlayerColumn>& synonyms()
{
    // Every key must already be in folded form, since the lookup compares a folded header against
    // it exactly; a key with a capital, blank or dot could never match. The function-local static
    // is built once, on the first call.
    static const std::map<std::string, PlayerColumn> table = {
        {"last", PlayerColumn::LastName},
        {"lastname", PlayerColumn::LastName},
        {"surname", PlayerColumn::LastName},
        {"familyname", PlayerColumn::LastName},
        {"first", PlayerColumn::FirstName},
        {"firstname", PlayerColumn::FirstName},
        {"given", PlayerColumn::FirstName},
        {"givenname", PlayerColumn::FirstName},
        {"forename", PlayerColumn::FirstName},
        {"sex", PlayerColumn::Sex},
        {"gender", PlayerColumn::Sex},
        {"index", PlayerColumn::Index},
        {"hcpindex", PlayerColumn::Index},
        {"hcindex", PlayerColumn::Index},
        {"handicapindex", PlayerColumn::Index},
        {"handicap", PlayerColumn::Handicap},
        {"hcp", PlayerColumn::Handicap},
        {"coursehandicap", PlayerColumn::Handicap},
        {"playinghandicap", PlayerColumn::Handicap},
        {"flight", PlayerColumn::Flight},
        {"incompetition", PlayerColumn::InCompetition},
        {"incompetitionyn", PlayerColumn::InCompetition},
        {"street", PlayerColumn::Street},
        {"address", PlayerColumn::Street},
        {"streetaddress", PlayerColumn::Street},
        {"city", PlayerColumn::City},
        {"town", PlayerColumn::City},
        {"citystateprov", PlayerColumn::City},
        {"zip", PlayerColumn::ZipCode},
        {"zipcode", PlayerColumn::ZipCode},
        {"postcode", PlayerColumn::ZipCode},
        {"postalcode", PlayerColumn::ZipCode},
        {"phone", PlayerColumn::Phone},
        {"telephone", PlayerColumn::Phone},
        {"phonenumber", PlayerColumn::Phone},
        {"email", PlayerColumn::Email},
        {"emailaddress", PlayerColumn::Email},
        {"homecourse", PlayerColumn::HomeCourse},
        {"homeclub", PlayerColumn::HomeCourse},
    };
    return table;
}

} // namespace

const std::vector<PlayerColumn>& playerColumns()
{
    // This order is the export's column order, for both the header line and each row. Each target
    // appears once, and Ignore is left out, so no "(not imported)" column is written.
    static const std::vector<PlayerColumn> all = {
        PlayerColumn::LastName,  PlayerColumn::FirstName, PlayerColumn::Sex,           PlayerColumn::Index,
        PlayerColumn::Handicap,  PlayerColumn::Flight,    PlayerColumn::InCompetition, PlayerColumn::Street,
        PlayerColumn::City,      PlayerColumn::ZipCode,   PlayerColumn::Phone,         PlayerColumn::Email,
        PlayerColumn::HomeCourse};
    return all;
}

std::string columnCaption(PlayerColumn column)
{
    switch (column) {
    case PlayerColumn::Ignore: return "(not imported)";
    case PlayerColumn::LastName: return "Last Name";
    case PlayerColumn::FirstName: return "First Name";
    case PlayerColumn::Sex: return "Sex";
    case PlayerColumn::Index: return "Handicap Index";
    case PlayerColumn::Handicap: return "Handicap";
    case PlayerColumn::Flight: return "Flight";
    case PlayerColumn::InCompetition: return "In Competition";
    case PlayerColumn::Street: return "Street";
    case PlayerColumn::City: return "City";
    case PlayerColumn::ZipCode: return "Zip Code";
    case PlayerColumn::Phone: return "Phone";
    case PlayerColumn::Email: return "Email";
    case PlayerColumn::HomeCourse: return "Home Course";
    }
    // Reached only for a value outside the enum, such as a cast integer, which gets an empty
    // caption.
    return {};
}

PlayerColumn columnForHeader(std::string_view header)
{
    // For example, "E-Mail" folds to "email" and gives Email, and "Hcp. Index" gives Index.
    // "Notes" folds to "notes", which is not a key, so it gives Ignore; an empty header folds to
    // "" and also gives Ignore.
    const auto it = synonyms().find(folded(header));
    return it == synonyms().end() ? PlayerColumn::Ignore : it->second;
}

std::vector<PlayerColumn> guessMapping(const std::vector<std::string>& header)
{
    std::vector<PlayerColumn> mapping;
    for (const auto& name : header) {
        PlayerColumn c = columnForHeader(name);
        // A target already chosen by an earlier column turns into Ignore. For example, headers
        // "Surname", "Last" give LastName, Ignore. Ignore itself may repeat.
        if (c != PlayerColumn::Ignore && std::find(mapping.begin(), mapping.end(), c) != mapping.end())
            c = PlayerColumn::Ignore;
        // One entry per header, so entry i is the target of column i.
        mapping.push_back(c);
    }
    return mapping;
}

} // namespace fairlog
