#include "render/FixedPitchPdf.h"

#include "render/TrueTypeSubset.h"

#include <QDateTime>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <system_error>

namespace fairlog::render {

struct FixedPitchPdf::Font {
    QRawFont raw;
    TrueTypeMetrics metrics;
    double size = 0;         // pixels to the em
    int pitchWidth = 0;      // the advance the character spacing is set for
    std::vector<int> widths; // of each glyph, as the file gives them: whole thousandths of the em
    // The embedded subset numbers its glyphs in the order of first use: the
    // font's glyph for each, and the character it shows.
    std::vector<quint32> glyphOf{0};
    std::vector<char32_t> shows{0};
    std::vector<std::uint16_t> numberOf; // of each glyph of the font; 0 while unused

    // A glyph's advance in pixels before the character spacing.
    double advance(quint32 glyph) const { return widths[glyph] * size / 1000.0; }

    // The subset's number for a glyph; `shown` is the character it shows.
    unsigned number(quint32 glyph, char32_t shown)
    {
        if (!numberOf[glyph]) {
            numberOf[glyph] = static_cast<std::uint16_t>(glyphOf.size());
            glyphOf.push_back(glyph);
            shows.push_back(shown ? shown : U'\ufffd');
        }
        return numberOf[glyph];
    }
};

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex4(std::string& out, unsigned value)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xf];
}

constexpr std::array<long long, 10> kScale{1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// A number given in units of 10^-decimals (up to 9 places), as a PDF writes
// it: no trailing zeros.
void appendScaled(std::string& out, long long scaled, int decimals)
{
    const long long scale = kScale[static_cast<std::size_t>(decimals)];
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), scaled / scale).ptr;
    out.append(digits.data(), end);
    long long fraction = scaled % scale;
    if (fraction == 0)
        return;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    out += '.';
    end = std::to_chars(digits.data(), digits.data() + digits.size(), fraction).ptr;
    out.append(static_cast<std::size_t>(places - (end - digits.data())), '0');
    out.append(digits.data(), end);
}

// A number as a PDF writes it: at most `decimals` places (up to 9), no
// trailing zeros.
void appendNumber(std::string& out, double value, int decimals = 4)
{
    decimals = std::clamp(decimals, 0, 9);
    value = std::clamp(value, -1e9, 1e9); // far beyond any page
    appendScaled(out, std::llround(value * static_cast<double>(kScale[static_cast<std::size_t>(decimals)])),
                 decimals);
}

std::string number(double value)
{
    std::string text;
    appendNumber(text, value);
    return text;
}

// A glyph number inside a string of a content stream: its two bytes, with
// the string's delimiters, its escape and line ends escaped.
void appendGlyph(std::string& out, unsigned glyph)
{
    for (const unsigned byte : {(glyph >> 8) & 0xffu, glyph & 0xffu}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += static_cast<char>(byte);
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += static_cast<char>(byte);
        }
    }
}

QByteArray deflated(const char* data, std::size_t size, int level = Z_DEFAULT_COMPRESSION)
{
    uLongf length = compressBound(static_cast<uLong>(size));
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    // With room for the bound, only a lack of memory stops it.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data),
                  static_cast<uLong>(size), level) != Z_OK)
        throw std::bad_alloc();
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

// The font's PostScript name as its name table gives it, in the characters a
// PDF name may hold; its family and style when the table has none.
std::string postScriptName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) -> unsigned {
        return at + 2 <= table.size()
                   ? (static_cast<unsigned char>(table[at]) << 8) | static_cast<unsigned char>(table[at + 1])
                   : 0u;
    };
    std::string name;
    const unsigned count = u16(2), strings = u16(4);
    for (unsigned i = 0; i < count && name.empty(); ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        const unsigned platform = u16(record), id = u16(record + 6), length = u16(record + 8);
        const qsizetype at = strings + u16(record + 10);
        if (id != 6 || at + length > table.size())
            continue;
        // Macintosh names are single bytes, Windows names UTF-16.
        const qsizetype step = platform == 1 ? 1 : platform == 3 ? 2 : 0;
        for (qsizetype k = step - 1; step && k < length; k += step)
            name += table[at + k];
    }
    if (name.empty())
        name = (font.familyName() + QLatin1Char('-') + font.styleName()).toStdString();
    std::string clean;
    for (const char c : name)
        if (c > ' ' && c < 127 && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos)
            clean += c;
    return clean.empty() ? std::string("Font") : clean;
}

// The glyph-to-character map a reader uses to copy the text out: shows[n]
// is the character of glyph n (from 1).
std::string toUnicodeMap(const std::vector<char32_t>& shows)
{
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t first = 1; first < shows.size(); first += 100) {
        const std::size_t last = std::min(shows.size(), first + 100);
        map += std::to_string(last - first) + " beginbfchar\n";
        for (std::size_t n = first; n < last; ++n) {
            map += '<';
            appendHex4(map, static_cast<unsigned>(n));
            map += "> <";
            // UTF-16, as the map is written.
            if (const char32_t c = shows[n]; c > 0xffff) {
                appendHex4(map, 0xd800 + ((c - 0x10000) >> 10));
                appendHex4(map, 0xdc00 + ((c - 0x10000) & 0x3ff));
            } else {
                appendHex4(map, c);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// Six capital letters naming a font subset, from the glyphs it holds.
std::string subsetTag(const std::vector<quint32>& glyphs, int index)
{
    std::uint32_t hash = 2166136261u + static_cast<std::uint32_t>(index);
    for (const quint32 g : glyphs)
        hash = (hash ^ g) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    return tag + '+';
}

// A PDF file put together object by object.
class PdfFile {
public:
    PdfFile() { bytes_ = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"; }

    int reserve()
    {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }
    void object(int number, const std::string& body)
    {
        begin(number);
        bytes_ += body;
        bytes_ += "\nendobj\n";
    }
    void stream(int number, const std::string& dictionary, const QByteArray& data)
    {
        begin(number);
        bytes_ += "<< /Length " + std::to_string(data.size()) + ' ' + dictionary + " >>\nstream\n";
        bytes_.append(data.constData(), static_cast<std::size_t>(data.size()));
        bytes_ += "\nendstream\nendobj\n";
    }
    QByteArray finish(int root, int info)
    {
        const std::size_t xref = bytes_.size();
        bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t at : offsets_) {
            std::array<char, 21> line{};
            std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", at);
            bytes_ += line.data();
        }
        bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) +
                  " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) +
                  "\n%%EOF\n";
        return QByteArray(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
    }

private:
    void begin(int number)
    {
        offsets_[static_cast<std::size_t>(number - 1)] = bytes_.size();
        bytes_ += std::to_string(number) + " 0 obj\n";
    }

    std::string bytes_;
    std::vector<std::size_t> offsets_;
};

std::string ref(int number)
{
    return std::to_string(number) + " 0 R";
}

// Page text compresses to about a sixth at the quicker level 3; the default
// level takes it to a seventh in twice the time.
constexpr int kPageCompression = 3;
// Pages handed to the other thread at a time.
constexpr std::size_t kBatch = 16;

std::vector<QByteArray> compressedPages(const std::vector<std::string>& pages)
{
    std::vector<QByteArray> done;
    done.reserve(pages.size());
    for (const std::string& page : pages)
        done.push_back(deflated(page.data(), page.size(), kPageCompression));
    return done;
}

} // namespace

FixedPitchPdf::FixedPitchPdf(const QPageLayout& layout, int resolution, double pitch, const QString& title)
    : layout_(layout), resolution_(resolution), pitch_(pitch), title_(title)
{
}

FixedPitchPdf::~FixedPitchPdf() = default;

std::optional<int> FixedPitchPdf::addFont(const QRawFont& font)
{
    const std::optional<TrueTypeMetrics> metrics = trueTypeMetrics(font);
    if (!metrics || !metrics->embeddable)
        return std::nullopt;
    auto added = std::make_unique<Font>();
    added->raw = font;
    added->metrics = *metrics;
    added->size = font.pixelSize();
    for (const int advance : metrics->advances)
        added->widths.push_back(static_cast<int>(std::lround(advance * 1000.0 / metrics->unitsPerEm)));
    added->numberOf.assign(added->widths.size(), 0);
    fonts_.push_back(std::move(added));
    return static_cast<int>(fonts_.size()) - 1;
}

void FixedPitchPdf::newPage()
{
    endPage();
}

void FixedPitchPdf::endPage()
{
    if (drawing_)
        content_ += "ET\nQ\n";
    waiting_.push_back(std::move(content_));
    content_.clear();
    drawing_ = false;
    currentFont_ = -1;
    if (waiting_.size() < kBatch)
        return;
    collect();
    try {
        compressing_ = std::async(std::launch::async, compressedPages, std::move(waiting_));
    } catch (const std::system_error&) {
        // No thread to be had: compressed here.
        for (QByteArray& page : compressedPages(waiting_))
            pages_.push_back(std::move(page));
    }
    waiting_.clear();
}

void FixedPitchPdf::collect()
{
    if (compressing_.valid())
        for (QByteArray& page : compressing_.get())
            pages_.push_back(std::move(page));
}

bool FixedPitchPdf::run(int font, double baseline, std::span<const quint32> glyphs, std::span<const double> x,
                        std::u32string_view text)
{
    Font& f = *fonts_[static_cast<std::size_t>(font)];
    for (const quint32 glyph : glyphs)
        if (glyph == 0 || glyph >= f.widths.size() || (!f.numberOf[glyph] && f.glyphOf.size() > 0xfffe))
            return false;
    if (glyphs.empty())
        return true;
    if (!drawing_) {
        // The printable area's pixels, y downwards, as the painter has them.
        const QRect paint = layout_.paintRectPixels(resolution_);
        const double scale = 72.0 / resolution_;
        content_ = "q\n" + number(scale) + " 0 0 " + number(-scale) + ' ' + number(paint.left() * scale) + ' ' +
                   number(layout_.fullRectPoints().height() - paint.top() * scale) + " cm\nBT\n";
        drawing_ = true;
    }
    if (f.pitchWidth == 0)
        f.pitchWidth = std::max(1, f.widths[glyphs.front()]);
    // Glyph positions are whole 64ths of a pixel, cut off as the painter
    // cuts them.
    const auto snap = [](double v) { return std::trunc(v * 64.0) / 64.0; };
    // Every glyph advances by its width and the character spacing, which
    // makes a glyph of the font's usual width advance exactly one pitch.
    const double spacing = pitch_ - f.pitchWidth * f.size / 1000.0;
    if (currentFont_ != font) {
        content_ += "/F" + std::to_string(font + 1) + ' ';
        appendNumber(content_, f.size, 9);
        content_ += " Tf ";
        appendNumber(content_, spacing, 9);
        content_ += " Tc\n";
        currentFont_ = font;
    }
    // The glyphs in strings, the gaps between them (blanks are not drawn) as
    // moves in thousandths of the em, written to four places; the pen
    // follows each move as written, so that the next gap makes up for it.
    double pen = snap(x.front());
    content_ += "1 0 0 -1 ";
    appendNumber(content_, pen, 6);
    content_ += ' ';
    appendNumber(content_, snap(baseline), 6);
    content_ += " Tm [(";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Next to the glyph before (the usual case) the pen stands within
        // rounding of its place, and no move is worked out.
        const double off = pen - snap(x[i]);
        if (std::abs(off) >= 1e-9) {
            if (const long long move = std::llround(off * 1e7 / f.size); move != 0) {
                content_ += ") ";
                appendScaled(content_, move, 4);
                content_ += " (";
                pen -= static_cast<double>(move) * f.size / 1e7;
            }
        }
        appendGlyph(content_, f.number(glyphs[i], i < text.size() ? text[i] : 0));
        pen += f.advance(glyphs[i]) + spacing;
    }
    content_ += ")] TJ\n";
    return true;
}

std::optional<QByteArray> FixedPitchPdf::finish()
{
    endPage();
    collect();
    for (QByteArray& page : compressedPages(waiting_))
        pages_.push_back(std::move(page));
    waiting_.clear();
    PdfFile file;
    const int catalog = file.reserve(), tree = file.reserve(), info = file.reserve(), resources = file.reserve();

    std::string fontList;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        Font& f = *fonts_[i];
        if (f.glyphOf.size() < 2)
            continue;
        std::string widths; // those apart from the usual one
        for (quint32 n = 1; n < f.glyphOf.size(); ++n)
            if (const int w = f.widths[f.glyphOf[n]]; w != f.pitchWidth)
                widths += std::to_string(n) + " [" + std::to_string(w) + "] ";
        const std::optional<QByteArray> program = trueTypeSubset(f.raw, f.glyphOf);
        if (!program)
            return std::nullopt;
        const int type0 = file.reserve(), cid = file.reserve(), descriptor = file.reserve(),
                  fontFile = file.reserve(), toUnicode = file.reserve();
        const double unit = 1000.0 / f.metrics.unitsPerEm;
        const std::string name = '/' + subsetTag(f.glyphOf, static_cast<int>(i)) + postScriptName(f.raw);
        file.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H" +
                               " /DescendantFonts [" + ref(cid) + "] /ToUnicode " + ref(toUnicode) + " >>");
        file.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>" +
                             " /FontDescriptor " + ref(descriptor) + " /CIDToGIDMap /Identity /DW " +
                             std::to_string(f.pitchWidth) + (widths.empty() ? "" : " /W [" + widths + "]") + " >>");
        const TrueTypeMetrics& m = f.metrics;
        file.object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [" +
                                    number(m.xMin * unit) + ' ' + number(m.yMin * unit) + ' ' +
                                    number(m.xMax * unit) + ' ' + number(m.yMax * unit) +
                                    "] /ItalicAngle 0 /Ascent " + number(m.ascent * unit) + " /Descent " +
                                    number(m.descent * unit) + " /CapHeight " + number(m.capHeight * unit) +
                                    " /StemV 80 /FontFile2 " + ref(fontFile) + " >>");
        file.stream(fontFile, "/Length1 " + std::to_string(program->size()) + " /Filter /FlateDecode",
                    deflated(program->constData(), static_cast<std::size_t>(program->size())));
        const std::string map = toUnicodeMap(f.shows);
        file.stream(toUnicode, "/Filter /FlateDecode", deflated(map.data(), map.size()));
        fontList += "/F" + std::to_string(i + 1) + ' ' + ref(type0) + ' ';
    }
    file.object(resources, "<< /Font << " + fontList + ">> /ProcSet [/PDF /Text] >>");

    const QRectF paper = layout_.fullRectPoints();
    const std::string mediaBox = "[0 0 " + number(paper.width()) + ' ' + number(paper.height()) + ']';
    std::string kids;
    for (const QByteArray& content : pages_) {
        const int page = file.reserve(), stream = file.reserve();
        file.object(page, "<< /Type /Page /Parent " + ref(tree) + " /MediaBox " + mediaBox + " /Resources " +
                              ref(resources) + " /Contents " + ref(stream) + " >>");
        file.stream(stream, "/Filter /FlateDecode", content);
        kids += ref(page) + ' ';
    }
    file.object(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>");
    file.object(catalog, "<< /Type /Catalog /Pages " + ref(tree) + " >>");

    std::string title = "<FEFF";
    for (const char16_t c : title_.toStdU16String())
        appendHex4(title, c);
    title += '>';
    file.object(info, "<< /Title " + title + " /Producer (Fairlog) /CreationDate (D:" +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() +
                          "Z) >>");
    return file.finish(catalog, info);
}

} // namespace fairlog::render
