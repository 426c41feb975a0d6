#include "cli/Demo.h"
#include "cli/Groups.h"
#include "cli/Report.h"
#include "cli/StartingSheet.h"

#include <QGuiApplication>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Usage: fairlog-cli COMMAND [OPTIONS]\n"
                "\n"
                "Headless companion of Fairlog, the golf club organiser's program.\n"
                "\n"
                "Commands:\n"
                "  demo DIR     create a demonstration club (settings, two courses and\n"
                "               CLUB.TNT with 40 players and a scored round) in DIR\n") +
    fairlog::cli::kReportUsage + fairlog::cli::kGroupsUsage + fairlog::cli::kStartingSheetUsage +
    "  --help       show this text\n"
    "  --version    show the program version\n";

int usageError(const std::string& what)
{
    std::cerr << "fairlog-cli: " << what << "\n\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usageError("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "fairlog-cli " << FAIRLOG_VERSION << "\n";
        return 0;
    }
    if (command == "demo") {
        if (argc != 3)
            return usageError("demo takes one folder");
        const std::string problem = fairlog::cli::createDemoClub(argv[2]);
        if (!problem.empty()) {
            std::cerr << "fairlog-cli: " << problem << "\n";
            return 1;
        }
        std::cout << "Demonstration club created in " << argv[2] << "\n";
        return 0;
    }
    if (command == "report") {
        // Fonts for a PDF need a GUI application; no display is needed.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return fairlog::cli::runReport(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (command == "starting-sheet") {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return fairlog::cli::runStartingSheet(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                              std::cerr);
    }
    if (command == "groups")
        return fairlog::cli::runGroups(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    return usageError("unknown command '" + command + "'");
}
