#pragma once

#include "players/TournamentFiles.h"
#include "screens/ListEntry.h"

#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// The "Select Tournament File" screen: the tournament files of the data
// folder, a new file name, and the course setting attached to the file chosen.
class TournamentFileSelect {
public:
    enum class Outcome {
        Stay,   // the screen stays open
        Leave,  // close the screen, nothing more done
        Opened, // a file was opened or created: close and show it
    };

    TournamentFileSelect(Workspace& ws, Dialogs& dialogs);

    // Fills the file and course lists and chooses the first course.
    void open();
    void refreshFiles();

    const std::vector<std::string>& files() const { return files_; }
    const std::vector<ListEntry>& courses() const { return courses_; }
    // Position of the chosen course in courses(); -1 when none is chosen.
    int courseChoice() const { return courseChoice_; }
    // The selected-file panel.
    const std::string& selectedFile() const { return selected_; }

    // The "New Filename" box as typed (UTF-8).
    const std::string& newName() const { return newName_; }
    void setNewName(std::string text) { newName_ = std::move(text); }
    // Shown beside the "New Filename" box as it is typed: the file name that
    // "&Continue" will make ("Spring 26" makes SPRING 2.TNT, cut to 8
    // letters), or why none can be made; empty while the box is blank.
    std::string newNamePreview() const;
    // True once after the screen blanked the box and wants the cursor in it.
    bool takeNewNameFocus();

    void clickFile(const std::string& name);
    void chooseCourse(int index);
    void leaveNewNameBox();
    void deleteFile();
    Outcome pressContinue();
    // Esc: the screen closes, leaving the current file as it is.
    void escape();

private:
    bool openSelected();
    bool createNew();
    void chooseCourseNumber(int record);

    Workspace& ws_;
    Dialogs& dialogs_;
    std::vector<std::string> files_;
    std::vector<ListEntry> courses_;
    int courseChoice_ = -1;
    std::string selected_;
    std::string newName_;
    bool focusNewName_ = false;
};

} // namespace fairlog
