#pragma once

#include "screens/MainScreen.h"
#include "ui/Services.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QMenu;
class QAction;
class QStackedWidget;
class QToolBar;

namespace fairlog {
class HelpViewer;
class Workspace;
} // namespace fairlog

namespace fairlog::ui {

class HelpTips;
class LeaderboardPanel;
class LiveScoringForm;
class RecentTournaments;
class ScoreEntryForm;

// "Fairlog - Score Entry": the hub every other screen is opened from.
class MainScreenForm : public QMainWindow {
    Q_OBJECT
public:
    MainScreenForm(Workspace& ws, Services services, QWidget* parent = nullptr);

    // Refreshes the panels from the workspace (each time the screen is shown
    // again); the open tournament file becomes the folder's recent one.
    void refresh();
    // Where the file open last is kept for the next start; none by default.
    void setRecentTournaments(RecentTournaments* recent) { recent_ = recent; }

    void openSettings();
    void openCourseSettings();
    void openTournamentFiles();
    void openPlayers();
    void openResults();
    void openCompetitionStatus();
    void openGroupings();
    // The spreadsheet commands; without a file name the user chooses one.
    void importPlayers(const QString& file = {});
    void exportPlayers(const QString& file = {});
    void exportScores(const QString& file = {});
    // The season: close-out, handicap history and statistics graph.
    void openClearScores();
    void openHandicapHistory();
    void openStatisticsGraph();
    void openEmailPlayers();
    void openFtpTransfer();
    void openBackup(bool restore);
    // The "Selection" screen in listing mode, and in handicap mode.
    void openPlayerListings();
    void openHandicapPrintouts();
    void openRulesOfGolf();
    // "&Live Scoring…": the window of the server phones enter scores on.
    void openLiveScoring();
    // "Print &Scorecards": a card per group (or per player) in the preview.
    void printScorecards();
    LiveScoringForm* liveScoring() const { return live_; }
    // "&Help" and the help button: the contents of the help.
    void openHelp();
    void setHelpViewer(HelpViewer* help) { help_ = help; }

    ScoreEntryForm* scorePanel() const { return scores_; }
    LeaderboardPanel* leaderboard() const { return board_; }
    // The welcome panel (a first start: no file with players open) and its
    // three steps.
    QWidget* welcomePanel() const { return welcome_; }
    QToolBar* commandBar() const { return bar_; }
    QLabel* statusLine() const { return tipLine_; }

    QLabel* titlePanel() const { return title_; }
    QLabel* tournamentPanel() const { return tournament_; }
    QLabel* coursePanel() const { return course_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The refresh; `opening`: of the screen being made.
    void refreshPanels(bool opening);
    void buildMenus();
    void buildToolBar();
    void buildPanels();
    QWidget* buildWelcome();
    void showWelcome();
    // Runs `screen` over this one, which stays visible but out of use (its
    // menus, buttons and panels disabled) until it closes; then refreshes
    // (unless told not to: the card shown stays).
    void whileOnTop(const std::function<void()>& screen, bool refreshAfter = true);
    void setContentsEnabled(bool enabled);
    // The player screen on the score panel's player; on its "&Clear" tab
    // when `clearing`.
    void showPlayerScreen(bool clearing);
    void openSelection(bool handicapMode);

    Workspace& ws_;
    Services services_;
    MainScreen logic_;
    HelpTips* tips_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* tournament_ = nullptr;
    QLabel* course_ = nullptr;
    QLabel* tipLine_ = nullptr;
    ScoreEntryForm* scores_ = nullptr;
    LeaderboardPanel* board_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* welcome_ = nullptr;
    QToolBar* bar_ = nullptr;
    QMenu* handicapsMenu_ = nullptr;
    QMenu* statisticsMenu_ = nullptr;
    HelpViewer* help_ = nullptr;
    RecentTournaments* recent_ = nullptr;
    LiveScoringForm* live_ = nullptr;
};

// The tournament file's own name, as in the folder ("CLUB.TNT").
QString tournamentCaption(const std::string& name);
// "Pine Valley Blue": each word's first letter upper case, the rest lower case.
QString courseCaption(const std::string& name);

} // namespace fairlog::ui
