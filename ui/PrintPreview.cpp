#include "ui/PrintPreview.h"

#include "data/Dialogs.h"
#include "render/PrintRenderer.h"
#include "results/PrintDocument.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace fairlog::ui {

void showPrintPreview(const std::function<Status(QPrinter&)>& paint, QPrinter& printer, Dialogs& dialogs,
                      QWidget* parent)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint, &dialogs](QPrinter* p) {
        // Whatever fails is said, never passed over.
        if (const Status s = paint(*p); !s)
            dialogs.message("The pages were not printed: " + s.detail, "Attention", Dialogs::Icon::Warning);
    });
    preview.exec();
}

void showPrintPreview(const PrintDocument& document, QPrinter& printer, Dialogs& dialogs, QWidget* parent)
{
    // The renderer asks " Check Printer! " while the printer cannot start.
    showPrintPreview([&](QPrinter& p) { return render::renderPrintDocument(document, p, &dialogs); }, printer,
                     dialogs, parent);
}

} // namespace fairlog::ui
