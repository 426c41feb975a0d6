// fairlog-cli-whole: fairlog-cli with every command. fairlog-cli hands over to
// this program the commands that need the renderer, the network or the
// keyring.
#include "cli/CliStart.h"

#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    return fairlog::cli::startCommand(argc, argv, [](int& count, char** words) -> std::unique_ptr<QCoreApplication> {
        return std::make_unique<QGuiApplication>(count, words);
    });
}
