#pragma once

#include <QKeyEvent>
#include <QSpinBox>

#include <functional>

namespace fairlog::ui {

// A number stepped by its arrows (or the Up, Down, Page Up and Page Down
// keys), the screen logic deciding where each step goes: `stepped` receives
// the steps (+1 up, -1 down). Digits may be typed too: Enter or leaving the
// box hands the number to `typed`, which takes it or refuses it; the form
// then shows the number the logic holds.
class StepSpin : public QSpinBox {
public:
    explicit StepSpin(QWidget* parent = nullptr) : QSpinBox(parent)
    {
        setRange(0, 32767);
        setAlignment(Qt::AlignCenter);
        setKeyboardTracking(false);
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
            if (typed && hasTyped_) {
                hasTyped_ = false;
                typed(value());
            }
        });
    }
    std::function<void(int)> stepped;
    std::function<void(int)> typed;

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
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taken here: Enter settles the typed number and presses no button.
            interpretText();
            emit editingFinished();
            event->accept();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete: hasTyped_ = true; QSpinBox::keyPressEvent(event); return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: QSpinBox::keyPressEvent(event); return;
        default:
            if (event->text().size() == 1 && event->text()[0].isDigit()) {
                hasTyped_ = true;
                QSpinBox::keyPressEvent(event);
                return;
            }
            event->ignore();
        }
    }

private:
    bool hasTyped_ = false;
};

// For a `typed` of a box whose logic only steps: steps towards `target`
// until `now()` reads it, at most `limit` steps.
inline void stepTo(int target, int limit, const std::function<int()>& now, const std::function<void()>& up,
                   const std::function<void()>& down)
{
    for (int i = 0; i < limit && now() != target; ++i)
        now() < target ? up() : down();
}

} // namespace fairlog::ui
