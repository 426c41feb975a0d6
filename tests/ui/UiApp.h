#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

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
    // Never destroyed: tearing QApplication down from a static destructor at
    // exit crashes inside Qt's input-device cleanup.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

// Types text into a widget key by key, as a user would.
inline void typeKeys(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &release);
    }
}

inline void pressKey(QWidget* w, int key, const QString& text = {},
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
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

} // namespace fairlog::test
