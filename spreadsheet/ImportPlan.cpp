#include "spreadsheet/ImportPlan.h"

#include "data/CodePage.h"
#include "data/FixedText.h"
#include "data/Indexes.h"
#include "data/KeyFilter.h"
#include "data/NumberText.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "players/PlayerEntry.h"
#include "scoring/Retro.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>

namespace fairlog {
namespace {

// A text column: the box it fills, the width of its record field and whether
// the box's key filter turns letters into capitals.
struct TextColumn {
    PlayerColumn column;
    std::string PlayerBoxes::*box;
    std::size_t width;
    bool upper;
};

const TextColumn kTextColumns[] = {
    {PlayerColumn::LastName, &PlayerBoxes::lastName, decltype(Player::last_name)::size(), true},
    {PlayerColumn::FirstName, &PlayerBoxes::firstName, decltype(Player::first_name)::size(), true},
    {PlayerColumn::Street, &PlayerBoxes::street, decltype(Player::street)::size(), true},
    {PlayerColumn::City, &PlayerBoxes::city, decltype(Player::city)::size(), true},
    {PlayerColumn::ZipCode, &PlayerBoxes::zipCode, decltype(Player::zip_code)::size(), true},
    {PlayerColumn::Phone, &PlayerBoxes::phone, decltype(Player::phone)::size(), true},
    {PlayerColumn::Email, &PlayerBoxes::email, decltype(Player::email)::size(), false},
    {PlayerColumn::HomeCourse, &PlayerBoxes::homeCourse, decltype(Player::home_course)::size(), true},
};

// A cell on one line: line breaks and tabs inside quotes (a spreadsheet's
// line breaks within a cell) become blanks; what an export guarded against
// being run as a formula is read back as it was.
std::string oneLine(std::string cell)
{
    for (char& ch : cell)
        if (ch == '\r' || ch == '\n' || ch == '\t')
            ch = ' ';
    return unguarded(trimBlanks(cell));
}

// The first control character of a cell (below a blank, or DEL) other than
// the line breaks and tabs a cell may hold, as "U+001B"; empty when none.
std::string controlIn(const std::string& cell)
{
    for (char ch : cell) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", c);
            return code;
        }
    }
    return {};
}

// Capitals as the name boxes' key filter makes them, on Windows-1252 bytes.
std::string upperBytes(std::string bytes)
{
    // The key filter's capital of every byte, worked out once.
    static const std::array<char, 256> upper = [] {
        std::array<char, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b)
            table[b] = static_cast<char>(key_filter(KeyMode::Upper, static_cast<unsigned char>(b)).ch);
        return table;
    }();
    for (char& ch : bytes)
        ch = upper[static_cast<unsigned char>(ch)];
    return bytes;
}

std::string lowerAscii(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A number as a spreadsheet writes it: an optional sign, digits and one
// decimal point or comma. A leading "+" is a plus handicap, stored negative.
std::optional<double> numberIn(const std::string& text)
{
    std::string s = text;
    if (s.find('.') == std::string::npos && std::count(s.begin(), s.end(), ',') == 1)
        s[s.find(',')] = '.';
    std::size_t i = 0;
    bool plus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        plus = s[i] == '+';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9')
            digits = true;
        else if (s[k] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    const double v = leadingNumber(s.substr(plus ? 1 : 0));
    return plus ? -v : v;
}

// As printf's "%.6g" writes it.
std::string decimalText(double v)
{
    std::array<char, 32> buf{};
    const auto written = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 6);
    return std::string(buf.data(), written.ptr);
}

std::string quotedValue(const std::string& cell)
{
    return "\"" + cell + "\"";
}

std::string nameKey(const std::string& lastCp1252, const std::string& firstCp1252)
{
    return upperBytes(lastCp1252) + '\x01' + upperBytes(firstCp1252);
}

// A value for each target of the columns.
using Targets = std::array<std::optional<std::string>, static_cast<std::size_t>(PlayerColumn::HomeCourse) + 1>;

std::size_t target(PlayerColumn column)
{
    return static_cast<std::size_t>(column);
}

class Planner {
public:
    // `rows`: how many rows will be planned (each may add a record).
    Planner(Workspace& ws, const std::vector<PlayerColumn>& mapping, std::size_t rows) : ws_(ws), mapping_(mapping)
    {
        // The attached course as the player screen reads it when it opens.
        if (ws.courseNumber > 0)
            course_ = ws.courseAt(ws.courseNumber);
        const int count = ws.hasTournamentFile() ? count_players(ws) : 0;
        records_.reserve(static_cast<std::size_t>(count) + rows);
        for (int n = 1; n <= count; ++n) {
            records_.push_back(ws.decodedPlayer(n));
            const Player& p = records_.back();
            const std::string key = nameKey(p.last_name.trimmed(), p.first_name.trimmed());
            if (!byName_.emplace(key, n).second)
                byName_[key] = kSeveral;
        }
    }

    ImportRow plan(const CsvRow& row)
    {
        ImportRow out;
        out.line = row.line;
        // Nothing with a control character is stored, or shown as it is.
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const std::string code = controlIn(row.cells[c]);
            if (code.empty())
                continue;
            const bool mapped = c < mapping_.size() && mapping_[c] != PlayerColumn::Ignore;
            out.notes = {(mapped ? columnCaption(mapping_[c]) : "column " + std::to_string(c + 1)) +
                         " holds a control character (" + code + ")"};
            return out;
        }
        // The cell of each target, when a column is mapped to it (the last
        // such column).
        Targets cells;
        for (std::size_t c = 0; c < mapping_.size(); ++c) {
            if (mapping_[c] == PlayerColumn::Ignore)
                continue;
            cells[target(mapping_[c])] = c < row.cells.size() ? oneLine(row.cells[c]) : std::string();
        }
        auto cell = [&](PlayerColumn c) -> const std::string* {
            const std::optional<std::string>& found = cells[target(c)];
            return found ? &*found : nullptr;
        };
        auto skip = [&](std::string reason) {
            out.action = ImportRow::Action::Skip;
            out.notes = {std::move(reason)};
            return out;
        };

        // Text fields as the boxes would hold them, and the name to match.
        Targets texts;
        std::vector<std::string> cuts;
        for (const TextColumn& t : kTextColumns) {
            const std::string* value = cell(t.column);
            if (!value)
                continue;
            std::string bytes = utf8ToCp1252(*value);
            if (std::count(bytes.begin(), bytes.end(), '?') > std::count(value->begin(), value->end(), '?'))
                return skip(columnCaption(t.column) + " " + quotedValue(*value) +
                            " has letters Windows-1252 cannot hold (" + lettersWithoutCp1252(*value) + ")");
            if (t.upper)
                bytes = upperBytes(bytes);
            if (bytes.size() > t.width) {
                bytes.resize(t.width);
                cuts.push_back(columnCaption(t.column) + " cut to " + std::to_string(t.width) +
                               " characters");
            }
            texts[target(t.column)] = trimBlanks(bytes);
        }
        const std::optional<std::string>& last = texts[target(PlayerColumn::LastName)];
        if (!last || last->empty())
            return skip("no last name");
        const std::optional<std::string>& first = texts[target(PlayerColumn::FirstName)];
        const std::string key = nameKey(*last, first ? *first : std::string());

        // Which player the row makes or changes.
        int record = 0;
        if (const auto it = byName_.find(key); it != byName_.end()) {
            if (it->second == kSeveral)
                return skip(
                    "more than one player of the file has this name; change him on the player screen");
            record = it->second;
        }
        PlayerBoxes boxes = record ? boxesFor(records_[static_cast<std::size_t>(record - 1)]) : PlayerBoxes{};

        if (const std::string* v = cell(PlayerColumn::Sex); v && !v->empty()) {
            const std::string s = lowerAscii(*v);
            if (s == "m" || s == "male" || s == "man" || s == "0")
                boxes.sex = 0;
            else if (s == "f" || s == "female" || s == "w" || s == "woman" || s == "lady" || s == "l" ||
                     s == "1")
                boxes.sex = 1;
            else
                return skip("sex " + quotedValue(*v) + " is not M or F");
        }
        if (const std::string* v = cell(PlayerColumn::InCompetition); v && !v->empty()) {
            const std::string s = lowerAscii(*v);
            if (s == "y" || s == "yes" || s == "1" || s == "true")
                boxes.inCompetition = true;
            else if (s == "n" || s == "no" || s == "0" || s == "false")
                boxes.inCompetition = false;
            else
                return skip("in competition " + quotedValue(*v) + " is not Y or N");
        }
        for (const TextColumn& t : kTextColumns) {
            const std::optional<std::string>& bytes = texts[target(t.column)];
            if (!bytes)
                continue;
            // A player being updated keeps what the file does not change
            // (the name matched), with its own capitals.
            std::string& box = boxes.*t.box;
            if (record && upperBytes(utf8ToCp1252(box)) == upperBytes(*bytes))
                continue;
            box = cp1252ToUtf8(*bytes);
        }

        // The handicap as the boxes work it out: from the index when there is
        // one, else the index back from a typed handicap.
        std::optional<int> flight;
        if (const std::string* v = cell(PlayerColumn::Flight); v && !v->empty()) {
            const auto n = numberIn(*v);
            if (!n || *n != static_cast<int>(*n) || *n < 0 || *n > 9)
                return skip("flight " + quotedValue(*v) + " is not a whole number from 1 to 9");
            if (*n > 0)
                flight = static_cast<int>(*n);
        }
        const std::string* index = cell(PlayerColumn::Index);
        const std::string* typedHandicap = cell(PlayerColumn::Handicap);
        std::optional<double> indexValue;
        if (index && !index->empty()) {
            indexValue = numberIn(*index);
            if (!indexValue || *indexValue < kLowestIndex || *indexValue > kHighestIndex)
                return skip("index " + quotedValue(*index) + " is not a number from -10.0 to 54.0");
        }
        std::optional<double> handicapValue;
        if (typedHandicap && !typedHandicap->empty()) {
            handicapValue = numberIn(*typedHandicap);
            if (!handicapValue || *handicapValue < kLowestHandicap || *handicapValue > kHighestHandicap)
                return skip("handicap " + quotedValue(*typedHandicap) + " is not a number from -20 to 99");
        }
        if (index) {
            boxes.index = indexValue ? decimalText(*indexValue) : std::string();
            handicapFromIndexBox(boxes, course_, ws_.settings);
        }
        if (handicapValue && (!indexValue || *indexValue == 0)) {
            boxes.index.clear();
            boxes.handicap = decimalText(*handicapValue);
            indexFromHandicapBox(boxes, course_, ws_.settings);
        }
        if (flight)
            boxes.flight = std::to_string(*flight);

        // The record is changed where it stands (room for every row's new
        // one was made at the start).
        if (record) {
            out.action = ImportRow::Action::Update;
            Player& p = records_[static_cast<std::size_t>(record - 1)];
            const int before = p.handicap;
            storePlayerBoxes(boxes, p, ws_.courseNumber);
            // As an Edit: a scored player's net scores follow the new handicap.
            if (p.handicap != before && p.gross_total > 0)
                rerank(p, course_);
        } else {
            out.action = ImportRow::Action::Add;
            storePlayerBoxes(boxes, records_.emplace_back(), ws_.courseNumber);
            record = static_cast<int>(records_.size());
            byName_[key] = record;
        }
        out.record = record;
        out.notes = std::move(cuts);
        return out;
    }

    // The records as the rows planned so far leave them, given up.
    std::vector<Player> takeRecords() { return std::move(records_); }

private:
    static constexpr int kSeveral = -1;

    Workspace& ws_;
    const std::vector<PlayerColumn>& mapping_;
    Course course_;
    std::vector<Player> records_; // the file's records, then the rows added
    std::unordered_map<std::string, int> byName_;
};

} // namespace

ImportPlan planImport(Workspace& ws, const CsvTable& table, const std::vector<PlayerColumn>& mapping)
{
    ImportPlan plan;
    Planner planner(ws, mapping, table.rows.size());
    plan.rows.reserve(table.rows.size());
    for (const CsvRow& row : table.rows) {
        plan.rows.push_back(planner.plan(row));
        const ImportRow& r = plan.rows.back();
        switch (r.action) {
        case ImportRow::Action::Add: ++plan.added; break;
        case ImportRow::Action::Update: ++plan.updated; break;
        case ImportRow::Action::Skip: ++plan.skipped; break;
        }
        if (r.action != ImportRow::Action::Skip && !r.notes.empty())
            ++plan.cut;
    }
    plan.records = std::make_shared<std::vector<Player>>(planner.takeRecords());
    return plan;
}

namespace {

// True when the plan's records are, one for one, what the new file's bytes
// are encoded from: each record a row writes is encoded from them, and every
// other record of the file (`kept` of them) is what its bytes in `old` hold.
// Anything else (the file changed since the plan) and the new file is decoded
// afresh.
bool plannedRecordsFit(const ImportPlan& plan, const std::vector<bool>& written, const std::string& old,
                       std::size_t kept, std::size_t count)
{
    if (!plan.records || plan.records->size() != count)
        return false;
    const std::vector<Player>& records = *plan.records;
    for (std::size_t i = 0; i < count; ++i)
        if (!written[i] && (i >= kept || !encodesTo(old.data() + i * Player::kSize, records[i])))
            return false;
    return true;
}

} // namespace

Status applyImport(Workspace& ws, const ImportPlan& plan)
{
    if (!ws.hasTournamentFile())
        return Status::fail(FileError::NotFound, 0, "no tournament file is open");
    // The plan names records of the file as it was opened.
    std::string old;
    if (Status s = ws.readTournamentWhole(old); !s)
        return s;
    // Whole records only: a trailing part of a record is not a player. The
    // new file is made at its full length at once (blank where no row puts
    // a record), and every row's record is encoded in its place.
    const std::size_t whole = old.size() / Player::kSize * Player::kSize;
    std::size_t size = whole;
    const std::size_t planned = plan.records ? plan.records->size() : 0;
    for (const ImportRow& row : plan.rows) {
        if (row.action == ImportRow::Action::Skip)
            continue;
        if (row.record < 1 || static_cast<std::size_t>(row.record) > planned)
            return Status::fail(FileError::Other, 0, "the import plan holds no record " + std::to_string(row.record));
        size = std::max(size, static_cast<std::size_t>(row.record) * Player::kSize);
    }
    std::string bytes;
    bytes.reserve(size);
    bytes.assign(old, 0, whole);
    bytes.resize(size, ' ');
    // Each record a row writes, as the rows leave it (the last row to write
    // it), encoded once.
    std::vector<bool> written(size / Player::kSize, false);
    for (const ImportRow& row : plan.rows) {
        const auto at = static_cast<std::size_t>(row.record - 1);
        if (row.action == ImportRow::Action::Skip || written[at])
            continue;
        encodeInto(bytes.data() + at * Player::kSize, (*plan.records)[at]);
        written[at] = true;
    }
    if (bytes == old)
        return Status::ok();

    const Status stored = ws.writeTournamentWhole(
        std::move(bytes), plannedRecordsFit(plan, written, old, whole / Player::kSize, size / Player::kSize)
                              ? plan.records
                              : nullptr);
    const Status indexed = build_indexes(ws);
    return stored ? indexed : stored;
}

std::string importSummary(const ImportPlan& plan)
{
    return "Added " + std::to_string(plan.added) + ", updated " + std::to_string(plan.updated) +
           ", skipped " + std::to_string(plan.skipped) + ".";
}

std::vector<std::string> importNotes(const ImportPlan& plan)
{
    std::vector<std::string> lines;
    for (const ImportRow& row : plan.rows) {
        if (row.notes.empty())
            continue;
        std::string line = "Line " + std::to_string(row.line) + ": ";
        line += row.action == ImportRow::Action::Skip     ? "skipped: "
                : row.action == ImportRow::Action::Update ? "updated; "
                                                          : "added; ";
        for (std::size_t i = 0; i < row.notes.size(); ++i)
            line += (i ? ", " : "") + row.notes[i];
        lines.push_back(line);
    }
    return lines;
}

} // namespace fairlog
