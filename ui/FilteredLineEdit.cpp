/*
 * Implements the filtered text box. Text can come in by a typed key, by Ctrl+V or the menu's
 * Paste, or by a drop, and each of these passes through refuseUnstorable. That function beeps and
 * shows a note when lettersWithoutCp1252 finds letters the files cannot hold. A printable key that
 * gets past it goes to key_filter for the box's mode, and an accepted character is inserted with
 * overtype; any other key falls through to QLineEdit. Focus events raise entered() and left() only
 * for moves inside the window.
 */
#include "ui/FilteredLineEdit.h"

#include "data/Dialogs.h"

#include "data/CodePage.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace fairlog::ui {

FilteredLineEdit::FilteredLineEdit(KeyMode mode, Dialogs* dialogs, QWidget* parent)
    : QLineEdit(parent), mode_(mode), dialogs_(dialogs)
{
}

void FilteredLineEdit::beep()
{
    // With no Dialogs port given, the system beep is used instead.
    if (dialogs_)
        dialogs_->beep();
    else
        QApplication::beep();
}

bool FilteredLineEdit::refuseUnstorable(const QString& text)
{
    // An empty result means every letter can be stored, so there is no beep and nothing is
    // refused.
    const std::string letters = lettersWithoutCp1252(u8(text));
    if (letters.empty())
        return false;
    beep();
    // Without a Dialogs port a refusal still beeps but shows no note.
    if (dialogs_)
        dialogs_->popupNote(unstorableHint(letters));
    return true;
}

void FilteredLineEdit::pasteChecked()
{
    // The check reads the clipboard text itself; a refused paste leaves the box unchanged.
    if (!refuseUnstorable(QApplication::clipboard()->text()))
        paste();
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste goes through the same check as Ctrl+V.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")) {
            // The menu's own paste connection is dropped first, or Paste would also insert the
            // text unchecked.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &FilteredLineEdit::pasteChecked);
        }
    }
    // popup() does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FilteredLineEdit::dropEvent(QDropEvent* event)
{
    // A drop without mime data goes on to QLineEdit unchecked.
    if (event->mimeData() && refuseUnstorable(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Accepting the key keeps Enter from reaching the parent dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteChecked();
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
    // A letter beyond the first plane (two UTF-16 units) or any other the
    // files cannot hold never reaches the box.
    const bool typed = !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate()) &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Ctrl and Alt combinations are shortcuts, so they skip this check.
    if (typed && refuseUnstorable(text)) {
        event->accept();
        return;
    }
    const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A surrogate pair is two units, so once it passes the storable check it lands here and
    // QLineEdit inserts it unfiltered.
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // key_filter may refuse the key or return a different character in d.ch; d.ch is what gets
    // inserted.
    const KeyDecision d = key_filter(mode_, text.at(0).unicode());
    event->accept();
    if (!d.accept) {
        if (d.beep)
            beep();
        if (d.unstorable && dialogs_)
            dialogs_->popupNote(unstorableHint(u8(text)));
        return;
    }
    const QChar ch(static_cast<char16_t>(d.ch));
    // Overtype: with nothing selected the typed character replaces the next one.
    if (!hasSelectedText() && cursorPosition() < QLineEdit::text().size())
        setSelection(cursorPosition(), 1);
    // A selection is replaced by the insert, so only a full box with nothing selected refuses. For
    // example, maxLength 3 with "123" and the cursor at the end beeps.
    if (maxLength() <= QLineEdit::text().size() && !hasSelectedText()) {
        beep();
        return;
    }
    insert(QString(ch));
}

bool FilteredLineEdit::movedInsideWindow(const QFocusEvent* event) const
{
    const Qt::FocusReason reason = event->reason();
    // Focus lost to a popup or to another window, or any change while the window is hidden, does
    // not count.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && window()->isVisible();
}

void FilteredLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (movedInsideWindow(event))
        emit entered();
    // hasFocus() may already be false if a handler of entered() moved the focus elsewhere.
    if (!selectOnEntry_ || !hasFocus())
        return;
    // A click places the cursor after the focus arrives: select once it has.
    if (event->reason() == Qt::MouseFocusReason) {
        // The queued check skips the select if the focus has moved on in the meantime.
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
