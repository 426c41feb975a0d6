#include "ui/QtPrinterSetup.h"

#include "ui/QtText.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>

namespace fairlog::ui {

bool QtPrinterSetup::choosePrinter()
{
    printer_.setCollateCopies(true);
    QPrintDialog setup(&printer_, parent_);
    setup.setOption(QAbstractPrintDialog::PrintPageRange, false);
    setup.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setup.setOption(QAbstractPrintDialog::PrintSelection, false);
    return setup.exec() == QDialog::Accepted;
}

std::optional<std::string> QtPrinterSetup::chooseFont()
{
    if (!choosePrinter())
        return std::nullopt;

    QFont initial(QStringLiteral("monospace"), 12);
    initial.setStyleHint(QFont::TypeWriter);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_, QStringLiteral("Printer Font"),
                                            QFontDialog::MonospacedFonts);
    if (!ok)
        return std::nullopt;
    const QString family = QFontInfo(font).family();
    return u8(family);
}

} // namespace fairlog::ui
