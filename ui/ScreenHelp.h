#pragma once

#include <QObject>

namespace fairlog {
class HelpViewer;
}

namespace fairlog::ui {

// F1 and the right mouse button for every screen, installed once on the
// application: F1 opens the page of the screen the cursor is on (the
// contents where a window has none), and the right mouse button on a
// screen's background opens its page. Controls with a menu of their own (a
// text box's) keep it.
class ScreenHelp : public QObject {
    Q_OBJECT
public:
    explicit ScreenHelp(HelpViewer& viewer, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpViewer& viewer_;
};

} // namespace fairlog::ui
