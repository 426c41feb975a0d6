#pragma once

#include "data/CourseValues.h"
#include "data/Records.h"
#include "data/Status.h"
#include "screens/ListEntry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class Dialogs;
class Workspace;

// The "Ratings, Pars & Handicap Holes" screen: adding, editing and deleting
// the course settings of "tntcrs.txt". It holds the text of every box, the
// working copy the boxes write into when they are left, and the course list.
class CourseSettings {
public:
    enum class Side { Men = 0, Ladies = 1 };
    enum class Field { Par, Hole, Rating, Slope };

    // One entry box on the two tabs; `hole` (0-17) counts for pars and holes.
    struct Box {
        Side side = Side::Men;
        Field field = Field::Par;
        int hole = 0;
        bool operator==(const Box&) const = default;
    };

    // The values of one tab as the working copy keeps them.
    using SideValues = CourseSide;

    // The boxes of one tab as shown.
    struct SideBoxes {
        std::array<std::string, 18> pars;
        std::string parTotal;
        std::array<std::string, 18> holes;
        std::string rating;
        std::string slope;
    };

    static constexpr int kHoles = 18;
    static constexpr int kNameWidth = 25;

    CourseSettings(Workspace& ws, Dialogs& dialogs);

    // Screen opened: the list is filled, every box and mark cleared.
    void open();

    // The course list, sorted: course_name as 25 characters, 20 blanks and the
    // record number.
    const std::vector<ListEntry>& entries() const { return entries_; }
    // Row of the list's current entry; -1 when none.
    int selectedRow() const { return selected_; }
    // Bumped whenever the entries change, so a form refills its list only then.
    int listGeneration() const { return listGeneration_; }
    // Loads the setting of that list row for editing.
    void chooseEntry(int row);

    // The name box, UTF-8, upper case as typed.
    const std::string& name() const { return name_; }
    void setName(const std::string& utf8);
    // Offers to clear the entries when a new setting is started.
    void leaveNameBox();
    // "Edit Setting" while a loaded setting is edited, else "Add New Setting".
    std::string nameCaption() const;

    // A keystroke changed a box's text. Returns the box that takes the focus
    // next when the value completes the box (auto-advance).
    std::optional<Box> editBox(Box box, const std::string& text);
    const std::string& boxText(Box box) const;
    const std::string& parTotalText(Side side) const { return boxes_[index(side)].parTotal; }

    // Leaving a box writes it into the working copy.
    void leaveBox(Box box);
    void leaveParBox(Side side);
    void leaveHoleBox(Side side, int hole);
    void leaveRatingBox(Side side);
    void leaveSlopeBox(Side side) { leaveRatingBox(side); }
    // "Copy men's pars and holes": the ladies' tab takes the men's pars and
    // handicap holes as the boxes hold them (the ratings stay its own).
    void copyMenToLadies();
    // The focus entered the tabs from elsewhere: the boxes show the working copy.
    void enterTabs();

    // "&Save": adds a new setting (name box filled) or rewrites the one being
    // edited. With a blank name and no setting loaded it asks for a name, so a
    // stored setting is never overwritten by accident. False when nothing was stored.
    bool save();
    // "&Delete": removes the setting of the list's current entry after asking.
    // A setting that a tournament file of the folder uses is not deleted: the
    // files are named instead.
    void deleteSelected();
    // "E&xit": offers to save unsaved changes, then puts the tournament's
    // attached setting back into the course buffer. False keeps the screen open
    // (the user cancelled the name of a new setting while saving).
    bool exit();
    // Esc: leaves without asking and without touching the course buffer.
    void escape();

    bool dirty() const { return dirty_; }
    bool saved() const { return saved_; }
    // Record number of the setting loaded for editing; 0 when none.
    int editingRecord() const { return editing_; }
    const SideValues& working(Side side) const { return working_[index(side)]; }

    // Where the focus goes after a value that completes a par or handicap-hole box.
    static std::optional<Box> nextBox(Box box, const std::string& text);

    // What a kind of box accepts, as shown beside it ("2 to 7 ...").
    static std::string rangeHint(Field field);
    // Why the value left in a box cannot be stored; empty when it can. A box
    // left with such a value beeps, and "&Save" refuses until it is mended.
    std::string boxProblem(Box box) const;
    // The box "&Save" last refused over, for the cursor; nothing after a save.
    std::optional<Box> problemBox() const { return problemBox_; }

private:
    static std::size_t index(Side side) { return side == Side::Men ? 0 : 1; }
    std::string& textOf(Box box);

    void fillList();
    void clearBoxes();
    void clearWorking();
    void showWorking();
    void showParTotal(Side side);
    void buildRecord();
    bool storeNew(const std::string& cp1252Name);
    void reportFailure(const Status& status);
    void refuseUsed(const std::vector<std::string>& files);
    // Notes or clears the problem of a box's text; true when it may be stored.
    bool checkText(Box box);
    // Refuses a save over the first problem, told to the user; true when none.
    bool checkBeforeSave();

    Workspace& ws_;
    Dialogs& dialogs_;
    std::vector<ListEntry> entries_;
    int selected_ = -1;
    int listGeneration_ = 0;
    std::string name_;
    std::array<SideBoxes, 2> boxes_;
    std::array<SideValues, 2> working_{};
    int editing_ = 0;
    bool dirty_ = false;
    bool saved_ = false;
    std::vector<std::pair<Box, std::string>> problems_;
    std::optional<Box> problemBox_;
};

} // namespace fairlog
