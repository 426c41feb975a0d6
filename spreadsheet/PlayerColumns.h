#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// Where a spreadsheet column goes in a player record.
enum class PlayerColumn {
    Ignore,
    LastName,
    FirstName,
    Sex,
    Index,
    Handicap,
    Flight,
    InCompetition,
    Street,
    City,
    ZipCode,
    Phone,
    Email,
    HomeCourse,
};

// Every target in the order the export writes them (Ignore left out).
const std::vector<PlayerColumn>& playerColumns();

// The caption of a target: the header the export writes ("Last Name") and
// the choice the preview offers; "(not imported)" for Ignore.
std::string columnCaption(PlayerColumn column);

// The target a header names, compared without case, blanks or punctuation
// and with the usual synonyms ("Surname", "E-mail", "Hcp. Index"); Ignore
// for a header that names nothing known.
PlayerColumn columnForHeader(std::string_view header);

// One target per header; a target named twice goes to its first column.
std::vector<PlayerColumn> guessMapping(const std::vector<std::string>& header);

} // namespace fairlog
