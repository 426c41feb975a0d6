#pragma once

#include "data/KeyFilter.h"
#include "players/PlayerMaintenance.h"

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace fairlog {
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class CloseOutForm;
class FilteredLineEdit;
class HelpTips;

// "Add/Edit Tournament Players": binds the boxes, the player list and the
// "&Flights" tab to PlayerMaintenance. E&xit accepts, Esc rejects.
class PlayerMaintenanceForm : public QDialog {
    Q_OBJECT
public:
    PlayerMaintenanceForm(Workspace& ws, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PlayerMaintenanceForm() override;

    // The main screen's current player (record number): chosen in the list and loaded.
    void showPlayer(int record);
    // Opened by "&Clear Tournament Scores": the "&Clear" tab, player buttons off.
    void openForClearing();

    PlayerMaintenance& logic() { return logic_; }
    // True once a player was deleted: the main screen rebuilds its player list.
    bool playerDeleted() const { return logic_.deleted(); }

    QTabWidget* tabs() const { return tabs_; }
    QListWidget* playerList() const { return list_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildNameTab();
    QWidget* buildAddressTab();
    QWidget* buildFlightsTab();
    void setTabOrder();
    void addCloseOutTab(Workspace& ws);
    void addTips(bool enabled);
    void bindBox(FilteredLineEdit* box, std::string PlayerBoxes::*field);
    FilteredLineEdit* box(const char* name, KeyMode mode, int maxLength);
    QPushButton* button(const char* caption, const char* name);

    void showAll();
    void showBoxes();
    void showList();
    void showFlights();
    void apply(PlayerMaintenance::Focus focus);
    void exitScreen();
    // After a refused "&Add" or "&Edit": the cursor into the box to mend.
    void showProblemBox();

    Dialogs& dialogs_;
    PlayerMaintenance logic_;
    HelpTips* tips_ = nullptr;
    std::vector<ListEntry> shownList_;

    FilteredLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QComboBox* sex_ = nullptr;
    FilteredLineEdit* lastName_ = nullptr;
    FilteredLineEdit* firstName_ = nullptr;
    FilteredLineEdit* index_ = nullptr;
    QLabel* percent_ = nullptr;
    FilteredLineEdit* handicap_ = nullptr;
    FilteredLineEdit* flight_ = nullptr;
    QCheckBox* inCompetition_ = nullptr;
    QWidget* nameFrame_ = nullptr;
    FilteredLineEdit* street_ = nullptr;
    FilteredLineEdit* city_ = nullptr;
    FilteredLineEdit* zip_ = nullptr;
    FilteredLineEdit* phone_ = nullptr;
    FilteredLineEdit* email_ = nullptr;
    FilteredLineEdit* homeCourse_ = nullptr;
    QWidget* addressFrame_ = nullptr;
    QWidget* flightsFrame_ = nullptr;
    CloseOutForm* closeOut_ = nullptr;
    std::array<FilteredLineEdit*, 9> limits_{};
    QSpinBox* spin_ = nullptr;
    QLabel* players_ = nullptr;
    QLabel* perFlight_ = nullptr;
    QPushButton* autoSet_ = nullptr;
    QPushButton* manual_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* tipLine_ = nullptr;
};

} // namespace fairlog::ui
