/*
 * Carries out one backup or restore for the screen. act() needs a tournament name and checks the
 * chosen folder. A restore also checks that the folder holds a whole set and asks twice for
 * confirmation; a save takes that folder's lock. copyAll() then reads every source whole, closes
 * the workspace's files, writes the copies and reads each back to compare. afterwards() reloads
 * the folder and leaves no tournament selected. Every message goes through the Dialogs port;
 * unattended, each question becomes a warning and the action stops, and done_ records whether the
 * last act reached "Done!".
 */
#include "backup/Backup.h"

#include "data/DataFolder.h"
#include "data/Dialogs.h"
#include "data/FileNames.h"
#include "data/FileSet.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "data/WritePort.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace fairlog {
namespace {

// Qt's file checks need a QString; path::string() gives the narrow form and fromStdString reads
// those bytes as UTF-8.
QString qs(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

Backup::Backup(Workspace& ws, Dialogs& dialogs, Mode mode, bool unattended)
    : ws_(ws), dialogs_(dialogs), mode_(mode), unattended_(unattended)
{
}

std::string Backup::caption() const
{
    return mode_ == Mode::Save ? "Backup" : "Restore Files";
}

std::string Backup::actionCaption() const
{
    return mode_ == Mode::Save ? "Save" : "Restore";
}

std::vector<std::string> Backup::fileNames() const
{
    // A save writes the tournament file last and a restore lists it first; the checks, the
    // messages and copyAll all follow this order.
    if (mode_ == Mode::Save)
        return {kCourseFileName, kSettingsFileName, ws_.tournamentName};
    return {ws_.tournamentName, kCourseFileName, kSettingsFileName};
}

bool Backup::retry(const std::string& question)
{
    // Unattended, the question is only shown as a warning and the answer is always "stop", so a
    // command-line run never waits for input.
    if (unattended_) {
        dialogs_.message(question, "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return dialogs_.ask(question, "Attention", Dialogs::Buttons::OkCancel, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Ok;
}

Backup::Outcome Backup::act(const std::filesystem::path& folder)
{
    BusyGuard busy(dialogs_);
    // Cleared first, so every early return leaves done() false.
    done_ = false;
    if (ws_.tournamentName.empty()) {
        dialogs_.message(kNoTournamentSelected, "Attention", Dialogs::Icon::Warning);
        // This is the only place act returns Close: with no tournament there is nothing to copy.
        return Outcome::Close;
    }
    if (!checkFolder(folder))
        return Outcome::Stay;
    if (mode_ == Mode::Restore && !checkRestoreSource(folder))
        return Outcome::Stay;
    // An unattended restore skips both confirmations.
    if (mode_ == Mode::Restore && !unattended_) {
        if (dialogs_.ask("This will overprint your current files!", "Warning!", Dialogs::Buttons::OkCancel,
                         Dialogs::Icon::Warning) != Dialogs::Answer::Ok)
            return Outcome::Stay;
        if (dialogs_.ask("Are You Sure?", "Attention", Dialogs::Buttons::OkCancel, Dialogs::Icon::Question) !=
            Dialogs::Answer::Ok)
            return Outcome::Stay;
    }
    const bool saving = mode_ == Mode::Save;
    // Held while the copies are written, so no program starts in that folder meanwhile.
    FolderLock targetLock;
    // The lock lives in act, not in checkSaveTarget, so it stays held through copyAll until act
    // returns.
    if (saving && !checkSaveTarget(folder, targetLock))
        return Outcome::Stay;
    // A save copies the data folder into the chosen one; a restore copies the other way.
    if (!copyAll(saving ? ws_.dataDir() : folder, saving ? folder : ws_.dataDir()))
        return Outcome::Stay;
    done_ = true;
    dialogs_.message("Done!", "Attention", Dialogs::Icon::Information);
    return Outcome::Stay;
}

bool Backup::checkFolder(const std::filesystem::path& folder)
{
    // A lambda, so the check after "Continue?" looks at the disk again and sees a medium put in
    // meanwhile.
    const auto isFolder = [&folder] { return !folder.empty() && QFileInfo(qs(folder)).isDir(); };
    if (!isFolder()) {
        // A save into a folder not made yet, on a drive that is there, offers
        // to make it.
        const std::filesystem::path above = folder.parent_path();
        // The offer needs an attended save, an existing parent folder and nothing at that path.
        // For example, saving to /media/usb/club while /media/usb exists asks "Make the folder
        // ...?"; if /media/usb is absent, or a plain file is named club, the "Drive Unavailable!"
        // path is taken instead.
        const bool canMake = mode_ == Mode::Save && !unattended_ && !folder.empty() && !above.empty() &&
                             QFileInfo(qs(above)).isDir() && !QFileInfo::exists(qs(folder));
        if (canMake) {
            if (dialogs_.ask("Make the folder " + folder.string() + "?", "Attention", Dialogs::Buttons::YesNo,
                             Dialogs::Icon::Question) != Dialogs::Answer::Yes)
                return false;
            if (!QDir().mkpath(qs(folder))) {
                dialogs_.message("The folder " + folder.string() + " cannot be made. Nothing was copied.",
                                 "Attention", Dialogs::Icon::Warning);
                return false;
            }
        } else {
            // OK looks once more (the medium may have been put in); the
            // question is not asked again.
            if (!retry("Drive Unavailable! Continue?"))
                return false;
            if (!isFolder()) {
                dialogs_.message("The folder " + folder.string() + " cannot be reached. Nothing was copied.",
                                 "Attention", Dialogs::Icon::Warning);
                return false;
            }
        }
    }
    // Checked only once the folder exists, whether it was found or just made.
    if (samePlace(folder, ws_.dataDir())) {
        dialogs_.message("That folder is the data folder itself. Choose another folder.", "Attention",
                         Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

bool Backup::checkRestoreSource(const std::filesystem::path& folder)
{
    // Only a whole set comes back: one settings record, at least one course,
    // whole player records.
    std::string missing;
    std::vector<std::string> problems;
    // Missing names are gathered into one comma list; each present file gets at most one problem,
    // the first rule that fits.
    for (const std::string& name : fileNames()) {
        const QFileInfo info(qs(folder / name));
        if (!info.exists()) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        const qint64 size = info.size();
        const std::string bytes = " (" + std::to_string(size) + " bytes)";
        // The settings file must be exactly one record and the course file a nonzero multiple of
        // its record size. The tournament file only needs whole player records, so an empty one
        // passes (0 % size is 0).
        if (!info.isFile())
            problems.push_back(name + " is not a file");
        else if (name == kSettingsFileName && size == 0)
            problems.push_back(name + " is empty");
        else if (name == kSettingsFileName && size != static_cast<qint64>(Settings::kSize))
            problems.push_back(name + " is not one settings record" + bytes);
        else if (name == kCourseFileName && size == 0)
            problems.push_back(name + " is empty");
        else if (name == kCourseFileName && size % static_cast<qint64>(Course::kSize) != 0)
            problems.push_back(name + " is not whole course records" + bytes);
        else if (name != kSettingsFileName && name != kCourseFileName &&
                 size % static_cast<qint64>(Player::kSize) != 0)
            problems.push_back(name + " is not whole player records" + bytes);
    }
    if (missing.empty() && problems.empty())
        return true;
    // The message is built from the checks above. With the tournament file missing and one problem
    // p it reads "... The folder F lacks NAME.TNT; p."; with nothing missing and problems a and b
    // it reads "... The folder F: a; b."
    std::string text = "Nothing was restored. The folder " + folder.string();
    text += missing.empty() ? ":" : " lacks " + missing;
    for (std::size_t i = 0; i < problems.size(); ++i)
        text += (i == 0 && missing.empty() ? " " : "; ") + problems[i];
    dialogs_.message(text + ".", "Attention", Dialogs::Icon::Warning);
    return false;
}

bool Backup::checkSaveTarget(const std::filesystem::path& folder, FolderLock& targetLock)
{
    // Another program working in that folder keeps its files.
    if (!targetLock.take(folder)) {
        dialogs_.message(targetLock.refusal() + " Nothing was copied.", "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // The lock was taken, but it reports that the folder cannot be written.
    if (targetLock.readOnly()) {
        dialogs_.message("The folder " + folder.string() + " cannot be written. Nothing was copied.",
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    // A link in place of a file would carry the copy somewhere else.
    for (const std::string& name : fileNames()) {
        std::error_code ec;
        // symlink_status does not follow a link. A file that is not there yields a not-found
        // status, so absent files pass this check.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder / name, ec))) {
            dialogs_.message((folder / name).string() +
                                 " is a link to another file. Nothing was copied; remove the link or choose "
                                 "another folder.",
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
    }
    return true;
}

bool Backup::copyAll(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A folder that can only be read is said at once, before anything closes.
    for (const std::string& name : fileNames())
        if (Status allowed = writeAllowed(to / name); !allowed) {
            // When fileErrorMessage has no text for the status, its detail is shown instead.
            dialogs_.message(fileErrorMessage(allowed).empty() ? allowed.detail : fileErrorMessage(allowed),
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
    // Every source is read whole before anything is written or closed.
    std::vector<std::pair<std::string, std::string>> copies;
    for (const std::string& name : fileNames()) {
        std::string bytes;
        // A permission error is reported as another program holding the file; any other error
        // shows the path and its detail.
        if (Status read = readWholeFile(from / name, bytes); !read) {
            dialogs_.message(read.number == EACCES ? "File Networked. Exit Other Program!"
                                                   : (from / name).string() + " cannot be read: " + read.detail,
                             "Attention", Dialogs::Icon::Warning);
            return false;
        }
        copies.emplace_back(name, std::move(bytes));
    }

    // The workspace's files are closed only after every read succeeded, so a failed read leaves
    // the open workspace as it was.
    ws_.closeTournamentFile();
    ws_.courseFile().close();
    ws_.settingsFile().close();
    Status written = Status::ok();
    if (mode_ == Mode::Restore) {
        // The three files are replaced as one set.
        written = replaceFileSet(to, copies);
    } else {
        // A save stops at the first failed write; files after it keep their old contents in the
        // target.
        for (const auto& [name, bytes] : copies)
            if (written)
                written = writeWholeFile(to / name, bytes);
    }
    // Read back what is now on disk and compare it with what was meant.
    std::string failed;
    // Only when every write succeeded is each file compared with its source; after a write error,
    // only that error is reported.
    if (!written)
        failed += fileErrorMessage(written).empty() ? written.detail + "\n" : fileErrorMessage(written) + "\n";
    for (const auto& [name, bytes] : copies) {
        std::string now;
        if (written && (!readWholeFile(to / name, now) || now != bytes))
            failed += (to / name).string() + " does not match its source after copying\n";
    }
    // Runs whether or not the copy succeeded, because the workspace's files were closed above and
    // must be loaded again.
    afterwards();
    if (!failed.empty()) {
        dialogs_.message((written.number == EACCES ? "File Networked. Exit Other Program!\n" : "") +
                             std::string("The copy is not complete:\n") + failed,
                         "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void Backup::afterwards()
{
    // start_load again; the tournament file stays closed until one is chosen.
    const std::string problem = start_load(ws_);
    // After any copy no tournament is selected, so the user must choose one again; a restore may
    // have brought back a different file.
    ws_.closeTournamentFile();
    ws_.tournamentName.clear();
    ws_.courseNumber = 0;
    ws_.loaded = false;
    if (!problem.empty())
        dialogs_.message(problem, "Attention", Dialogs::Icon::Warning);
}

std::optional<std::filesystem::path> Backup::addFolder(const std::filesystem::path& shown,
                                                       const std::string& name)
{
    // Spaces and tabs are trimmed at both ends: "  Club 2\t" becomes "Club 2". A name made only of
    // blanks gives npos and becomes empty.
    const auto b = name.find_first_not_of(" \t");
    const std::string trimmed =
        b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(" \t") - b + 1);
    if (trimmed.empty() || !isPlainFileName(trimmed)) {
        dialogs_.beep();
        return std::nullopt;
    }
    const std::filesystem::path path = shown / trimmed;
    // exists() is true for a file as well as a folder, so either name is refused.
    if (QFileInfo::exists(qs(path))) {
        dialogs_.message("Name in Use!", "Attention", Dialogs::Icon::Warning);
        return std::nullopt;
    }
    // mkdir makes only this one level, and it fails when `shown` itself is missing.
    if (!QDir().mkdir(qs(path))) {
        dialogs_.beep();
        return std::nullopt;
    }
    return path;
}

} // namespace fairlog
