/*
 * Exercises context help across the program's screens, against a demonstration club created in a
 * temporary folder. A ScreenHelp filter installed on the application turns F1 and right clicks
 * into topic numbers. A RecordingHelp collects those numbers, so each test compares the exact
 * sequence asked for, while a factory table builds every screen in turn. Other tests walk the help
 * pages stored in Qt resources from the contents page, drive the real viewer window in front of a
 * modal screen, and check the main screen's help and About actions.
 */
#include "cli/Demo.h"
#include "data/HelpViewer.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPorts.h"
#include "tests/support/TempDir.h"
#include "tests/support/Widgets.h"
#include "ui/AboutBox.h"
#include "ui/BackupForm.h"
#include "ui/LiveScoringForm.h"
#include "ui/CloseOutForm.h"
#include "ui/CompetitionChooserForm.h"
#include "ui/CompetitionStatusForm.h"
#include "ui/CourseSettingsForm.h"
#include "ui/DisplayForm.h"
#include "ui/EmailPlayersForm.h"
#include "ui/FtpTransferForm.h"
#include "ui/HandicapHistoryForm.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"
#include "ui/ListingSelectionForm.h"
#include "ui/MainScreenForm.h"
#include "ui/PlayerGroupingsForm.h"
#include "ui/PlayerImportForm.h"
#include "ui/PlayerMaintenanceForm.h"
#include "ui/ProgramSettingsForm.h"
#include "ui/RulesReferenceForm.h"
#include "ui/ScreenHelp.h"
#include "ui/StatisticsForm.h"
#include "ui/StatisticsGraphForm.h"
#include "ui/TournamentFileSelectForm.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace fairlog;
using namespace fairlog::test;
using namespace fairlog::ui;

namespace {

// The demonstration club, open, with every port a screen may ask.
struct Club {
    // Declared before ws because members are built in declaration order and ws needs dir.path() to
    // exist.
    TempDir dir;
    Workspace ws{dir.path()};
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    FixedMailAccount mail;
    Player first;
    Club()
    {
        uiApp();
        // The demo club must exist in the folder before start_load reads it and CLUB.TNT is
        // opened; loaded is then set by hand.
        EXPECT_EQ(cli::createDemoClub(dir.path()), "");
        start_load(ws);
        EXPECT_TRUE(openTournamentAsIs(ws, "CLUB.TNT"));
        ws.loaded = true;
        first = ws.playerAt(1);
    }
};

// The help filter on the application for the length of a test.
struct HelpKeys {
    RecordingHelp help;
    ScreenHelp filter{help};
    // The filter lives only as long as this object, so a test that leaves early on a failed
    // assertion still removes it before the next test.
    HelpKeys() { uiApp()->installEventFilter(&filter); }
    ~HelpKeys() { uiApp()->removeEventFilter(&filter); }
};

void pressF1(QWidget* w)
{
    pressKey(w, Qt::Key_F1);
}

// A right click at the middle of `w`, as the window system reports it.
void rightClick(QWidget* w)
{
    const QPoint at = w->rect().center();
    // The Mouse reason, with both local and global positions, mimics a real click. sendEvent
    // delivers synchronously and passes through the application's event filters first, so any help
    // topic is recorded before this returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
}

using Make = std::function<std::unique_ptr<QWidget>(Club&)>;

template <class Form, class... Args>
Make make(Args... args)
{
    // Each argument is an accessor called with the club at build time, so
    // make<CourseSettingsForm>(ws, dialogs) yields a factory doing new CourseSettingsForm(c.ws,
    // c.dialogs). The lambda copies only the function pointers.
    return [=](Club& c) { return std::unique_ptr<QWidget>(new Form(args(c)...)); };
}

Workspace& ws(Club& c)
{
    return c.ws;
}
Dialogs& dialogs(Club& c)
{
    return c.dialogs;
}

// Saves what the window shows when FAIRLOG_SCREENSHOTS names a folder.
void keepPicture(QWidget& window, const char* name)
{
    const QByteArray dir = qgetenv("FAIRLOG_SCREENSHOTS");
    // An unset or empty variable skips the grab.
    if (!dir.isEmpty())
        window.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name) +
                           QStringLiteral(".png"));
}

QString pageText(const QString& file)
{
    QFile f(QStringLiteral(":/help/") + file);
    // A missing resource fails the test but still returns an empty string, so callers carry on
    // finding no links or anchors.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(Help, F1OpensThePageOfTheScreenItIsOn)
{
    struct Case {
        const char* screen;
        Make make;
        int topic;
    };
    const Case cases[] = {
        {"main screen",
         [](Club& c) {
             return std::make_unique<MainScreenForm>(c.ws, Services{c.dialogs, c.random, c.clock, c.mail});
         },
         100},
        {"statistics entry", [](Club& c) { return std::make_unique<StatisticsForm>(c.ws, c.dialogs, 1); },
         105},
        {"default settings",
         [](Club& c) { return std::make_unique<ProgramSettingsForm>(c.ws, c.dialogs, c.mail, c.random); },
         110},
        {"course settings", make<CourseSettingsForm>(ws, dialogs), 120},
        {"tournament files", make<TournamentFileSelectForm>(ws, dialogs), 130},
        {"handicap history", make<HandicapHistoryForm>(ws, dialogs), 140},
        {"players", make<PlayerMaintenanceForm>(ws, dialogs), 150},
        {"competition status", make<CompetitionStatusForm>(ws, dialogs), 170},
        {"import", make<PlayerImportForm>(ws, dialogs), 180},
        {"results chooser",
         [](Club& c) { return std::make_unique<CompetitionChooserForm>(c.ws, c.dialogs, c.clock); }, 200},
        {"display grid", [](Club&) { return std::make_unique<DisplayForm>(); }, 210},
        {"print preview",
         [](Club&) {
             // The preview dialog is given a printer pointer; static storage keeps that printer
             // alive after the lambda returns.
             static QPrinter printer;
             return std::make_unique<QPrintPreviewDialog>(&printer);
         },
         220},
        {"groupings",
         [](Club& c) { return std::make_unique<PlayerGroupingsForm>(c.ws, c.dialogs, c.random, c.clock); },
         230},
        {"listings",
         [](Club& c) {
             return std::make_unique<ListingSelectionForm>(c.ws, c.dialogs, c.clock, ListingMode::Handicap);
         },
         240},
        {"statistics graph",
         [](Club& c) { return std::make_unique<StatisticsGraphForm>(c.first, QStringLiteral("A PLAYER")); },
         250},
        {"rules of golf", [](Club&) { return std::make_unique<RulesReferenceForm>(false); }, 260},
        {"e-mail", [](Club& c) { return std::make_unique<EmailPlayersForm>(c.ws, c.dialogs, nullptr); }, 270},
        {"FTP", [](Club& c) { return std::make_unique<FtpTransferForm>(c.ws, c.dialogs, nullptr); }, 280},
        {"backup",
         [](Club& c) { return std::make_unique<BackupForm>(c.ws, c.dialogs, Backup::Mode::Restore); }, 290},
        {"live scoring", [](Club& c) { return std::make_unique<LiveScoringForm>(c.ws, c.dialogs, c.clock); }, 310},
    };
    Club club;
    HelpKeys keys;
    QSet<int> topics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<QWidget> screen = c.make(club);
        // From the control with the focus, or the screen itself.
        QWidget* focus = screen->focusWidget() ? screen->focusWidget() : screen.get();
        // Cleared before each press, so exactly one topic must be recorded per screen.
        keys.help.topics.clear();
        pressF1(focus);
        EXPECT_EQ(keys.help.topics, std::vector<int>{c.topic});
        // Every screen's topic has a page of its own.
        EXPECT_NE(helpPageUrl(c.topic), helpPageUrl(HelpViewer::kContents));
        topics.insert(c.topic);
    }
    // The set drops duplicates, so equal sizes mean no two screens share a topic.
    EXPECT_EQ(topics.size(), static_cast<qsizetype>(std::size(cases)));

    // The close-out and flights tabs of the player screen have their pages; a
    // message box belongs to the screen that asked; a window of nobody's, the
    // contents.
    PlayerMaintenanceForm players(club.ws, club.dialogs);
    players.openForClearing();
    keys.help.topics.clear();
    pressF1(child<CloseOutForm>(players, "closeOutTab")->addBox());
    pressF1(child(players, "limit3"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Attention"), QStringLiteral("Continue?"),
                    QMessageBox::Ok, &players);
    pressF1(&box);
    QWidget stray;
    pressF1(&stray);
    // Four presses give four topics in order: the close-out add box, the flights limit control,
    // the message box parented to the player screen (taking that screen's topic), and the
    // parentless widget falling back to contents.
    EXPECT_EQ(keys.help.topics, (std::vector<int>{160, 155, 150, HelpViewer::kContents}));
}

TEST(Help, RightMouseButtonOnAScreensBackground)
{
    Club club;
    HelpKeys keys;
    RulesReferenceForm rules(false);
    rules.show();
    rightClick(child<QLabel>(rules, "title"));
    rightClick(&rules);

    CompetitionChooserForm chooser(club.ws, club.dialogs, club.clock);
    chooser.show();
    rightClick(&chooser);

    StatisticsGraphForm graph(club.first, QStringLiteral("A PLAYER"));
    graph.show();
    rightClick(child<QAbstractScrollArea>(graph, "chart")->viewport());

    PlayerMaintenanceForm players(club.ws, club.dialogs);
    players.show();
    auto* tabs = child<QTabWidget>(players, "tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        // The flights tab is found by its caption and made current, so perFlight is on the visible
        // page when clicked.
        if (tabs->tabText(i) == QStringLiteral("&Flights"))
            tabs->setCurrentIndex(i);
    }
    rightClick(child(players, "perFlight"));
    // The title label and the rules background both give 260, so a plain label defers to its
    // screen's topic.
    EXPECT_EQ(keys.help.topics, (std::vector<int>{260, 260, 200, 250, 155}));

    // A control with a menu of its own keeps it.
    keys.help.topics.clear();
    auto* own = new QLabel(QStringLiteral("menu"), &rules);
    // With CustomContextMenu the label emits customContextMenuRequested, and the filter must let
    // that through rather than turning the click into help.
    own->setContextMenuPolicy(Qt::CustomContextMenu);
    own->resize(80, 20);
    own->show();
    int asked = 0;
    QObject::connect(own, &QWidget::customContextMenuRequested, [&] { ++asked; });
    rightClick(own);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(keys.help.topics.empty());
}

TEST(Help, EveryLinkOfEveryPageResolvesAndTheContentsReachesEveryPage)
{
    uiApp();
    QSet<QString> files;
    for (const HelpPage& page : helpPages())
        files.insert(QString::fromLatin1(page.file));
    // Captures each href value; anchors are matched by either id or name, and a page needs a
    // non-empty title element.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression anchor(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
    const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));

    // Breadth-first walk from the contents page: reached marks pages already queued, so each page
    // is read once.
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString file = queue.takeFirst();
        const QString text = pageText(file);
        EXPECT_TRUE(title.match(text).hasMatch()) << file.toStdString();
        for (const auto& m : link.globalMatch(text)) {
            const QString href = m.captured(1);
            SCOPED_TRACE(file.toStdString() + " -> " + href.toStdString());
            const QString target = href.section(QLatin1Char('#'), 0, 0);
            const QString fragment = href.section(QLatin1Char('#'), 1);
            // An href holding only a fragment, such as "#top", points into the current file.
            const QString targetFile = target.isEmpty() ? file : target;
            // Stylesheets are not help pages; they only need to exist among the resources.
            if (targetFile.endsWith(QStringLiteral(".css"))) {
                EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + targetFile));
                continue;
            }
            // ASSERT ends the walk at the first link to an unregistered file, since the checks
            // after it would read a page that is not there.
            ASSERT_TRUE(files.contains(targetFile));
            if (!fragment.isEmpty()) {
                QStringList anchors;
                for (const auto& a : anchor.globalMatch(pageText(targetFile)))
                    anchors << a.captured(1);
                EXPECT_TRUE(anchors.contains(fragment));
            }
            if (!reached.contains(targetFile)) {
                reached.insert(targetFile);
                queue << targetFile;
            }
        }
    }
    // Equality means every registered page is reachable from index.html and no link leads outside
    // the registered set.
    EXPECT_EQ(reached, files);
}

TEST(Help, TheViewerShowsThePageInFrontOfTheScreenThatAsked)
{
    uiApp();
    RulesReferenceForm rules(false);
    // An application-modal screen is the case where the help window has to sit in front of the
    // screen that asked.
    rules.setWindowModality(Qt::ApplicationModal);
    showActive(rules);

    QtHelpViewer viewer;
    viewer.showTopic(260);
    HelpWindow* window = viewer.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &rules);
    EXPECT_EQ(window->browser()->source(), QUrl(QStringLiteral("qrc:/help/rules-of-golf.html")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fairlog Help - Golf Rules and Penalties"));
    keepPicture(*window, "help-rules");

    // Contents, then back to the page.
    child<QPushButton>(*window, "helpContents")->click();
    EXPECT_EQ(window->browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    EXPECT_TRUE(child<QPushButton>(*window, "helpBack")->isEnabled());
    child<QPushButton>(*window, "helpBack")->click();
    EXPECT_EQ(window->browser()->source(), QUrl(QStringLiteral("qrc:/help/rules-of-golf.html")));

    // The screen closes: its help goes with it, ready for the next question.
    rules.hide();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    viewer.showTopic(HelpViewer::kContents);
    EXPECT_EQ(viewer.window(), window);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

TEST(Help, TheMainScreensHelpAndAbout)
{
    Club club;
    RecordingHelp help;
    MainScreenForm window(club.ws, Services{club.dialogs, club.random, club.clock, club.mail});
    window.setHelpViewer(&help);
    window.findChild<QAction*>(QStringLiteral("helpAction"))->trigger();
    window.findChild<QAction*>(QStringLiteral("helpButton"))->trigger();
    EXPECT_EQ(help.topics, (std::vector<int>{HelpViewer::kContents, HelpViewer::kContents}));

    // The About box names the program, its version and the Qt it runs on.
    QString shown;
    // The About box runs a modal loop inside trigger(), so this zero-delay timer fires within that
    // loop, inspects the active modal widget and accepts it so trigger can return. If no message
    // box is modal, shown stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->objectName(), QStringLiteral("aboutBox"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("About Fairlog"));
            shown = box->text();
            box->accept();
        }
    });
    window.findChild<QAction*>(QStringLiteral("aboutAction"))->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("Fairlog " FAIRLOG_VERSION))) << shown.toStdString();
    // qVersion reports the Qt library loaded at run time, not the one compiled against.
    EXPECT_TRUE(shown.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    // The folder path is compared in escaped form, so characters such as & in the path must appear
    // escaped in the box text.
    EXPECT_TRUE(shown.contains(QString::fromStdString(club.dir.path().string()).toHtmlEscaped()));
}
