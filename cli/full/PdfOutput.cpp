/*
 * Writes a print document to a PDF file through the renderer, passing the file name on as a
 * QString.
 */
#include "cli/OutputTo.h"

#include "render/PrintRenderer.h"
#include "render/QtStrings.h"
#include "results/PrintDocument.h"

namespace fairlog::cli {

Status writePdfOutput(const PrintDocument& document, const std::string& file)
{
    return render::writePdf(document, render::q(file));
}

} // namespace fairlog::cli
