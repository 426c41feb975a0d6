#pragma once

#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace fairlog::ui {

// What a number box accepts, shown beside it: a small grey label named
// `objectName` (the box's name and "Range", e.g. "menRatingRange").
QLabel* rangeLabel(const std::string& text, const QString& objectName, QWidget* parent = nullptr);

// The box with its range label on its right, in a row of their own; the
// label is named after the box ("menPct" -> "menPctRange").
QWidget* withRange(QWidget* box, const std::string& text);

// A box whose value cannot be stored is marked with a pale red background and
// the reason as its tip; an empty problem takes the mark off.
void markProblem(QWidget* box, const std::string& problem);

} // namespace fairlog::ui
