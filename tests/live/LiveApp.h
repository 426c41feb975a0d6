#pragma once

#include <QGuiApplication>

namespace fairlog::test {

// The one application object of the live tests: the server's event loop and
// the scorecards' fonts both need it (offscreen, no display).
inline void liveApp()
{
    static int argc = 1;
    static char name[] = "test_live";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's teardown from a static destructor at exit is unsafe.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace fairlog::test
