/*
 * Shows a control's tip on the screen's tip line one timer tick after the pointer enters it. The
 * event filter on the screen and on each added control stores the pending tip and starts the
 * one-second timer, and tick writes it. Entering the screen's background clears the line and the
 * pointer note instead.
 */
#include "ui/HelpTips.h"

#include "data/Dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace fairlog::ui {

HelpTips::HelpTips(QWidget* screen, QLabel* line, bool enabled, Dialogs* dialogs)
    : QObject(screen), screen_(screen), line_(line), enabled_(enabled), dialogs_(dialogs)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &HelpTips::tick);
    if (screen_)
        screen_->installEventFilter(this);
}

void HelpTips::add(QWidget* control, const QString& tip)
{
    tips_.insert(control, tip);
    control->installEventFilter(this);
}

void HelpTips::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled_)
        stop();
}

void HelpTips::stop()
{
    timer_.stop();
    pending_.clear();
    if (line_)
        line_->clear();
}

bool HelpTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && enabled_) {
        if (watched == screen_) {
            stop();
            if (dialogs_)
                dialogs_->popupNote({});
        } else if (auto it = tips_.constFind(watched); it != tips_.constEnd()) {
            pending_ = it.value();
            timer_.start();
        }
    } else if (event->type() == QEvent::Leave && watched != screen_ && tips_.contains(watched) && enabled_) {
        // Back over the background: the screen gets no Enter of its own here.
        pending_.clear();
    }
    return QObject::eventFilter(watched, event);
}

void HelpTips::tick()
{
    if (line_ && enabled_)
        line_->setText(pending_);
    // With nothing pending, the timer stops until another control is entered.
    if (pending_.isEmpty())
        timer_.stop();
}

} // namespace fairlog::ui
