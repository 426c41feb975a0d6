#include "spreadsheet/CsvFile.h"

#include "data/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <csv.h>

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

} // namespace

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
    for (std::string_view line : physicalLines(text)) {
        ++collector.line;
        if (!collector.rowOpen)
            collector.rowLine = collector.line;
        collector.rowEnded = false;
        csv_parse(&parser, line.data(), line.size(), onField, onRow, &collector);
        if (!collector.rowEnded && hasContent(line))
            collector.rowOpen = true;
    }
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
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += separator;
        const std::string& cell = cells[i];
        const bool needsQuotes = cell.find_first_of(std::string("\"\r\n") + separator) != std::string::npos ||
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
