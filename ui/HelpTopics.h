#pragma once

#include <QUrl>

#include <span>

class QWidget;

namespace fairlog::ui {

// The topic numbers of the screens without one of their own in their logic
// class (the results chooser, the statistics graph and the rules reference
// keep theirs there).
namespace topic {
inline constexpr int ScoreEntry = 100;
inline constexpr int StatisticsEntry = 105;
inline constexpr int DefaultSettings = 110;
inline constexpr int CourseSettings = 120;
inline constexpr int TournamentFiles = 130;
inline constexpr int HandicapHistory = 140;
inline constexpr int Players = 150;
inline constexpr int Flights = 155;
inline constexpr int CloseOut = 160;
inline constexpr int CompetitionStatus = 170;
inline constexpr int ImportPlayers = 180;
inline constexpr int Display = 210;
inline constexpr int Printing = 220;
inline constexpr int Groupings = 230;
inline constexpr int Listings = 240;
inline constexpr int Email = 270;
inline constexpr int Ftp = 280;
inline constexpr int Backup = 290;
inline constexpr int Competitions = 300;
inline constexpr int LiveScoring = 310;
} // namespace topic

// One page of the help: its topic and its file among the program's resources.
struct HelpPage {
    int topic;
    const char* file;
};

// Every page, the contents first.
std::span<const HelpPage> helpPages();

// The page of `topic` ("qrc:/help/results.html"); the contents for a topic
// that has no page.
QUrl helpPageUrl(int topic);

// The topic of the screen `w` is on: that of its own class, or of the nearest
// widget above it that has one (a tab of a screen with a page of its own, the
// screen that opened a message box). 0 when none has.
int helpTopicFor(const QWidget* w);

} // namespace fairlog::ui
