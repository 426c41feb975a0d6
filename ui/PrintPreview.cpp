#include "ui/PrintPreview.h"

#include "data/Dialogs.h"
#include "render/PrintRenderer.h"
#include "results/PrintDocument.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace fairlog::ui {

void showPrintPreview(const PrintDocument& document, QPrinter& printer, Dialogs& dialogs, QWidget* parent)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document, &dialogs](QPrinter* p) {
                         // The renderer asks " Check Printer! " while the printer cannot start;
                         // whatever still fails is said, never passed over.
                         if (const Status s = render::renderPrintDocument(document, *p, &dialogs); !s)
                             dialogs.message("The pages were not printed: " + s.detail, "Attention",
                                             Dialogs::Icon::Warning);
                     });
    preview.exec();
}

} // namespace fairlog::ui
