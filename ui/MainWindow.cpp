/*
 * Builds a main window of tournament and course panels, a title, the score entry panel and a tip
 * line, plus menus and a toolbar, all over one Workspace. Each command opens its screen as a modal
 * dialog. Most go through whileHidden, which hides the window for the dialog's run, then shows and
 * refreshes it; a few keep it visible behind a parented dialog; the results chooser and the
 * listing selection hide it only once a run starts. Player commands first require a loaded
 * tournament file. Closing the window closes the tournament, course and settings files and ends
 * the application.
 */
#include "ui/MainWindow.h"

#include "communication/CredentialStore.h"
#include "competitions/CompetitionChooser.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "groupings/PlayerGroupings.h"
#include "spreadsheet/PlayerExport.h"
#include "ui/BackupForm.h"
#include "listings/ListingSelection.h"
#include "ui/ChooserForm.h"
#include "ui/CompetitionStatusForm.h"
#include "ui/CourseSettingsForm.h"
#include "ui/EmailPlayersForm.h"
#include "ui/FtpTransferForm.h"
#include "ui/HelpTips.h"
#include "ui/ListingSelectionForm.h"
#include "ui/PlayerForm.h"
#include "ui/PlayerGroupingsForm.h"
#include "ui/PlayerImportForm.h"
#include "ui/QtText.h"
#include "ui/RulesReferenceForm.h"
#include "ui/ScoreEntryPanel.h"
#include "ui/SettingsForm.h"
#include "ui/StartingSheetView.h"
#include "ui/TournamentFileForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace fairlog::ui {

// Only the first character is made upper case, e.g. "CLUB.TNT" becomes "Club.tnt".
QString tournamentCaption(const std::string& name)
{
    QString s = q(cp1252ToUtf8(name)).toLower();
    // An empty name stays empty; the guard keeps s[0] from being indexed on an empty string.
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Each word is capitalised, e.g. "PINE VALLEY BLUE" becomes "Pine Valley Blue".
QString courseCaption(const std::string& name)
{
    QString s = q(cp1252ToUtf8(name)).toLower();
    bool start = true;
    for (auto& ch : s) {
        // start is reset after every character, so only a letter directly after a space (or at the
        // start) is raised; "9-hole" and "(old)" keep all their letters lower case.
        if (start && ch.isLetter())
            ch = ch.toUpper();
        start = ch.isSpace();
    }
    return s;
}

// The order matters: buildPanels creates tips_ and the labels that buildMenus uses, and buildMenus
// creates the submenus that refresh dereferences.
MainWindow::MainWindow(Workspace& ws, Services services, QWidget* parent)
    : QMainWindow(parent), ws_(ws), services_(services)
{
    setWindowTitle(QStringLiteral("Fairlog - Score Entry"));
    buildPanels();
    buildMenus();
    refresh();
}

void MainWindow::buildPanels()
{
    auto* central = new QWidget(this);
    auto* root = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    // Makes a sunken frame with a grey caption over a bold value label, and hands the value label
    // back through the reference, which is how tournament_ and course_ get set.
    auto panel = [](const QString& caption, QLabel*& value) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        auto* l = new QVBoxLayout(frame);
        auto* c = new QLabel(caption);
        c->setStyleSheet(QStringLiteral("color: #404040;"));
        value = new QLabel;
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        l->addWidget(c);
        l->addWidget(value);
        return frame;
    };
    // Stretch 1 against 2 gives the course panel twice the tournament panel's width.
    top->addWidget(panel(QStringLiteral("Tournament"), tournament_), 1);
    top->addWidget(panel(QStringLiteral("Golf Course"), course_), 2);
    root->addLayout(top);

    title_ = new QLabel;
    title_->setAlignment(Qt::AlignCenter);
    title_->setFrameShape(QFrame::Panel);
    title_->setFrameShadow(QFrame::Raised);
    QFont tf = title_->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title_->setFont(tf);
    title_->setMinimumHeight(48);
    root->addWidget(title_);
    // Stretch 1 lets the score panel take all height the other rows leave.
    scores_ = new ScoreEntryPanel(ws_, services_.dialogs, services_.clock, central);
    root->addWidget(scores_, 1);

    tipLine_ = new QLabel;
    tipLine_->setFrameShape(QFrame::StyledPanel);
    // One text line plus 6 pixels keeps the tip line from collapsing while it is empty.
    tipLine_->setMinimumHeight(tipLine_->fontMetrics().height() + 6);
    root->addWidget(tipLine_);

    setCentralWidget(central);
    // Made once the tip line exists, since tips are shown in it; tips start on only when the
    // help_tips setting is "Y", and refresh re-applies that setting.
    tips_ = new HelpTips(central, tipLine_, ws_.settings.help_tips.is("Y"), &services_.dialogs);
    tips_->add(tournament_,
               QStringLiteral(" Diplays current tournament file. Click open folder icon for new selection"));
    tips_->add(course_, QStringLiteral(" Selected course setting for tournament"));
    // The score panel registers its own tips with the same HelpTips.
    scores_->setHelpTips(tips_);
    resize(1000, 680);
}

void MainWindow::buildMenus()
{
    QMenu* tournament = menuBar()->addMenu(QStringLiteral("&Tournament"));
    tournament->addAction(QStringLiteral("&Select Tournament File"), this, &MainWindow::openTournamentFiles);
    tournament->addAction(QStringLiteral("&Display/Print Sorted Scores"), this, &MainWindow::openResults);
    tournament->addAction(QStringLiteral("&Clear Tournament Scores"), this, &MainWindow::openClearScores);
    tournament->addAction(QStringLiteral("&Rules of Golf"), this, &MainWindow::openRulesOfGolf);
    tournament->addSeparator();
    tournament->addAction(QStringLiteral("&Export Scores (CSV)…"), this, [this] { exportScores(); });

    QMenu* players = menuBar()->addMenu(QStringLiteral("&Players"));
    players->addAction(QStringLiteral("&Add-Edit Players/Flights/Handicaps"), this, &MainWindow::openPlayers);
    players->addAction(QStringLiteral("&Change Players Competition Status"), this,
                       &MainWindow::openCompetitionStatus);
    players->addAction(QStringLiteral("&Organize Groups"), this, &MainWindow::openGroupings);
    players->addAction(QStringLiteral("&Display/Print Player Listings"), this,
                       &MainWindow::openPlayerListings);
    // The two submenus are kept as members so refresh can hide or show them from the settings.
    handicapsMenu_ = players->addMenu(QStringLiteral("&Player Handicaps"));
    handicapsMenu_->addAction(QStringLiteral("&Display Handicaps"), this, &MainWindow::openHandicapHistory);
    handicapsMenu_->addAction(QStringLiteral("&Print Handicaps"), this, &MainWindow::openHandicapPrintouts);
    statisticsMenu_ = players->addMenu(QStringLiteral("Player &Statistics"));
    statisticsMenu_->addAction(QStringLiteral("&Display Statistics"), this, &MainWindow::openStatisticsGraph);
    statisticsMenu_->addAction(QStringLiteral("&Print Statistics"), this, &MainWindow::openHandicapPrintouts);
    players->addSeparator();
    players->addAction(QStringLiteral("&Import Players (CSV)…"), this, [this] { importPlayers(); });
    players->addAction(QStringLiteral("&Export Players (CSV)…"), this, [this] { exportPlayers(); });

    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    setup->addAction(QStringLiteral("&Default Settings"), this, &MainWindow::openSettings);
    setup->addAction(QStringLiteral("&Course Settings"), this, &MainWindow::openCourseSettings);
    // The data folder path is HTML-escaped because the about text is rich text.
    setup->addAction(QStringLiteral("&About Fairlog"), this, [this] {
        QMessageBox::about(
            this, QStringLiteral("About Fairlog"),
            QStringLiteral("<b>Fairlog %1</b><p>Golf tournaments and leagues for a club's "
                           "organiser.</p><p>Data folder: %2</p>")
                .arg(QStringLiteral(FAIRLOG_VERSION), q(ws_.dataDir().string()).toHtmlEscaped()));
    });
    QMenu* communication = menuBar()->addMenu(QStringLiteral("Communication"));
    communication->addAction(QStringLiteral("Email Messaging"), this, &MainWindow::openEmailPlayers);
    communication->addAction(QStringLiteral("FTP File Transfer"), this, &MainWindow::openFtpTransfer);
    QMenu* backup = menuBar()->addMenu(QStringLiteral("&Backup"));
    backup->addAction(QStringLiteral("&Save Files"), this, [this] { openBackup(false); });
    backup->addAction(QStringLiteral("&Restore Files"), this, [this] { openBackup(true); });

    // Exit is an action on the menu bar itself; closing the window leads to closeEvent.
    QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QMainWindow::close);

    // The toolbar's five commands match their menu entries, each with a help tip on its button.
    QToolBar* bar = addToolBar(QStringLiteral("Commands"));
    bar->setMovable(false);
    QAction* results = bar->addAction(QStringLiteral("Results"), this, &MainWindow::openResults);
    tips_->add(bar->widgetForAction(results),
               QStringLiteral(" Select Competition sort method and display or print tournament results"));
    QAction* files = bar->addAction(QStringLiteral("File"), this, &MainWindow::openTournamentFiles);
    tips_->add(bar->widgetForAction(files), QStringLiteral(" Displays tournament file selection form"));
    QAction* courses = bar->addAction(QStringLiteral("Course"), this, &MainWindow::openCourseSettings);
    tips_->add(bar->widgetForAction(courses),
               QStringLiteral(" Edit/add course ratings. Editing may affect net scores on new entries"));
    QAction* settings = bar->addAction(QStringLiteral("Settings"), this, &MainWindow::openSettings);
    tips_->add(bar->widgetForAction(settings), QStringLiteral(" Change tournament default settings"));
    QAction* people = bar->addAction(QStringLiteral("Players"), this, &MainWindow::openPlayers);
    tips_->add(bar->widgetForAction(people),
               QStringLiteral(" Add/edit players, handicaps, set flights, clear scores, update "));
}

// Stops tips and hides the window, runs the screen, then shows and refreshes so changes made there
// appear. The screen must run to completion inside the call (as exec does), or the window would
// come back while the screen is still open.
void MainWindow::whileHidden(const std::function<void()>& screen)
{
    tips_->stop();
    hide();
    screen();
    show();
    refresh();
}

void MainWindow::openSettings()
{
    // The screen is made once the main screen is hidden: it may ask something as it opens.
    whileHidden([this] {
        SettingsForm form(ws_, services_.dialogs, services_.mail, services_.random);
        form.exec();
    });
}

void MainWindow::openCourseSettings()
{
    whileHidden([this] {
        CourseSettingsForm form(ws_, services_.dialogs);
        form.exec();
    });
}

void MainWindow::openTournamentFiles()
{
    // A tournament file needs a course, so with no courses only a warning is shown.
    if (ws_.courseCount() == 0) {
        services_.dialogs.message("Enter Course Rating First", "Attention", Dialogs::Icon::Warning);
        return;
    }
    // The inner block destroys the form before refresh runs.
    tips_->stop();
    {
        // Opens over the main screen, which stays visible behind it.
        TournamentFileForm form(ws_, services_.dialogs, this);
        form.exec();
    }
    refresh();
}

// Guard for commands that need an open tournament file: warns and returns false when none is
// loaded.
bool MainWindow::requireLoaded()
{
    if (ws_.loaded)
        return true;
    services_.dialogs.message("Load a Tournament File First!", "Attention", Dialogs::Icon::Warning);
    return false;
}

void MainWindow::openPlayers()
{
    if (!requireLoaded())
        return;
    // The score panel's record is read before hiding; only a positive record opens the form on
    // that player.
    const int current = scores_->selectedRecord();
    whileHidden([this, current] {
        PlayerForm form(ws_, services_.dialogs);
        if (current > 0)
            form.showPlayer(current);
        form.exec();
    });
}

void MainWindow::openCompetitionStatus()
{
    if (!requireLoaded())
        return;
    tips_->stop();
    {
        CompetitionStatusForm form(ws_, services_.dialogs, this);
        form.exec();
    }
    refresh();
}

void MainWindow::openGroupings()
{
    // Short-circuits: the groupings check is asked only when a file is loaded.
    if (!requireLoaded() || !PlayerGroupings::mayOpen(ws_, services_.dialogs))
        return;
    whileHidden([this] {
        PlayerGroupingsForm form(ws_, services_.dialogs, services_.random, services_.clock);
        // The starting sheet view lives only for this screen's run, parented to the form.
        StartingSheetView sheets(ws_, services_.dialogs, &form);
        form.setStartingSheetWriter(&sheets);
        form.exec();
    });
}

void MainWindow::importPlayers(const QString& file)
{
    if (!requireLoaded())
        return;
    // A given file name skips the dialog; a cancelled dialog yields an empty name and nothing
    // happens.
    const QString chosen =
        !file.isEmpty() ? file
                        : QFileDialog::getOpenFileName(
                              this, QStringLiteral("Import Players (CSV)"), q(ws_.dataDir().string()),
                              QStringLiteral("CSV files (*.csv);;Text files (*.txt *.tsv);;All files (*)"));
    if (chosen.isEmpty())
        return;
    whileHidden([this, chosen] {
        PlayerImportForm form(ws_, services_.dialogs);
        // The form is shown only if the chosen file loads.
        if (form.load(u8(chosen).c_str()))
            form.exec();
    });
}

void MainWindow::exportPlayers(const QString& file)
{
    if (!requireLoaded())
        return;
    // The dialog proposes players.csv in the data folder.
    const QString chosen =
        !file.isEmpty()
            ? file
            : QFileDialog::getSaveFileName(this, QStringLiteral("Export Players (CSV)"),
                                           q(ws_.dataDir().string()) + QStringLiteral("/players.csv"),
                                           QStringLiteral("CSV files (*.csv)"));
    if (!chosen.isEmpty())
        fairlog::exportPlayers(ws_, services_.dialogs, u8(chosen));
}

void MainWindow::exportScores(const QString& file)
{
    if (!requireLoaded())
        return;
    const QString chosen =
        !file.isEmpty()
            ? file
            : QFileDialog::getSaveFileName(this, QStringLiteral("Export Scores (CSV)"),
                                           q(ws_.dataDir().string()) + QStringLiteral("/scores.csv"),
                                           QStringLiteral("CSV files (*.csv)"));
    // Same as the player export, with scores.csv proposed and the free exportScores called.
    if (!chosen.isEmpty())
        fairlog::exportScores(ws_, services_.dialogs, u8(chosen));
}

void MainWindow::openPlayerListings()
{
    openSelection(false);
}

void MainWindow::openHandicapPrintouts()
{
    openSelection(true);
}

void MainWindow::openSelection(bool handicapMode)
{
    if (!ListingSelection::mayOpen(ws_, services_.dialogs))
        return;
    tips_->stop();
    {
        ListingSelectionForm form(ws_, services_.dialogs, services_.clock,
                                  handicapMode ? ListingMode::Handicap : ListingMode::Listing, this);
        // The main screen steps aside at "&Continue" and returns with the screen's exit.
        connect(&form, &ListingSelectionForm::runStarted, this, &QWidget::hide);
        form.exec();
    }
    // Shown again after the form closes, whether or not a run hid it.
    show();
    refresh();
}

void MainWindow::openRulesOfGolf()
{
    whileHidden([this] {
        RulesReferenceForm form(ws_.settings.help_tips.is("Y"), &services_.dialogs);
        form.exec();
    });
}

void MainWindow::openResults()
{
    if (!CompetitionChooser::mayOpen(ws_, services_.dialogs))
        return;
    tips_->stop();
    {
        ChooserForm chooser(ws_, services_.dialogs, services_.clock, this);
        // The main screen steps aside once a run starts, and returns with the chooser's exit.
        connect(&chooser, &ChooserForm::runStarted, this, &QWidget::hide);
        chooser.exec();
    }
    show();
    refresh();
}

void MainWindow::openEmailPlayers()
{
    whileHidden([this] {
        // The login store exists only for this screen's run.
        CredentialStore logins;
        EmailPlayersForm form(ws_, services_.dialogs, &logins);
        form.exec();
    });
}

void MainWindow::openFtpTransfer()
{
    whileHidden([this] {
        FtpTransferForm form(ws_, services_.dialogs);
        form.exec();
    });
}

void MainWindow::openBackup(bool restore)
{
    whileHidden([this, restore] {
        BackupForm form(ws_, services_.dialogs, restore ? Backup::Mode::Restore : Backup::Mode::Save);
        form.exec();
    });
}

// Re-reads the workspace into the panels. The course is read again on each call when the course
// number is positive; otherwise its panel is cleared. The handicaps submenu shows unless
// calc_handicaps is "N"; statistics show only when allow_stats is "Y".
void MainWindow::refresh()
{
    title_->setText(q(org_title(ws_.settings)));
    tournament_->setText(tournamentCaption(ws_.tournamentName));
    if (ws_.courseNumber > 0) {
        ws_.readCourse(ws_.courseNumber);
        course_->setText(courseCaption(ws_.course.course_name.trimmed()));
    } else {
        course_->clear();
    }
    tips_->setEnabled(ws_.settings.help_tips.is("Y"));
    handicapsMenu_->menuAction()->setVisible(!ws_.settings.calc_handicaps.is("N"));
    statisticsMenu_->menuAction()->setVisible(ws_.settings.allow_stats.is("Y"));
    scores_->refresh();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // quit_program: close every screen and file, then end.
    tips_->stop();
    // The files are closed before the event is accepted; then all other top-level windows are
    // closed and the event loop is told to end.
    ws_.closeTournamentFile();
    ws_.courseFile().close();
    ws_.settingsFile().close();
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

} // namespace fairlog::ui
