#include "render/PrintRenderer.h"

#include "data/Dialogs.h"
#include "data/WholeFile.h"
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
    QString text;             // one code point per column
    std::vector<int> columns; // counted from 1
};

// A line's runs (at most one per weight), from its pieces; `widest` grows to
// the line's end, in characters.
std::vector<Run> runsOf(const PrintLine& line, int& widest)
{
    std::vector<Run> runs;
    for (const PlacedText& piece : PrintDocument::layout(line)) {
        const QString text = q(piece.text);
        widest = std::max(widest, piece.column - 1 + static_cast<int>(text.size()));
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.bold == piece.bold; });
        if (run == runs.end())
            run = runs.insert(runs.end(), Run{piece.bold, {}, {}});
        int column = piece.column;
        for (const char32_t c : text.toUcs4()) {
            if (c != U' ') {
                run->text += QString::fromUcs4(&c, 1);
                run->columns.push_back(column);
            }
            ++column;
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
    // Every line laid out once, for its width and for drawing.
    int widest = 1;
    std::vector<std::vector<std::vector<Run>>> pages;
    pages.reserve(document.pages().size());
    for (const PrintPage& page : document.pages()) {
        auto& lines = pages.emplace_back();
        lines.reserve(page.lines.size());
        for (const PrintLine& line : page.lines)
            lines.push_back(runsOf(line, widest));
    }
    // The document's size (12 points for reports), unless the widest line
    // would run off the paper: then the font shrinks just enough for every
    // column to stay on the page.
    const QRectF area = painter.viewport();
    double size = document.fontSize();
    const double fullWidth = QFontMetricsF(reportFont(document.fontName(), true, size), &device)
                                 .horizontalAdvance(QLatin1Char('M')) *
                             widest;
    if (fullWidth > area.width())
        size = size * area.width() / fullWidth;
    const QFont plain = reportFont(document.fontName(), false, size);
    const QFont bold = reportFont(document.fontName(), true, size);
    const double lineHeight = area.height() / PrintDocument::kLinesPerPage;
    const double charWidth = QFontMetricsF(bold, &device).horizontalAdvance(QLatin1Char('M'));
    const double ascent = QFontMetricsF(plain, &device).ascent();
    // The glyphs are looked up in the fonts themselves (no text shaping: a
    // fixed-pitch column needs none); a character a font lacks sends its
    // line's run through the painter's own text drawing, which finds another
    // font for it.
    const QRawFont rawPlain = rawFontOf(plain, device);
    const QRawFont rawBold = rawFontOf(bold, device);

    QGlyphRun glyphs;
    QList<QPointF> positions;
    std::optional<bool> boldSet; // the painter's font, once set
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return Status::fail(FileError::Other, EIO, "the printer refused a new page");
        }
        const std::vector<PrintLine>& lines = document.pages()[p].lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const double baseline = (lines[l].number - 1) * lineHeight + ascent;
            for (const Run& run : pages[p][l]) {
                const QRawFont& raw = run.bold ? rawBold : rawPlain;
                const QList<quint32> indexes = raw.glyphIndexesForString(run.text);
                if (raw.isValid() && indexes.size() == static_cast<qsizetype>(run.columns.size()) &&
                    !indexes.contains(0u)) {
                    positions.resize(indexes.size());
                    for (qsizetype i = 0; i < indexes.size(); ++i)
                        positions[i] = QPointF((run.columns[static_cast<std::size_t>(i)] - 1) * charWidth, baseline);
                    glyphs.setRawFont(raw);
                    glyphs.setGlyphIndexes(indexes);
                    glyphs.setPositions(positions);
                    painter.drawGlyphRun(QPointF(0, 0), glyphs);
                    continue;
                }
                if (boldSet != run.bold) {
                    painter.setFont(run.bold ? bold : plain);
                    boldSet = run.bold;
                }
                const QList<uint> text = run.text.toUcs4();
                for (qsizetype i = 0; i < text.size(); ++i) {
                    const char32_t c = text[i];
                    painter.drawText(QPointF((run.columns[static_cast<std::size_t>(i)] - 1) * charWidth, baseline),
                                     QString::fromUcs4(&c, 1));
                }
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
    return writePdfPages([&document](QPagedPaintDevice& device) { return renderPrintDocument(document, device); },
                         letter, 300, QStringLiteral("Fairlog report"), path);
}

} // namespace fairlog::render
