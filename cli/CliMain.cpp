// fairlog-cli as the user starts it. It runs the commands that need only the
// club's files itself, so a report, a listing or a close-out starts without
// loading the libraries of PDF drawing, mail, FTP and the live server; every
// other command (and --help, which lists them all) is handed over, in the
// same process, to fairlog-cli-whole, which has them all, installed beside
// it in ../libexec/fairlog/.
#include "cli/CliStart.h"
#include "cli/Commands.h"
#include "cli/OutputTo.h"
#include "data/UserSession.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

namespace fairlog::cli {

const std::vector<const Command*>& commands()
{
    static const std::vector<const Command*> table = {
        &kDemoCommand,   &kReportCommand, &kGroupsCommand,   &kStartingSheetCommand, &kListingCommand,
        &kImportCommand, &kExportCommand, &kCloseOutCommand, &kHistoryCommand,
    };
    return table;
}

// Never reached: a PDF is handed over before any command runs.
Status writePdfOutput(const PrintDocument&, const std::string& file)
{
    return Status::fail(FileError::Other, 0, file + ": PDF output is made by the whole fairlog-cli");
}

} // namespace fairlog::cli

namespace {

// True when this program runs the command itself.
bool runsHere(const std::vector<std::string>& words)
{
    using fairlog::cli::Command;
    if (words.empty())
        return false; // the usage error lists every command
    if (words.front() == "--version")
        return true;
    const Command* command = fairlog::cli::findCommand(words.front());
    return command && command->needs != Command::Needs::Gui &&
           !(command->needs == Command::Needs::GuiForPdf && fairlog::cli::asksForPdf(words));
}

} // namespace

int main(int argc, char** argv)
{
    if (!runsHere(std::vector<std::string>(argv + 1, argv + argc))) {
        const std::filesystem::path whole = fairlog::ownProgramFolder() / "../libexec/fairlog/fairlog-cli-whole";
        const std::string reason = fairlog::replaceProcessWith(whole, argv);
        std::cerr << "fairlog-cli: cannot start " << whole.lexically_normal().string() << ": " << reason << "\n";
        return 1;
    }
    return fairlog::cli::startCommand(argc, argv, [](int&, char**) { return std::unique_ptr<QCoreApplication>(); });
}
