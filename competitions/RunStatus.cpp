/*
 * Decides which message box, if any, a finished run's status calls for: a saved page, a missing
 * font, or a failed file with its error number.
 */
#include "competitions/RunStatus.h"

#include "competitions/NumberFormats.h"

namespace fairlog {

std::optional<RunMessage> runMessage(const RunStatus& status, const char* noFontText)
{
    switch (status.code) {
    case RunStatus::Code::HtmlSaved:
        return RunMessage{kHtmlFileSaved, "Attention", Dialogs::Buttons::Ok, Dialogs::Icon::Warning};
    case RunStatus::Code::NoFontSelected:
        // A status carrying no text of its own falls back to the caller's `noFontText`.
        return RunMessage{status.text.empty() ? std::string(noFontText) : status.text, "Attention",
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning};
    case RunStatus::Code::FileFailed:
        // A file failure has no body text; its error number goes into the second field, where the
        // other cases put "Attention".
        return RunMessage{{},
                          " Error Number " + plainNumber(status.file.number),
                          Dialogs::Buttons::Ok,
                          Dialogs::Icon::None};
    // Every other status needs no message, so the function returns nullopt.
    case RunStatus::Code::Done:
    case RunStatus::Code::NothingProduced:
    case RunStatus::Code::NotAvailable:
    case RunStatus::Code::NoRecords:
    case RunStatus::Code::Cancelled:
    case RunStatus::Code::Stopped: break;
    }
    return std::nullopt;
}

} // namespace fairlog
