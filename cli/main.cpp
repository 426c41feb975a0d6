#include <cstring>
#include <iostream>

namespace {

const char* kUsage =
    "Usage: fairlog-cli COMMAND [OPTIONS]\n"
    "\n"
    "Headless companion of Fairlog, the golf club organiser's program.\n"
    "\n"
    "Commands:\n"
    "  --help       show this text\n"
    "  --version    show the program version\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << kUsage;
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "fairlog-cli " << FAIRLOG_VERSION << "\n";
        return 0;
    }
    std::cerr << "fairlog-cli: unknown command '" << argv[1] << "'\n" << kUsage;
    return 2;
}
