/*
 * Decides whether a main-screen command may open its screen, and works out the welcome panel's
 * progress, from the workspace's course count, loaded mark and player count. A refused command
 * tells the user itself through the dialogs, so a caller only acts on the returned flag.
 */
#include "screens/MainScreen.h"

#include "data/Dialogs.h"
#include "data/Workspace.h"

namespace fairlog {

MainScreen::MainScreen(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

bool MainScreen::requireLoaded()
{
    // Both the loaded mark and an attached tournament file are needed; either one alone counts as
    // not loaded.
    if (ws_.loaded && ws_.hasTournamentFile())
        return true;
    dialogs_.message("Load a Tournament File First!", "Attention", Dialogs::Icon::Warning);
    return false;
}

bool MainScreen::mayOpen(Command command)
{
    switch (command) {
    case Command::SelectTournamentFile:
        if (ws_.courseCount() > 0)
            return true;
        dialogs_.message("Enter Course Rating First", "Attention", Dialogs::Icon::Warning);
        return false;
    case Command::SortedScores:
    case Command::HandicapHistory:
    case Command::PlayerListings:
    case Command::PrintScorecards:
        // The file check comes first, so count_players is reached only with a file open, and the
        // beep only means an open file without players.
        if (!requireLoaded())
            return false;
        if (count_players(ws_) == 0) {
            dialogs_.beep();
            return false;
        }
        return true;
    case Command::Players:
    case Command::CompetitionStatus:
    case Command::StatisticsGraph:
    case Command::ClearScores:
    case Command::Groupings:
    case Command::ImportPlayers:
    case Command::ExportPlayers:
    case Command::ExportScores:
    case Command::LiveScoring: return requireLoaded();
    case Command::DefaultSettings:
    case Command::CourseSettings: break;
    }
    return true;
}

MainScreen::Welcome MainScreen::welcome() const
{
    Welcome w;
    w.courseDone = ws_.courseCount() > 0;
    w.fileDone = ws_.loaded && ws_.hasTournamentFile();
    w.playersDone = w.fileDone && count_players(ws_) > 0;
    w.shown = !w.playersDone;
    return w;
}

} // namespace fairlog
