/*
 * Builds the players and scores CSV texts from the decoded records of the open tournament file,
 * then writes them and tells the user how it went. Each text starts with the UTF-8 byte-order mark
 * and a header line, followed by one csvLine per record, read by number from 1 up to the player
 * count. Fixed-width fields are trimmed and converted from code page 1252 to UTF-8. The export
 * commands count their rows separately for the message and write through writeCsvFile under a busy
 * guard.
 */
#include "spreadsheet/PlayerExport.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/RecordFile.h"
#include "data/Workspace.h"
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/PlayerColumns.h"

#include <cmath>

namespace fairlog {
namespace {

template <std::size_t N>
std::string text(const FixedText<N>& field)
{
    return cp1252ToUtf8(field.trimmed());
}

std::string whole(double v)
{
    return std::to_string(roundHalfEven(v));
}

int playerCount(Workspace& ws)
{
    // With no tournament file open the count is 0, so the text holds only the header line and the
    // message says 0.
    return ws.hasTournamentFile() ? count_players(ws) : 0;
}

std::string cell(const Player& p, PlayerColumn column)
{
    switch (column) {
    // Ignore gives an empty cell, through the return after the switch.
    case PlayerColumn::Ignore: break;
    case PlayerColumn::LastName: return text(p.last_name);
    case PlayerColumn::FirstName: return text(p.first_name);
    // A sex of 1 is written as F, and any other value as M.
    case PlayerColumn::Sex: return p.sex == 1 ? "F" : "M";
    // An index or flight of exactly 0 is written blank, while a handicap is always written, 0
    // included.
    case PlayerColumn::Index: return p.handicap_index == 0 ? std::string() : floatText(p.handicap_index);
    case PlayerColumn::Handicap: return std::to_string(p.handicap);
    case PlayerColumn::Flight: return p.flight == 0 ? std::string() : std::to_string(p.flight);
    // Only a field reading "Y" gives Y; a blank or any other value gives N.
    case PlayerColumn::InCompetition: return p.in_competition.is("Y") ? "Y" : "N";
    case PlayerColumn::Street: return text(p.street);
    case PlayerColumn::City: return text(p.city);
    case PlayerColumn::ZipCode: return text(p.zip_code);
    case PlayerColumn::Phone: return text(p.phone);
    case PlayerColumn::Email: return text(p.email);
    case PlayerColumn::HomeCourse: return text(p.home_course);
    }
    return {};
}

// A cell as written: never run as a formula by a spreadsheet, and a postcode
// or phone number with a leading zero kept as text.
std::string exported(const Player& p, PlayerColumn column)
{
    const std::string value = cell(p, column);
    // These two columns go through keptAsText in place of formulaSafe, not through both.
    if (column == PlayerColumn::ZipCode || column == PlayerColumn::Phone)
        return keptAsText(value);
    return formulaSafe(value);
}

bool writeAndSay(Dialogs& dialogs, const std::filesystem::path& path, const std::string& content, int rows,
                 const std::string& what)
{
    Status s = Status::ok();
    {
        // The guard lives in its own block, so the busy state ends before either message box
        // appears.
        BusyGuard busy(dialogs);
        s = writeCsvFile(path, content);
    }
    if (!s) {
        // Club-file and read-only-folder errors get fileErrorMessage's wording; any other failure
        // shows the path and the status detail.
        dialogs.message(s.error == FileError::ClubFile || s.error == FileError::ReadOnlyFolder
                            ? fileErrorMessage(s)
                            : "The file " + path.string() + " could not be written: " + s.detail,
                        "Attention", Dialogs::Icon::Warning);
        return false;
    }
    dialogs.message(std::to_string(rows) + " " + what + " written to " + path.string() + ".", "Export",
                    Dialogs::Icon::Information);
    return true;
}

} // namespace

std::string playersCsv(Workspace& ws)
{
    // The header uses the same playerColumns order as each row below it, so captions and cells
    // line up.
    std::string out(kUtf8Bom);
    std::vector<std::string> cells;
    for (PlayerColumn c : playerColumns())
        cells.push_back(columnCaption(c));
    out += csvLine(cells);
    const int count = playerCount(ws);
    for (int n = 1; n <= count; ++n) {
        const Player& p = ws.decodedPlayer(n);
        cells.clear();
        for (PlayerColumn c : playerColumns())
            cells.push_back(exported(p, c));
        out += csvLine(cells);
    }
    return out;
}

std::string scoresCsv(Workspace& ws)
{
    std::string out(kUtf8Bom);
    std::vector<std::string> cells = {"Last Name", "First Name", "Flight", "Handicap"};
    for (int h = 1; h <= 18; ++h)
        cells.push_back("Gross " + std::to_string(h));
    for (int h = 1; h <= 18; ++h)
        cells.push_back("Net " + std::to_string(h));
    for (const char* heading :
         {"Gross", "Net", "Callaway Net", "Callaway Deduction", "Quota Gross", "Quota Net"})
        cells.emplace_back(heading);
    out += csvLine(cells);
    const int count = playerCount(ws);
    for (int n = 1; n <= count; ++n) {
        const Player& p = ws.decodedPlayer(n);
        // Written as !(x > 0), this also skips a NaN total, as well as totals of 0 or below.
        if (!(p.gross_total > 0))
            continue;
        // Only the name cells pass through formulaSafe; the numeric cells are written as plain
        // numbers.
        cells = {formulaSafe(text(p.last_name)), formulaSafe(text(p.first_name)), std::to_string(p.flight),
                 std::to_string(p.handicap)};
        for (int h = 0; h < 18; ++h)
            cells.push_back(p.gross_hole_scores[h] > 0 ? std::to_string(p.gross_hole_scores[h])
                                                       : std::string());
        // A net hole is gated on its gross score, so a net value stored for a hole with no gross
        // score above 0 is left blank.
        for (int h = 0; h < 18; ++h)
            cells.push_back(p.gross_hole_scores[h] > 0 ? std::to_string(p.net_hole_scores[h])
                                                       : std::string());
        // Whole strokes: the tie-break fractions are for ordering only.
        cells.push_back(whole(p.gross_total));
        cells.push_back(whole(p.net_total));
        // A Callaway net of 0 means no Callaway value is stored, so the deduction is left blank
        // too.
        const bool callaway = p.callaway_net != 0;
        cells.push_back(callaway ? whole(p.callaway_net) : std::string());
        cells.push_back(callaway ? std::to_string(p.callaway_deduction) : std::string());
        // If either quota value is nonzero, both are written, even when one of them is 0.
        const bool quota = p.quota_gross != 0 || p.quota_net != 0;
        cells.push_back(quota ? std::to_string(p.quota_gross) : std::string());
        cells.push_back(quota ? std::to_string(p.quota_net) : std::string());
        out += csvLine(cells);
    }
    return out;
}

Status writeCsvFile(const std::filesystem::path& path, const std::string& content)
{
    return writeOutputFile(path, content);
}

bool exportPlayers(Workspace& ws, Dialogs& dialogs, const std::filesystem::path& path)
{
    const int count = playerCount(ws);
    return writeAndSay(dialogs, path, playersCsv(ws), count, count == 1 ? "player" : "players");
}

bool exportScores(Workspace& ws, Dialogs& dialogs, const std::filesystem::path& path)
{
    int scored = 0;
    const int count = playerCount(ws);
    // This uses the same gross_total > 0 test as scoresCsv, so the number in the message matches
    // the rows written.
    for (int n = 1; n <= count; ++n)
        scored += ws.decodedPlayer(n).gross_total > 0 ? 1 : 0;
    return writeAndSay(dialogs, path, scoresCsv(ws), scored,
                       scored == 1 ? "scored player" : "scored players");
}

} // namespace fairlog
