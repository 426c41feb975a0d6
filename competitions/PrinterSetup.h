#pragma once

#include <optional>
#include <string>

namespace fairlog {

// The printer set-up and font dialogs a printed report opens with. The Qt
// side shows the print set-up dialog (collate on, no page range or print to
// file), then the font dialog limited to fixed-pitch fonts, and keeps the
// chosen printer for rendering the document afterwards.
class PrinterSetup {
public:
    virtual ~PrinterSetup() = default;
    // The chosen font's name; nullopt when the organiser cancelled either
    // dialog; an empty name when the font dialog closed without a font.
    virtual std::optional<std::string> chooseFont() = 0;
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
    int asked = 0;

private:
    std::optional<std::string> font_;
};

} // namespace fairlog
