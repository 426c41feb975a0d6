#pragma once

#include "communication/CredentialStore.h"
#include "data/KeyFilter.h"
#include "players/ProgramSettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace fairlog {
class Workspace;
class Dialogs;
class MailAccountLookup;
class Random;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;
class HelpTips;

// "Program and Tournament Settings": binds the boxes to ProgramSettings.
class ProgramSettingsForm : public QDialog {
    Q_OBJECT
public:
    ProgramSettingsForm(Workspace& ws, Dialogs& dialogs, const MailAccountLookup& mail, Random& random,
                        QWidget* parent = nullptr);

    ProgramSettings& logic() { return logic_; }
    QTabWidget* tabs() const { return tabs_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    FilteredLineEdit* widgetOf(SettingBox box) const;
    // Marks every number box whose value cannot be stored.
    void showProblems();
    // After a refused save: the tab and box to mend.
    void showProblemBox();
    void showBoxes();
    void showGroupNines();
    void collectBoxes();
    void save();
    // Stores the logins that changed; false (and the user told) when the FTP
    // password could not be kept outside the data folder.
    bool saveLogins();
    void showTlsNote();
    FilteredLineEdit* box(const char* name, KeyMode mode, int maxLength = 32767);

    Dialogs& dialogs_;
    ProgramSettings logic_;
    HelpTips* tips_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* tipLine_ = nullptr;
    QLabel* netCaption_ = nullptr;
    QLabel* mailNote_ = nullptr;

    FilteredLineEdit* organisation_ = nullptr;
    FilteredLineEdit* menPct_ = nullptr;
    FilteredLineEdit* ladiesPct_ = nullptr;
    FilteredLineEdit* startTime_ = nullptr;
    FilteredLineEdit* increment_ = nullptr;
    QCheckBox* helpTips_ = nullptr;
    QCheckBox* allowStats_ = nullptr;
    QCheckBox* calcHandicaps_ = nullptr;
    QCheckBox* groupNines_ = nullptr;
    QRadioButton* retroR_ = nullptr;
    QRadioButton* retroG_ = nullptr;
    QRadioButton* retroH_ = nullptr;
    QRadioButton* methodLegacy_ = nullptr;
    QRadioButton* methodWhs_ = nullptr;
    FilteredLineEdit* lowest_ = nullptr;
    FilteredLineEdit* multiplier_ = nullptr;
    std::array<FilteredLineEdit*, 6> hidden_{};
    std::array<FilteredLineEdit*, 6> quota_{};
    FilteredLineEdit* quotaWorse_ = nullptr;
    QLabel* quotaNote_ = nullptr;
    FilteredLineEdit* homeEmail_ = nullptr;
    FilteredLineEdit* smtp_ = nullptr;
    FilteredLineEdit* ftpServer_ = nullptr;
    FilteredLineEdit* ftpUser_ = nullptr;
    FilteredLineEdit* ftpPassword_ = nullptr;
    FilteredLineEdit* ftpPort_ = nullptr;
    FilteredLineEdit* recipients_ = nullptr;
    QRadioButton* tlsRequired_ = nullptr;
    QRadioButton* tlsIfOffered_ = nullptr;
    QRadioButton* tlsNever_ = nullptr;
    QLabel* tlsNote_ = nullptr;
    // The SMTP login and the FTP password, kept in the keyring (or the
    // user's own file), never in the data folder; as they were opened.
    QLineEdit* smtpUser_ = nullptr;
    QLineEdit* smtpPassword_ = nullptr;
    ServerLogin openedSmtp_;
    ServerLogin openedFtp_;
    std::string openedFtpServer_;
};

} // namespace fairlog::ui
