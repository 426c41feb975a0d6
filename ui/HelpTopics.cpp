/*
 * Maps help topics to page files among the resources, and widgets to topics. helpPageUrl looks the
 * topic up in kPages and falls back to the first entry. helpTopicFor walks from a widget up its
 * parent chain. At each widget it checks the meta-object class name against kScreens, then whether
 * the widget is a listed tab. The widget nearest the start of the chain wins over its ancestors.
 */
#include "ui/HelpTopics.h"

#include "competitions/CompetitionChooser.h"
#include "data/HelpViewer.h"
#include "reference/RulesReference.h"
#include "scoring/StatisticsGraph.h"

#include <QMetaObject>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <cstring>

namespace fairlog::ui {

namespace {

// The first entry must stay the contents: helpPageUrl falls back to its file for any topic without
// a page.
constexpr HelpPage kPages[] = {
    {HelpViewer::kContents, "index.html"},
    {topic::ScoreEntry, "score-entry.html"},
    {topic::StatisticsEntry, "statistics-entry.html"},
    {topic::DefaultSettings, "default-settings.html"},
    {topic::CourseSettings, "course-settings.html"},
    {topic::TournamentFiles, "tournament-files.html"},
    {topic::HandicapHistory, "handicap-history.html"},
    {topic::Players, "players.html"},
    {topic::Flights, "flights.html"},
    {topic::CloseOut, "close-out.html"},
    {topic::CompetitionStatus, "competition-status.html"},
    {topic::ImportPlayers, "import-players.html"},
    {CompetitionChooser::kHelpTopic, "results.html"},
    {topic::Display, "display.html"},
    {topic::Printing, "printing.html"},
    {topic::Groupings, "groupings.html"},
    {topic::Listings, "listings.html"},
    {StatisticsGraph::kHelpTopic, "statistics-graph.html"},
    {RulesReference::kHelpTopic, "rules-of-golf.html"},
    {topic::Email, "email.html"},
    {topic::Ftp, "ftp.html"},
    {topic::Backup, "backup.html"},
    {topic::Competitions, "competitions.html"},
    {topic::LiveScoring, "live-scoring.html"},
};

// The screens by their class. A part of a screen with a class of its own may
// have a page of its own (the close-out tab of the player screen).
struct Screen {
    // Compared with strcmp against the meta-object's class name, so it must be the fully qualified
    // name, namespaces included.
    const char* className;
    int topic;
};

constexpr Screen kScreens[] = {
    {"fairlog::ui::HelpWindow", HelpViewer::kContents},
    {"fairlog::ui::MainScreenForm", topic::ScoreEntry},
    {"fairlog::ui::ScoreEntryForm", topic::ScoreEntry},
    {"fairlog::ui::StatisticsForm", topic::StatisticsEntry},
    {"fairlog::ui::ProgramSettingsForm", topic::DefaultSettings},
    {"fairlog::ui::CourseSettingsForm", topic::CourseSettings},
    {"fairlog::ui::TournamentFileSelectForm", topic::TournamentFiles},
    {"fairlog::ui::HandicapHistoryForm", topic::HandicapHistory},
    {"fairlog::ui::PlayerMaintenanceForm", topic::Players},
    {"fairlog::ui::CloseOutForm", topic::CloseOut},
    {"fairlog::ui::CompetitionStatusForm", topic::CompetitionStatus},
    {"fairlog::ui::PlayerImportForm", topic::ImportPlayers},
    {"fairlog::ui::CompetitionChooserForm", CompetitionChooser::kHelpTopic},
    {"fairlog::ui::DisplayForm", topic::Display},
    {"QPrintPreviewDialog", topic::Printing},
    {"fairlog::ui::PlayerGroupingsForm", topic::Groupings},
    {"fairlog::ui::ListingSelectionForm", topic::Listings},
    {"fairlog::ui::StatisticsGraphForm", StatisticsGraph::kHelpTopic},
    {"fairlog::ui::RulesReferenceForm", RulesReference::kHelpTopic},
    {"fairlog::ui::EmailPlayersForm", topic::Email},
    {"fairlog::ui::FtpTransferForm", topic::Ftp},
    {"fairlog::ui::BackupForm", topic::Backup},
    {"fairlog::ui::LiveScoringForm", topic::LiveScoring},
};

// Tabs of a screen with a page of their own, by the tab's caption.
struct Tab {
    const char* screenClass;
    const char* caption;
    int topic;
};

// Captions are written without their '&' mnemonic, because tabTopic strips it before comparing.
constexpr Tab kTabs[] = {
    {"fairlog::ui::PlayerMaintenanceForm", "Flights", topic::Flights},
};

bool isClass(const QWidget* w, const char* className)
{
    return std::strcmp(w->metaObject()->className(), className) == 0;
}

// The topic of `w` when it is a tab of a screen listed above.
int tabTopic(const QWidget* w)
{
    // A QTabWidget keeps its pages in an inner QStackedWidget. A tab page's parent is therefore
    // the stack, and the stack's parent is the tab widget; any other widget is not a tab and gives
    // 0.
    const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return 0;
    // indexOf takes a non-const pointer, hence the cast. Removing '&' turns a caption of
    // "&Flights" into "Flights".
    const QString caption = tabs->tabText(tabs->indexOf(const_cast<QWidget*>(w))).remove(QLatin1Char('&'));
    for (const Tab& tab : kTabs) {
        // The tab widget's window must also be the listed screen, so a tab with the same caption
        // on another screen does not match.
        if (caption == QLatin1String(tab.caption) && isClass(tabs->window(), tab.screenClass))
            return tab.topic;
    }
    return 0;
}

} // namespace

std::span<const HelpPage> helpPages()
{
    return kPages;
}

QUrl helpPageUrl(int topic)
{
    const char* file = kPages[0].file;
    // The loop keeps the last match, so a topic listed twice gets its later file; no match leaves
    // the contents.
    for (const HelpPage& page : kPages) {
        if (page.topic == topic)
            file = page.file;
    }
    return QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(file));
}

int helpTopicFor(const QWidget* w)
{
    // Each level tries the screen classes first, then the tab table, before moving to the parent.
    for (; w; w = w->parentWidget()) {
        for (const Screen& screen : kScreens) {
            if (isClass(w, screen.className))
                return screen.topic;
        }
        if (const int topic = tabTopic(w))
            return topic;
    }
    return 0;
}

} // namespace fairlog::ui
