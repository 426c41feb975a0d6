/*
 * Builds the rich-text About message and shows it in a modal message box with one Ok button.
 */
#include "ui/AboutBox.h"

#include <QMessageBox>
#include <QtGlobal>

namespace fairlog::ui {

QString aboutText(const QString& dataFolder)
{
    const QString running = QString::fromLatin1(qVersion());
    const QString built = QStringLiteral(QT_VERSION_STR);
    QString qt = QStringLiteral("Qt %1").arg(running);
    // The build version is added only when the Qt library loaded at run time differs from the one
    // the program was compiled against.
    if (running != built)
        qt += QStringLiteral(" (built with Qt %1)").arg(built);
    // The data folder is HTML-escaped because the box shows rich text, where a path holding "<" or
    // "&" would otherwise be read as markup.
    return QStringLiteral("<b>Fairlog %1</b><p>Golf tournaments and leagues for a club's organiser.</p>"
                          "<p>%2</p><p>Data folder: %3</p>")
        .arg(QStringLiteral(FAIRLOG_VERSION), qt, dataFolder.toHtmlEscaped());
}

void showAboutBox(QWidget* parent, const QString& dataFolder)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowTitle(QStringLiteral("About Fairlog"));
    box.setTextFormat(Qt::RichText);
    box.setText(aboutText(dataFolder));
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    // Blocks until the box is dismissed; the box lives on the stack and goes away on return.
    box.exec();
}

} // namespace fairlog::ui
