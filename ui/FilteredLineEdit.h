#pragma once

#include "data/KeyFilter.h"

#include <QLineEdit>

namespace fairlog {
class Dialogs;
}

namespace fairlog::ui {

// A text box with the program's keystroke filter and its overtype rule: a
// printable character typed with nothing selected replaces the character
// after the cursor. Refused characters, and characters beyond the box's
// length, beep through the screen's Dialogs port. A letter the files cannot
// hold is refused however it comes (typed, pasted or dropped), with a beep
// and a note beside the pointer naming it. Enter is swallowed and reported
// through enterPressed().
//
// Forms react to the user leaving a box through left(), and to the user
// coming into one through entered(). Both count only moves inside the box's
// own window: a message box or a menu taking the focus and giving it back,
// another window coming forward, or the screen closing are not the user
// leaving or entering the box.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FilteredLineEdit(KeyMode mode, Dialogs* dialogs, QWidget* parent = nullptr);

    KeyMode mode() const { return mode_; }
    void setMode(KeyMode mode) { mode_ = mode; }
    // Entering the box selects its whole text, so what is typed replaces it.
    void setSelectOnEntry(bool on) { selectOnEntry_ = on; }

signals:
    void enterPressed();
    void left();
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool movedInsideWindow(const QFocusEvent* event) const;
    void beep();
    // True (after the beep and the note) when `text` holds letters the files
    // cannot hold.
    bool refuseUnstorable(const QString& text);
    void pasteChecked();

    KeyMode mode_;
    Dialogs* dialogs_;
    bool selectOnEntry_ = false;
};

} // namespace fairlog::ui
