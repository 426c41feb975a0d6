#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// How a spreadsheet file was written, as far as reading it is concerned.
enum class CsvEncoding { Utf8, Utf8Bom, Utf16, Windows1252 };

// One row of cells (UTF-8) and the line of the file it starts on.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

// A quote that opened a cell and was never closed, so the lines after it
// were read into that one cell: at the end of the file, or up to a quote
// that was meant to open a later row's cell.
struct CsvOpenQuote {
    int line = 0;     // the line the quote opened on
    int column = 0;   // the cell it opened, counting from 1
    int lastLine = 0; // the last line read into that cell
};

// A spreadsheet file read into rows: the first non-empty row is the header;
// rows whose cells are all empty are left out.
struct CsvTable {
    char separator = ',';
    CsvEncoding encoding = CsvEncoding::Utf8;
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
    // Why the bytes are not text at all (no rows are read then); empty for text.
    std::string notText;
    std::optional<CsvOpenQuote> openQuote;
};

// "Row 4: a quote opened at column 2 is never closed; rows 4 to 1003 were
// read as one field".
std::string openQuoteText(const CsvOpenQuote& quote);

// Why `bytes` cannot be a spreadsheet's text: NUL bytes, or bytes that are
// text in none of the encodings read (UTF-8, UTF-16 with its mark,
// Windows-1252). Empty for text.
std::string whyNotText(std::string_view bytes);

// Decodes the file's bytes (UTF-8 with or without its byte-order mark, UTF-16
// with its mark, else Windows-1252), picks the separator from the header line
// (comma, semicolon or tab, whichever occurs most outside quotes) and parses
// it as RFC 4180 does: quoted fields, doubled quotes, line breaks in quotes.
// Bytes that are not text give no rows and `notText`; a quote never closed
// is noted in `openQuote` (the rows are as read).
CsvTable readCsv(std::string_view bytes);

// The text of the bytes as UTF-8, and how it was written.
std::string decodeSpreadsheetText(std::string_view bytes, CsvEncoding& encoding);
char detectSeparator(std::string_view text);

// "UTF-8", "UTF-8 with byte-order mark", ...; "comma", "semicolon", "tab".
std::string encodingName(CsvEncoding encoding);
std::string separatorName(char separator);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A cell as a spreadsheet must not run it: text beginning with "=", "+",
// "-", "@", a tab or a carriage return that is not a number gets a leading
// apostrophe. Numbers ("+1.2", "-3") stay as they are.
std::string formulaSafe(const std::string& cell);
// Digits a spreadsheet would read as a number and lose the leading zero of
// (a postcode, a phone number): written as the text formula ="0123".
std::string keptAsText(const std::string& cell);
// What an exported cell held before formulaSafe() or keptAsText().
std::string unguarded(const std::string& cell);

// One line of a CSV file: cells joined by the separator, each quoted (quotes
// doubled) where it holds the separator, a quote, a line break or blanks at
// either end; ended by CR LF.
std::string csvLine(const std::vector<std::string>& cells, char separator = ',');

} // namespace fairlog
