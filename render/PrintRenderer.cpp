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
#include <optional>
#include <vector>
#include <cerrno>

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
struct Run {
    bool bold = false;
    std::u32string text;      // one code point per column
    std::vector<int> columns; // counted from 1
};

// A line's runs (at most one per weight), from its pieces; `widest` grows to
// the line's end, in UTF-16 units.
std::vector<Run> runsOf(const PrintLine& line, int& widest)
{
    std::vector<Run> runs;
    const std::vector<PlacedText> pieces = PrintDocument::layout(line);
    std::size_t length = 0;
    for (const PlacedText& piece : pieces)
        length += piece.text.size();
    for (const PlacedText& piece : pieces) {
        const QString text = q(piece.text);
        widest = std::max(widest, piece.column - 1 + static_cast<int>(text.size()));
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.bold == piece.bold; });
        if (run == runs.end()) {
            run = runs.insert(runs.end(), Run{piece.bold, {}, {}});
            run->text.reserve(length);
            run->columns.reserve(length);
        }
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
                run->text += c;
                run->columns.push_back(column);
            }
        }
    }
    return runs;
}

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
    std::vector<std::vector<std::vector<Run>>> pages;
    QFont plain, bold;
    QRawFont rawPlain, rawBold;
    double charWidth = 0, lineHeight = 0, ascent = 0;
};

// `area`: the device's printable area, in its pixels.
Sheet layOut(const PrintDocument& document, const QPaintDevice& device, const QRectF& area)
{
    Sheet sheet;
    // Every line laid out once, for its width and for drawing.
    int widest = 1;
    sheet.pages.reserve(document.pages().size());
    for (const PrintPage& page : document.pages()) {
        auto& lines = sheet.pages.emplace_back();
        lines.reserve(page.lines.size());
        for (const PrintLine& line : page.lines)
            lines.push_back(runsOf(line, widest));
    }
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

// The glyphs of a run in its font, when the font has every one of them.
std::optional<QList<quint32>> glyphsOf(const Run& run, const QRawFont& raw)
{
    QList<quint32> indexes =
        raw.glyphIndexesForString(QString::fromUcs4(run.text.data(), static_cast<qsizetype>(run.text.size())));
    if (!raw.isValid() || indexes.size() != static_cast<qsizetype>(run.columns.size()) || indexes.contains(0u))
        return std::nullopt;
    return indexes;
}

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
    std::vector<double> x;
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        if (p > 0)
            pdf.newPage();
        const std::vector<PrintLine>& lines = document.pages()[p].lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const double baseline = (lines[l].number - 1) * sheet.lineHeight + sheet.ascent;
            for (const Run& run : sheet.pages[p][l]) {
                const std::optional<QList<quint32>> glyphs = glyphsOf(run, run.bold ? sheet.rawBold : sheet.rawPlain);
                if (!glyphs)
                    return std::nullopt;
                x.clear();
                for (const int column : run.columns)
                    x.push_back((column - 1) * sheet.charWidth);
                if (!pdf.run(run.bold ? *bold : *plain, baseline, *glyphs, x, run.text))
                    return std::nullopt;
            }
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
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return Status::fail(FileError::Other, EIO, "the printer refused a new page");
        }
        const std::vector<PrintLine>& lines = document.pages()[p].lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const double baseline = (lines[l].number - 1) * sheet.lineHeight + sheet.ascent;
            for (const Run& run : sheet.pages[p][l]) {
                const QRawFont& raw = run.bold ? sheet.rawBold : sheet.rawPlain;
                if (const std::optional<QList<quint32>> indexes = glyphsOf(run, raw)) {
                    positions.resize(indexes->size());
                    for (qsizetype i = 0; i < indexes->size(); ++i)
                        positions[i] =
                            QPointF((run.columns[static_cast<std::size_t>(i)] - 1) * sheet.charWidth, baseline);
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
                for (std::size_t i = 0; i < run.text.size(); ++i)
                    painter.drawText(QPointF((run.columns[i] - 1) * sheet.charWidth, baseline),
                                     QString::fromUcs4(&run.text[i], 1));
            }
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
