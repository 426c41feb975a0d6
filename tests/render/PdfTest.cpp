// A report's PDF, written glyph run by glyph run, against the same pages
// painted through Qt's PDF writer: the same words at the same places
// (pdftotext), the same look (pdftoppm).

#include "render/PrintRenderer.h"
#include "results/PrintDocument.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <tuple>

namespace fairlog::test {
namespace {

void guiApp()
{
    static int argc = 1;
    static char name[] = "test_render";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's teardown from a static destructor at exit is unsafe.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

struct Output {
    std::string out, err;
};

Output run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60'000);
    return {p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

std::string text(const std::string& pdf, const QString& mode)
{
    QStringList args;
    if (!mode.isEmpty())
        args << mode;
    args << QString::fromStdString(pdf) << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args).out;
}

// Every word of the pages with its box, in points.
struct Word {
    double box[4];
    std::string text;
};

std::vector<Word> words(const std::string& pdf)
{
    const std::string html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf),
                                                              QStringLiteral("-")})
                                 .out;
    // <word xMin="47.655000" yMin="52.591001" xMax="95.179412" yMax="65.738742">FAIRLOG</word>
    std::vector<Word> found;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        Word w;
        std::size_t field = at;
        for (double& value : w.box) {
            field = html.find('"', field) + 1;
            value = std::stod(html.substr(field));
            field = html.find('"', field) + 1;
        }
        const std::size_t start = html.find('>', field) + 1;
        w.text = html.substr(start, html.find('<', start) - start);
        found.push_back(w);
    }
    return found;
}

// A page as grey levels, at 100 dots per inch.
std::string pixels(const std::string& pdf, int page, std::string& errors)
{
    const QString stem = QString::fromStdString(pdf + ".page");
    const Output o = run(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                          QStringLiteral("-singlefile"), QString::fromStdString(pdf), stem});
    errors += o.err;
    std::ifstream in(stem.toStdString() + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    std::string grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
    in.read(grey.data(), static_cast<std::streamsize>(grey.size()));
    return grey;
}

// Pages that use every printable ASCII character and accented letters in
// both weights (so that the embedded fonts' glyph numbers run past those
// that must be escaped in a PDF string), blanks of every width between
// pieces, columns far to the right, and a second page.
PrintDocument sample(bool wide)
{
    PrintDocument doc;
    doc.setBold(true);
    doc.text("LAKESIDE GOLF CLUB");
    doc.endLine();
    doc.text("GR  NT  NAME");
    doc.tab(wide ? 120 : 70);
    doc.text("GRS HC NET");
    doc.endLine();
    doc.setBold(false);
    std::string ascii;
    for (char c = '!'; c <= '~'; ++c)
        ascii += c;
    doc.text(ascii);
    doc.endLine();
    doc.setBold(true);
    doc.text(ascii);
    doc.endLine();
    for (int i = 1; i <= 70; ++i) {
        doc.setBold(i % 7 == 0);
        doc.number(i);
        doc.text(i % 3 ? "Légaré André" : "Müller Zoë (Ç) \\ ñ");
        doc.setBold(false);
        doc.tab(30 + i % 5);
        for (int hole = 1; hole <= 18; ++hole)
            doc.number((i * hole) % 9 + 1);
        doc.tab(wide ? 118 : 68);
        doc.text("  4   36 ");
        doc.endLine();
    }
    return doc;
}

class Pdf : public ::testing::TestWithParam<bool> {};

TEST_P(Pdf, WrittenFromTheGlyphsItMatchesThePaintedPages)
{
    guiApp();
    TempDir dir;
    const PrintDocument doc = sample(GetParam());
    const std::string direct = (dir.path() / "direct.pdf").string();
    const std::string painted = (dir.path() / "painted.pdf").string();
    ASSERT_TRUE(render::writePdf(doc, QString::fromStdString(direct)));
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(12, 10, 12, 10),
                             QPageLayout::Millimeter);
    ASSERT_TRUE(render::writePdfPages(
        [&doc](QPagedPaintDevice& device) { return render::renderPrintDocument(doc, device); }, letter, 300,
        QStringLiteral("Fairlog report"), QString::fromStdString(painted)));

    // The glyph writer really wrote this one: its fonts are subsets.
    const std::string fonts = run(QStringLiteral("pdffonts"), {QString::fromStdString(direct)}).out;
    EXPECT_NE(fonts.find("Identity-H       yes yes yes"), std::string::npos) << fonts;

    // The text in the order it stands on the page, and in the order it was
    // drawn (pdftotext's own reading order, which guesses at columns, turns
    // on differences far below a pixel, and is left out).
    for (const QString& mode : {QStringLiteral("-layout"), QStringLiteral("-raw")})
        EXPECT_EQ(text(direct, mode), text(painted, mode)) << "pdftotext " << mode.toStdString();
    const std::string plain = text(direct, QStringLiteral("-layout"));
    EXPECT_NE(plain.find("Müller Zoë (Ç) \\ ñ"), std::string::npos) << plain.substr(0, 600);

    // Every word's box, the words taken top to bottom and left to right.
    std::vector<Word> a = words(direct), b = words(painted);
    const auto byPlace = [](const Word& x, const Word& y) {
        const auto key = [](const Word& w) { return std::make_tuple(std::lround(w.box[1]), std::lround(w.box[0]), w.text); };
        return key(x) < key(y);
    };
    std::sort(a.begin(), a.end(), byPlace);
    std::sort(b.begin(), b.end(), byPlace);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 1000u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].text, b[i].text) << i;
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(a[i].box[k], b[i].box[k], 1e-3) << a[i].text << " word " << i;
    }

    // The same look: the glyphs drawn from the embedded subsets (plain and
    // composed letters alike) land on the same pixels, give or take the edge
    // shading of a glyph placed a 64th of a pixel apart.
    for (int page = 1; page <= 2; ++page) {
        std::string errors;
        const std::string mine = pixels(direct, page, errors), theirs = pixels(painted, page, errors);
        EXPECT_EQ(errors, "");
        ASSERT_EQ(mine.size(), theirs.size());
        long ink = 0, apart = 0;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const int m = static_cast<unsigned char>(mine[i]), t = static_cast<unsigned char>(theirs[i]);
            ink += t < 128;
            apart += std::abs(m - t) > 64;
        }
        EXPECT_GT(ink, 3'000) << page;
        EXPECT_LT(apart, ink / 200) << "page " << page << ": " << apart << " of " << ink;
    }
}

INSTANTIATE_TEST_SUITE_P(AtFullSizeAndShrunkToTheWidestLine, Pdf, ::testing::Values(false, true));

// A character the report's font lacks is drawn by the painter, which finds
// it another font; the file is written all the same.
TEST(PdfFallback, ACharacterTheFontLacksStillPrints)
{
    guiApp();
    TempDir dir;
    PrintDocument doc;
    doc.text("Zoë \u4e2d Légaré");
    doc.endLine();
    const std::string pdf = (dir.path() / "snow.pdf").string();
    ASSERT_TRUE(render::writePdf(doc, QString::fromStdString(pdf)));
    const std::string plain = text(pdf, QStringLiteral("-layout"));
    EXPECT_NE(plain.find("Zoë"), std::string::npos) << plain;
    EXPECT_NE(plain.find("Légaré"), std::string::npos) << plain;
}

} // namespace
} // namespace fairlog::test
