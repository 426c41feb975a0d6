#include "spreadsheet/CsvFile.h"

#include "data/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <csv.h>

#include <algorithm>
#include <array>

namespace fairlog {
namespace {

// Spreadsheets pad cells with blanks, never with tabs: a tab may be the separator.
int isBlank(unsigned char c)
{
    return c == ' ';
}

std::string utf8Of(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Collects libcsv's fields into rows and keeps the line each row starts on.
struct Collector {
    CsvTable* table = nullptr;
    std::vector<std::string> cells;
    int line = 0;    // the physical line being parsed
    int rowLine = 0; // the line the open row started on
    bool rowOpen = false;
    bool rowEnded = false;
    bool haveHeader = false;
    // A quoted cell running over line ends: where it opened, and whether a
    // line it took in looked like a row of its own.
    CsvOpenQuote quote;
    bool swallowed = false;
};

void onField(void* data, std::size_t len, void* ctx)
{
    auto* c = static_cast<Collector*>(ctx);
    c->cells.emplace_back(data ? static_cast<const char*>(data) : "", data ? len : 0);
}

void onRow(int, void* ctx)
{
    auto* c = static_cast<Collector*>(ctx);
    c->rowEnded = true;
    c->rowOpen = false;
    bool empty = true;
    for (const auto& cell : c->cells)
        empty = empty && cell.empty();
    if (!empty) {
        if (!c->haveHeader) {
            c->table->header = std::move(c->cells);
            c->haveHeader = true;
        } else {
            c->table->rows.push_back({c->rowLine, std::move(c->cells)});
        }
    }
    c->cells.clear();
}

// The physical lines of the text, each with its line break: LF, CR LF or a lone CR.
std::vector<std::string_view> physicalLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool hasContent(std::string_view line)
{
    for (char ch : line)
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
            return true;
    return false;
}

// A line taken into a quoted cell looks like a row of its own when it holds
// about as many separators as the header has cells between them.
bool looksLikeARow(std::string_view line, char separator, std::size_t headerCells)
{
    if (headerCells < 3)
        return false;
    const auto separators = static_cast<std::size_t>(std::count(line.begin(), line.end(), separator));
    return separators >= headerCells - 1;
}

// libcsv's state while it reads a cell that began with a quote and has not
// met its closing quote yet (FIELD_BEGUN of libcsv.c).
constexpr int kFieldBegun = 2;

bool insideQuotedCell(const csv_parser& parser)
{
    return parser.quoted != 0 && parser.pstate == kFieldBegun;
}

bool undefinedInWindows1252(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool isNumber(std::string_view text)
{
    std::size_t i = text.size() > 1 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if ((text[i] == '.' || text[i] == ',') && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

bool startsAFormula(char ch)
{
    return ch == '=' || ch == '+' || ch == '-' || ch == '@' || ch == '\t' || ch == '\r';
}

} // namespace

std::string openQuoteText(const CsvOpenQuote& quote)
{
    return "Row " + std::to_string(quote.line) + ": a quote opened at column " +
           std::to_string(quote.column) + " is never closed; rows " + std::to_string(quote.line) + " to " +
           std::to_string(quote.lastLine) + " were read as one field";
}

std::string whyNotText(std::string_view bytes)
{
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                             (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    if (utf16) {
        // NUL bytes belong to UTF-16; a NUL character does not.
        QStringDecoder decoder(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text =
            decoder(QByteArrayView(bytes.data() + 2, static_cast<qsizetype>(bytes.size() - 2)));
        if (decoder.hasError() || bytes.size() % 2 != 0)
            return "its bytes are not UTF-16 text";
        return text.contains(QChar(0)) ? "it holds NUL characters" : std::string();
    }
    if (bytes.find('\0') != std::string_view::npos)
        return "it holds NUL bytes";
    const bool bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return {};
    if (bom)
        return "it begins as UTF-8 but its bytes are not UTF-8 text";
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return undefinedInWindows1252(static_cast<unsigned char>(c)); }))
        return "its bytes are text neither in UTF-8 nor in Windows-1252";
    return {};
}

std::string formulaSafe(const std::string& cell)
{
    if (cell.empty() || !startsAFormula(cell.front()) || isNumber(cell))
        return cell;
    return "'" + cell;
}

std::string keptAsText(const std::string& cell)
{
    if (cell.size() < 2 || cell.front() != '0' || cell.find('"') != std::string::npos)
        return formulaSafe(cell);
    return "=\"" + cell + "\"";
}

std::string unguarded(const std::string& cell)
{
    if (cell.size() >= 2 && cell.front() == '\'' && startsAFormula(cell[1]))
        return cell.substr(1);
    if (cell.size() >= 4 && cell.compare(0, 2, "=\"") == 0 && cell.back() == '"' &&
        cell.find('"', 2) == cell.size() - 1)
        return cell.substr(2, cell.size() - 3);
    return cell;
}

std::string decodeSpreadsheetText(std::string_view bytes, CsvEncoding& encoding)
{
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        encoding = CsvEncoding::Utf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
        QStringDecoder utf8(QStringConverter::Utf8);
        return utf8Of(utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    }
    if (bytes.size() >= 2 &&
        ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        // "Unicode text" of a spreadsheet: UTF-16 with its mark.
        encoding = CsvEncoding::Utf16;
        QStringDecoder utf16(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        bytes.remove_prefix(2);
        return utf8Of(utf16(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) {
        encoding = CsvEncoding::Utf8;
        return std::string(bytes);
    }
    // Not UTF-8: the single-byte code page spreadsheets on this kind of desktop write.
    encoding = CsvEncoding::Windows1252;
    return cp1252ToUtf8(bytes);
}

char detectSeparator(std::string_view text)
{
    // The header line decides; quoted parts do not count, and a quoted
    // header may run over a line break.
    std::array<int, 3> counts{};
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    bool quoted = false;
    bool seen = false;
    for (char ch : text) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted && (ch == '\n' || ch == '\r')) {
            if (seen)
                break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (ch == candidates[i])
                    ++counts[i];
        }
        seen = seen || (ch != '\n' && ch != '\r' && ch != ' ');
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

CsvTable readCsv(std::string_view bytes)
{
    CsvTable table;
    table.notText = whyNotText(bytes);
    if (!table.notText.empty())
        return table;
    const std::string text = decodeSpreadsheetText(bytes, table.encoding);
    table.separator = detectSeparator(text);

    csv_parser parser{};
    csv_init(&parser, 0);
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
    csv_set_space_func(&parser, isBlank);

    Collector collector;
    collector.table = &table;
    // Fed one physical line at a time, so each row knows the line it starts
    // on; a quoted field keeps its row open across lines.
    Collector& c = collector;
    bool inQuotes = false;
    for (std::string_view line : physicalLines(text)) {
        ++c.line;
        const bool wasInQuotes = inQuotes;
        if (!c.rowOpen)
            c.rowLine = c.line;
        else if (wasInQuotes && looksLikeARow(line, table.separator, table.header.size()))
            c.swallowed = true;
        c.rowEnded = false;
        csv_parse(&parser, line.data(), line.size(), onField, onRow, &c);
        if (!c.rowEnded && hasContent(line))
            c.rowOpen = true;
        inQuotes = insideQuotedCell(parser);
        if (inQuotes && !wasInQuotes) {
            c.quote = {c.line, static_cast<int>(c.cells.size()) + 1, c.line};
            c.swallowed = false;
        }
        if (wasInQuotes && !inQuotes && c.swallowed && !table.openQuote)
            table.openQuote = CsvOpenQuote{c.quote.line, c.quote.column, c.line};
    }
    if (inQuotes && !table.openQuote)
        table.openQuote = CsvOpenQuote{c.quote.line, c.quote.column, c.line};
    csv_fini(&parser, onField, onRow, &collector);
    csv_free(&parser);
    return table;
}

std::string encodingName(CsvEncoding encoding)
{
    switch (encoding) {
    case CsvEncoding::Utf8: return "UTF-8";
    case CsvEncoding::Utf8Bom: return "UTF-8 with byte-order mark";
    case CsvEncoding::Utf16: return "UTF-16";
    case CsvEncoding::Windows1252: return "Windows-1252";
    }
    return {};
}

std::string separatorName(char separator)
{
    switch (separator) {
    case ';': return "semicolon";
    case '\t': return "tab";
    default: return "comma";
    }
}

std::string csvLine(const std::vector<std::string>& cells, char separator)
{
    std::string line;
    const char specials[] = {'"', '\r', '\n', separator, '\0'};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += separator;
        const std::string& cell = cells[i];
        const bool needsQuotes = cell.find_first_of(specials) != std::string::npos ||
                                 (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
        if (!needsQuotes) {
            line += cell;
            continue;
        }
        // libcsv quotes the whole cell and doubles the quotes inside.
        const std::size_t size = csv_write(nullptr, 0, cell.data(), cell.size());
        std::string quoted(size, '\0');
        csv_write(quoted.data(), quoted.size(), cell.data(), cell.size());
        line += quoted;
    }
    line += "\r\n";
    return line;
}

} // namespace fairlog
