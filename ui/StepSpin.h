#pragma once

#include <QKeyEvent>
#include <QSpinBox>

#include <functional>

namespace fairlog::ui {

// A number stepped only by its arrows (or the Up, Down, Page Up and Page Down
// keys); the screen logic decides where each step goes, so typed digits are
// not taken. `stepped` receives the steps (+1 up, -1 down).
class StepSpin : public QSpinBox {
public:
    explicit StepSpin(QWidget* parent = nullptr) : QSpinBox(parent)
    {
        setRange(0, 32767);
        setAlignment(Qt::AlignCenter);
    }
    std::function<void(int)> stepped;

    void stepBy(int steps) override
    {
        if (stepped)
            stepped(steps);
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: QSpinBox::keyPressEvent(event); return;
        default: event->ignore();
        }
    }
};

} // namespace fairlog::ui
