#include "ui/PrintPreview.h"

#include "data/Dialogs.h"
#include "render/PrintRenderer.h"
#include "results/PrintDocument.h"

#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace fairlog::ui {

Status printPages(const PaintPages& paint, QPrinter& printer)
{
    // The preview draws on a picture engine of its own; only the real job
    // goes to the file.
    const QPaintEngine* engine = printer.paintEngine();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
                        !(engine && engine->type() == QPaintEngine::Picture);
    if (!toFile)
        return paint(printer);
    // A PDF file is drawn in memory and written through the safe write, as
    // every file the program writes, rather than by the printer itself.
    const QString title = printer.docName().isEmpty() ? QStringLiteral("Fairlog report") : printer.docName();
    return render::writePdfPages(paint, printer.pageLayout(), printer.resolution(), title, printer.outputFileName());
}

void showPrintPreview(const PaintPages& paint, QPrinter& printer, Dialogs& dialogs, QWidget* parent)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint, &dialogs](QPrinter* p) {
        // Whatever fails is said, never passed over; a file's trouble in
        // words naming the file.
        if (const Status s = printPages(paint, *p); !s) {
            const std::string words = s.file.empty() ? std::string() : fileErrorMessage(s);
            dialogs.message("The pages were not printed: " + (words.empty() ? s.detail : words), "Attention",
                            Dialogs::Icon::Warning);
        }
    });
    preview.exec();
}

void showPrintPreview(const PrintDocument& document, QPrinter& printer, Dialogs& dialogs, QWidget* parent)
{
    // The renderer asks " Check Printer! " while the printer cannot start.
    showPrintPreview([&](QPagedPaintDevice& p) { return render::renderPrintDocument(document, p, &dialogs); },
                     printer, dialogs, parent);
}

} // namespace fairlog::ui
