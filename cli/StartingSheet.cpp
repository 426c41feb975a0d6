/*
 * Runs the starting-sheet command by driving the Player Groupings screen without a window. The
 * steps run in order: parse the options, take the data folder, open the tournament file, check
 * with mayOpen, and set the screen's event, date and destination. continueSheet then hands the
 * sheet to a KeepingWriter, which keeps the written result for the checks that follow.
 * CollectingDialogs answers every question with Yes and collects every other message. Those
 * messages are printed to err, and any one of them makes the exit code 1 even when the sheet was
 * produced.
 */
#include "cli/StartingSheet.h"

#include "cli/CommandFolder.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "groupings/PlayerGroupings.h"
#include "groupings/StartingSheetOutput.h"
#include "players/TournamentFiles.h"
#include "render/PrintRenderer.h"
#include "render/QtText.h"
#include "results/PrinterSetup.h"
#include "results/ReportText.h"

#include <map>
#include <ostream>

namespace fairlog::cli {

// The command prints this text after a usage problem.
const char* const kStartingSheetUsage =
    "  starting-sheet --data DIR --file NAME.TNT [--event TEXT] [--date MM-DD-YY]\n"
    "         --to html|text|grid|pdf:FILE\n"
    "               the starting sheet of the stored groups with their tee\n"
    "               times, as the groupings screen's Continue makes it; html\n"
    "               writes Groups.htm into DIR and prints its path\n";

namespace {

// Keeps every message for the caller; questions take their first answer.
class CollectingDialogs : public Dialogs {
public:
    std::vector<std::string> messages;

    // Yes/no questions get Yes and are not recorded. Every other dialog is recorded, using its
    // title when the text is empty, and is answered Ok.
    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon) override
    {
        if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
            return Answer::Yes;
        messages.push_back(text.empty() ? title : text);
        return Answer::Ok;
    }
    // No text is ever typed in, so every input request gets nullopt.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}
};

// Writes the sheet the screen hands over and keeps what came of it.
class KeepingWriter : public StartingSheetWriter {
public:
    // The results output is built over the fixed printer setup that the caller passes in.
    KeepingWriter(Workspace& ws, PrinterSetup& printer) : ws_(ws), out(&printer) {}
    void write(const StartingSheet& sheet, SheetDestination destination) override
    {
        // The screen calls this with the finished sheet, and each call replaces status.
        status = writeStartingSheet(sheet, destination, out, count_players(ws_), ws_.dataDir());
    }

    Workspace& ws_;
    ResultsOutput out;
    // status stays Cancelled when the screen never calls write.
    RunStatus status = RunStatus::of(RunStatus::Code::Cancelled);
};

struct Options {
    std::string data;
    std::string file;
    std::string event;
    std::string date;
    std::string to;
    std::string pdfPath;
};

// Reads two digits at `at` and `at`+1 and checks them against lo..hi. For example, "12" at index 0
// gives 12, which is within 1..12. The caller has already checked the length, so both indexes are
// in range.
bool twoDigits(const std::string& s, std::size_t at, int lo, int hi)
{
    if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9')
        return false;
    const int v = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return v >= lo && v <= hi;
}

// Unlike the table-driven commands, names are not checked while reading. Unknown names are caught
// in the loop over the map, and because the map is sorted, problems are reported in key order.
std::string parse(const std::vector<std::string>& args, Options& o)
{
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0)
            return "unexpected '" + a + "'";
        if (i + 1 >= args.size())
            return "'" + a + "' needs a value";
        if (given.count(a))
            return a + " is given twice";
        given[a] = args[++i];
    }
    // The required names are checked before any value is checked.
    for (const char* required : {"--data", "--file", "--to"})
        if (!given.count(required))
            return std::string(required) + " is missing";
    for (const auto& [key, value] : given) {
        if (key == "--data") {
            o.data = value;
        } else if (key == "--file") {
            o.file = value;
        } else if (key == "--event") {
            if (std::string problem = unstorableText("--event", value); !problem.empty())
                return problem;
            // Control characters below 0x20 and DEL are refused, so the event stays on one line.
            for (const char c : value)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    return "--event takes one line of text";
            // The event name is stored in upper case.
            o.event = upperUtf8(value);
        } else if (key == "--date") {
            // The length and dash checks come first so that twoDigits reads only within the
            // string. Only the ranges are checked, so "02-30-24" is accepted.
            if (value.size() != 8 || value[2] != '-' || value[5] != '-' || !twoDigits(value, 0, 1, 12) ||
                !twoDigits(value, 3, 1, 31) || !twoDigits(value, 6, 0, 99))
                return "--date takes MM-DD-YY (month 01 to 12, day 01 to 31)";
            o.date = value;
        } else if (key == "--to") {
            if (value == "html" || value == "text" || value == "grid") {
                o.to = value;
            } else if (value.rfind("pdf:", 0) == 0 && value.size() > 4) {
                o.to = "pdf";
                o.pdfPath = value.substr(4);
            } else {
                return "unknown destination '" + value + "' (html, text, grid or pdf:FILE)";
            }
        } else {
            return "unknown option " + key;
        }
    }
    return {};
}

} // namespace

int runStartingSheet(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::string me = "fairlog-cli starting-sheet: ";
    Options o;
    if (const std::string problem = parse(args, o); !problem.empty()) {
        err << me << problem << "\n\nUsage:\n" << kStartingSheetUsage;
        return 2;
    }
    const CommandFolder folder = takeDataFolder(o.data, "starting-sheet", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    const std::optional<std::string> fileName = openTournamentAsItStands(ws, o.file, "starting-sheet", err);
    if (!fileName)
        return 1;
    // The workspace is marked loaded before the screen is checked and opened on it.
    ws.loaded = true;

    CollectingDialogs dialogs;
    // When mayOpen refuses, the command reports the file as holding no players.
    if (!PlayerGroupings::mayOpen(ws, dialogs)) {
        err << me << *fileName << " holds no players\n";
        return 1;
    }
    SystemRandom random;
    SystemClock clock;
    PlayerGroupings screen(ws, dialogs, random, clock);
    screen.open();
    screen.eventName = o.event;
    // The date is typed into the screen only when --date was given.
    if (!o.date.empty())
        screen.typeDate(o.date);
    // html maps to Html and grid to Display, while text and pdf both map to Print.
    screen.destination = o.to == "html"   ? SheetDestination::Html
                         : o.to == "grid" ? SheetDestination::Display
                                          : SheetDestination::Print;
    FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
    KeepingWriter writer(ws, printer);
    // The writer is handed to continueSheet. A false result is reported the same way as a file
    // with no players.
    if (!screen.continueSheet(&writer)) {
        err << me << *fileName << " holds no players\n";
        return 1;
    }
    // A failed recount (settings not written) is reported, the sheet still made.
    for (const std::string& m : dialogs.messages)
        err << me << m << "\n";
    // FileFailed is checked before produced(), so a write failure gets its own message with the
    // file detail.
    if (writer.status.code == RunStatus::Code::FileFailed) {
        err << me << kStartingSheetFile << " could not be written: " << writer.status.file.detail << "\n";
        return 1;
    }
    // When nothing was produced, the printer font message is printed.
    if (!writer.status.produced()) {
        err << me << kSelectPrinterFont << "\n";
        return 1;
    }
    if (o.to == "html") {
        out << writer.out.htmlPath().string() << "\n";
    } else if (o.to == "grid") {
        // The grid's text dump is printed as it is, with no newline added.
        out << writer.out.grid().textDump();
    } else if (o.to == "text") {
        out << writer.out.document().textDump(false);
    } else {
        // The PDF is rendered from the same printed document that text mode prints.
        const Status written = render::writePdf(writer.out.document(), render::q(o.pdfPath));
        if (!written) {
            err << me << o.pdfPath << ": " << written.detail << "\n";
            return 1;
        }
        out << o.pdfPath << "\n";
    }
    // Collected messages make the exit code 1 even though the output was written.
    return dialogs.messages.empty() ? 0 : 1;
}

} // namespace fairlog::cli
