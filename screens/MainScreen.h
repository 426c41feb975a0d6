#pragma once

namespace fairlog {

class Dialogs;
class Workspace;

// The main screen's commands that open another screen, and what each needs
// first: a course setting before a tournament file can be chosen, an open
// tournament file (the main screen's loaded mark), and for some also players
// in it. The score entry itself is ScoreEntry.
class MainScreen {
public:
    enum class Command {
        SelectTournamentFile, // needs a course setting
        SortedScores,         // needs a loaded file with players
        HandicapHistory,      // needs a loaded file with players
        PlayerListings,       // needs a loaded file with players (listings and handicap printouts)
        StatisticsGraph,      // needs a loaded file (then StatisticsGraph::mayOpen)
        Players,              // needs a loaded file
        CompetitionStatus,    // needs a loaded file
        ClearScores,          // needs a loaded file
        Groupings,            // needs a loaded file (then PlayerGroupings::mayOpen)
        ImportPlayers,        // needs a loaded file
        ExportPlayers,        // needs a loaded file
        ExportScores,         // needs a loaded file
        DefaultSettings,
        CourseSettings,
        LiveScoring,          // needs a loaded file
        PrintScorecards,      // needs a loaded file with players
    };

    MainScreen(Workspace& ws, Dialogs& dialogs);

    // True when the command may open its screen. Otherwise it is refused as
    // the main screen refuses it: "Enter Course Rating First" or "Load a
    // Tournament File First!" (warning, "Attention"), or a beep for a file
    // without players.
    bool mayOpen(Command command);

    // The welcome panel, shown instead of an empty card while no tournament
    // file with players is open (a first start in an empty folder): the
    // three steps to a first round and which of them are done.
    struct Welcome {
        bool shown = false;
        bool courseDone = false;  // a course setting exists
        bool fileDone = false;    // a tournament file is open
        bool playersDone = false; // it has players
    };
    Welcome welcome() const;

private:
    bool requireLoaded();

    Workspace& ws_;
    Dialogs& dialogs_;
};

} // namespace fairlog
