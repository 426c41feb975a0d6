#pragma once

#include "competitions/CompetitionChooser.h"
#include "ui/QtPrinterSetup.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace fairlog {
class Clock;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class DisplayForm;
class SpinPanel;

// "Select Tournament Sort ": five spin selectors, the destination and the run
// command. It stays open while runs follow each other; a grid run shows the
// Display screen beside it, a printed run a print preview.
class CompetitionChooserForm : public QDialog {
    Q_OBJECT
public:
    CompetitionChooserForm(Workspace& ws, Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);

    CompetitionChooser& logic() { return logic_; }
    DisplayForm* display() const { return display_; }
    SpinPanel* spin(CompetitionChooser::Control c) const;
    void runSelection();

signals:
    // A run started: the main screen hides until the chooser closes.
    void runStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void showCaptions();
    void printDocument();
    void listChoices();

    Workspace& ws_;
    Dialogs& dialogs_;
    QtPrinterSetup printer_;
    CompetitionChooser logic_;
    DisplayForm* display_;
    SpinPanel* competition_;
    SpinPanel* grouping_;
    SpinPanel* sort_;
    SpinPanel* flight_;
    SpinPanel* highlight_;
    QRadioButton* toDisplay_;
    QRadioButton* toPrint_;
    QRadioButton* toHtml_;
    QCheckBox* addToTotals_;
    QLabel* hintLine_;
    QTimer hintTimer_;
    QHash<QObject*, CompetitionChooser::Control> controls_;
};

// A selector with up and down arrows; the Up and Down keys step it too.
// With choices it shows them all as a list, the current one highlighted, and
// a click on another asks for it (`chosen`); without, one caption.
class SpinPanel : public QWidget {
    Q_OBJECT
public:
    SpinPanel(const QString& title, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    // The whole list and the current choice; the list is made again only
    // when its texts change.
    void setChoices(const QStringList& choices, int current);
    QListWidget* list() const { return list_; }

signals:
    void stepped(int direction);
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* value_;
    QListWidget* list_;
};

} // namespace fairlog::ui
