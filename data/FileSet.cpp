/*
 * Replaces several files of one folder so that either all of them change or none do. It uses
 * waiting copies named with kFileSetSuffix and a journal listing them. replaceFileSet writes the
 * copies, then the journal, then renames each copy over its target and removes the journal.
 * settleFileSet, run when the folder is opened, finishes any set whose journal exists and deletes
 * waiting copies that have none. Once the journal exists, the change counts as made.
 */
#include "data/FileSet.h"

#include "data/FileNames.h"
#include "data/WholeFile.h"
#include "data/WritePort.h"

#include <optional>
#include <sstream>

namespace fairlog {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalHeading = "fairlog file set";

fs::path waitingCopy(const fs::path& folder, const std::string& name)
{
    return folder / (name + kFileSetSuffix);
}

bool isPlainFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    // For example, {A, B, C} gives "A, B and C", {A, B} gives "A and B", and {A} gives "A".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// The names a journal lists; nothing for a journal that is not one.
std::optional<std::vector<std::string>> journalNames(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    // The first line must be exactly the heading. Any later line that is not a plain file name
    // rejects the whole journal, so settling never moves a file to a name with a folder part.
    if (!std::getline(in, line) || line != kJournalHeading)
        return std::nullopt;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        if (!isPlainFileName(line))
            return std::nullopt;
        names.push_back(line);
    }
    return names;
}

} // namespace

Status replaceFileSet(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::string> changing;
    for (const auto& [name, bytes] : files) {
        if (!isPlainFileName(name))
            return Status::fail(FileError::BadName, 0, name, name);
        if (Status allowed = writeAllowed(folder / name); !allowed)
            return allowed;
        std::string present;
        // A target that already holds the new bytes gets no waiting copy, so restoring unchanged
        // files writes nothing.
        if (isPlainFile(folder / name) && readWholeFile(folder / name, present) && present == bytes)
            continue;
        if (Status s = writeWholeFile(waitingCopy(folder, name), bytes); !s) {
            // A failed copy removes the copies already written, leaving the folder as it was.
            for (const std::string& written : changing)
                (void)removeFile(waitingCopy(folder, written));
            return s;
        }
        changing.push_back(name);
    }
    if (changing.empty())
        return Status::ok();
    // From here on the set is replaced, whatever happens to this program.
    std::string journal = std::string(kJournalHeading) + "\n";
    for (const std::string& name : changing)
        journal += name + "\n";
    // The journal is written only after every copy has been written. If writing it fails, the
    // copies are removed and nothing has changed.
    if (Status s = writeWholeFile(folder / kFileSetJournalName, journal); !s) {
        for (const std::string& name : changing)
            (void)removeFile(waitingCopy(folder, name));
        return s;
    }
    for (const std::string& name : changing) {
        std::error_code ec;
        fs::rename(waitingCopy(folder, name), folder / name, ec);
        // The journal stays: the next opening of the folder finishes the set.
        if (ec)
            return statusFromErrno(ec.value(), (folder / name).string());
    }
    // Removing the journal marks the set finished, and its status is the result.
    return removeFile(folder / kFileSetJournalName);
}

std::string settleFileSet(const fs::path& folder)
{
    // Where the journal cannot be written, the folder is left as it is and nothing is reported.
    if (!writeAllowed(folder / kFileSetJournalName))
        return {};
    std::string said;
    std::string text;
    const fs::path journal = folder / kFileSetJournalName;
    if (isPlainFile(journal) && readWholeFile(journal, text)) {
        if (const auto names = journalNames(text)) {
            bool whole = true;
            for (const std::string& name : *names) {
                std::error_code ec;
                // Copies moved by an earlier attempt are gone and are skipped, so the same journal
                // can be settled more than once.
                if (isPlainFile(waitingCopy(folder, name)))
                    fs::rename(waitingCopy(folder, name), folder / name, ec);
                // After one failed rename the rest are still tried. The early return then keeps
                // the journal so the next opening tries again.
                whole = whole && !ec;
            }
            if (!whole)
                return "The files " + joined(*names) + " of an interrupted restore could not all be put in place; " +
                       "they will be tried again when the folder is next opened.";
            said = "A restore of " + joined(*names) + " was interrupted; it has been finished.";
        }
        (void)removeFile(journal);
    }
    // New files without a journal: the set never began to replace anything.
    std::vector<std::string> undone;
    std::error_code ec;
    // An error from the directory iterator ends the scan without reporting anything.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string suffix = kFileSetSuffix;
        // The name must be longer than the suffix, so a file named only .fairlog-new is left
        // alone.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            isPlainFile(it->path()))
            undone.push_back(name);
    }
    for (const std::string& name : undone)
        (void)removeFile(folder / name);
    // A message about a finished set takes precedence over the one about an undone set.
    if (!undone.empty() && said.empty())
        said = "A restore was interrupted before it changed anything; the files are as they were.";
    return said;
}

} // namespace fairlog
