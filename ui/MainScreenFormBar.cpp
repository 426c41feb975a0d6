// The main screen's toolbar of the main jobs and its welcome panel for a
// first start.
#include "ui/MainScreenForm.h"

#include "data/Workspace.h"
#include "ui/HelpTips.h"
#include "ui/QtText.h"
#include "ui/ScoreEntryForm.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace fairlog::ui {

namespace {

// The desktop theme's icon where it has one, else the program's own.
QIcon commandIcon(const char* themeName, const char* own)
{
    // Made first, so it is both the fallback handed to fromTheme and the icon used when there is
    // no theme name; the own name "file", for example, gives ":/icons/file.svg".
    const QIcon mine(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(own)));
    // A null theme name, as the Course, Groups, Results and Live Scoring buttons have, skips the
    // theme lookup entirely.
    if (!themeName)
        return mine;
    // fromTheme gives back the fallback when the current desktop theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(themeName), mine);
}

} // namespace

// Builds the single fixed command bar: each table entry becomes one action, given its object name,
// connected to its command and given a help tip on its tool button. tips_ is dereferenced for
// every button, so it must already exist when this runs.
void MainScreenForm::buildToolBar()
{
    bar_ = named(addToolBar(QStringLiteral("Commands")), "commandBar");
    bar_->setMovable(false);
    bar_->setIconSize(QSize(32, 32));
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        const char* caption;
        const char* name;
        const char* theme;
        const char* icon;
        const char* tip;
        std::function<void()> run;
    };
    // The table order is the left-to-right order on the bar. Groups and Live Scoring trigger the
    // child actions named "groupingsAction" and "liveScoringAction" rather than calling a command,
    // so those actions must exist among this window's children by the time either button is
    // pressed.
    const Button buttons[] = {
        {"File", "fileButton", "document-open", "file", " Displays tournament file selection form",
         [this] { openTournamentFiles(); }},
        {"Course", "courseButton", nullptr, "course",
         " Edit/add course ratings. Editing may affect net scores on new entries", [this] { openCourseSettings(); }},
        {"Settings", "settingsButton", "preferences-system", "settings", " Change tournament default settings",
         [this] { openSettings(); }},
        {"Players", "playersButton", "system-users", "players",
         " Add/edit players, handicaps, set flights, clear scores, update ", [this] { openPlayers(); }},
        {"Groups", "groupsButton", nullptr, "groups", " Organize playing groups and tee times",
         [this] { findChild<QAction*>(QStringLiteral("groupingsAction"))->trigger(); }},
        {"Results", "resultsButton", nullptr, "results",
         " Select Competition sort method and display or print tournament results", [this] { openResults(); }},
        {"Live Scoring", "liveScoringButton", nullptr, "live", " Scores entered on the players' phones",
         [this] { findChild<QAction*>(QStringLiteral("liveScoringAction"))->trigger(); }},
        {"Backup", "backupButton", "document-save", "backup", " Backup files to selected disk. Save frequently!",
         [this] { openBackup(false); }},
        {"Help", "helpButton", "help-contents", "help", " Display help screen", [this] { openHelp(); }},
    };
    for (const Button& b : buttons) {
        // The object name (such as "fileButton") is what lets the action be found again by name.
        QAction* action = named(bar_->addAction(commandIcon(b.theme, b.icon), QLatin1String(b.caption)), b.name);
        connect(action, &QAction::triggered, this, b.run);
        // The tip is attached to the tool button the bar made for the action, not to the action
        // itself.
        tips_->add(bar_->widgetForAction(action), QLatin1String(b.tip));
    }
}

// Builds the welcome page: a centred heading, the three numbered steps as buttons with a note
// beside each, and an import button under them. showWelcome finds these buttons by their object
// names, so the names here must match its table.
QWidget* MainScreenForm::buildWelcome()
{
    auto* page = named(new QFrame, "welcomePanel");
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* heading = new QLabel(QStringLiteral("Welcome to Fairlog"));
    QFont big = heading->font();
    // Half as large again as the label's default size, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);
    auto* intro = new QLabel(QStringLiteral("Three steps to the first round:"));
    intro->setAlignment(Qt::AlignCenter);
    outer->addWidget(intro);

    auto* steps = new QGridLayout;
    struct Step {
        const char* caption;
        const char* name;
        const char* icon;
        const char* note;
        std::function<void()> run;
    };
    const Step all[] = {
        {"1. Course Settings", "welcomeCourse", "course", "The pars, handicap holes and ratings of your course",
         [this] { openCourseSettings(); }},
        {"2. Tournament File", "welcomeFile", "file", "A new tournament or league file on that course",
         [this] { openTournamentFiles(); }},
        {"3. Players", "welcomePlayers", "players", "Add the players, or import them from a spreadsheet (CSV)",
         [this] { openPlayers(); }},
    };
    // After the loop row is 3, so the import button lands in the fourth grid row, column 0, with
    // no note beside it.
    int row = 0;
    for (const Step& s : all) {
        auto* button = named(new QPushButton(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(s.icon))),
                                             QLatin1String(s.caption)),
                             s.name);
        button->setIconSize(QSize(32, 32));
        button->setMinimumWidth(220);
        connect(button, &QPushButton::clicked, this, s.run);
        // Each note is named after its button with "Note" added, e.g. "welcomeCourseNote".
        auto* note = named(new QLabel(QLatin1String(s.note)), (std::string(s.name) + "Note").c_str());
        steps->addWidget(button, row, 0);
        steps->addWidget(note, row, 1);
        ++row;
    }
    auto* import = named(new QPushButton(QStringLiteral("Import Players (CSV)…")), "welcomeImport");
    // Called without a file name, so importPlayers asks the user to choose one.
    connect(import, &QPushButton::clicked, this, [this] { importPlayers(); });
    steps->addWidget(import, row, 0);
    auto* center = new QHBoxLayout;
    center->addStretch(1);
    center->addLayout(steps);
    center->addStretch(1);
    outer->addLayout(center);
    // Stretch 2 below against 1 above sets the whole block slightly above the vertical centre.
    outer->addStretch(2);
    return page;
}

// Shows the welcome panel or the score panel as logic_.welcome() says; only when the welcome panel
// is shown are its buttons updated.
void MainScreenForm::showWelcome()
{
    const MainScreen::Welcome w = logic_.welcome();
    pages_->setCurrentWidget(w.shown ? welcome_ : static_cast<QWidget*>(scores_));
    if (!w.shown)
        return;
    // A step done is ticked; the next one is the default button.
    const struct {
        const char* name;
        bool done;
        bool ready;
    } steps[] = {{"welcomeCourse", w.courseDone, true},
                 {"welcomeFile", w.fileDone, w.courseDone},
                 {"welcomePlayers", w.playersDone, w.fileDone},
                 {"welcomeImport", w.playersDone, w.fileDone}};
    // Only the first step that is ready but not done becomes the default. With the course done and
    // no file yet: the course button is ticked, the file button is the default, and players and
    // import are disabled.
    bool next = true;
    for (const auto& s : steps) {
        // The button is used without a null check, so each name here must exist in buildWelcome.
        auto* button = welcome_->findChild<QPushButton*>(QLatin1String(s.name));
        button->setEnabled(s.ready);
        QString caption = button->text();
        // The tick is stripped before it is added again, so repeated calls never pile up marks.
        caption.remove(QStringLiteral(" \u2713"));
        button->setText(s.done ? caption + QStringLiteral(" \u2713") : caption);
        // Every button loses default status first, so at most one is the default after the loop.
        button->setDefault(false);
        if (!s.done && s.ready && next) {
            button->setDefault(true);
            button->setFocus();
            next = false;
        }
    }
}

} // namespace fairlog::ui
