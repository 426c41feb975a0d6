/*
 * Defines the starting-sheet command as a Command table entry with a run function. Option parsing
 * comes from the table, where oneOf limits --to, and checkEventAndDate adds the event and date
 * rules. The run function drives the Player Groupings screen through HeadlessDialogs. A
 * KeepingWriter receives the sheet from the screen, and printOutput prints or writes the result.
 * Messages from the dialogs are said after the sheet is made and make the exit code 1.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "cli/OutputTo.h"
#include "data/HeadlessDialogs.h"
#include "data/Ports.h"
#include "groupings/PlayerGroupings.h"
#include "groupings/StartingSheetOutput.h"
#include "results/PrinterSetup.h"
#include "results/ReportText.h"

#include <ostream>

namespace fairlog::cli {
namespace {

// Writes the sheet the screen hands over and keeps what came of it.
class KeepingWriter : public StartingSheetWriter {
public:
    KeepingWriter(Workspace& ws, PrinterSetup& printer) : ws_(ws), out(&printer) {}
    void write(const StartingSheet& sheet, SheetDestination destination) override
    {
        // The screen calls this with the finished sheet, and each call replaces status. status
        // stays Cancelled when write is never called.
        status = writeStartingSheet(sheet, destination, out, count_players(ws_), ws_.dataDir());
    }

    Workspace& ws_;
    ResultsOutput out;
    RunStatus status = RunStatus::of(RunStatus::Code::Cancelled);
};

bool twoDigits(const std::string& s, std::size_t at, int lo, int hi)
{
    // Reads two digits at `at` and `at`+1 and checks them against lo..hi. For example, "12" at
    // index 0 gives 12. The caller checks the length first.
    if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9')
        return false;
    const int v = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return v >= lo && v <= hi;
}

// The problem with --event and --date in words; empty when there is none.
std::string checkEventAndDate(const Arguments& args)
{
    // The event text is checked whether or not --event was given.
    const std::string event = args.text("--event");
    if (std::string problem = unstorableText("--event", event); !problem.empty())
        return problem;
    for (const char c : event)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "--event takes one line of text";
    const std::string date = args.text("--date");
    // The date is checked only when --date is present. The length and dash tests come before
    // twoDigits so that its indexes stay in range.
    if (args.has("--date") &&
        (date.size() != 8 || date[2] != '-' || date[5] != '-' || !twoDigits(date, 0, 1, 12) ||
         !twoDigits(date, 3, 1, 31) || !twoDigits(date, 6, 0, 99)))
        return "--date takes MM-DD-YY (month 01 to 12, day 01 to 31)";
    return {};
}

int run(const Invocation& call)
{
    if (const std::string problem = checkEventAndDate(call.args); !problem.empty())
        return call.usageError(problem);
    // The false argument and EmptyFile::Refused are passed through to the shared opener.
    CommandFolder folder = openTournamentAsItStands(call, false, EmptyFile::Refused);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;

    // Questions take their first answer; messages are said at the end.
    HeadlessDialogs dialogs({Dialogs::Answer::Yes, Dialogs::Answer::Ok});
    SystemRandom random;
    SystemClock clock;
    PlayerGroupings screen(ws, dialogs, random, clock);
    screen.open();
    screen.eventName = upperUtf8(call.args.text("--event"));
    if (call.args.has("--date"))
        screen.typeDate(call.args.text("--date"));
    const std::string to = call.args.text("--to");
    screen.destination = to == "html"   ? SheetDestination::Html
                         : to == "grid" ? SheetDestination::Display
                                        : SheetDestination::Print;
    FixedPrinterSetup printer(std::string("DejaVu Sans Mono"));
    KeepingWriter writer(ws, printer);
    // For text output, only the printed text is kept, and this is set before the screen writes.
    if (to == "text")
        writer.out.keepPrintedTextOnly();
    // A false result from continueSheet is reported as a file with no players.
    if (!screen.continueSheet(&writer))
        return call.refuse(folder.fileName + " holds no players");
    // A failed recount (settings not written) is reported, the sheet still made.
    for (const std::string& m : dialogs.messages)
        call.say() << m << "\n";
    // FileFailed is checked before produced(), so a write failure gets its own message.
    if (writer.status.code == RunStatus::Code::FileFailed)
        return call.refuse(std::string(kStartingSheetFile) +
                           " could not be written: " + writer.status.file.detail);
    if (!writer.status.produced())
        return call.refuse(kSelectPrinterFont);
    // A nonzero code from printOutput is returned before the message check below.
    if (const int code = printOutput(call, writer.out); code != 0)
        return code;
    return dialogs.messages.empty() ? 0 : 1;
}

} // namespace

// GuiForPdf is the Needs value for this command, which is the only one among those shown that can
// write a PDF.
const Command kStartingSheetCommand = {
    "starting-sheet",
    "the starting sheet of the stored groups with their tee times, as the groupings screen's Continue makes "
    "it; html writes Groups.htm into DIR and prints its path",
    {
        dataFolder(),
        tournamentFile(),
        text("--event", "TEXT"),
        text("--date", "MM-DD-YY"),
        oneOf("--to", {"html", "text", "grid", "pdf:FILE"},
              "unknown destination '{}' (html, text, grid or pdf:FILE)")
            .require(),
    },
    {},
    Command::Needs::GuiForPdf,
    run,
};

} // namespace fairlog::cli
