/*
 * Puts a grey range label beside a number box and marks a box whose value is refused. markProblem
 * stores the problem text in a dynamic property on the box, which lets it skip a repeated mark; an
 * empty text clears the tip and the background.
 */
#include "ui/RangeMarks.h"

#include "ui/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace fairlog::ui {

namespace {
const char* const kProblemProperty = "rangeProblem";
} // namespace

QLabel* rangeLabel(const std::string& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(q(text), parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: #505050;"));
    return label;
}

QWidget* withRange(QWidget* box, const std::string& text)
{
    // A number box as wide as what it holds (a start time "04:30 PM" whole).
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        // The width follows maxLength clamped to 4..12 digits: maxLength 5 gives the width of
        // "00000" plus 16 px, and the default 32767 gives twelve digits.
        const int chars = std::clamp(edit->maxLength(), 4, 12);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(rangeLabel(text, box->objectName() + QStringLiteral("Range"), row));
    // The stretch keeps the box and its label packed at the left of the row.
    layout->addStretch(1);
    return row;
}

void markProblem(QWidget* box, const std::string& problem)
{
    const QString text = q(problem);
    // The same problem again changes nothing, so the tip and style sheet are not set twice.
    if (box->property(kProblemProperty).toString() == text)
        return;
    box->setProperty(kProblemProperty, text);
    box->setToolTip(text);
    // The box's whole style sheet is replaced, and an empty problem clears it.
    box->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("background-color: #ffd8d8;"));
}

} // namespace fairlog::ui
