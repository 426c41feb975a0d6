#pragma once

#include "live/LiveScoring.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace fairlog {
class Clock;
class Dialogs;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class FilteredLineEdit;

// "Live Scoring": starts and stops the server that lets the groups' markers
// enter scores from their phones, shows the address phones use with a QR
// code of the leaderboard, the groups with their codes and the holes each
// has entered. The window may be closed while the server goes on; it stops
// with the program or when another tournament file is selected.
class LiveScoringForm : public QDialog {
    Q_OBJECT
public:
    LiveScoringForm(Workspace& ws, Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);

    LiveScoring& logic() { return logic_; }
    // Shows the server's state and the groups' holes as they now are.
    void showState();

    FilteredLineEdit* portBox() const { return port_; }
    QLineEdit* bindBox() const { return bind_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QLabel* addressPanel() const { return address_; }
    QLabel* qrPanel() const { return qr_; }
    QTableWidget* groupTable() const { return groups_; }

signals:
    // A phone changed record N (LiveServer::cardChanged, passed on).
    void cardChanged(int record);

private:
    void startClicked();
    void stopClicked();
    void chooseFile(QLineEdit* box, const QString& title);

    LiveScoring logic_;
    FilteredLineEdit* port_ = nullptr;
    QLineEdit* bind_ = nullptr;
    QLineEdit* cert_ = nullptr;
    QLineEdit* key_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* board_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* qr_ = nullptr;
    QTableWidget* groups_ = nullptr;
};

} // namespace fairlog::ui
