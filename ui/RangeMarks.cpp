#include "ui/RangeMarks.h"

#include "ui/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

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
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(rangeLabel(text, box->objectName() + QStringLiteral("Range"), row));
    layout->addStretch(1);
    return row;
}

void markProblem(QWidget* box, const std::string& problem)
{
    const QString text = q(problem);
    if (box->property(kProblemProperty).toString() == text)
        return;
    box->setProperty(kProblemProperty, text);
    box->setToolTip(text);
    box->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("background-color: #ffd8d8;"));
}

} // namespace fairlog::ui
