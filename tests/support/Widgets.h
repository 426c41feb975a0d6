#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

// Failed comparisons of texts print the text, not its UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Helpers of the widget tests: the application, keys as a user types them,
// focus as a click gives it, and controls found by their object names.
namespace fairlog::test {

// The one QApplication of the widget tests, made on first use (offscreen).
inline QApplication* uiApp()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the screens remember for the user (where each was left) goes to a
    // folder of this test run, never into the user's own settings.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // Never destroyed: tearing QApplication down from a static destructor at
    // exit crashes inside Qt's input-device cleanup.
    static QApplication* app = new QApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Fairlog"));
    return app;
}

inline void pressKey(QWidget* w, int key, const QString& text = {},
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

// Types text into a widget key by key, as a user would.
inline void typeKeys(QWidget* w, const QString& text)
{
    for (const QChar ch : text)
        pressKey(w, 0, QString(ch));
}

// A key to whichever widget has the focus, then the events it queued.
inline void pressOnFocus(int key, const QString& text = {})
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    pressKey(target, key, text);
    QApplication::processEvents();
}

// Types text key by key into whichever widget has the focus at each key, so
// the cursor may move on between keys as it does for a user.
inline void typeOnFocus(const QString& text)
{
    for (const QChar c : text)
        pressOnFocus(c.toUpper().unicode(), QString(c));
}

// Shows a screen and makes it the active window, so focus moves and focus
// events happen as on a desktop.
inline void showActive(QWidget& screen)
{
    screen.show();
    screen.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(screen.isActiveWindow());
}

// Puts the focus on a control as a click would.
inline void focusOn(QWidget* w)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w);
}

// A left click at `at` of `w` (a list's or grid's viewport), press and release.
inline void clickAt(QWidget* w, const QPoint& at)
{
    const QPoint global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A click on an item of a list.
inline void clickItem(QListWidget* list, QListWidgetItem* item)
{
    clickAt(list->viewport(), list->visualItemRect(item).center());
}

// The control of `screen` with that object name; a failure when there is none.
template <class W = QWidget>
W* child(const QWidget& screen, const char* objectName)
{
    auto* w = screen.findChild<W*>(QString::fromLatin1(objectName));
    EXPECT_NE(w, nullptr) << objectName;
    return w;
}

} // namespace fairlog::test
