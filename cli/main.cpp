#include "cli/CommandFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    using fairlog::cli::Command;
    const std::vector<std::string> words(argv + 1, argv + argc);
    const Command* command = nullptr;
    if (const std::optional<int> answered =
            fairlog::cli::answerBeforeRunning(words, std::cout, std::cerr, command))
        return *answered;
    provideRuntimeFolder();
    std::optional<QCoreApplication> core;
    std::optional<QGuiApplication> gui;
    if (command->needs == Command::Needs::Gui) {
        // Fonts for a PDF need a GUI application; no display is needed.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        gui.emplace(argc, argv);
    } else if (command->needs == Command::Needs::Core) {
        core.emplace(argc, argv);
    }
    return fairlog::cli::runCommand(*command, std::vector<std::string>(words.begin() + 1, words.end()),
                                    std::cout, std::cerr);
}
