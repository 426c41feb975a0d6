#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string sharedLibrariesOf(const std::string& binary)
{
    std::string text;
    if (FILE* p = ::popen(("ldd '" + binary + "' 2>&1").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            text.append(buf, n);
        ::pclose(p);
    }
    return text;
}

} // namespace

// The headless companion runs where no desktop is installed: it never needs
// the widget or printer libraries. fairlog-cli itself loads Qt's core alone,
// so the commands on the club's files start fast; fairlog-cli-whole, to which
// it hands the others, needs QtGui for PDF output and the network libraries.
TEST(CommandLineBinary, LinksNeitherWidgetsNorPrintSupport)
{
    const std::string quick = sharedLibrariesOf(FAIRLOG_CLI_BINARY);
    const std::string whole = sharedLibrariesOf(FAIRLOG_CLI_WHOLE_BINARY);
    ASSERT_NE(quick.find("libQt6Core"), std::string::npos) << quick;
    for (const char* library : {"libQt6Gui", "libQt6Network", "libcurl", "libqt6keychain", "libQt6Widgets"})
        EXPECT_EQ(quick.find(library), std::string::npos) << library << "\n" << quick;
    ASSERT_NE(whole.find("libQt6Gui"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("libQt6Widgets"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("libQt6PrintSupport"), std::string::npos) << whole;
}
