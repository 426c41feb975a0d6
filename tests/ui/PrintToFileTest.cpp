// A PDF file named in the print set-up is written as every file the program
// writes: never over one of the club's files, never through a link, and not
// at all while the preview draws.
#include "ui/PrintPreview.h"

#include "data/Status.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"

#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

namespace fairlog::ui {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

Status drawAmes(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Status::fail(FileError::Other, 0, "the printer could not be started");
    painter.drawText(QPointF(200, 200), QStringLiteral("Ames 72"));
    painter.end();
    return Status::ok();
}

std::string textOf(const fs::path& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    p.waitForFinished();
    return p.readAllStandardOutput().toStdString();
}

TEST(PrintToFile, GoesThroughTheSafeWrite)
{
    test::uiApp();
    TempDir club, outside;
    club.write("CLUB.TNT", "players");
    club.write("tntnet.txt", "settings");
    outside.write("victim.txt", "outside");
    fs::create_symlink(outside / "victim.txt", club / "report.pdf");
    auto printTo = [](const fs::path& file) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        return printPages(drawAmes, printer);
    };

    for (const char* name : {"CLUB.TNT", "./TNTNET.TXT"}) {
        const Status refused = printTo(club / name);
        EXPECT_EQ(refused.error, FileError::ClubFile) << name;
        EXPECT_EQ(fileErrorMessage(refused), fs::path(name).filename().string() +
                                                 " is one of the club's data files; choose another name");
    }
    EXPECT_EQ(club.read("CLUB.TNT"), "players");
    EXPECT_EQ(club.read("tntnet.txt"), "settings");

    // The preview draws on its own pages: the file is not touched.
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((club / "report.pdf").string()));
        QPrintPreviewWidget preview(&printer);
        int drawn = 0;
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&drawn](QPrinter* p) {
            drawn += static_cast<bool>(printPages(drawAmes, *p));
        });
        preview.updatePreview();
        EXPECT_EQ(drawn, 1);
        EXPECT_TRUE(fs::is_symlink(club / "report.pdf"));
    }

    // The real job replaces the link with the PDF.
    ASSERT_TRUE(printTo(club / "report.pdf"));
    EXPECT_FALSE(fs::is_symlink(club / "report.pdf"));
    EXPECT_NE(textOf(club / "report.pdf").find("Ames 72"), std::string::npos);
    EXPECT_EQ(outside.read("victim.txt"), "outside");
}

} // namespace
} // namespace fairlog::ui
