#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// The "Backup" / "Restore Files" screen's logic: copies the course file, the
// settings file and the current tournament file to a folder, or back.
//
// Nothing is replaced until every copy is complete: each file is written to
// a temporary name beside its target and moved into place afterwards, so an
// interruption leaves whole files. A restore first checks that the folder
// holds all three files, each a whole number of its records. A save is read
// back and compared before "Done!".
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
    struct Copy;
    bool checkFolder(const std::filesystem::path& folder);
    bool checkRestoreSource(const std::filesystem::path& folder);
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
