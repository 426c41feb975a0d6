#include "render/PrintRenderer.h"

#include "data/Dialogs.h"
#include "data/WholeFile.h"
#include "render/QtStrings.h"
#include "results/PrintDocument.h"
#include "results/RunStatus.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

// Text drawn in one call: the pieces of a line in one weight, the gaps
// between them filled with blanks (the font's pitch keeps every piece at its
// column).
struct Run {
    int column = 1;
    QString text;
    bool bold = false;
};

// A line's runs, from its pieces in column order; `widest` grows to the
// line's end, in characters.
std::vector<Run> runsOf(const PrintLine& line, int& widest)
{
    std::vector<Run> runs;
    int end = 1; // the column after the last run
    for (const PlacedText& piece : PrintDocument::layout(line)) {
        const QString text = q(piece.text);
        widest = std::max(widest, piece.column - 1 + static_cast<int>(text.size()));
        if (!runs.empty() && runs.back().bold == piece.bold && piece.column >= end) {
            runs.back().text += QString(piece.column - end, QLatin1Char(' '));
            runs.back().text += text;
        } else {
            runs.push_back({piece.column, text, piece.bold});
        }
        int columns = 0; // characters, as the layout counts them
        for (const char ch : piece.text)
            columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
        end = piece.column + columns;
    }
    return runs;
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

    std::optional<bool> boldSet; // the painter's font, once set
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return Status::fail(FileError::Other, EIO, "the printer refused a new page");
        }
        const std::vector<PrintLine>& lines = document.pages()[p].lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const double top = (lines[l].number - 1) * lineHeight;
            for (const Run& run : pages[p][l]) {
                if (boldSet != run.bold) {
                    painter.setFont(run.bold ? bold : plain);
                    boldSet = run.bold;
                }
                painter.drawText(QPointF((run.column - 1) * charWidth, top + ascent), run.text);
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
