#pragma once

#include "live/Leaderboard.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QTableView;

namespace fairlog {
class Clock;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class BoardModel;

// The main screen's leaderboard of the round as it stands, on gross and on
// net side by side: the flight of the player shown, or the top of the whole
// field, ranked as the printed results rank it (with their marks for short
// cards and players out of competition) and "Thru" for cards still going. A
// click or Enter on a row opens that player's card.
class LeaderboardPanel : public QWidget {
    Q_OBJECT
public:
    LeaderboardPanel(Workspace& ws, const Clock& clock, QWidget* parent = nullptr);

    // The board is made again once the event loop comes round, and no sooner
    // than five times its last making took (a second at most): saves and the
    // phones' holes come in bursts, and one making serves them all, so a
    // large field does not hold up the phones.
    void refreshSoon();
    void refreshNow();
    // The player shown on the card: his flight is shown, his row marked.
    void setShownPlayer(int record, int flight);

    QLabel* title() const { return title_; }
    QTableView* grossTable() const { return gross_; }
    QTableView* netTable() const { return net_; }
    // The rows as shown: "Pos|Player|Thru|To Par|Score".
    QStringList rows(BoardView view) const;

signals:
    void cardChosen(int record);

private:
    QTableView* table(BoardModel* model, const char* name);

    Workspace& ws_;
    const Clock& clock_;
    int record_ = 0;
    int flight_ = 0;
    QLabel* title_;
    BoardModel* grossModel_;
    BoardModel* netModel_;
    QTableView* gross_;
    QTableView* net_;
    QTimer due_;
    QElapsedTimer made_;
    qint64 tookMs_ = 0;
};

} // namespace fairlog::ui
