/*
 * Tests the spreadsheet text layer. readCsv finds the separator and encoding, splits the bytes
 * into a header and rows that keep the line each row starts on, and reports an unclosed quote or
 * bytes that are not text. csvLine quotes only the cells that need it. formulaSafe and keptAsText
 * protect cells from a spreadsheet's formula and number reading, and unguarded reverses both. The
 * PlayerColumns part checks that header captions map to player fields, including the captions the
 * export itself writes.
 */
#include "spreadsheet/CsvFile.h"
#include "spreadsheet/PlayerColumns.h"

#include <optional>

#include <gtest/gtest.h>

using namespace fairlog;

namespace {

using Cells = std::vector<std::string>;

// One input and the table readCsv must make from it: the separator and encoding it should detect,
// the header cells, and each row with its 1-based starting line.
struct ReadCase {
    const char* name;
    std::string bytes;
    char separator;
    CsvEncoding encoding;
    Cells header;
    std::vector<CsvRow> rows;
};

// Builds UTF-16 little-endian bytes behind the FF FE byte-order mark, writing each code unit low
// byte first, so 'L' (0x004C) becomes 4C 00.
std::string utf16le(const std::u16string& text)
{
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

} // namespace

// The awkward files spreadsheets write: each must come back as its cells, with
// the line each row starts on.
TEST(CsvFile, ReadsWhatSpreadsheetsWrite)
{
    const std::vector<ReadCase> cases = {
        {"comma, LF",
         "Last,First\nSmith,Ann\nJones,Bob\n",
         ',',
         CsvEncoding::Utf8,
         {"Last", "First"},
         {{2, {"Smith", "Ann"}}, {3, {"Jones", "Bob"}}}},
        {"semicolons, CR LF, decimal comma",
         "Surname;Index\r\nMüller;12,4\r\n",
         ';',
         CsvEncoding::Utf8,
         {"Surname", "Index"},
         {{2, {"Müller", "12,4"}}}},
        {"tabs keep empty cells",
         "Last\tFirst\tCity\nSmith\t\tRye\n",
         '\t',
         CsvEncoding::Utf8,
         {"Last", "First", "City"},
         {{2, {"Smith", "", "Rye"}}}},
        {"byte-order mark",
         "\xEF\xBB\xBFLast,First\r\nSchöne,Jörg\r\n",
         ',',
         CsvEncoding::Utf8Bom,
         {"Last", "First"},
         {{2, {"Schöne", "Jörg"}}}},
        {"Windows-1252",
         "Last;First\r\nM\xFCller;\x80ric\r\n",
         ';',
         CsvEncoding::Windows1252,
         {"Last", "First"},
         {{2, {"Müller", "€ric"}}}},
        {"UTF-16 text",
         utf16le(u"Last\tFirst\r\nStraße\tÅsa\r\n"),
         '\t',
         CsvEncoding::Utf16,
         {"Last", "First"},
         {{2, {"Straße", "Åsa"}}}},
        {"quoted separators, quotes and line breaks",
         "Last,Street,First\n\"Smith, Jr\",\"12 \"\"Old\"\" Lane\nFlat 2\",Ann\nJones,,Bob\n",
         ',',
         CsvEncoding::Utf8,
         {"Last", "Street", "First"},
         {{2, {"Smith, Jr", "12 \"Old\" Lane\nFlat 2", "Ann"}}, {4, {"Jones", "", "Bob"}}}},
        {"blank lines and empty rows left out, blanks trimmed",
         "\nLast , First\n\n  Smith ,  Ann\n,\n;\n",
         ',',
         CsvEncoding::Utf8,
         {"Last", "First"},
         {{4, {"Smith", "Ann"}}, {6, {";"}}}},
        {"no line break at the end, short row",
         "Last,First,City\nSmith",
         ',',
         CsvEncoding::Utf8,
         {"Last", "First", "City"},
         {{2, {"Smith"}}}},
        {"separator in a quoted header does not count",
         "\"Last;Name\",First\nA,B\n",
         ',',
         CsvEncoding::Utf8,
         {"Last;Name", "First"},
         {{2, {"A", "B"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // readCsv takes the whole file as bytes and detects everything itself; no separator or
        // encoding is passed in.
        const CsvTable t = readCsv(c.bytes);
        EXPECT_EQ(t.separator, c.separator);
        EXPECT_EQ(t.encoding, c.encoding);
        EXPECT_EQ(t.header, c.header);
        // ASSERT rather than EXPECT, so the loop below never indexes past the rows that were read.
        ASSERT_EQ(t.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(t.rows[i].line, c.rows[i].line) << "row " << i;
            EXPECT_EQ(t.rows[i].cells, c.rows[i].cells) << "row " << i;
        }
    }
}

TEST(CsvFile, WritesQuotedWhereNeededAndReadsItBack)
{
    const Cells cells = {"plain", "a,b", "say \"hi\"", "two\nlines", " padded ", "", "Müller"};
    // Quoting is used only for cells holding the separator, a quote, a line break, or leading or
    // trailing blanks; quotes inside are doubled, and the line ends with CR LF.
    const std::string line = csvLine(cells);
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \",,Müller\r\n");
    // With ';' as separator the comma cell needs no quotes, while the semicolon cell does.
    EXPECT_EQ(csvLine({"a;b", "c,d"}, ';'), "\"a;b\";c,d\r\n");
    // A seven-cell header line is put first, so the tested line is read back as the one data row
    // and not as the header.
    const CsvTable back = readCsv(csvLine({"h1", "h2", "h3", "h4", "h5", "h6", "h7"}) + line);
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].cells, cells);
}

// A quote never closed swallows the rows after it: the table says where it
// opened and which lines went into that one cell. A quoted cell that runs
// over a line break on purpose is no such thing.
TEST(CsvFile, AQuoteNeverClosedIsFound)
{
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "Row" + std::to_string(i) + ",X,Y\n";
    struct Case {
        const char* name;
        std::string csv;
        std::optional<CsvOpenQuote> quote;
    };
    const std::vector<Case> cases = {
        {"open to the end of the file", "Last,First,City\nSmith,\"John,Rye\n" + thousand,
         CsvOpenQuote{2, 2, 1002}},
        {"closed by the quote of a later row",
         "Last,First,City\nSmith,\"John,Rye\nJones,Bob,Hove\n\"Adams\",Al,Rye\n", CsvOpenQuote{2, 2, 4}},
        {"the last line without a line break", "Last,First,City\nAdams,Al,\"Rye", CsvOpenQuote{2, 3, 2}},
        {"a line break inside a cell", "Last,First,City\nNg,Li,\"Rye\nEast\"\nOx,Ann,Hove\n", std::nullopt},
        {"a comma and a line break inside a cell", "Last,First,Street\nNg,Li,\"12 High St,\nFlat 2\"\n",
         std::nullopt},
        {"no line break at the end", "Last,First,City\nNg,Li,Rye", std::nullopt},
    };
    for (const auto& c : cases) {
        const CsvTable t = readCsv(c.csv);
        ASSERT_EQ(t.openQuote.has_value(), c.quote.has_value()) << c.name;
        if (!c.quote)
            continue;
        EXPECT_EQ(t.openQuote->line, c.quote->line) << c.name;
        EXPECT_EQ(t.openQuote->column, c.quote->column) << c.name;
        EXPECT_EQ(t.openQuote->lastLine, c.quote->lastLine) << c.name;
    }
    // openQuoteText turns the three numbers into the sentence a user sees; the PlayerImport screen
    // uses it in its warning.
    EXPECT_EQ(openQuoteText({2, 2, 1002}),
              "Row 2: a quote opened at column 2 is never closed; rows 2 to 1002 were read as one field");
}

TEST(CsvFile, BytesThatAreNoTextGiveNoRows)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string why;
    };
    // Strings holding NUL bytes are built with an explicit length (19 and 8 bytes), or the literal
    // would end at the first NUL.
    const std::vector<Case> cases = {
        {"NUL bytes", std::string("Last,First\nAb\0\0,Cd\n", 19), "it holds NUL bytes"},
        {"neither UTF-8 nor Windows-1252", "Last,First\n\x81\x9D\xC3,\x8F\n",
         "its bytes are text neither in UTF-8 nor in Windows-1252"},
        {"UTF-16 holding a NUL character", std::string("\xFF\xFEL\0,\0\0\0", 8), "it holds NUL characters"},
        {"a UTF-8 mark on other bytes", "\xEF\xBB\xBFLast\n\xE9t\xE9\n",
         "it begins as UTF-8 but its bytes are not UTF-8 text"},
        {"Windows-1252", "Last\nM\xFCller\n", ""},
        {"UTF-8", "Last\nM\xC3\xBCller\n", ""},
        {"UTF-16", std::string("\xFF\xFEL\0\n\0M\0", 8), ""},
    };
    for (const auto& c : cases) {
        // whyNotText gives an empty reason for text. readCsv keeps the same reason in notText and
        // gives no rows exactly when the reason is not empty.
        EXPECT_EQ(whyNotText(c.bytes), c.why) << c.name;
        const CsvTable t = readCsv(c.bytes);
        EXPECT_EQ(t.notText, c.why) << c.name;
        EXPECT_EQ(t.rows.empty(), !c.why.empty()) << c.name;
    }
}

TEST(CsvFile, CellsASpreadsheetWouldRunAreGuarded)
{
    // formulaSafe puts an apostrophe in front of cells starting with =, @, +, -, tab or CR, but
    // not when the cell reads as a number, including a decimal comma as in "-1,5". A cell already
    // starting with an apostrophe is left as it is, and unguarded also leaves it, so every pair
    // reads back as the original cell.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=SUM(A1)", "'=SUM(A1)"}, {"@cmd", "'@cmd"},  {"+CITY", "'+CITY"},    {"-", "'-"},
        {"\tx", "'\tx"},           {"\rx", "'\rx"},    {"+1.2", "+1.2"},       {"-3", "-3"},
        {"-1,5", "-1,5"},          {"Smith", "Smith"}, {"'quoted", "'quoted"}, {"", ""},
    };
    for (const auto& [cell, written] : cases) {
        EXPECT_EQ(formulaSafe(cell), written) << cell;
        EXPECT_EQ(unguarded(formulaSafe(cell)), cell) << cell;
    }
    // keptAsText writes "01234" as ="01234" so a spreadsheet keeps the leading zero; "0" and
    // "12345" stay as they are, "0\"1" is not wrapped, and "=1" gets the formula guard instead.
    for (const auto& [cell, written] : std::vector<std::pair<std::string, std::string>>{
             {"01234", "=\"01234\""}, {"0", "0"}, {"12345", "12345"}, {"0\"1", "0\"1"}, {"=1", "'=1"}}) {
        EXPECT_EQ(keptAsText(cell), written) << cell;
        EXPECT_EQ(unguarded(keptAsText(cell)), cell) << cell;
    }
}

TEST(PlayerColumns, HeadersMatchWithoutCaseBlanksOrPunctuation)
{
    // Matching ignores case, blanks and punctuation ("first_name", "Hcp. Index", "Post-code") and
    // accepts synonyms such as Surname, Town and Telephone; an unknown or empty header maps to
    // Ignore.
    const std::vector<std::pair<const char*, PlayerColumn>> cases = {
        {"Last Name", PlayerColumn::LastName},
        {"SURNAME", PlayerColumn::LastName},
        {"Family name", PlayerColumn::LastName},
        {"last", PlayerColumn::LastName},
        {"Given Name", PlayerColumn::FirstName},
        {"first_name", PlayerColumn::FirstName},
        {"E-mail", PlayerColumn::Email},
        {"email address", PlayerColumn::Email},
        {"Hcp. Index", PlayerColumn::Index},
        {"Handicap Index", PlayerColumn::Index},
        {"index", PlayerColumn::Index},
        {"HCP", PlayerColumn::Handicap},
        {"Gender", PlayerColumn::Sex},
        {"Flight", PlayerColumn::Flight},
        {"Address", PlayerColumn::Street},
        {"Town", PlayerColumn::City},
        {"Post-code", PlayerColumn::ZipCode},
        {"ZIP", PlayerColumn::ZipCode},
        {"Telephone", PlayerColumn::Phone},
        {"In Competition (Y/N)", PlayerColumn::InCompetition},
        {"in competition", PlayerColumn::InCompetition},
        {"Home Course", PlayerColumn::HomeCourse},
        {"Notes", PlayerColumn::Ignore},
        {"", PlayerColumn::Ignore},
    };
    for (const auto& [header, column] : cases)
        EXPECT_EQ(columnForHeader(header), column) << header;
    // Every caption the export writes reads back as its own column.
    for (PlayerColumn c : playerColumns())
        EXPECT_EQ(columnForHeader(columnCaption(c)), c) << columnCaption(c);
    // A target named twice goes to its first column only.
    EXPECT_EQ(guessMapping({"Surname", "Notes", "Last Name", "Email"}),
              (std::vector<PlayerColumn>{PlayerColumn::LastName, PlayerColumn::Ignore, PlayerColumn::Ignore,
                                         PlayerColumn::Email}));
}
