#include "render/TrueTypeSubset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fairlog::render {
namespace {

// Big-endian fields of a font table, read within its bounds (a short table
// reads as zeros past its end).
struct Table {
    QByteArray bytes;

    bool has(qsizetype offset, qsizetype size) const { return offset >= 0 && offset + size <= bytes.size(); }
    std::uint32_t u16(qsizetype offset) const
    {
        if (!has(offset, 2))
            return 0;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
        return (std::uint32_t{b[0]} << 8) | b[1];
    }
    int s16(qsizetype offset) const { return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(offset))); }
    std::uint32_t u32(qsizetype offset) const { return (u16(offset) << 16) | u16(offset + 2); }
};

Table tableOf(const QRawFont& font, const char* tag)
{
    return Table{font.fontTable(tag)};
}

void put16(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>((value >> 8) & 0xff));
    out.append(static_cast<char>(value & 0xff));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}

void set16(QByteArray& bytes, qsizetype offset, std::uint32_t value)
{
    bytes[offset] = static_cast<char>((value >> 8) & 0xff);
    bytes[offset + 1] = static_cast<char>(value & 0xff);
}

void set32(QByteArray& bytes, qsizetype offset, std::uint32_t value)
{
    set16(bytes, offset, value >> 16);
    set16(bytes, offset + 2, value & 0xffff);
}

// The sum of a table's big-endian 32-bit words, as the font's directory
// records it (the last word padded with zeros).
std::uint32_t checksum(const QByteArray& bytes)
{
    std::uint32_t sum = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < bytes.size() ? b[i + k] : 0u);
        sum += word;
    }
    return sum;
}

// Where each glyph's outline lies in the glyph table: numGlyphs + 1 offsets.
std::vector<std::uint32_t> glyphOffsets(const Table& loca, bool longOffsets, int numGlyphs)
{
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(numGlyphs) + 1);
    for (int g = 0; g <= numGlyphs; ++g)
        offsets[static_cast<std::size_t>(g)] = longOffsets ? loca.u32(g * 4) : loca.u16(g * 2) * 2;
    return offsets;
}

// The glyphs a composite glyph is built from, each with where its number
// stands within the glyph's outline.
std::vector<std::pair<std::uint32_t, quint32>> componentsOf(const Table& glyf, std::uint32_t start,
                                                            std::uint32_t end)
{
    std::vector<std::pair<std::uint32_t, quint32>> parts;
    if (end <= start || glyf.s16(start) >= 0)
        return parts;
    constexpr std::uint32_t kWordArgs = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                            kTwoByTwo = 0x0080;
    std::uint32_t at = start + 10; // past the contour count and the box
    for (;;) {
        if (!glyf.has(at, 4) || at + 4 > end)
            break;
        const std::uint32_t flags = glyf.u16(at);
        parts.emplace_back(at + 2 - start, glyf.u16(at + 2));
        at += 4 + ((flags & kWordArgs) ? 4 : 2);
        if (flags & kScale)
            at += 2;
        else if (flags & kXYScale)
            at += 4;
        else if (flags & kTwoByTwo)
            at += 8;
        if (!(flags & kMore))
            break;
    }
    return parts;
}

} // namespace

std::optional<TrueTypeMetrics> trueTypeMetrics(const QRawFont& font)
{
    if (!font.isValid())
        return std::nullopt;
    const Table head = tableOf(font, "head"), hhea = tableOf(font, "hhea"), maxp = tableOf(font, "maxp");
    if (!head.has(0, 54) || !hhea.has(0, 36) || !maxp.has(0, 6) || font.fontTable("glyf").isEmpty() ||
        font.fontTable("loca").isEmpty() || font.fontTable("hmtx").isEmpty())
        return std::nullopt;
    TrueTypeMetrics m;
    m.unitsPerEm = static_cast<int>(head.u16(18));
    m.xMin = head.s16(36);
    m.yMin = head.s16(38);
    m.xMax = head.s16(40);
    m.yMax = head.s16(42);
    m.numGlyphs = static_cast<int>(maxp.u16(4));
    m.ascent = hhea.s16(4);
    m.descent = hhea.s16(6);
    const Table os2 = tableOf(font, "OS/2");
    m.capHeight = os2.u16(0) >= 2 && os2.has(88, 2) ? os2.s16(88) : m.ascent;
    // Installable (0) or any of the looser kinds; not "restricted licence"
    // (2) nor "bitmap embedding only" (0x200).
    const std::uint32_t fsType = os2.u16(8);
    m.embeddable = (fsType & 0x000f) != 2 && !(fsType & 0x0200);
    if (m.unitsPerEm <= 0 || m.numGlyphs <= 0)
        return std::nullopt;
    // The last advance given stands for every glyph after it.
    const Table hmtx = tableOf(font, "hmtx");
    const int given = std::clamp(static_cast<int>(hhea.u16(34)), 1, m.numGlyphs);
    m.advances.resize(static_cast<std::size_t>(m.numGlyphs));
    for (int g = 0; g < m.numGlyphs; ++g)
        m.advances[static_cast<std::size_t>(g)] = static_cast<int>(hmtx.u16(std::min(g, given - 1) * 4));
    return m;
}

std::optional<QByteArray> trueTypeSubset(const QRawFont& font, const std::vector<quint32>& glyphs)
{
    const std::optional<TrueTypeMetrics> metrics = trueTypeMetrics(font);
    if (!metrics || glyphs.empty() || glyphs.front() != 0)
        return std::nullopt;
    const Table head = tableOf(font, "head"), loca = tableOf(font, "loca"), glyf = tableOf(font, "glyf");
    const Table hhea = tableOf(font, "hhea"), hmtx = tableOf(font, "hmtx");
    const auto numGlyphs = static_cast<quint32>(metrics->numGlyphs);
    const std::vector<std::uint32_t> offsets = glyphOffsets(loca, head.s16(50) != 0, metrics->numGlyphs);

    // The glyphs kept, by their new numbers: those asked for, then the parts
    // of kept composite glyphs.
    std::vector<quint32> kept;
    std::vector<int> renumbered(numGlyphs, -1);
    for (const quint32 g : glyphs) {
        if (g >= numGlyphs)
            return std::nullopt;
        if (renumbered[g] < 0) {
            renumbered[g] = static_cast<int>(kept.size());
            kept.push_back(g);
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (const auto& [at, part] : componentsOf(glyf, offsets[kept[i]], offsets[kept[i] + 1]))
            if (part < numGlyphs && renumbered[part] < 0) {
                renumbered[part] = static_cast<int>(kept.size());
                kept.push_back(part);
            }
    if (kept.size() > 0xffff)
        return std::nullopt;

    // The new glyph table, four-byte aligned, a composite glyph naming its
    // parts by their new numbers; its offsets written long; an advance and
    // left side bearing for every glyph.
    QByteArray newGlyf, newLoca, newHmtx;
    const std::uint32_t given = std::max<std::uint32_t>(1, hhea.u16(34));
    for (const quint32 g : kept) {
        put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        const std::uint32_t metric = std::min(g, given - 1);
        put16(newHmtx, hmtx.u16(metric * 4));
        put16(newHmtx, g < given ? hmtx.u16(g * 4 + 2) : hmtx.u16(given * 4 + (g - given) * 2));
        const std::uint32_t start = offsets[g], end = offsets[g + 1];
        if (end <= start)
            continue;
        if (!glyf.has(start, end - start))
            return std::nullopt;
        const qsizetype at = newGlyf.size();
        newGlyf.append(glyf.bytes.constData() + start, end - start);
        for (const auto& [where, part] : componentsOf(glyf, start, end))
            set16(newGlyf, at + where, part < numGlyphs ? static_cast<std::uint32_t>(renumbered[part]) : 0);
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

    const auto count16 = static_cast<std::uint32_t>(kept.size());
    QByteArray newHead = head.bytes, newHhea = hhea.bytes, newMaxp = font.fontTable("maxp");
    set32(newHead, 8, 0);  // the whole file's checksum, set below
    set16(newHead, 50, 1); // long offsets
    set16(newHhea, 34, count16);
    set16(newMaxp, 4, count16);

    // What a renderer needs of a font drawn by glyph number; the character
    // map, names and layout tables stay behind.
    std::map<std::string, QByteArray> tables{{"glyf", newGlyf}, {"head", newHead}, {"hhea", newHhea},
                                             {"hmtx", newHmtx}, {"loca", newLoca}, {"maxp", newMaxp}};
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        QByteArray bytes = font.fontTable(tag);
        if (!bytes.isEmpty())
            tables.emplace(tag, std::move(bytes));
    }

    const auto count = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, power * 16);
    put16(file, log2);
    put16(file, count * 16 - power * 16);
    auto offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
    for (const auto& [tag, bytes] : tables) {
        file.append(tag.data(), 4);
        put32(file, checksum(bytes));
        put32(file, offset);
        put32(file, static_cast<std::uint32_t>(bytes.size()));
        offset += static_cast<std::uint32_t>((bytes.size() + 3) / 4 * 4);
    }
    qsizetype headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        if (tag == "head")
            headAt = file.size();
        file.append(bytes);
        while (file.size() % 4)
            file.append('\0');
    }
    set32(file, headAt + 8, 0xB1B0AFBAu - checksum(file));
    return file;
}

} // namespace fairlog::render
