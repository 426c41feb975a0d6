#include "ui/FilteredLineEdit.h"

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QClipboard>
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

namespace fairlog::ui {
namespace {

// A letter no record can hold is refused as it is typed, in every kind of
// box, with a beep and a hint naming it; a Western European letter is kept.
TEST(FilteredLineEdit, LettersTheFilesCannotHoldAreRefusedAsTyped)
{
    struct Case {
        KeyMode mode;
        QString typed;
        QString kept;
        const char* named; // the letters the hint names; empty: no hint
    };
    const Case cases[] = {
        {KeyMode::Upper, QStringLiteral("DVOŘÁK"), QStringLiteral("DVOÁK"), "Ř"},
        {KeyMode::FreeText, QStringLiteral("Łukasz"), QStringLiteral("ukasz"), "Ł"},
        {KeyMode::FreeText, QStringLiteral("李"), QString(), "李"},
        {KeyMode::FreeText, QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("Müller-Lüdenscheidt"), ""},
        {KeyMode::Digits, QStringLiteral("7ł"), QStringLiteral("7"), "ł"},
        {KeyMode::UpperNoDigits, QStringLiteral("Ø€"), QStringLiteral("Ø€"), ""},
    };
    for (const Case& c : cases) {
        QApplication* app = test::uiApp();
        (void)app;
        test::ScriptedDialogs dialogs;
        QWidget screen;
        auto* box = new FilteredLineEdit(c.mode, &dialogs, &screen);
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(box);
        test::showActive(screen);
        box->setFocus();
        for (const QChar ch : c.typed)
            test::pressKey(box, 0, QString(ch));
        EXPECT_EQ(box->text(), c.kept) << c.typed.toStdString();
        if (*c.named) {
            ASSERT_EQ(dialogs.notes.size(), 1u) << c.typed.toStdString();
            EXPECT_EQ(dialogs.notes[0], "\"" + std::string(c.named) +
                                            "\" cannot be stored: the club's files hold Western European "
                                            "(Windows-1252) letters only");
            EXPECT_EQ(dialogs.beeps, 1) << c.typed.toStdString();
        } else {
            EXPECT_TRUE(dialogs.notes.empty()) << c.typed.toStdString();
            EXPECT_EQ(dialogs.beeps, 0) << c.typed.toStdString();
        }
    }
}

// Pasting goes through the same check: text with such a letter is refused whole.
TEST(FilteredLineEdit, PastedTextWithLettersTheFilesCannotHoldIsRefused)
{
    test::uiApp();
    test::ScriptedDialogs dialogs;
    QWidget screen;
    auto* box = new FilteredLineEdit(KeyMode::FreeText, &dialogs, &screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    test::showActive(screen);
    box->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("Wójcik Łukasz"));
    test::pressKey(box, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    ASSERT_EQ(dialogs.notes.size(), 1u);
    EXPECT_NE(dialogs.notes[0].find("\"Ł\""), std::string::npos) << dialogs.notes[0];
    QApplication::clipboard()->setText(QStringLiteral("Wójcik"));
    test::pressKey(box, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Wójcik"));
}

} // namespace
} // namespace fairlog::ui
