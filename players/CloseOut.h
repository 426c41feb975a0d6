#pragma once

#include "data/Status.h"

#include <optional>
#include <string>

namespace fairlog {

class Dialogs;
class Workspace;
struct Settings;

// The four boxes of the close-out, as checked.
struct CloseOutChoice {
    bool addToSeason = false; // "Add to Multi/Seasonal Total"
    bool clearScores = false; // "Clear All Current Scores"
    bool post = false;        // the third box: "Update Handicaps", "Update Statistics", ...
    bool clearSeason = false; // "Clear Multi/&Seasonal Totals"
    int pcc = 0;              // the day's playing conditions calculation (World Handicap System)
};

// What the third box does in a folder's settings.
enum class PostingKind {
    None,       // the box is never enabled
    Handicaps,  // the round is posted and the index recomputed (calc_handicaps "Y")
    Statistics, // the round's statistics alone move into their histories
};
PostingKind postingKind(const Settings& settings);

struct CloseOutResult {
    enum class Code { Done, NoPlayers, SeasonFull, NoCourse, WriteFailed, ReopenFailed, SettingsFailed, CodesFailed };
    Code code = Code::Done;
    Status status;      // why the file could not be written
    int courseNumber{}; // the missing course setting (NoCourse)
    bool ok() const { return code == Code::Done; }
    // The message for the user: "Done" or why nothing was changed.
    std::string message() const;
    // What a finished close-out did, for the screen: "Done: 40 rounds
    // stored, 37 postings, scores cleared".
    std::string summary() const;
    int stored = 0; // players whose round went into the seasonal totals
    int posted = 0; // players whose round was posted to their history
    bool posting = false; // the close-out posted rounds
    bool clearedScores = false;
    bool clearedSeason = false;
};

// Highest number of rounds the seasonal totals hold.
inline constexpr int kSeasonRounds = 26;

// Whether "Add to Multi/Seasonal Total" has no room with these boxes: the
// file already holds 26 rounds and the same close-out does not clear them.
bool seasonFull(int slot, const CloseOutChoice& choice);

// The slot S the next stored round goes into for every player: the largest
// rounds_stored of the file, so the players' seasonal arrays stay aligned.
int seasonSlot(Workspace& ws);

// The refusal of a close-out that would post handicaps while the file's
// course setting is not in the course file; nothing when it may run.
std::optional<CloseOutResult> postingWithoutCourse(const Workspace& ws, const CloseOutChoice& choice);

// The close-out of the open tournament file, for every player in record
// order: add the round to the seasonal totals, post it (when the third box is
// enabled and checked) and clear it, wipe the seasonal totals. The records
// are rewritten as a whole file beside the old one and moved into place only
// when complete; on any failure the file stays as it was. Refused, with
// nothing changed, when the file has no players, when "Add" would go past 26
// stored rounds (unless the same close-out clears the seasonal totals), or
// when handicaps are to be posted and the file's course setting is not in the
// course file. The round's group codes for live scoring are closed (a phone
// still using one hears "This round is closed") and every group gets a new
// one for the next round.
CloseOutResult upscore(Workspace& ws, const CloseOutChoice& choice, Dialogs* dialogs = nullptr);

// The "&Clear" tab of the player screen, "Reset for Next Tournament or Season".
class CloseOut {
public:
    CloseOut(Workspace& ws, Dialogs& dialogs);

    // Opening the screen: all boxes unchecked, the third box's caption and
    // visibility from the settings.
    void open();

    CloseOutChoice choice;
    void setClearScores(bool on) { choice.clearScores = on; }

    // The third box.
    std::string postCaption() const { return postCaption_; }
    bool postVisible() const { return postVisible_; }
    // Enabled exactly while "Clear All Current Scores" is checked and the
    // settings let it post something.
    bool postEnabled() const;

    // The run button: asks "Continue?" before clearing anything, and the
    // day's PCC when the World Handicap System posts the round; then runs
    // upscore and tells "Done" or why nothing was changed. True when done.
    bool run();

    // Asks for the day's playing conditions calculation (-1 to +3, 0 offered)
    // until a whole number in range is typed; nothing when cancelled.
    static std::optional<int> askPcc(Dialogs& dialogs);
    // A PCC as typed ("+1", "-1", " 2 "), when it is a whole number in range.
    static std::optional<int> readPcc(const std::string& text);

private:
    Workspace& ws_;
    Dialogs& dialogs_;
    std::string postCaption_ = "Update All Handicaps/Stats";
    bool postVisible_ = true;
};

} // namespace fairlog
