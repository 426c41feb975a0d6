#include "render/PrintRenderer.h"

#include "data/Dialogs.h"
#include "data/WholeFile.h"
#include "render/FixedPitchPdf.h"
#include "render/QtStrings.h"
#include "results/PrintDocument.h"
#include "results/RunStatus.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fairlog::render {
namespace {

QFont reportFont(const std::string& name, bool bold, double pointSize)
{
    QFont font(name.empty() ? QStringLiteral("monospace") : q(name));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A line's characters of one weight, blanks left out, each with its column:
// drawn as one run of glyphs, every glyph at its column of the fixed pitch.
// They stand in the sheet's `text` and `columns`, `count` from `first`.
struct Run {
    bool bold = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The font's glyphs at its size on `device`.
QRawFont rawFontOf(const QFont& font, const QPaintDevice& device)
{
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(font.pointSizeF() * device.logicalDpiY() / 72.0);
    return raw;
}

// A document laid out for one device: its lines' runs and the fonts and
// measures they are drawn with.
struct Sheet {
    std::u32string text;      // every run's characters, one code point per column
    std::vector<int> columns; // the column of each, counted from 1
    std::vector<Run> runs;
    // Where each line's runs start, the lines of every page in turn; one more
    // at the end.
    std::vector<std::size_t> lineRuns;
    QFont plain, bold;
    QRawFont rawPlain, rawBold;
    double charWidth = 0, lineHeight = 0, ascent = 0;

    std::u32string_view textOf(const Run& run) const { return std::u32string_view(text).substr(run.first, run.count); }
    int columnOf(const Run& run, std::size_t i) const { return columns[run.first + i]; }
};

// Lays a line's pieces out into the sheet as its runs (at most one per
// weight, in the order the weights first appear); `widest` grows to the
// line's end, in UTF-16 units.
class RunMaker {
public:
    void add(const PrintLine& line, Sheet& sheet, int& widest)
    {
        for (Weight& w : weights_) {
            w.text.clear();
            w.columns.clear();
            w.order = -1;
        }
        int seen = 0;
        for (const PlacedText& piece : PrintDocument::layout(line)) {
            const QString text = q(piece.text);
            widest = std::max(widest, piece.column - 1 + static_cast<int>(text.size()));
            Weight& w = weights_[piece.bold ? 1 : 0];
            if (w.order < 0)
                w.order = seen++;
            // The code points of the text (decoded UTF-8 holds no lone
            // surrogates), one column each.
            int column = piece.column;
            for (qsizetype i = 0; i < text.size(); ++i, ++column) {
                char32_t c = text[i].unicode();
                if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
                    ++i;
                }
                if (c != U' ') {
                    w.text += c;
                    w.columns.push_back(column);
                }
            }
        }
        sheet.lineRuns.push_back(sheet.runs.size());
        for (int order = 0; order < seen; ++order)
            for (std::size_t bold = 0; bold < weights_.size(); ++bold) {
                const Weight& w = weights_[bold];
                if (w.order != order || w.text.empty())
                    continue;
                sheet.runs.push_back(Run{bold == 1, sheet.text.size(), w.text.size()});
                sheet.text += w.text;
                sheet.columns.insert(sheet.columns.end(), w.columns.begin(), w.columns.end());
            }
    }

private:
    struct Weight {
        std::u32string text;
        std::vector<int> columns;
        int order = -1; // among the line's weights, -1 while unseen
    };
    std::array<Weight, 2> weights_; // plain, bold
};

// `area`: the device's printable area, in its pixels.
Sheet layOut(const PrintDocument& document, const QPaintDevice& device, const QRectF& area)
{
    Sheet sheet;
    // Every line laid out once, for its width and for drawing.
    int widest = 1;
    RunMaker maker;
    for (const PrintPage& page : document.pages())
        for (const PrintLine& line : page.lines)
            maker.add(line, sheet, widest);
    sheet.lineRuns.push_back(sheet.runs.size());
    // The document's size (12 points for reports), unless the widest line
    // would run off the paper: then the font shrinks just enough for every
    // column to stay on the page.
    double size = document.fontSize();
    const double fullWidth = QFontMetricsF(reportFont(document.fontName(), true, size), &device)
                                 .horizontalAdvance(QLatin1Char('M')) *
                             widest;
    if (fullWidth > area.width())
        size = size * area.width() / fullWidth;
    sheet.plain = reportFont(document.fontName(), false, size);
    sheet.bold = reportFont(document.fontName(), true, size);
    sheet.lineHeight = area.height() / PrintDocument::kLinesPerPage;
    sheet.charWidth = QFontMetricsF(sheet.bold, &device).horizontalAdvance(QLatin1Char('M'));
    sheet.ascent = QFontMetricsF(sheet.plain, &device).ascent();
    sheet.rawPlain = rawFontOf(sheet.plain, device);
    sheet.rawBold = rawFontOf(sheet.bold, device);
    return sheet;
}

// The glyphs of a run's text in its font, when the font has every one of
// them.
std::optional<QList<quint32>> glyphsOf(std::u32string_view text, const QRawFont& raw)
{
    QList<quint32> indexes =
        raw.glyphIndexesForString(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
    if (!raw.isValid() || indexes.size() != static_cast<qsizetype>(text.size()) || indexes.contains(0u))
        return std::nullopt;
    return indexes;
}

// A font's glyph for each character, looked up in the font once; 0 for one
// it lacks.
class GlyphTable {
public:
    explicit GlyphTable(const QRawFont& raw) : raw_(raw) { near_.fill(kUnknown); }

    quint32 operator()(char32_t c)
    {
        if (c < near_.size()) {
            quint32& glyph = near_[c];
            if (glyph == kUnknown)
                glyph = lookUp(c);
            return glyph;
        }
        const auto [at, fresh] = far_.try_emplace(c, 0);
        if (fresh)
            at->second = lookUp(c);
        return at->second;
    }

private:
    static constexpr quint32 kUnknown = 0xffffffff;

    quint32 lookUp(char32_t c) const
    {
        const std::optional<QList<quint32>> glyph = glyphsOf(std::u32string_view(&c, 1), raw_);
        return glyph ? glyph->front() : 0;
    }

    const QRawFont& raw_;
    std::array<quint32, 0x800> near_{}; // the Latin letters and more
    std::unordered_map<char32_t, quint32> far_;
};

// The document as a PDF written glyph run by glyph run, or nothing when a
// font cannot be embedded that way or lacks a character: the painter then
// draws it (and finds another font for that character).
std::optional<QByteArray> fixedPitchPdf(const PrintDocument& document, const QPageLayout& layout, int resolution,
                                        const QString& title)
{
    // A PDF writer only for its measures: the same fonts and sizes as when
    // painting on it. It is never begun, so it writes nothing.
    QBuffer unused;
    QPdfWriter measures(&unused);
    measures.setPageLayout(layout);
    measures.setResolution(resolution);
    const QRect area = layout.paintRectPixels(resolution);
    const Sheet sheet = layOut(document, measures, QRectF(0, 0, area.width(), area.height()));

    FixedPitchPdf pdf(layout, resolution, sheet.charWidth, title);
    const std::optional<int> plain = pdf.addFont(sheet.rawPlain);
    const std::optional<int> bold = pdf.addFont(sheet.rawBold);
    if (!plain || !bold)
        return std::nullopt;
    GlyphTable plainGlyphs(sheet.rawPlain), boldGlyphs(sheet.rawBold);
    std::vector<quint32> glyphs;
    std::vector<double> x;
    std::size_t line = 0;
    for (std::size_t p = 0; p < document.pages().size(); ++p) {
        if (p > 0)
            pdf.newPage();
        for (const PrintLine& printed : document.pages()[p].lines) {
            const double baseline = (printed.number - 1) * sheet.lineHeight + sheet.ascent;
            for (std::size_t r = sheet.lineRuns[line]; r < sheet.lineRuns[line + 1]; ++r) {
                const Run& run = sheet.runs[r];
                GlyphTable& table = run.bold ? boldGlyphs : plainGlyphs;
                const std::u32string_view text = sheet.textOf(run);
                glyphs.clear();
                x.clear();
                for (std::size_t i = 0; i < text.size(); ++i) {
                    const quint32 glyph = table(text[i]);
                    if (glyph == 0)
                        return std::nullopt;
                    glyphs.push_back(glyph);
                    x.push_back((sheet.columnOf(run, i) - 1) * sheet.charWidth);
                }
                if (!pdf.run(run.bold ? *bold : *plain, baseline, glyphs, x, text))
                    return std::nullopt;
            }
            ++line;
        }
    }
    return pdf.finish();
}

} // namespace

Status renderPrintDocument(const PrintDocument& document, QPagedPaintDevice& device, Dialogs* dialogs)
{
    QPainter painter;
    while (!painter.begin(&device)) {
        if (!dialogs)
            return Status::fail(FileError::Other, EIO, "the printer could not be started");
        if (dialogs->ask("", kCheckPrinterTitle, Dialogs::Buttons::OkCancel, Dialogs::Icon::Warning) !=
            Dialogs::Answer::Ok)
            return Status::fail(FileError::Other, EIO, "printing abandoned");
    }
    const Sheet sheet = layOut(document, device, painter.viewport());
    // The glyphs are looked up in the fonts themselves (no text shaping: a
    // fixed-pitch column needs none); a character a font lacks sends its
    // line's run through the painter's own text drawing, which finds another
    // font for it.
    QGlyphRun glyphs;
    QList<QPointF> positions;
    std::optional<bool> boldSet; // the painter's font, once set
    std::size_t line = 0;
    for (std::size_t p = 0; p < document.pages().size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return Status::fail(FileError::Other, EIO, "the printer refused a new page");
        }
        for (const PrintLine& printed : document.pages()[p].lines) {
            const double baseline = (printed.number - 1) * sheet.lineHeight + sheet.ascent;
            for (std::size_t r = sheet.lineRuns[line]; r < sheet.lineRuns[line + 1]; ++r) {
                const Run& run = sheet.runs[r];
                const QRawFont& raw = run.bold ? sheet.rawBold : sheet.rawPlain;
                const std::u32string_view text = sheet.textOf(run);
                if (const std::optional<QList<quint32>> indexes = glyphsOf(text, raw)) {
                    positions.resize(indexes->size());
                    for (qsizetype i = 0; i < indexes->size(); ++i)
                        positions[i] = QPointF(
                            (sheet.columnOf(run, static_cast<std::size_t>(i)) - 1) * sheet.charWidth, baseline);
                    glyphs.setRawFont(raw);
                    glyphs.setGlyphIndexes(*indexes);
                    glyphs.setPositions(positions);
                    painter.drawGlyphRun(QPointF(0, 0), glyphs);
                    continue;
                }
                if (boldSet != run.bold) {
                    painter.setFont(run.bold ? sheet.bold : sheet.plain);
                    boldSet = run.bold;
                }
                for (std::size_t i = 0; i < text.size(); ++i)
                    painter.drawText(QPointF((sheet.columnOf(run, i) - 1) * sheet.charWidth, baseline),
                                     QString::fromUcs4(&text[i], 1));
            }
            ++line;
        }
    }
    if (!painter.end())
        return Status::fail(FileError::Other, EIO, "the printer could not finish the job");
    return Status::ok();
}

Status writePdfPages(const std::function<Status(QPagedPaintDevice&)>& paint, const QPageLayout& layout,
                     int resolution, const QString& title, const QString& path)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setTitle(title);
        if (Status drawn = paint(writer); !drawn)
            return drawn;
    }
    const QByteArray& bytes = pdf.data();
    return writeOutputFile(std::filesystem::path(path.toStdU16String()),
                           std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Status writePdf(const PrintDocument& document, const QString& path)
{
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(12, 10, 12, 10),
                             QPageLayout::Millimeter);
    constexpr int kResolution = 300;
    const QString title = QStringLiteral("Fairlog report");
    if (const std::optional<QByteArray> bytes = fixedPitchPdf(document, letter, kResolution, title))
        return writeOutputFile(std::filesystem::path(path.toStdU16String()),
                               std::string(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    return writePdfPages([&document](QPagedPaintDevice& device) { return renderPrintDocument(document, device); },
                         letter, kResolution, title, path);
}

} // namespace fairlog::render
