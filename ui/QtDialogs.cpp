/*
 * Implements the Dialogs port with Qt. Questions and text prompts are modal boxes parented to the
 * given widget, or else to the active window. Notes are a frameless label placed near the pointer,
 * and the busy pointer is counted. Each setBusy(true) pushes one override cursor and each matching
 * false pops one, and the destructor unwinds any that remain and deletes the note.
 */
#include "ui/QtDialogs.h"

#include "ui/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace fairlog::ui {

QtDialogs::~QtDialogs()
{
    // The note label is created with no parent, so nothing else deletes it.
    delete note_;
    // Popping once per outstanding setBusy(true) leaves the application cursor as it was before
    // the first one.
    while (busy_ > 0)
        setBusy(false);
}

Dialogs::Answer QtDialogs::ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon)
{
    QMessageBox box(parent_ ? parent_.data() : QApplication::activeWindow());
    box.setWindowTitle(q(title));
    box.setText(q(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A busy pointer must not hide a question.
    const bool wasBusy = busy_ > 0;
    // The arrow cursor is pushed over the wait cursor and popped after the box closes, so busy_
    // and the cursor stack stay in step.
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    switch (pressed) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result maps to No for a Yes/No box and to Ok for the other button sets.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& initial)
{
    bool ok = false;
    const QString value = QInputDialog::getText(parent_ ? parent_.data() : QApplication::activeWindow(),
                                                q(title), q(prompt), QLineEdit::Normal, q(initial), &ok);
    // A cancelled prompt gives nullopt, so an accepted empty entry stays distinct from a cancel.
    if (!ok)
        return std::nullopt;
    return u8(value);
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::popupNote(const std::string& text)
{
    // Empty text hides the note rather than showing an empty one; the label is kept for the next
    // note.
    if (text.empty()) {
        if (note_)
            note_->hide();
        return;
    }
    if (!note_) {
        // A tool-tip window that takes no focus and is shown without activation, so the box being
        // typed in keeps the keyboard.
        note_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        note_->setAttribute(Qt::WA_ShowWithoutActivating);
        note_->setStyleSheet(
            QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid gray; }"));
    }
    note_->setText(q(text));
    note_->adjustSize();
    note_->resize(note_->sizeHint() + QSize(4, 2));
    // Placed 2 px right of and 20 px below the pointer.
    note_->move(QCursor::pos() + QPoint(2, 20));
    note_->show();
}

void QtDialogs::setBusy(bool busy)
{
    if (busy) {
        ++busy_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_ > 0) {
        --busy_;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace fairlog::ui
