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

// The widest line of the document, in characters.
int widestLine(const PrintDocument& document)
{
    int widest = 1;
    for (const PrintPage& page : document.pages())
        for (const PrintLine& line : page.lines)
            for (const PlacedText& piece : PrintDocument::layout(line))
                widest = std::max(widest, piece.column - 1 + static_cast<int>(q(piece.text).size()));
    return widest;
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
    // The document's size (12 points for reports), unless the widest line
    // would run off the paper: then the font shrinks just enough for every
    // column to stay on the page.
    const QRectF area = painter.viewport();
    double size = document.fontSize();
    const double fullWidth = QFontMetricsF(reportFont(document.fontName(), true, size), &device)
                                 .horizontalAdvance(QLatin1Char('M')) *
                             widestLine(document);
    if (fullWidth > area.width())
        size = size * area.width() / fullWidth;
    const QFont plain = reportFont(document.fontName(), false, size);
    const QFont bold = reportFont(document.fontName(), true, size);
    const double lineHeight = area.height() / PrintDocument::kLinesPerPage;
    const double charWidth = QFontMetricsF(bold, &device).horizontalAdvance(QLatin1Char('M'));
    const double ascent = QFontMetricsF(plain, &device).ascent();

    bool first = true;
    for (const PrintPage& page : document.pages()) {
        if (!first && !device.newPage()) {
            painter.end();
            return Status::fail(FileError::Other, EIO, "the printer refused a new page");
        }
        first = false;
        for (const PrintLine& line : page.lines) {
            const double top = (line.number - 1) * lineHeight;
            for (const PlacedText& piece : PrintDocument::layout(line)) {
                painter.setFont(piece.bold ? bold : plain);
                painter.drawText(QPointF((piece.column - 1) * charWidth, top + ascent), q(piece.text));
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
