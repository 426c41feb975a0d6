/*
 * Moves players in or out of the competition through two lists. rebuild fills the upper list,
 * after a heading row with record 0, with players in name-index order whose in_competition flag
 * matches the mode ("Y" for In). pick moves rows to the lower list, and unpick drops them from it.
 * save sets every lower-list record to the other flag value in one whole-file write, then
 * rebuilds, so saved players leave the upper list.
 */
#include "players/CompetitionStatus.h"

#include "data/AllPlayers.h"

#include "data/Dialogs.h"
#include "data/NumberText.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "screens/ListEntry.h"

namespace fairlog {
namespace {

ListEntry entryFor(int record, const Player& p)
{
    const long rounded = roundHalfEven(p.gross_total);
    // A zero gross shows nothing rather than 0; the last name is cut to 10 characters.
    const std::string gross = rounded != 0 ? std::to_string(rounded) : std::string();
    return recordEntry(record, p.last_name.raw().substr(0, 10) + " " + p.first_name.raw() + gross, 22);
}

} // namespace

CompetitionStatus::CompetitionStatus(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

void CompetitionStatus::displayIn()
{
    mode_ = Mode::In;
    rebuild();
}

void CompetitionStatus::displayOut()
{
    mode_ = Mode::Out;
    rebuild();
}

void CompetitionStatus::redoList()
{
    picked_ = 0;
    rebuild();
}

bool CompetitionStatus::isHeading(int upperRow) const
{
    // The heading that rebuild pushes first is the only row with record 0.
    return upperRow >= 0 && upperRow < static_cast<int>(upper_.size()) &&
           upper_[static_cast<std::size_t>(upperRow)].record == 0;
}

void CompetitionStatus::rebuild()
{
    upper_.clear();
    lower_.clear();
    picked_ = 0;
    // A missing file counts as no players: the lists stay empty, without even the heading, and the
    // screen beeps.
    const int n = ws_.hasTournamentFile() ? count_players(ws_) : 0;
    if (n == 0) {
        dialogs_.beep();
        return;
    }
    upper_.push_back({0, kHeading});
    if (mode_ == Mode::None)
        return;
    // One reading of the file for the whole list.
    Workspace::Operation operation(ws_);
    for (const auto& e : ws_.nameIndex) {
        // Index entries outside the file's records are skipped.
        if (e.record < 1 || e.record > n)
            continue;
        const Player& p = ws_.decodedPlayer(e.record);
        const bool in = p.in_competition.is("Y");
        if (in == (mode_ == Mode::In))
            upper_.push_back(entryFor(e.record, p));
    }
}

bool CompetitionStatus::pick(int upperRow)
{
    // The heading row cannot be picked, so picked_ counts only player rows moved down.
    if (upperRow < 0 || upperRow >= static_cast<int>(upper_.size()) || isHeading(upperRow))
        return false;
    const auto it = upper_.begin() + upperRow;
    lower_.push_back(*it);
    upper_.erase(it);
    ++picked_;
    return true;
}

bool CompetitionStatus::unpick(int lowerRow)
{
    if (lowerRow < 0 || lowerRow >= static_cast<int>(lower_.size()))
        return false;
    // The entry leaves the lower list only; since its flag is unchanged, the next rebuild lists it
    // in the upper list again.
    lower_.erase(lower_.begin() + lowerRow);
    --picked_;
    return true;
}

void CompetitionStatus::save()
{
    if (lower_.empty() || mode_ == Mode::None)
        return;
    Status failure;
    {
        // The save and the lists it leaves are one operation: the file is
        // read once, and the lists are made from what was written.
        Workspace::Operation operation(ws_);
        {
            BusyGuard busy(dialogs_);
            // Every change at once, as one whole file: all are saved or none.
            AllPlayers all(ws_);
            for (const auto& entry : lower_) {
                const int record = entry.record;
                if (record < 1 || record > all.count())
                    continue;
                // In mode In the picked players go out ("N"); in mode Out they come in ("Y").
                all[record].in_competition = mode_ == Mode::In ? "N" : "Y";
            }
            // A failed load is reported as it is, and nothing is written.
            failure = all.status() ? all.save() : all.status();
        }
        // Rebuilt even after a failed save, so the lists show the file as it now is.
        rebuild();
    }
    if (!failure) {
        std::string text = fileErrorMessage(failure);
        // fileErrorMessage may give nothing for this status, so a general text is shown instead.
        if (text.empty())
            text = "The tournament file could not be written.";
        dialogs_.message(text, "Attention", Dialogs::Icon::Warning);
    }
}

} // namespace fairlog
