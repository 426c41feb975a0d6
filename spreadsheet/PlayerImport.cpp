/*
 * Holds the import dialog's state. load reads and parses a file, guesses a mapping and plans;
 * setMapping changes one column and plans again; run applies the current plan. table_, mapping_
 * and plan_ are kept in step: each change of the table or mapping ends in replan, which works out
 * the plan afresh against the workspace. As a result, the preview and run always see the plan for
 * the current mapping. done_ stops a second run until the next load.
 */
#include "spreadsheet/PlayerImport.h"

#include "data/Dialogs.h"
#include "data/RecordFile.h"
#include "data/Workspace.h"

#include <algorithm>

namespace fairlog {

PlayerImport::PlayerImport(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

bool PlayerImport::load(const std::filesystem::path& file)
{
    file_ = file;
    // Cleared here so that a newly loaded file may be run even after an earlier import.
    done_ = false;
    std::string bytes;
    if (Status s = readWholeFile(file, bytes); !s) {
        dialogs_.message("The file " + file.filename().string() + " cannot be read: " + s.detail, "Attention",
                         Dialogs::Icon::Warning);
        return false;
    }
    table_ = readCsv(bytes);
    if (!table_.notText.empty()) {
        // Nothing is planned from bytes that are not text.
        plan_ = {};
        mapping_.clear();
        dialogs_.message("The file " + file.filename().string() +
                             " is not a spreadsheet's text: " + table_.notText + ". Nothing was imported.",
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    mapping_ = guessMapping(table_.header);
    // The plan is made even when the file ends inside quotes; that case only warns, and load still
    // returns true if there are rows.
    replan();
    if (table_.openQuote)
        dialogs_.message(openQuoteText(*table_.openQuote) +
                             ". Correct the file, or import it as it was read.",
                         "Attention", Dialogs::Icon::Warning);
    if (table_.rows.empty()) {
        dialogs_.message("The file " + file.filename().string() + " holds no players under its header line.",
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

std::string PlayerImport::fileDescription() const
{
    // For example, "3 rows, " followed by the separator and encoding names.
    return std::to_string(table_.rows.size()) + (table_.rows.size() == 1 ? " row, " : " rows, ") +
           separatorName(table_.separator) + " separated, " + encodingName(table_.encoding);
}

void PlayerImport::setMapping(int column, PlayerColumn target)
{
    // An out-of-range column is ignored without replanning.
    if (column < 0 || column >= static_cast<int>(mapping_.size()))
        return;
    // Taking the target off every other column keeps each target on one column. For example,
    // choosing LastName for column 2 turns column 0's LastName into Ignore. Any number of columns
    // may hold Ignore.
    if (target != PlayerColumn::Ignore)
        std::replace(mapping_.begin(), mapping_.end(), target, PlayerColumn::Ignore);
    mapping_[static_cast<std::size_t>(column)] = target;
    replan();
}

void PlayerImport::replan()
{
    plan_ = planImport(ws_, table_, mapping_);
}

int PlayerImport::previewRows() const
{
    // At most kPreviewRows, and fewer for a shorter file.
    return std::min<int>(kPreviewRows, static_cast<int>(table_.rows.size()));
}

std::string PlayerImport::actionText(int row) const
{
    if (row < 0 || row >= static_cast<int>(plan_.rows.size()))
        return {};
    switch (plan_.rows[static_cast<std::size_t>(row)].action) {
    case ImportRow::Action::Add: return "Add";
    case ImportRow::Action::Update: return "Update";
    // Skip and any value outside the enum fall through to "Skip".
    case ImportRow::Action::Skip: break;
    }
    return "Skip";
}

std::string PlayerImport::summary() const
{
    std::string text = importSummary(plan_);
    if (table_.openQuote)
        text = openQuoteText(*table_.openQuote) + ". " + text;
    // Appended whenever no column maps to LastName.
    if (std::find(mapping_.begin(), mapping_.end(), PlayerColumn::LastName) == mapping_.end())
        text += " No column goes to Last Name: choose one above its column.";
    return text;
}

bool PlayerImport::run()
{
    // Beeps when this load has already been imported or the plan would write nothing.
    if (done_ || plan_.added + plan_.updated == 0) {
        dialogs_.beep();
        return false;
    }
    // Asks only when the file ended inside quotes; any answer other than Yes cancels without
    // writing.
    if (table_.openQuote &&
        dialogs_.ask(openQuoteText(*table_.openQuote) + ".\nImport the file as it was read all the same?",
                     "Attention", Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return false;
    Status written;
    {
        BusyGuard busy(dialogs_);
        written = applyImport(ws_, plan_);
    }
    if (!written) {
        dialogs_.message("The players could not be imported; the tournament file is as it was.\n" +
                             written.detail,
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // Set only after success, so a failed run can be tried again.
    done_ = true;
    dialogs_.message("Players imported. " + importSummary(plan_), "Import Players",
                     Dialogs::Icon::Information);
    return true;
}

} // namespace fairlog
