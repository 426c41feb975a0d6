#include "cli/CommandFolder.h"
#include "cli/Communication.h"
#include "cli/Demo.h"
#include "cli/Groups.h"
#include "cli/Listing.h"
#include "cli/Report.h"
#include "cli/Season.h"
#include "cli/Serve.h"
#include "cli/Spreadsheet.h"
#include "cli/StartingSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    fairlog::cli::kListingUsage + fairlog::cli::kSpreadsheetUsage + fairlog::cli::kSeasonUsage +
    fairlog::cli::kCommunicationUsage + fairlog::cli::kLiveUsage +
    "  --help       show this text\n"
    "  --version    show the program version\n";

int usageError(const std::string& what)
{
    std::cerr << "fairlog-cli: " << what << "\n\n" << kUsage;
    return 2;
}

// The lines of the usage text that describe `command`: its own line and the
// lines indented under it, up to the next command. Empty for no such command.
std::string usageOf(const std::string& command)
{
    const std::string head = "  " + command + " ";
    std::string out;
    bool inside = false;
    std::size_t at = 0;
    while (at < kUsage.size()) {
        const std::size_t end = kUsage.find('\n', at);
        const std::string line =
            kUsage.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        at = end == std::string::npos ? kUsage.size() : end + 1;
        const bool commandLine = line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ';
        if (commandLine)
            inside = line.compare(0, head.size(), head) == 0;
        if (inside)
            out += line;
    }
    return out;
}

bool asksForHelp(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

// Qt looks for the user's runtime folder while it sets up fonts; without
// XDG_RUNTIME_DIR it warns and falls back to a folder of its own in the
// temporary folder. That same folder is made (private to the user) and named
// here first, so a normal run prints nothing of Qt's.
void provideRuntimeFolder()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = getuid();
    const passwd* pw = getpwuid(uid);
    const QString user = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + user;
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700); // an existing folder is checked below
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid)
        return; // not ours: let Qt say so
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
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
    // "fairlog-cli COMMAND --help": that command's usage alone.
    if (asksForHelp(argc, argv)) {
        const std::string usage = usageOf(command);
        if (usage.empty())
            return usageError("unknown command '" + command + "'");
        std::cout << "Usage:\n" << usage;
        return 0;
    }
    provideRuntimeFolder();
    if (command == "demo") {
        if (argc != 3)
            return usageError("demo takes one folder");
        const fairlog::cli::CommandFolder folder =
            fairlog::cli::takeDataFolder(argv[2], "demo", std::cerr, true);
        if (!folder)
            return folder.exitCode;
        const std::string problem = fairlog::cli::createDemoClub(folder.path);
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
    if (command == "listing") {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return fairlog::cli::runListing(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                        std::cerr);
    }
    if (command == "starting-sheet") {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return fairlog::cli::runStartingSheet(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                              std::cerr);
    }
    if (command == "serve") {
        QCoreApplication app(argc, argv);
        return fairlog::cli::runServe(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (command == "scorecards") {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return fairlog::cli::runScorecards(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                           std::cerr);
    }
    if (command == "groups")
        return fairlog::cli::runGroups(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    if (command == "import")
        return fairlog::cli::runImport(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    if (command == "export")
        return fairlog::cli::runExport(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    if (command == "close-out")
        return fairlog::cli::runCloseOut(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                         std::cerr);
    if (command == "history")
        return fairlog::cli::runHistory(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                        std::cerr);
    if (command == "mail" || command == "ftp" || command == "backup" || command == "restore") {
        // The keyring is reached through Qt's event loop.
        QCoreApplication app(argc, argv);
        const std::vector<std::string> rest(argv + 2, argv + argc);
        if (command == "mail")
            return fairlog::cli::runMail(rest, std::cout, std::cerr);
        if (command == "ftp")
            return fairlog::cli::runFtp(rest, std::cout, std::cerr);
        return fairlog::cli::runBackup(rest, command == "restore", std::cout, std::cerr);
    }
    return usageError("unknown command '" + command + "'");
}
