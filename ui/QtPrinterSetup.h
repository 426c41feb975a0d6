#pragma once

#include "competitions/PrinterSetup.h"

#include <QPrinter>

class QWidget;

namespace fairlog::ui {

// The printer set-up and font dialogs of a printed report. The printer the
// organiser set up (paper, or a PDF file) is kept for rendering afterwards.
class QtPrinterSetup : public PrinterSetup {
public:
    explicit QtPrinterSetup(QWidget* parent) : parent_(parent) {}

    std::optional<std::string> chooseFont() override;
    bool choosePrinter() override;
    QPrinter& printer() { return printer_; }

private:
    QWidget* parent_;
    QPrinter printer_{QPrinter::HighResolution};
};

} // namespace fairlog::ui
