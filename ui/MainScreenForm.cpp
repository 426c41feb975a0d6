/*
 * Main window of the program: it shows tournament and course panels, a title, a page stack holding
 * a welcome page and the score entry panel with its leaderboard, and a tip line, with menus and a
 * toolbar above. Each menu command that is gated asks MainScreen's mayOpen first, then runs its
 * modal screen inside whileOnTop, which stops the tips and disables the window's contents for as
 * long as that screen is open. refreshPanels reapplies the workspace and its settings to the
 * captions, menu visibility, score panel and leaderboard. Closing checks for an unsaved card
 * first, then stops the live server and ends the program.
 */
#include "ui/MainScreenForm.h"

#include "communication/CredentialStore.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/HelpViewer.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "groupings/PlayerGroupings.h"
#include "listings/ListingSelection.h"
#include "spreadsheet/PlayerExport.h"
#include "ui/AboutBox.h"
#include "ui/BackupForm.h"
#include "ui/CompetitionChooserForm.h"
#include "ui/CompetitionStatusForm.h"
#include "ui/CourseSettingsForm.h"
#include "ui/EmailPlayersForm.h"
#include "ui/FtpTransferForm.h"
#include "ui/HelpTips.h"
#include "ui/LeaderboardPanel.h"
#include "ui/ListingSelectionForm.h"
#include "ui/LiveScoringForm.h"
#include "ui/PlayerGroupingsForm.h"
#include "ui/PlayerImportForm.h"
#include "ui/PlayerMaintenanceForm.h"
#include "ui/ProgramSettingsForm.h"
#include "ui/QtText.h"
#include "ui/RecentTournaments.h"
#include "ui/RulesReferenceForm.h"
#include "ui/ScoreEntryForm.h"
#include "ui/StartingSheetView.h"
#include "ui/TournamentFileSelectForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace fairlog::ui {

QString tournamentCaption(const std::string& name)
{
    // The file's own name, as it stands in the folder (CLUB.TNT).
    return q(name);
}

// Title-cases a course name after converting it from code page 1252 and lowercasing it: each
// letter at the very start or straight after whitespace is raised, so "ST. ANDREWS OLD" becomes
// "St. Andrews Old" and "MC-DONALD" becomes "Mc-donald".
QString courseCaption(const std::string& name)
{
    QString s = q(cp1252ToUtf8(name)).toLower();
    bool start = true;
    for (auto& ch : s) {
        if (start && ch.isLetter())
            ch = ch.toUpper();
        // Every character resets the flag, so a non-letter after a space uses up the word start:
        // "'OLD" stays "'old", while "9 HOLE" becomes "9 Hole".
        start = ch.isSpace();
    }
    return s;
}

MainScreenForm::MainScreenForm(Workspace& ws, Services services, QWidget* parent)
    : QMainWindow(parent), ws_(ws), services_(services), logic_(ws, services.dialogs)
{
    setWindowTitle(QStringLiteral("Fairlog - Score Entry"));
    // The score panel's list and the leaderboard beside it are filled from
    // one reading of the files.
    const Workspace::Operation reading(ws_);
    // Order matters: refreshPanels uses the tips and labels made by buildPanels and the handicap
    // and statistics menus made by buildMenus.
    buildPanels();
    buildMenus();
    buildToolBar();
    refreshPanels(true);
}

void MainScreenForm::buildPanels()
{
    auto* central = new QWidget(this);
    auto* root = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    // Builds a sunken frame with a grey caption over a bold value label, and writes the label
    // through the reference, which is how tournament_ and course_ get set.
    auto panel = [](const QString& caption, QLabel*& value, const char* name) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        auto* l = new QVBoxLayout(frame);
        auto* c = new QLabel(caption);
        c->setStyleSheet(QStringLiteral("color: #404040;"));
        value = named(new QLabel, name);
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        l->addWidget(c);
        l->addWidget(value);
        return frame;
    };
    // With stretch factors 1 and 2, the course panel takes twice the spare width that the
    // tournament panel takes.
    top->addWidget(panel(QStringLiteral("Tournament"), tournament_, "tournamentPanel"), 1);
    top->addWidget(panel(QStringLiteral("Golf Course"), course_, "coursePanel"), 2);
    root->addLayout(top);

    title_ = named(new QLabel, "titlePanel");
    title_->setAlignment(Qt::AlignCenter);
    title_->setFrameShape(QFrame::Panel);
    title_->setFrameShadow(QFrame::Raised);
    QFont tf = title_->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title_->setFont(tf);
    title_->setMinimumHeight(48);
    root->addWidget(title_);
    scores_ = new ScoreEntryForm(ws_, services_.dialogs, services_.clock, central);
    // Beside the list: the round as it stands, following every save, every
    // phone's hole and the player shown.
    board_ = new LeaderboardPanel(ws_, services_.clock, scores_);
    scores_->setSidePanel(board_);
    connect(scores_, &ScoreEntryForm::scoresChanged, board_, &LeaderboardPanel::refreshSoon);
    connect(scores_, &ScoreEntryForm::playerShown, board_,
            [this](int record) { board_->setShownPlayer(record, record > 0 ? ws_.player.flight : 0); });
    connect(board_, &LeaderboardPanel::cardChosen, scores_, &ScoreEntryForm::openCard);
    // The welcome page is added first and the score panel second; showWelcome chooses between
    // them.
    pages_ = new QStackedWidget(central);
    welcome_ = buildWelcome();
    pages_->addWidget(welcome_);
    pages_->addWidget(scores_);
    root->addWidget(pages_, 1);

    tipLine_ = named(new QLabel, "tipsLine");
    tipLine_->setFrameShape(QFrame::StyledPanel);
    // Tall enough for one line of text plus 6 pixels, so the line keeps its height when empty.
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);
    connect(scores_, &ScoreEntryForm::statusMessage, tipLine_, &QLabel::setText);

    setCentralWidget(central);
    // Tips start on only when the help_tips setting is "Y"; refreshPanels reapplies the same test
    // after each screen.
    tips_ = new HelpTips(central, tipLine_, ws_.settings.help_tips.is("Y"), &services_.dialogs);
    tips_->add(tournament_,
               QStringLiteral(" Displays current tournament file. Click open folder icon for new selection"));
    tips_->add(course_, QStringLiteral(" Selected course setting for tournament"));
    scores_->setHelpTips(tips_);
    resize(1200, 720);
}

void MainScreenForm::buildMenus()
{
    QMenu* tournament = named(menuBar()->addMenu(QStringLiteral("&Tournament")), "tournamentMenu");
    named(tournament->addAction(QStringLiteral("&Select Tournament File"), this,
                                &MainScreenForm::openTournamentFiles),
          "selectTournamentFileAction");
    named(tournament->addAction(QStringLiteral("&Display/Print Sorted Scores"), this,
                                &MainScreenForm::openResults),
          "sortedScoresAction");
    named(tournament->addAction(QStringLiteral("&Clear Tournament Scores"), this,
                                &MainScreenForm::openClearScores),
          "clearScoresAction");
    named(tournament->addAction(QStringLiteral("&Live Scoring…"), this, &MainScreenForm::openLiveScoring),
          "liveScoringAction");
    named(tournament->addAction(QStringLiteral("&Rules of Golf"), this, &MainScreenForm::openRulesOfGolf),
          "rulesOfGolfAction");
    tournament->addSeparator();
    named(tournament->addAction(QStringLiteral("&Export Scores (CSV)…"), this, [this] { exportScores(); }),
          "exportScoresAction");

    QMenu* players = named(menuBar()->addMenu(QStringLiteral("&Players")), "playersMenu");
    named(players->addAction(QStringLiteral("&Add-Edit Players/Flights/Handicaps"), this,
                             &MainScreenForm::openPlayers),
          "playersAction");
    named(players->addAction(QStringLiteral("&Change Players Competition Status"), this,
                             &MainScreenForm::openCompetitionStatus),
          "competitionStatusAction");
    named(players->addAction(QStringLiteral("&Organize Groups"), this, &MainScreenForm::openGroupings),
          "groupingsAction");
    named(players->addAction(QStringLiteral("Print &Scorecards"), this, &MainScreenForm::printScorecards),
          "printScorecardsAction");
    named(players->addAction(QStringLiteral("&Display/Print Player Listings"), this,
                             &MainScreenForm::openPlayerListings),
          "playerListingsAction");
    handicapsMenu_ = named(players->addMenu(QStringLiteral("&Player Handicaps")), "handicapsMenu");
    named(handicapsMenu_->addAction(QStringLiteral("&Display Handicaps"), this,
                                    &MainScreenForm::openHandicapHistory),
          "displayHandicapsAction");
    named(handicapsMenu_->addAction(QStringLiteral("&Print Handicaps"), this,
                                    &MainScreenForm::openHandicapPrintouts),
          "printHandicapsAction");
    statisticsMenu_ = named(players->addMenu(QStringLiteral("Player &Statistics")), "statisticsMenu");
    named(statisticsMenu_->addAction(QStringLiteral("&Display Statistics"), this,
                                     &MainScreenForm::openStatisticsGraph),
          "displayStatisticsAction");
    named(statisticsMenu_->addAction(QStringLiteral("&Print Statistics"), this,
                                     &MainScreenForm::openHandicapPrintouts),
          "printStatisticsAction");
    players->addSeparator();
    named(players->addAction(QStringLiteral("&Import Players (CSV)…"), this, [this] { importPlayers(); }),
          "importPlayersAction");
    named(players->addAction(QStringLiteral("&Export Players (CSV)…"), this, [this] { exportPlayers(); }),
          "exportPlayersAction");

    QMenu* setup = named(menuBar()->addMenu(QStringLiteral("&Setup")), "setupMenu");
    named(setup->addAction(QStringLiteral("&Default Settings"), this, &MainScreenForm::openSettings),
          "defaultSettingsAction");
    named(setup->addAction(QStringLiteral("&Course Settings"), this, &MainScreenForm::openCourseSettings),
          "courseSettingsAction");
    QAction* about = setup->addAction(QStringLiteral("&About Fairlog"), this,
                                      [this] { showAboutBox(this, q(ws_.dataDir().string())); });
    about->setObjectName(QStringLiteral("aboutAction"));
    QMenu* communication = named(menuBar()->addMenu(QStringLiteral("Communication")), "communicationMenu");
    named(
        communication->addAction(QStringLiteral("Email Messaging"), this, &MainScreenForm::openEmailPlayers),
        "emailMessagingAction");
    named(
        communication->addAction(QStringLiteral("FTP File Transfer"), this, &MainScreenForm::openFtpTransfer),
        "ftpTransferAction");
    QMenu* backup = named(menuBar()->addMenu(QStringLiteral("&Backup")), "backupMenu");
    named(backup->addAction(QStringLiteral("&Save Files"), this, [this] { openBackup(false); }),
          "saveFilesAction");
    named(backup->addAction(QStringLiteral("&Restore Files"), this, [this] { openBackup(true); }),
          "restoreFilesAction");

    QAction* help = named(menuBar()->addAction(QStringLiteral("&Help")), "helpAction");
    connect(help, &QAction::triggered, this, &MainScreenForm::openHelp);

    QAction* exit = named(menuBar()->addAction(QStringLiteral("E&xit")), "exitAction");
    // Exit goes through close, so it runs the same checks in closeEvent as the window's own close
    // button.
    connect(exit, &QAction::triggered, this, &QMainWindow::close);
}

void MainScreenForm::openHelp()
{
    // With no help viewer set, Help does nothing.
    if (help_)
        help_->showTopic(HelpViewer::kContents);
}

// The screen function runs to completion here, because each caller ends it with exec, so the
// contents are re-enabled only after that screen has closed.
void MainScreenForm::whileOnTop(const std::function<void()>& screen, bool refreshAfter)
{
    tips_->stop();
    // The main screen stays in sight behind the screen on top, out of use
    // until that screen closes.
    setContentsEnabled(false);
    screen();
    setContentsEnabled(true);
    if (refreshAfter)
        refresh();
}

void MainScreenForm::setContentsEnabled(bool enabled)
{
    // Only the contents, menu bar and toolbars are disabled, not the window itself, so it can
    // still be moved and repainted while another screen is on top.
    centralWidget()->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    for (QToolBar* bar : findChildren<QToolBar*>())
        bar->setEnabled(enabled);
}

void MainScreenForm::openSettings()
{
    if (!logic_.mayOpen(MainScreen::Command::DefaultSettings))
        return;
    whileOnTop([this] {
        ProgramSettingsForm form(ws_, services_.dialogs, services_.mail, services_.random, this);
        form.exec();
    });
}

void MainScreenForm::openCourseSettings()
{
    if (!logic_.mayOpen(MainScreen::Command::CourseSettings))
        return;
    whileOnTop([this] {
        CourseSettingsForm form(ws_, services_.dialogs, this);
        form.exec();
    });
}

void MainScreenForm::openTournamentFiles()
{
    if (!logic_.mayOpen(MainScreen::Command::SelectTournamentFile))
        return;
    whileOnTop([this] {
        TournamentFileSelectForm form(ws_, services_.dialogs, this);
        form.exec();
    });
}

void MainScreenForm::openPlayers()
{
    if (logic_.mayOpen(MainScreen::Command::Players))
        showPlayerScreen(false);
}

void MainScreenForm::showPlayerScreen(bool clearing)
{
    // The selected record is read before the player screen opens; 0 or less means no card is
    // selected, and the screen then opens without showing a player.
    const int current = scores_->selectedRecord();
    whileOnTop([this, current, clearing] {
        PlayerMaintenanceForm form(ws_, services_.dialogs, this);
        if (current > 0)
            form.showPlayer(current);
        if (clearing)
            form.openForClearing();
        form.exec();
    });
}

void MainScreenForm::openCompetitionStatus()
{
    if (!logic_.mayOpen(MainScreen::Command::CompetitionStatus))
        return;
    whileOnTop([this] {
        CompetitionStatusForm form(ws_, services_.dialogs, this);
        form.exec();
    });
}

void MainScreenForm::openGroupings()
{
    // Both the main screen's rule and the groupings' own rule must allow it before the screen
    // opens.
    if (!logic_.mayOpen(MainScreen::Command::Groupings) || !PlayerGroupings::mayOpen(ws_, services_.dialogs))
        return;
    whileOnTop([this] {
        PlayerGroupingsForm form(ws_, services_.dialogs, services_.random, services_.clock, this);
        // The starting sheets are declared after the form, so they are destroyed first while the
        // form still exists.
        StartingSheetView sheets(ws_, services_.dialogs, &form);
        form.setStartingSheetWriter(&sheets);
        form.exec();
    });
}

void MainScreenForm::importPlayers(const QString& file)
{
    if (!logic_.mayOpen(MainScreen::Command::ImportPlayers))
        return;
    // A file passed in skips the dialog; an empty name, such as a cancelled dialog, ends the
    // import before any screen is shown.
    const QString chosen =
        !file.isEmpty() ? file
                        : QFileDialog::getOpenFileName(
                              this, QStringLiteral("Import Players (CSV)"), q(ws_.dataDir().string()),
                              QStringLiteral("CSV files (*.csv);;Text files (*.txt *.tsv);;All files (*)"));
    if (chosen.isEmpty())
        return;
    whileOnTop([this, chosen] {
        PlayerImportForm form(ws_, services_.dialogs, this);
        // The import screen is shown only when the file loads; its name is passed as UTF-8.
        if (form.load(u8(chosen).c_str()))
            form.exec();
    });
}

void MainScreenForm::exportPlayers(const QString& file)
{
    if (!logic_.mayOpen(MainScreen::Command::ExportPlayers))
        return;
    const QString chosen =
        !file.isEmpty()
            ? file
            : QFileDialog::getSaveFileName(this, QStringLiteral("Export Players (CSV)"),
                                           q(ws_.dataDir().string()) + QStringLiteral("/players.csv"),
                                           QStringLiteral("CSV files (*.csv)"));
    if (!chosen.isEmpty())
        fairlog::exportPlayers(ws_, services_.dialogs, u8(chosen));
}

void MainScreenForm::exportScores(const QString& file)
{
    if (!logic_.mayOpen(MainScreen::Command::ExportScores))
        return;
    const QString chosen =
        !file.isEmpty()
            ? file
            : QFileDialog::getSaveFileName(this, QStringLiteral("Export Scores (CSV)"),
                                           q(ws_.dataDir().string()) + QStringLiteral("/scores.csv"),
                                           QStringLiteral("CSV files (*.csv)"));
    if (!chosen.isEmpty())
        fairlog::exportScores(ws_, services_.dialogs, u8(chosen));
}

void MainScreenForm::openPlayerListings()
{
    openSelection(false);
}

// Also bound to Print Statistics in the menus, so both printouts open the selection screen in
// handicap mode.
void MainScreenForm::openHandicapPrintouts()
{
    openSelection(true);
}

void MainScreenForm::openSelection(bool handicapMode)
{
    if (!logic_.mayOpen(MainScreen::Command::PlayerListings))
        return;
    whileOnTop([this, handicapMode] {
        ListingSelectionForm form(ws_, services_.dialogs, services_.clock,
                                  handicapMode ? ListingMode::Handicap : ListingMode::Listing, this);
        form.exec();
    });
}

void MainScreenForm::openRulesOfGolf()
{
    whileOnTop([this] {
        // Like email, FTP and backup, this screen opens without a mayOpen check.
        RulesReferenceForm form(ws_.settings.help_tips.is("Y"), &services_.dialogs, this);
        form.exec();
    });
}

void MainScreenForm::openResults()
{
    if (!logic_.mayOpen(MainScreen::Command::SortedScores))
        return;
    // The results (the Display grid, the preview) open over the chooser, with
    // the main screen still in sight behind.
    whileOnTop([this] {
        CompetitionChooserForm chooser(ws_, services_.dialogs, services_.clock, this);
        chooser.exec();
    });
}

void MainScreenForm::openEmailPlayers()
{
    whileOnTop([this] {
        // The credential store lives on the stack for as long as the form runs, and the form only
        // gets its address.
        SystemCredentialStore logins;
        EmailPlayersForm form(ws_, services_.dialogs, &logins, this);
        form.exec();
    });
}

void MainScreenForm::openFtpTransfer()
{
    whileOnTop([this] {
        const SystemCredentialStore logins = SystemCredentialStore::forFtp();
        FtpTransferForm form(ws_, services_.dialogs, &logins, this);
        form.exec();
    });
}

void MainScreenForm::openBackup(bool restore)
{
    whileOnTop([this, restore] {
        BackupForm form(ws_, services_.dialogs, restore ? Backup::Mode::Restore : Backup::Mode::Save, this);
        form.exec();
    });
}

void MainScreenForm::refresh()
{
    refreshPanels(false);
}

void MainScreenForm::refreshPanels(bool opening)
{
    // The live server serves the file it started on, and no other.
    if (live_ && live_->logic().stopWhenFileChanged())
        live_->showState();
    // A tournament is added to the recent list only once the workspace is loaded and holds a
    // tournament file.
    if (recent_ && ws_.loaded && ws_.hasTournamentFile())
        recent_->remember(ws_.dataDir(), ws_.tournamentName);
    title_->setText(q(org_title(ws_.settings)));
    tournament_->setText(tournamentCaption(ws_.tournamentName));
    // A course number of 0 or less clears the panel; otherwise the course is read into ws_.course
    // before its name is shown.
    if (ws_.courseNumber > 0) {
        ws_.readCourse(ws_.courseNumber);
        course_->setText(courseCaption(ws_.course.course_name.trimmed()));
    } else {
        course_->clear();
    }
    tips_->setEnabled(ws_.settings.help_tips.is("Y"));
    // The two tests differ: the handicap menu shows unless the setting is "N", while the
    // statistics menu shows only when its setting is "Y".
    handicapsMenu_->menuAction()->setVisible(!ws_.settings.calc_handicaps.is("N"));
    statisticsMenu_->menuAction()->setVisible(ws_.settings.allow_stats.is("Y"));
    // The score panel filled itself as it was made; the leaderboard is
    // filled at once, from the same reading, when the screen opens.
    if (opening) {
        // On opening, the score panel has already filled itself, so only the leaderboard is
        // filled, at once and under the constructor's reading; later refreshes reload the score
        // panel and let the leaderboard refresh soon after.
        board_->refreshNow();
    } else {
        scores_->refresh();
        board_->refreshSoon();
    }
    showWelcome();
}

void MainScreenForm::closeEvent(QCloseEvent* event)
{
    // A card with unsaved scores is asked about first; Cancel stays.
    if (!scores_->mayClose()) {
        event->ignore();
        return;
    }
    // Close every file, then every screen, and end.
    tips_->stop();
    if (live_)
        live_->logic().stop();
    quit_program(ws_);
    event->accept();
    // Closes any top-level windows still open and then ends the event loop.
    QApplication::closeAllWindows();
    QApplication::quit();
}

} // namespace fairlog::ui
