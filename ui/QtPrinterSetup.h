#pragma once

#include "results/PrinterSetup.h"

#include <QPrinter>

class QWidget;

namespace fairlog::ui {

// The font dialog of a printed report. The printer itself is chosen once,
// from the print preview's Print button, which renders onto this printer
// (paper, or a PDF file).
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
