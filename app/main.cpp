#include "communication/CredentialStore.h"
#include "communication/FtpTransfer.h"
#include "data/DataFolder.h"
#include "data/Ports.h"
#include "data/Startup.h"
#include "data/UserSession.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "ui/HelpWindow.h"
#include "ui/MainScreenForm.h"
#include "ui/QtDialogs.h"
#include "ui/QtText.h"
#include "ui/RecentTournaments.h"
#include "ui/ScreenHelp.h"
#include "ui/WindowMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace fairlog;

namespace {

bool hasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    return (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
           (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
}

} // namespace

int main(int argc, char** argv)
{
    fairlog::keepFreedMemoryForReuse();
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QStringLiteral("--version")) {
            std::printf("fairlog %s\n", FAIRLOG_VERSION);
            return 0;
        }
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "fairlog: no display found. Run it on a desktop, or without one under a virtual "
                     "display:\n  xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fairlog"));
    // The user's own settings (where each screen was left) live under this name.
    QApplication::setOrganizationName(QStringLiteral("Fairlog"));
    QApplication::setApplicationVersion(QStringLiteral(FAIRLOG_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fairlog: golf tournaments and leagues for a club's organiser."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Folder holding the settings, courses and tournament files."),
                               QStringLiteral("DIR"));
    parser.addOption(dataDir);
    QCommandLineOption noRestore(
        QStringLiteral("no-restore"),
        QStringLiteral("Start without reopening the tournament file that was open last in the folder."));
    parser.addOption(noRestore);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Tournament file to open (NAME.TNT)."),
                                 QStringLiteral("[NAME.TNT]"));
    parser.process(app);

    // Every path given is checked before anything is opened.
    FolderChoice folder =
        parser.isSet(dataDir) ? checkedFolder(ui::u8(parser.value(dataDir)), false) : workingFolder();
    if (!folder) {
        std::fprintf(stderr, "fairlog: %s\n", folder.problem.c_str());
        return 2;
    }

    // A tournament file named on the command line (a double-clicked file) may
    // live in another folder, which then becomes the data folder.
    std::optional<TournamentLocation> fileArgument;
    if (!parser.positionalArguments().isEmpty()) {
        fileArgument = openTournamentFromPath(ui::u8(parser.positionalArguments().first()), folder.path);
        if (fileArgument->status)
            folder.path = fileArgument->dataDir;
    }

    // One program or command at a time on a data folder.
    FolderLock lock;
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    if (!lock.take(folder.path)) {
        const std::string text =
            lock.holder() == "fairlog" ? "Program Already Activated!\n\n" + lock.refusal() : lock.refusal();
        QMessageBox::warning(nullptr, QStringLiteral("Fairlog"), ui::q(text));
        return 1;
    }
    Workspace ws(folder.path);

    ui::QtDialogs dialogs;
    SystemRandom random;
    SystemClock clock;
    EnvironmentMailAccount mail;

    // F1, the right mouse button and the remembered window places serve
    // every screen; they are installed once, before the first screen shows.
    ui::QtHelpViewer help;
    ui::ScreenHelp screenHelp(help);
    app.installEventFilter(&screenHelp);
    ui::WindowMemory windowMemory;
    app.installEventFilter(&windowMemory);

    const std::string problem = start_load(ws);
    QSettings userSettings;
    ui::RecentTournaments recent(userSettings);
    ui::MainScreenForm window(ws, ui::Services{dialogs, random, clock, mail});
    window.setHelpViewer(&help);
    window.setRecentTournaments(&recent);
    dialogs.setParent(&window);
    window.show();
    if (!problem.empty())
        dialogs.message(problem, "Attention", Dialogs::Icon::Warning);
    // The FTP password is kept outside the data folder, never in its settings file.
    if (const std::string moved = moveFtpPasswordOutOfSettings(ws, SystemCredentialStore::forFtp()); !moved.empty())
        dialogs.message(moved, "Attention", Dialogs::Icon::Warning);
    showNotices(dialogs, ws);
    // The file named on the command line, or else the one open last in this
    // folder (unless --no-restore).
    std::optional<Status> opened;
    if (fileArgument) {
        opened = fileArgument->status;
        if (*opened)
            opened = openTournamentWithItsCourse(ws, fileArgument->fileName, &dialogs);
    } else if (!parser.isSet(noRestore)) {
        if (const std::string last = recent.last(ws.dataDir()); !last.empty())
            opened = openTournamentWithItsCourse(ws, last, &dialogs);
    }
    if (opened) {
        // What opening found (a damaged file kept aside, a missing course).
        showNotices(dialogs, ws);
        if (*opened)
            ws.loaded = true;
        else
            showFileError(dialogs, *opened);
        window.refresh();
    }
    return app.exec();
}
