#include "ui/FilteredLineEdit.h"

#include "data/Dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace fairlog::ui {

FilteredLineEdit::FilteredLineEdit(KeyMode mode, Dialogs* dialogs, QWidget* parent)
    : QLineEdit(parent), mode_(mode), dialogs_(dialogs)
{
}

void FilteredLineEdit::beep()
{
    if (dialogs_)
        dialogs_->beep();
    else
        QApplication::beep();
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    const QString text = event->text();
    // Alt with a letter is a shortcut, never text: one that matched nothing
    // must not type its letter into a number box.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) &&
        text.size() == 1 && text.at(0).isPrint()) {
        event->ignore();
        return;
    }
    const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const KeyDecision d = key_filter(mode_, text.at(0).unicode());
    event->accept();
    if (!d.accept) {
        if (d.beep)
            beep();
        return;
    }
    const QChar ch(static_cast<char16_t>(d.ch));
    // Overtype: with nothing selected the typed character replaces the next one.
    if (!hasSelectedText() && cursorPosition() < QLineEdit::text().size())
        setSelection(cursorPosition(), 1);
    if (maxLength() <= QLineEdit::text().size() && !hasSelectedText()) {
        beep();
        return;
    }
    insert(QString(ch));
}

bool FilteredLineEdit::movedInsideWindow(const QFocusEvent* event) const
{
    const Qt::FocusReason reason = event->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && window()->isVisible();
}

void FilteredLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (movedInsideWindow(event))
        emit entered();
    if (!selectOnEntry_ || !hasFocus())
        return;
    // A click places the cursor after the focus arrives: select once it has.
    if (event->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    } else {
        selectAll();
    }
}

void FilteredLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (movedInsideWindow(event))
        emit left();
}

} // namespace fairlog::ui
