#include "ui/ScreenHelp.h"

#include "data/HelpViewer.h"
#include "ui/HelpTopics.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace fairlog::ui {

ScreenHelp::ScreenHelp(HelpViewer& viewer, QObject* parent) : QObject(parent), viewer_(viewer)
{
}

bool ScreenHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses come first to the window system's window, then to the
    // widget with the focus: only widgets are looked at.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        const int topic = helpTopicFor(widget);
        viewer_.showTopic(topic ? topic : HelpViewer::kContents);
        return true;
    }
    // A right click no control took for a menu of its own reaches the
    // window: the screen's background.
    if (event->type() == QEvent::ContextMenu && widget->isWindow()) {
        const QWidget* under = widget->childAt(static_cast<QContextMenuEvent*>(event)->pos());
        if (const int topic = helpTopicFor(under ? under : widget)) {
            viewer_.showTopic(topic);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fairlog::ui
