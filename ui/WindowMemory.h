#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace fairlog::ui {

// Every screen reopens where it was left, at the size it had: installed once
// on the application, it writes a screen's place to the user's settings
// (QSettings, group "windows") when the screen closes or hides, and puts it
// back when the screen is shown again. A place that is no longer on a screen
// that exists (a monitor since disconnected, a smaller display) is brought
// back onto one.
class WindowMemory : public QObject {
    Q_OBJECT
public:
    explicit WindowMemory(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore(QWidget* window, const QString& key);
    void save(QWidget* window, const QString& key);

    // The screens shown, with their keys (the class is gone by the time a
    // screen destroyed while shown hides).
    QHash<QWidget*, QString> shown_;
    bool warned_ = false;
};

// The settings key of a window: its class without the namespace for the
// program's own screens and the print preview; empty for every other window
// (message boxes, menus, notes at the pointer), which is not remembered.
QString windowMemoryKey(const QWidget* window);

// Where a window whose frame was at `frame` goes, given the available
// geometry of every screen there is now, the primary one first: onto the
// screen that holds most of it, or centred on the primary screen when none
// holds any of it; shrunk to fit that screen and moved inside it.
QRect clampToScreens(const QRect& frame, const QList<QRect>& screens);

} // namespace fairlog::ui
