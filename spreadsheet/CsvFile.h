#pragma once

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

// A spreadsheet file read into rows: the first non-empty row is the header;
// rows whose cells are all empty are left out.
struct CsvTable {
    char separator = ',';
    CsvEncoding encoding = CsvEncoding::Utf8;
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
};

// Decodes the file's bytes (UTF-8 with or without its byte-order mark, UTF-16
// with its mark, else Windows-1252), picks the separator from the header line
// (comma, semicolon or tab, whichever occurs most outside quotes) and parses
// it as RFC 4180 does: quoted fields, doubled quotes, line breaks in quotes.
CsvTable readCsv(std::string_view bytes);

// The text of the bytes as UTF-8, and how it was written.
std::string decodeSpreadsheetText(std::string_view bytes, CsvEncoding& encoding);
char detectSeparator(std::string_view text);

// "UTF-8", "UTF-8 with byte-order mark", ...; "comma", "semicolon", "tab".
std::string encodingName(CsvEncoding encoding);
std::string separatorName(char separator);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One line of a CSV file: cells joined by the separator, each quoted (quotes
// doubled) where it holds the separator, a quote, a line break or blanks at
// either end; ended by CR LF.
std::string csvLine(const std::vector<std::string>& cells, char separator = ',');

} // namespace fairlog
