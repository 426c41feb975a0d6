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
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

} // namespace fairlog::test
