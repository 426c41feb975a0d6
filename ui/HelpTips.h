#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

namespace fairlog {
class Dialogs;
}

namespace fairlog::ui {

// The bottom help-tips line of a screen: resting the pointer on a control
// shows its tip after the one-second tick; the screen's background clears the
// line and the pointer note. Nothing shows when tips are switched off.
class HelpTips : public QObject {
    Q_OBJECT
public:
    HelpTips(QWidget* screen, QLabel* line, bool enabled, Dialogs* dialogs = nullptr);

    void add(QWidget* control, const QString& tip);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QPointer<QWidget> screen_;
    QPointer<QLabel> line_;
    bool enabled_;
    Dialogs* dialogs_;
    QHash<QObject*, QString> tips_;
    QString pending_;
    QTimer timer_;
};

} // namespace fairlog::ui
