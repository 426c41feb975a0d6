#pragma once

#include <functional>
#include <memory>

class QCoreApplication;

namespace fairlog::cli {

// The body of main() of both programs: answers --help, --version and usage
// errors, makes the Qt application the command needs and runs it; the exit
// code. `makeGuiApplication` makes the GUI application a PDF needs (fonts);
// only fairlog-cli-whole, which links the renderer, has one to give, and
// fairlog-cli hands every command needing it over before it gets here.
using GuiApplicationMaker = std::function<std::unique_ptr<QCoreApplication>(int&, char**)>;
int startCommand(int& argc, char** argv, const GuiApplicationMaker& makeGuiApplication);

} // namespace fairlog::cli
