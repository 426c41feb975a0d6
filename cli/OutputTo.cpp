/*
 * Turns a finished ResultsOutput into what --to asks for. "html" prints the saved page's path only
 * when the output's destination is Html; otherwise it falls back to the printed text, as "text"
 * does. Any other value is taken as "pdf:FILE" with its first four characters dropped, and a
 * failed write goes to outputFailure.
 */
#include "cli/OutputTo.h"

#include "cli/CommandFolder.h"
#include "cli/CommandFrame.h"
#include "results/ResultsOutput.h"

#include <ostream>

namespace fairlog::cli {

int printOutput(const Invocation& call, const ResultsOutput& output)
{
    const std::string to = call.args.text("--to");
    if (to == "html" && output.destination() == Destination::Html) {
        call.out << output.htmlPath().string() << "\n";
    } else if (to == "grid") {
        call.out << output.grid().textDump();
    } else if (to == "text" || to == "html") {
        call.out << output.document().textDump(false);
    } else {
        const std::string pdf = to.substr(4);
        if (const Status written = writePdfOutput(output.document(), pdf); !written)
            return outputFailure(call, pdf, written);
        call.out << pdf << "\n";
    }
    return 0;
}

} // namespace fairlog::cli
