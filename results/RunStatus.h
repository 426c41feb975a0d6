#pragma once

#include "data/Dialogs.h"
#include "data/Status.h"

#include <optional>
#include <string>

namespace fairlog {

// How a competition run ended, for the screen (or the command line) to act on.
struct RunStatus {
    enum class Code {
        Done,            // the grid or the print document is complete
        HtmlSaved,       // the page was written: the screen says "HTML File Saved"
        NothingProduced, // the selection has no report (Callaway or Hidden Hole,
                         // Multiple Rounds, Gross); no message
        NoRecords,       // the file holds no player record; no message
        Cancelled,       // printer set-up or font dialog cancelled; no message
        NoFontSelected,  // the font dialog closed without a font
        FileFailed,      // the page or a record could not be written; `file` says why
        Stopped,         // the organiser stopped the run at its question; no message
    };

    Code code = Code::Done;
    Status file;
    // A message in the run's own words where the standard one does not fit
    // (a report that asks "Select a Printer Font" when no font was chosen).
    std::string text;

    static RunStatus of(Code c) { return RunStatus{c, {}, {}}; }
    static RunStatus fileFailed(Status s) { return RunStatus{Code::FileFailed, std::move(s), {}}; }
    static RunStatus noFont(std::string message)
    {
        return RunStatus{Code::NoFontSelected, {}, std::move(message)};
    }

    // True when the run produced its output (grid, document or page).
    bool produced() const { return code == Code::Done || code == Code::HtmlSaved; }
};

inline constexpr const char* kHtmlFileSaved = "HTML File Saved";
inline constexpr const char* kNoFontSelected = "No Font Selected";
inline constexpr const char* kSelectPrinterFont = "Select a Printer Font";
// The printer-trouble box of the renderer: empty text, this title, OK and
// Cancel; the failed step is tried again when it closes.
inline constexpr const char* kCheckPrinterTitle = " Check Printer! ";

// The message box a screen shows for a run's end; nullopt for none. A report
// that names the missing font its own way ("Select a Printer Font" on the
// starting sheet) passes its text.
struct RunMessage {
    std::string text;
    std::string title;
    Dialogs::Buttons buttons = Dialogs::Buttons::Ok;
    Dialogs::Icon icon = Dialogs::Icon::None;
};
std::optional<RunMessage> runMessage(const RunStatus& status, const char* noFontText = kNoFontSelected);

} // namespace fairlog
