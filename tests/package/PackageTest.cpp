// The Debian package as a club would install it: cpack makes it from this
// build, dpkg -x unpacks it into a scratch root, and the programs run from
// there.
#include "tests/support/TempDir.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <gtest/gtest.h>

using namespace fairlog::test;
namespace fs = std::filesystem;

namespace {

// Builds the Debian package from the current build tree, checks its control fields, unpacks it
// into a temporary root and runs the command-line program from there. run starts each tool, and
// every assertion prints the tool's merged output when it fails. qs turns a path into the QString
// the tools take.
struct Ran {
    // Stays -1 when the program did not start, did not finish in time or did not exit normally.
    int code = -1;
    std::string out;
};

Ran run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    // Merges standard error into the output so that tool error messages appear in the failure
    // text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Ran r;
    // 300000 ms is five minutes. On a timeout the code stays -1 and no output is kept.
    if (!p.waitForStarted() || !p.waitForFinished(300000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAll().toStdString();
    return r;
}

QString qs(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

TEST(Package, InstallsIntoAScratchRootAndRuns)
{
    TempDir out;
    // FAIRLOG_CPACK, FAIRLOG_BUILD_DIR and FAIRLOG_VERSION are string macros that are joined to
    // the adjacent literals at compile time. -B puts the .deb in the temporary directory.
    const Ran made = run(QStringLiteral(FAIRLOG_CPACK),
                         {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), qs(out.path()),
                          QStringLiteral("--config"), QStringLiteral(FAIRLOG_BUILD_DIR "/CPackConfig.cmake")});
    ASSERT_EQ(made.code, 0) << made.out;
    // The expected name follows the package_version_architecture.deb pattern, so the test assumes
    // an amd64 build.
    const fs::path deb = out / ("fairlog_" FAIRLOG_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << made.out;

    // dpkg-deb -f prints only the named control fields, one "Name: value" line for each.
    const Ran fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), qs(deb), QStringLiteral("Package"),
                                                         QStringLiteral("Version"), QStringLiteral("Depends")});
    ASSERT_EQ(fields.code, 0) << fields.out;
    EXPECT_NE(fields.out.find("Package: fairlog\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Version: " FAIRLOG_VERSION "\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libqt6core6"), std::string::npos) << fields.out;

    TempDir root;
    // dpkg -x only extracts the files: it runs no package scripts and leaves the system's package
    // database alone.
    const Ran unpacked = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), qs(deb), qs(root.path())});
    ASSERT_EQ(unpacked.code, 0) << unpacked.out;
    // The two programs in usr/bin, the helper that fairlog-cli hands commands to, and the desktop,
    // icon, man page and MIME files.
    for (const char* file : {"usr/bin/fairlog", "usr/bin/fairlog-cli", "usr/libexec/fairlog/fairlog-cli-whole",
                             "usr/share/applications/fairlog.desktop",
                             "usr/share/icons/hicolor/scalable/apps/fairlog.svg",
                             "usr/share/man/man1/fairlog-cli.1.gz", "usr/share/mime/packages/fairlog-tnt.xml"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;

    const Ran version = run(qs(root / "usr/bin/fairlog-cli"), {QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "fairlog-cli " FAIRLOG_VERSION "\n");
    // A command fairlog-cli hands over finds fairlog-cli-whole where the
    // package puts it.
    const Ran mailHelp = run(qs(root / "usr/bin/fairlog-cli"), {QStringLiteral("mail"), QStringLiteral("--help")});
    EXPECT_EQ(mailHelp.code, 0) << mailHelp.out;
    EXPECT_NE(mailHelp.out.find("  mail --data DIR"), std::string::npos) << mailHelp.out;

    // The man page carries the commands of --help.
    const Ran page = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), qs(root / "usr/share/man/man1/fairlog-cli.1.gz")});
    ASSERT_EQ(page.code, 0);
    // rfind with start position 0 tests that the page begins with the .TH header line.
    EXPECT_EQ(page.out.rfind(".TH FAIRLOG-CLI 1", 0), 0U) << page.out.substr(0, 200);
    EXPECT_NE(page.out.find("  report --data DIR --file NAME.TNT"), std::string::npos);
}
