#pragma once

#include <QLineEdit>

namespace fairlog::ui {

// A text box with the program's keystroke filter (modes 0-3, or -1 for free
// text) and its overtype rule: a printable character typed with nothing
// selected replaces the character after the cursor. Enter is swallowed and
// reported through enterPressed().
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilteredLineEdit(int mode = -1, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }

signals:
    void enterPressed();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int mode_;
};

} // namespace fairlog::ui
