#pragma once

#include <optional>
#include <string>

namespace fairlog {

// What a printed report asks before it is composed: the fixed-pitch font.
// The printer itself is asked for once, after the preview, by its Print
// button (the Qt side); a report in a font of its own (labels) asks nothing
// here.
class PrinterSetup {
public:
    virtual ~PrinterSetup() = default;
    // The chosen font's name; nullopt when the organiser cancelled either
    // dialog; an empty name when the font dialog closed without a font.
    virtual std::optional<std::string> chooseFont() = 0;
    // Before a report in a font of its own (labels): false when the organiser
    // cancelled. A set-up with no dialog of its own takes the printer as it is.
    virtual bool choosePrinter() { return true; }
};

// Always the same answer: for the command line and for tests.
class FixedPrinterSetup : public PrinterSetup {
public:
    explicit FixedPrinterSetup(std::optional<std::string> font) : font_(std::move(font)) {}
    std::optional<std::string> chooseFont() override
    {
        ++asked;
        return font_;
    }
    // Cancelled alike when the font answer is.
    bool choosePrinter() override
    {
        ++printerAsked;
        return font_.has_value();
    }
    int asked = 0;
    int printerAsked = 0;

private:
    std::optional<std::string> font_;
};

} // namespace fairlog
