/*
 * Remembers the place of each of the program's own windows and of the print preview dialog, in
 * QSettings under windows/<key>/. An event filter restores a window's geometry the first time the
 * program shows it, and saves it when the program hides it. shown_ holds the windows shown and not
 * yet hidden, so each restore is paired with at most one save, and a destroyed window is dropped
 * from it. Restored frames are clamped onto the available screens, so a window saved on a screen
 * no longer attached reappears on one that is.
 */
#include "ui/WindowMemory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace fairlog::ui {

namespace {

// The three keys of a window read windows/<key>/geometry, windows/<key>/frame and
// windows/<key>/maximized.
const QString kGroup = QStringLiteral("windows/");
const QString kGeometry = QStringLiteral("/geometry");
const QString kFrame = QStringLiteral("/frame");
const QString kMaximized = QStringLiteral("/maximized");

// The primary screen comes first, so clampToScreens centres a frame that overlaps no screen on the
// primary one. Available geometry leaves out areas such as taskbars.
QList<QRect> availableScreens()
{
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            screens << s->availableGeometry();
    }
    return screens;
}

// The frame's width on each side of the client area.
QMargins frameMargins(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // Each side is held at zero or more, so a window the system reports without a frame gets zero
    // margins.
    return {std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
            std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom())};
}

void setIfChanged(QSettings& settings, const QString& key, const QVariant& value)
{
    // A value is written only when it differs, so hiding a window that was not moved rewrites
    // nothing.
    if (settings.value(key) != value)
        settings.setValue(key, value);
}

} // namespace

QString windowMemoryKey(const QWidget* window)
{
    // A null widget, a non-window or a popup gets an empty key, meaning it is neither restored nor
    // saved.
    if (!window || !window->isWindow() || (window->windowType() & Qt::Popup) == Qt::Popup)
        return {};
    const QString name = QString::fromLatin1(window->metaObject()->className());
    static const QString ours = QStringLiteral("fairlog::ui::");
    // The program's classes are keyed by class name without the namespace, so
    // fairlog::ui::StatisticsForm becomes StatisticsForm. Every window of one class shares a
    // single remembered place.
    if (name.startsWith(ours))
        return name.mid(ours.size());
    if (name == QStringLiteral("QPrintPreviewDialog"))
        return name;
    return {};
}

QRect clampToScreens(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty() || !frame.isValid())
        return frame;
    // The screen sharing the largest area with the frame is chosen; a frame lying on no screen
    // keeps the first screen with most at 0.
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect& s : screens) {
        const QRect common = s.intersected(frame);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            screen = s;
        }
    }
    // The size is bounded to the screen, so a 1200 by 900 frame on a 1024 by 768 screen becomes
    // 1024 by 768.
    QRect placed(frame.topLeft(), frame.size().boundedTo(screen.size()));
    if (most == 0)
        placed.moveCenter(screen.center());
    // QRect's right() is left + width - 1, so this bound keeps the right edge on screen. On a
    // screen spanning 0 to 1919, a frame 800 wide with left 1500 moves to left 1120.
    placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() - placed.height() + 1));
    return placed;
}

WindowMemory::WindowMemory(QObject* parent) : QObject(parent)
{
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    // Showing again after being minimised, or hiding to be minimised, comes
    // from the window system: only the program's own show and hide count.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous()) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) {
            if (event->type() == QEvent::Show) {
                const QString key = windowMemoryKey(w);
                // A window already in shown_ is not restored again, so a second show without a
                // hide leaves it where it is.
                if (!key.isEmpty() && !shown_.contains(w)) {
                    shown_.insert(w, key);
                    // If the window is destroyed while shown, its entry is removed, so a later
                    // window at the same address is not taken for it.
                    connect(w, &QObject::destroyed, this, [this, w] { shown_.remove(w); });
                    restore(w, key);
                }
            } else if (auto it = shown_.find(w); it != shown_.end()) {
                const QString key = it.value();
                shown_.erase(it);
                // The entry has been taken, so the destroyed connection made on show is dropped
                // before saving.
                disconnect(w, &QObject::destroyed, this, nullptr);
                save(w, key);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowMemory::restore(QWidget* window, const QString& key)
{
    QSettings settings;
    const QRect client = settings.value(kGroup + key + kGeometry).toRect();
    // With no valid saved client rectangle, as before the first save, the window keeps its own
    // place.
    if (!client.isValid())
        return;
    const QRect frame = settings.value(kGroup + key + kFrame).toRect();
    // Margins are recovered only when the saved frame encloses the client; otherwise they count as
    // zero and the client rectangle alone is clamped.
    const QMargins margins = frame.contains(client)
                                 ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                            frame.right() - client.right(), frame.bottom() - client.bottom())
                                 : QMargins();
    // The outer frame is clamped, so the title bar stays on screen, and the margins are then
    // removed to set the client geometry.
    const QRect placed = clampToScreens(client.marginsAdded(margins), availableScreens());
    window->setGeometry(placed.marginsRemoved(margins));
    // Maximising is applied after the geometry, so un-maximising returns the window to the
    // restored place.
    if (settings.value(kGroup + key + kMaximized).toBool())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WindowMemory::save(QWidget* window, const QString& key)
{
    QSettings settings;
    const bool maximized = window->isMaximized();
    // A maximised window keeps the place it will have when it is restored.
    if (!maximized) {
        const QRect client = window->geometry();
        setIfChanged(settings, kGroup + key + kGeometry, client);
        setIfChanged(settings, kGroup + key + kFrame, client.marginsAdded(frameMargins(window)));
    }
    setIfChanged(settings, kGroup + key + kMaximized, maximized);
    // sync() writes at once, so status() reflects any failure to store the values.
    settings.sync();
    // warned_ belongs to this WindowMemory, so the message is printed at most once per instance
    // however many saves fail.
    if (settings.status() != QSettings::NoError && !warned_) {
        // Nothing on the screens depends on it; say it once rather than never.
        warned_ = true;
        std::fprintf(stderr, "fairlog: the screens' positions cannot be saved in %s\n",
                     qPrintable(settings.fileName()));
    }
}

} // namespace fairlog::ui
