#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class FolderLock;
class Workspace;

// The "Backup" / "Restore Files" screen's logic: copies the course file, the
// settings file and the current tournament file to a folder, or back.
//
// Every file goes through the safe write, so an interruption leaves whole
// files. A save refuses the data folder itself, a folder another program
// holds (its lock) and a folder whose files are links; it holds that
// folder's lock while it writes. A restore first checks that the folder
// holds a whole set (one settings record, at least one course, whole player
// records) and replaces the three files as one set: an interrupted restore is
// finished or undone when the folder is next opened. Both read the copies
// back and compare them before "Done!".
class Backup {
public:
    enum class Mode { Save, Restore };
    // What the screen does after the action button.
    enum class Outcome { Stay, Close };

    // Unattended (the command line): no questions, and a "Continue?" is
    // answered by stopping.
    Backup(Workspace& ws, Dialogs& dialogs, Mode mode, bool unattended = false);

    Mode mode() const { return mode_; }
    // "Backup" or "Restore Files".
    std::string caption() const;
    // "Save" or "Restore".
    std::string actionCaption() const;
    bool offersNewFolder() const { return mode_ == Mode::Save; }

    // The action button on `folder`. done() tells whether it got to "Done!".
    Outcome act(const std::filesystem::path& folder);
    bool done() const { return done_; }

    // Makes folder `name` inside `shown`; its path, or nullopt (beep, or
    // "Name in Use!" when it exists).
    std::optional<std::filesystem::path> addFolder(const std::filesystem::path& shown,
                                                   const std::string& name);

    // The three files, in the order they are copied.
    std::vector<std::string> fileNames() const;

private:
    bool checkFolder(const std::filesystem::path& folder);
    bool checkRestoreSource(const std::filesystem::path& folder);
    bool checkSaveTarget(const std::filesystem::path& folder, FolderLock& targetLock);
    bool copyAll(const std::filesystem::path& from, const std::filesystem::path& to);
    // Shows a "Continue?" question; true when the user wants to try again.
    bool retry(const std::string& question);
    void afterwards();

    Workspace& ws_;
    Dialogs& dialogs_;
    Mode mode_;
    bool unattended_;
    bool done_ = false;
};

inline constexpr const char* kNoTournamentSelected = "No Tournament File Selected!";

} // namespace fairlog
