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

// The headless companion runs where no desktop is installed: it may need
// QtGui for PDF output, but never the widget or printer libraries.
TEST(CommandLineBinary, LinksNeitherWidgetsNorPrintSupport)
{
    const std::string libraries = sharedLibrariesOf(FAIRLOG_CLI_BINARY);
    ASSERT_NE(libraries.find("libQt6Gui"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt6PrintSupport"), std::string::npos) << libraries;
}
