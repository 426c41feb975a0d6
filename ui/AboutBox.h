#pragma once

#include <QString>

class QWidget;

namespace fairlog::ui {

// The text of the About box: the program, its version, the Qt version it
// runs on (and was built with, when that differs) and the data folder.
QString aboutText(const QString& dataFolder);

// "About Fairlog", over `parent`.
void showAboutBox(QWidget* parent, const QString& dataFolder);

} // namespace fairlog::ui
