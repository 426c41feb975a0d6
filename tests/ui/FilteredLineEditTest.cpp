#include "ui/FilteredLineEdit.h"

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace fairlog::ui {
namespace {

using test::focusOn;
using test::pressOnFocus;
using test::typeOnFocus;

// A screen of two boxes that counts what each reports.
struct TwoBoxes {
    QApplication* app = test::uiApp();
    test::ScriptedDialogs dialogs;
    QWidget screen;
    FilteredLineEdit* first = new FilteredLineEdit(KeyMode::Digits, &dialogs, &screen);
    FilteredLineEdit* second = new FilteredLineEdit(KeyMode::SignedDigits, &dialogs, &screen);
    int firstLeft = 0;
    int firstEntered = 0;
    int secondEntered = 0;
    int enters = 0;

    TwoBoxes()
    {
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(first);
        layout->addWidget(second);
        QObject::connect(first, &FilteredLineEdit::left, [this] { ++firstLeft; });
        QObject::connect(first, &FilteredLineEdit::entered, [this] { ++firstEntered; });
        QObject::connect(second, &FilteredLineEdit::entered, [this] { ++secondEntered; });
        QObject::connect(first, &FilteredLineEdit::enterPressed, [this] { ++enters; });
        test::showActive(screen);
    }
};

TEST(FilteredLineEdit, LeftAndEnteredCountOnlyMovesInsideTheWindow)
{
    TwoBoxes t;
    // The window coming forward gave the first box the cursor: no user's move.
    ASSERT_EQ(QApplication::focusWidget(), t.first);
    EXPECT_EQ(t.firstEntered, 0);

    // Tab and a click move the cursor within the screen.
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), t.second);
    EXPECT_EQ(t.firstLeft, 1);
    EXPECT_EQ(t.secondEntered, 1);
    focusOn(t.first);
    EXPECT_EQ(t.firstEntered, 1);

    // Another window coming forward and going again is no move of the user's.
    {
        QWidget other;
        auto* box = new FilteredLineEdit(KeyMode::FreeText, &t.dialogs, &other);
        test::showActive(other);
        box->setFocus();
        QApplication::processEvents();
    }
    t.screen.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(t.screen.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), t.first);
    EXPECT_EQ(t.firstLeft, 1);
    EXPECT_EQ(t.firstEntered, 1);

    // Nor is the screen closing.
    t.screen.hide();
    QApplication::processEvents();
    EXPECT_EQ(t.firstLeft, 1);
}

TEST(FilteredLineEdit, FiltersBeepThroughThePortAndSwallowEnter)
{
    TwoBoxes t;
    t.first->setMaxLength(2);
    focusOn(t.first);
    typeOnFocus(QStringLiteral("4-x12"));
    EXPECT_EQ(t.first->text(), QStringLiteral("41"));
    EXPECT_EQ(t.dialogs.beeps, 3); // "-", "x", and "2" beyond the box's length

    pressOnFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.enters, 1);
    EXPECT_EQ(t.first->text(), QStringLiteral("41"));

    focusOn(t.second);
    typeOnFocus(QStringLiteral("-1.2"));
    EXPECT_EQ(t.second->text(), QStringLiteral("-12"));
    EXPECT_EQ(t.dialogs.beeps, 4);

    // Alt with a letter that is no shortcut types nothing.
    test::pressKey(t.second, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
    EXPECT_EQ(t.second->text(), QStringLiteral("-12"));
}

TEST(FilteredLineEdit, SelectOnEntrySelectsTheWholeText)
{
    TwoBoxes t;
    t.second->setText(QStringLiteral("12"));
    t.second->setSelectOnEntry(true);
    focusOn(t.first);
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(t.second->selectedText(), QStringLiteral("12"));
    focusOn(t.first);
    focusOn(t.second); // as by a click
    QApplication::processEvents();
    EXPECT_EQ(t.second->selectedText(), QStringLiteral("12"));
    typeOnFocus(QStringLiteral("7"));
    EXPECT_EQ(t.second->text(), QStringLiteral("7"));
}

} // namespace
} // namespace fairlog::ui
