/*
 * Lets a printed report's font be picked from a monospaced font dialog, while the printer itself
 * is chosen later from the print preview.
 */
#include "ui/QtPrinterSetup.h"

#include "ui/QtText.h"

#include <QFontDialog>
#include <QFontInfo>

namespace fairlog::ui {

bool QtPrinterSetup::choosePrinter()
{
    // The printer is asked for once, by the print preview's Print button.
    printer_.setCollateCopies(true);
    return true;
}

std::optional<std::string> QtPrinterSetup::chooseFont()
{
    // Turns on collated copies on the shared printer before the font is asked for.
    choosePrinter();
    QFont initial(QStringLiteral("monospace"), 12);
    initial.setStyleHint(QFont::TypeWriter);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_, QStringLiteral("Printer Font"),
                                            QFontDialog::MonospacedFonts);
    if (!ok)
        return std::nullopt;
    // The family is the one QFontInfo reports as actually used, which can differ from the family
    // that was asked for.
    const QString family = QFontInfo(font).family();
    return u8(family);
}

} // namespace fairlog::ui
