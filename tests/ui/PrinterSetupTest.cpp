#include "ui/QtPrinterSetup.h"

#include "tests/support/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace fairlog::ui {
namespace {

// The dialogs that open while `step` runs, each closed as it shows.
template <class Step>
QStringList dialogsShownBy(Step step)
{
    QStringList shown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown << QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        }
    });
    closer.start();
    step();
    return shown;
}

// Printing asks for the printer once: from the preview's Print button. Before
// the preview, only the font is asked for (and nothing for a report in a font
// of its own).
TEST(QtPrinterSetup, AsksForTheFontOnlyBeforeThePreview)
{
    test::uiApp();
    QtPrinterSetup setup(nullptr);
    bool chosen = false;
    EXPECT_TRUE(dialogsShownBy([&] { chosen = setup.choosePrinter(); }).isEmpty());
    EXPECT_TRUE(chosen);
    std::optional<std::string> font = std::string("unset");
    EXPECT_EQ(dialogsShownBy([&] { font = setup.chooseFont(); }), QStringList{QStringLiteral("QFontDialog")});
    EXPECT_EQ(font, std::nullopt);
    EXPECT_TRUE(setup.printer().collateCopies());
}

} // namespace
} // namespace fairlog::ui
