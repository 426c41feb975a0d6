#include "results/RunStatus.h"

#include "results/NumberFormats.h"

namespace fairlog {
namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A page that cannot be written names itself; any other file is where the
// results are kept.
std::string failureWords(const Status& file)
{
    const std::string words = fileErrorMessage(file);
    if (words.empty() || endsWith(file.file, ".htm") || endsWith(file.file, ".html"))
        return words;
    return "The results could not be stored: " + words;
}

} // namespace

std::optional<RunMessage> runMessage(const RunStatus& status, const char* noFontText)
{
    switch (status.code) {
    case RunStatus::Code::HtmlSaved:
        return RunMessage{kHtmlFileSaved, "Attention", Dialogs::Buttons::Ok, Dialogs::Icon::Warning};
    case RunStatus::Code::NoFontSelected:
        return RunMessage{status.text.empty() ? std::string(noFontText) : status.text, "Attention",
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning};
    case RunStatus::Code::FileFailed:
        // Said in words, naming the file; the title keeps the number.
        return RunMessage{failureWords(status.file),
                          " Error Number " + plainNumber(status.file.number),
                          Dialogs::Buttons::Ok,
                          Dialogs::Icon::None};
    case RunStatus::Code::Done:
    case RunStatus::Code::NothingProduced:
    case RunStatus::Code::NoRecords:
    case RunStatus::Code::Cancelled:
    case RunStatus::Code::Stopped: break;
    }
    return std::nullopt;
}

} // namespace fairlog
