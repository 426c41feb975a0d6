#include "ui/FilteredLineEdit.h"

#include "data/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

namespace fairlog::ui {

FilteredLineEdit::FilteredLineEdit(int mode, QWidget* parent) : QLineEdit(parent), mode_(mode)
{
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    const QString text = event->text();
    const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar ch = text.at(0);
    if (mode_ >= 0) {
        const KeyDecision d = key_filter(mode_, ch.unicode());
        if (!d.accept) {
            if (d.beep)
                QApplication::beep();
            event->accept();
            return;
        }
        ch = QChar(static_cast<char16_t>(d.ch));
    }
    // Overtype: with nothing selected the typed character replaces the next one.
    if (!hasSelectedText() && cursorPosition() < QLineEdit::text().size())
        setSelection(cursorPosition(), 1);
    if (maxLength() <= QLineEdit::text().size() && !hasSelectedText()) {
        QApplication::beep();
        event->accept();
        return;
    }
    insert(QString(ch));
    event->accept();
}

void FilteredLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

} // namespace fairlog::ui
