#include "cli/CliStart.h"

#include "cli/CommandFrame.h"
#include "data/UserSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fairlog::cli {

namespace {

// Qt looks for the user's runtime folder while it sets up fonts; without
// XDG_RUNTIME_DIR it warns and falls back to a folder of its own in the
// temporary folder. That same folder is made (private to the user) and named
// here first, so a normal run prints nothing of Qt's. A folder that is not
// the user's own is left for Qt to speak of.
void provideRuntimeFolder()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const std::filesystem::path folder = userRuntimeFolder(QFile::encodeName(QDir::tempPath()).toStdString());
    if (!folder.empty())
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder.string()));
}

} // namespace

int startCommand(int& argc, char** argv, const GuiApplicationMaker& makeGuiApplication)
{
    keepFreedMemoryForReuse();
    const std::vector<std::string> words(argv + 1, argv + argc);
    const Command* command = nullptr;
    if (const std::optional<int> answered = answerBeforeRunning(words, std::cout, std::cerr, command))
        return *answered;
    provideRuntimeFolder();
    std::unique_ptr<QCoreApplication> app;
    Command::Needs needs = command->needs;
    if (needs == Command::Needs::GuiForPdf)
        needs = asksForPdf(words) ? Command::Needs::Gui : Command::Needs::Core;
    if (needs == Command::Needs::Gui) {
        // Fonts for a PDF need a GUI application; no display is needed.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = makeGuiApplication(argc, argv);
    } else if (needs == Command::Needs::Core) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return runCommand(*command, std::vector<std::string>(words.begin() + 1, words.end()), std::cout, std::cerr);
}

} // namespace fairlog::cli
