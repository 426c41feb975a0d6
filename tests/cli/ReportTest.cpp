/*
 * Runs the "report" command on one demonstration club and checks each destination: an HTML page in
 * the data folder, text, a tab-separated grid and a PDF. It also checks usage errors, combinations
 * the results screen does not offer, and the quota and group runs. club() creates the folder once
 * and shares it with every test. Pages written by one case stay in the folder for the cases after
 * it. report() prepends the folder and file, and basic() fills in the options for an individual
 * grouping.
 */
#include "cli/CommandFrame.h"
#include "cli/Demo.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

using namespace fairlog;

namespace {

// One demonstration club for every case here.
const test::TempDir& club()
{
    // Built on the first call and never deleted, so the folder lasts until the process ends. A
    // failed creation is reported in the first test that calls club().
    static test::TempDir* dir = [] {
        auto* d = new test::TempDir;
        EXPECT_EQ(cli::createDemoClub(d->path()), "");
        return d;
    }();
    return *dir;
}

struct ReportRun {
    int code;
    std::string out;
    std::string err;
};

ReportRun report(std::vector<std::string> args)
{
    std::vector<std::string> all = {"--data", club().path().string(), "--file", "CLUB.TNT"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int code = cli::runCommand("report", all, out, err);
    return {code, out.str(), err.str()};
}

// Options for an individual report of one competition, sort, flight and destination.
std::vector<std::string> basic(const std::string& competition, const std::string& sort,
                               const std::string& flight, const std::string& to)
{
    return {"--competition", competition, "--sort", sort,   "--grouping",
            "individual",    "--flight",  flight,   "--to", to};
}

// Reads everything a shell command writes to standard output. It gives an empty string if the
// command cannot be started.
std::string commandOutput(const std::string& command)
{
    std::string text;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            text.append(buf, n);
        ::pclose(p);
    }
    return text;
}

} // namespace

TEST(CliReport, HtmlWritesThePageInTheDataFolderAndPrintsItsPath)
{
    // An HTML report prints only the path of the page it wrote.
    const ReportRun run = report(basic("standard", "gross", "total", "html"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string path = (club().path() / "Standard G.htm").string();
    EXPECT_EQ(run.out, path + "\n");
    const std::string page = club().read("Standard G.htm");
    // The page begins with a UTF-8 byte-order mark and a head line ending in CR LF.
    EXPECT_EQ(page.rfind(
                  "\xEF\xBB\xBF<html><head><meta charset=\"utf-8\"><title>Golf Scores</title></head>\r\n", 0),
              0u);
    EXPECT_NE(page.find("LAKESIDE GOLF CLUB"), std::string::npos);
}

TEST(CliReport, TextAndGridShowTheSameRanking)
{
    const ReportRun text = report(basic("standard", "gross", "total", "text"));
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("  LAKESIDE GOLF CLUB\n", 0), 0u);
    EXPECT_NE(text.out.find("  STANDARD  TOTAL FIELD"), std::string::npos);

    const ReportRun grid = report(basic("standard", "gross", "total", "grid"));
    ASSERT_EQ(grid.code, 0) << grid.err;
    std::istringstream lines(grid.out);
    std::string caption, heading, first;
    // The first three lines are the caption, the column heading and the leading row.
    std::getline(lines, caption);
    std::getline(lines, heading);
    std::getline(lines, first);
    EXPECT_EQ(heading, "GR\tNT\tPlayer's Name\tIC\tGR\tHC\tNT");
    // The leader of the grid is the leader of the printed report.
    const std::string leader = first.substr(first.find('\t', first.find('\t') + 1) + 1);
    EXPECT_NE(text.out.find(leader.substr(0, leader.find('\t'))), std::string::npos);
}

TEST(CliReport, PdfRendersThePrintedReport)
{
    // The widget application must exist before the PDF is rendered.
    test::uiApp();
    const std::string pdf = (club().path() / "standard.pdf").string();
    // A net ranking over all flights, written to the PDF path given after "pdf:".
    const ReportRun run = report(basic("standard", "net", "all", "pdf:" + pdf));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("LAKESIDE GOLF CLUB"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("STANDARD"), std::string::npos);
    EXPECT_NE(text.find("ALL FLIGHTS"), std::string::npos);
    // Nothing runs off the page: the net column of the heading is whole.
    EXPECT_NE(text.find("GRS HC NET"), std::string::npos);
}

TEST(CliReport, UsageErrorsAndRefusedSelections)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Callaway with the multi grouping succeeds (0) but says nothing is produced. Best Ball and
    // Skins are refused in the combinations listed.
    const Case cases[] = {
        {basic("golf", "gross", "total", "html"), 2, "unknown competition"},
        {basic("standard", "best", "total", "html"), 2, "unknown sort"},
        {basic("standard", "gross", "300", "html"), 2, "unknown flight"},
        {basic("standard", "gross", "total", "fax"), 2, "unknown destination"},
        {{"--competition", "standard"}, 2, "missing"},
        {{"--competition", "callaway", "--sort", "gross", "--grouping", "multi", "--flight", "total", "--to",
          "html"},
         0,
         "Nothing is produced"},
        // What the results screen cannot be stepped to is refused.
        {{"--competition", "bestball", "--sort", "gross", "--grouping", "individual", "--flight", "total",
          "--to", "html"},
         2,
         "does not offer Best Ball with the sort Gross and the grouping Individual"},
        {{"--competition", "skins", "--sort", "net", "--grouping", "multi", "--flight", "total", "--to",
          "html"},
         2,
         "does not offer Skins"},
    };
    // Output and error text are searched together, since a run that succeeds may say its message
    // on either stream.
    for (const Case& c : cases) {
        const ReportRun run = report(c.args);
        EXPECT_EQ(run.code, c.code) << c.says;
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    }
    std::ostringstream out, err;
    // A folder that does not exist fails with 1, not 2, because the options themselves are well
    // formed.
    EXPECT_EQ(
        cli::runCommand("report",
                        {"--data", "/nonexistent-folder", "--file", "X.TNT", "--competition", "standard",
                         "--sort", "gross", "--grouping", "individual", "--flight", "total", "--to", "text"},
                        out, err),
        1);
}

TEST(CliReport, QuotaAndGroupRunsAsTheResultsScreenPermitsThem)
{
    struct Case {
        std::vector<std::string> args;
        std::string file;
    };
    // Each pair is a run and the page name it must write; the names depend on the competition,
    // sort and grouping.
    const Case cases[] = {
        {basic("quota", "gross", "all", "html"), "Quota Points G.htm"},
        // Gross/Net reaches Quota Points when the sort is chosen under Standard first; it counts as Net.
        {basic("quota", "grossnet", "total", "html"), "Quota Points N.htm"},
        {{"--competition", "quota", "--sort", "net", "--grouping", "groups", "--flight", "total", "--to",
          "html"},
         "Quota PointsT N.htm"},
        {{"--competition", "bestball", "--sort", "gross", "--grouping", "groups", "--flight", "total", "--to",
          "html"},
         "Best Ball G.htm"},
        {{"--competition", "standard", "--sort", "grossnet", "--grouping", "groups", "--flight", "total",
          "--to", "html"},
         "Standard-GN.htm"},
        {{"--competition", "callaway", "--sort", "net", "--grouping", "groups", "--flight", "total", "--to",
          "html"},
         "CallawayT N.htm"},
        {{"--competition", "hidden", "--sort", "gross", "--grouping", "groups", "--flight", "total", "--to",
          "html"},
         "Hidden HoleT G.htm"},
    };
    for (const Case& c : cases) {
        const ReportRun run = report(c.args);
        ASSERT_EQ(run.code, 0) << c.file << ": " << run.err;
        // Standard output is exactly the page's path inside the data folder.
        EXPECT_EQ(run.out, (club().path() / c.file).string() + "\n");
        EXPECT_NE(club().read(c.file).find("LAKESIDE GOLF CLUB"), std::string::npos) << c.file;
    }
    // Quota points as text, over the total field.
    const ReportRun text = report(basic("quota", "gross", "total", "text"));
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("  QUOTA POINTS  TOTAL FIELD; "), std::string::npos) << text.out.substr(0, 300);
    EXPECT_NE(text.out.find("TOTAL"), std::string::npos);
}
