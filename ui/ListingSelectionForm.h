#pragma once

#include "listings/ListingSelection.h"
#include "ui/QtPrinterSetup.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace fairlog {
class Clock;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class DisplayForm;
class FilteredLineEdit;
class HelpTips;

// "Selection": binds the selection and kind lists, "&Display"/"&Print", the
// flight box, the player search, the label sizes and "Print Double Space" to
// ListingSelection, showing and hiding them as the choices ask. A listing on
// the Display screen opens beside it; a printout opens a print preview. In
// handicap mode the screen closes before the summary prints.
class ListingSelectionForm : public QDialog {
    Q_OBJECT
public:
    ListingSelectionForm(Workspace& ws, Dialogs& dialogs, const Clock& clock, ListingMode mode,
                         QWidget* parent = nullptr);

    ListingSelection& logic() { return logic_; }
    DisplayForm* display() const { return display_; }
    // Whether labels go on A4 sheets: the default printer's paper, or the
    // locale's measure without a printer. The size list starts there.
    static bool paperIsA4();

    // "&Continue".
    void continueRun();

signals:
    // "&Continue" was pressed: the main screen steps aside.
    void runStarted();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void addTips();
    void showChoices();
    void search();
    void choosePlayer(int row);
    void showOutput();

    Dialogs& dialogs_;
    QtPrinterSetup printer_;
    ListingSelection logic_;
    DisplayForm* display_ = nullptr;
    HelpTips* tips_ = nullptr;

    QListWidget* selections_ = nullptr;
    QListWidget* kinds_ = nullptr;
    QWidget* destination_ = nullptr;
    QRadioButton* toDisplay_ = nullptr;
    QRadioButton* toPrint_ = nullptr;
    QLabel* flightLabel_ = nullptr;
    FilteredLineEdit* flight_ = nullptr;
    QLabel* playerLabel_ = nullptr;
    FilteredLineEdit* search_ = nullptr;
    QListWidget* players_ = nullptr;
    QLabel* sizesLabel_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QCheckBox* doubleSpace_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
