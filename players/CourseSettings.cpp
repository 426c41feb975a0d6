/*
 * Runs the course-setting screen with three layers of state: the text of each box per tab, a
 * working copy of the values per side, and the record buffer ws_.course that the Workspace reads,
 * appends or rewrites. Text flows from editBox into the boxes, from leaveBox into the working
 * copy, and from buildRecord into ws_.course just before a save; showWorking goes the other way
 * and refills the boxes from the working copy. Range problems noted when a box is left are kept in
 * problems_, and they block a save ahead of the whole-side checks of checkCourseSide. After each
 * store or delete the list is rebuilt, and exit reloads the tournament's attached setting into the
 * buffer.
 */
#include "players/CourseSettings.h"

#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/FixedText.h"
#include "data/KeyFilter.h"
#include "data/NumberText.h"
#include "data/RecordDeletion.h"
#include "data/Status.h"
#include "data/Workspace.h"
#include "players/CourseChecks.h"
#include "players/CourseUse.h"
#include "screens/ListEntry.h"

#include <algorithm>

namespace fairlog {
namespace {

constexpr const char* kTitle = "Attention";

// A name typed anywhere but the name box gets the name box's upper-casing.
std::string upperName(const std::string& cp1252)
{
    // Each byte goes through the same key filter as the name box, so a name given in the dialog is
    // upper-cased like a typed one.
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252)
        out += static_cast<char>(key_filter(KeyMode::Upper, static_cast<unsigned char>(c)).ch);
    return out;
}

// 0 and negatives show as an empty box, so unplayed pars and unset ranks stay blank.
std::string wholeText(int value)
{
    return value > 0 ? std::to_string(value) : std::string();
}

std::int16_t boxValue(const std::string& text)
{
    return static_cast<std::int16_t>(wholeNumber(text));
}

} // namespace

CourseSettings::CourseSettings(Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs)
{
}

// editing_ 0 means the next save adds a new setting rather than rewriting one.
void CourseSettings::open()
{
    fillList();
    name_.clear();
    clearBoxes();
    clearWorking();
    editing_ = 0;
    dirty_ = false;
    saved_ = false;
}

void CourseSettings::fillList()
{
    // Refilling drops the selection and bumps listGeneration_ so the form knows to reload its
    // list.
    entries_ = courseEntries(ws_);
    selected_ = -1;
    ++listGeneration_;
}

void CourseSettings::chooseEntry(int row)
{
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    const int n = entries_[static_cast<std::size_t>(row)].record;
    // Rows whose record number is not positive stand for no setting and are ignored.
    if (n <= 0)
        return;
    selected_ = row;
    name_.clear();
    clearBoxes();
    clearWorking();
    // readCourse leaves the record in ws_.course, which save later rewrites in place, so the
    // buffer must stay loaded while the setting is edited.
    ws_.readCourse(n);
    working_[index(Side::Men)] = menSide(ws_.course);
    working_[index(Side::Ladies)] = ladiesSide(ws_.course);
    editing_ = n;
    showWorking();
    // Cleared after showWorking, since filling the boxes from the record is not an edit.
    dirty_ = false;
}

void CourseSettings::setName(const std::string& utf8)
{
    name_ = utf8;
}

void CourseSettings::leaveNameBox()
{
    selected_ = -1;
    bool hasPars = false;
    for (const SideValues& side : working_)
        for (int h = 0; h < 10; ++h)
            hasPars = hasPars || side.pars[static_cast<std::size_t>(h)] > 0;
    // No keeps the values, so a new setting can start from the loaded one.
    if (hasPars && dialogs_.askYesNo("Adding New Setting. Clear Entries?", kTitle)) {
        // Yes clears the boxes, the buffer and the working copy and drops the loaded record, so
        // the next save appends.
        clearBoxes();
        ws_.course = Course{};
        clearWorking();
        editing_ = 0;
    }
    dirty_ = false;
}

std::string CourseSettings::nameCaption() const
{
    // A loaded setting with a blank name box is edited in place; typing a name turns the save into
    // an add, the same rule save follows.
    return trimBlanks(name_).empty() && editing_ > 0 ? "Edit Setting" : "Add New Setting";
}

std::string& CourseSettings::textOf(Box box)
{
    SideBoxes& b = boxes_[index(box.side)];
    // The hole is clamped to 0-17; rating and slope boxes ignore it.
    const auto h = static_cast<std::size_t>(std::clamp(box.hole, 0, kHoles - 1));
    switch (box.field) {
    case Field::Par: return b.pars[h];
    case Field::Hole: return b.holes[h];
    case Field::Rating: return b.rating;
    case Field::Slope: break;
    }
    return b.slope;
}

const std::string& CourseSettings::boxText(Box box) const
{
    return const_cast<CourseSettings*>(this)->textOf(box);
}

std::optional<CourseSettings::Box> CourseSettings::editBox(Box box, const std::string& text)
{
    textOf(box) = text;
    dirty_ = true;
    // The box keeps its text even when no box follows; nothing is checked until the box is left.
    return nextBox(box, text);
}

std::optional<CourseSettings::Box> CourseSettings::nextBox(Box box, const std::string& text)
{
    if (box.field != Field::Par && box.field != Field::Hole)
        return std::nullopt;
    const int value = wholeNumber(text);
    // "1" may still become 10 to 19, so it waits for a second digit or Tab.
    if (box.hole < kHoles - 1) {
        if (value > 1 && value < 20)
            return Box{box.side, box.field, box.hole + 1};
        return std::nullopt;
    }
    // On the last hole any value above 1 leaves the row, 10 and above included: pars go to the
    // first rank box, ranks to the rating box.
    if (value <= 1)
        return std::nullopt;
    if (box.field == Field::Par)
        return Box{box.side, Field::Hole, 0};
    return Box{box.side, Field::Rating, 0};
}

std::string CourseSettings::rangeHint(Field field)
{
    return courseRangeHint(field);
}

std::string CourseSettings::boxProblem(Box box) const
{
    for (const auto& [where, message] : problems_)
        if (where == box)
            return message;
    return {};
}

bool CourseSettings::checkText(Box box)
{
    // Rating and slope problems are kept under hole 0, the box checkCourseSide uses for them, so
    // each box has at most one entry.
    if (box.field == Field::Rating || box.field == Field::Slope)
        box.hole = 0;
    // The box's earlier problem is dropped before its new text is judged, so a mended box clears
    // its entry.
    std::erase_if(problems_, [box](const auto& p) { return p.first == box; });
    const NumberRule rule = courseRule(box.field);
    if (checkedNumber(textOf(box), rule))
        return true;
    const std::string side = box.side == Side::Men ? "Men's " : "Ladies' ";
    std::string what;
    switch (box.field) {
    case Field::Par: what = side + "par of hole " + std::to_string(box.hole + 1); break;
    case Field::Hole: what = side + "handicap hole of hole " + std::to_string(box.hole + 1); break;
    case Field::Rating: what = side + "course rating"; break;
    case Field::Slope: what = side + "slope rating"; break;
    }
    problems_.emplace_back(box, rangeMessage(what, rule));
    dialogs_.beep();
    return false;
}

bool CourseSettings::checkBeforeSave()
{
    problemBox_.reset();
    std::optional<CourseProblem> problem;
    // Box problems come first, the oldest first, then the men's side, then the ladies'; only the
    // first is shown, and its box is kept for the cursor.
    if (!problems_.empty())
        problem = CourseProblem{problems_.front().first, problems_.front().second};
    if (!problem)
        problem = checkCourseSide(working_[index(Side::Men)], Side::Men);
    if (!problem)
        problem = checkCourseSide(working_[index(Side::Ladies)], Side::Ladies);
    if (!problem)
        return true;
    problemBox_ = problem->box;
    dialogs_.message(problem->message, kTitle, Dialogs::Icon::Warning);
    return false;
}

void CourseSettings::leaveBox(Box box)
{
    // Par and rank boxes reach the working copy even when their text failed the check; rating and
    // slope keep their last good value.
    checkText(box);
    switch (box.field) {
    case Field::Par: leaveParBox(box.side); break;
    case Field::Hole: leaveHoleBox(box.side, box.hole); break;
    case Field::Rating: leaveRatingBox(box.side); break;
    case Field::Slope: leaveSlopeBox(box.side); break;
    }
}

void CourseSettings::leaveParBox(Side side)
{
    SideBoxes& b = boxes_[index(side)];
    SideValues& w = working_[index(side)];
    int sum = 0;
    // Every par box of the side is reread, not just the one left, so the total always matches the
    // working copy. Example: eighteen 4s give "72"; all blank gives an empty total.
    for (std::size_t h = 0; h < kHoles; ++h) {
        w.pars[h] = boxValue(b.pars[h]);
        sum += w.pars[h];
    }
    b.parTotal = wholeText(sum);
}

void CourseSettings::leaveHoleBox(Side side, int hole)
{
    if (hole < 0 || hole >= kHoles)
        return;
    const auto h = static_cast<std::size_t>(hole);
    working_[index(side)].holes[h] = boxValue(boxes_[index(side)].holes[h]);
}

void CourseSettings::leaveRatingBox(Side side)
{
    SideBoxes& b = boxes_[index(side)];
    SideValues& w = working_[index(side)];
    // A value that cannot be stored stays as typed, to be mended.
    if (const auto rating = checkedNumber(b.rating, courseRule(Field::Rating))) {
        // Reformatted through ratingText so the box shows the stored form.
        b.rating = ratingText(*rating);
        // Only column 3 has boxes; the record's other two columns stay 0.
        w.ratings = {0.0F, 0.0F, static_cast<float>(*rating)};
    }
    if (const auto slope = checkedNumber(b.slope, courseRule(Field::Slope)))
        w.slopes = {0, 0, static_cast<std::int16_t>(*slope)};
}

void CourseSettings::copyMenToLadies()
{
    const SideBoxes& men = boxes_[index(Side::Men)];
    SideBoxes& ladies = boxes_[index(Side::Ladies)];
    // Only the texts are copied; the leave helpers then turn them into the ladies' working values
    // and par total.
    ladies.pars = men.pars;
    ladies.holes = men.holes;
    leaveParBox(Side::Ladies);
    for (int h = 0; h < kHoles; ++h)
        leaveHoleBox(Side::Ladies, h);
    dirty_ = true;
}

void CourseSettings::enterTabs()
{
    // Text typed but not yet written by leaving its box is replaced by the working copy.
    showWorking();
}

void CourseSettings::showWorking()
{
    for (Side side : {Side::Men, Side::Ladies}) {
        SideBoxes& b = boxes_[index(side)];
        const SideValues& w = working_[index(side)];
        int sum = 0;
        for (std::size_t h = 0; h < kHoles; ++h) {
            b.pars[h] = wholeText(w.pars[h]);
            b.holes[h] = wholeText(w.holes[h]);
            sum += w.pars[h];
        }
        b.parTotal = wholeText(sum);
        // A rating of 0 shows blank, matching its "not rated" note.
        b.rating = w.ratings[2] > 0 ? ratingText(w.ratings[2]) : std::string();
        b.slope = wholeText(w.slopes[2]);
    }
}

void CourseSettings::clearBoxes()
{
    for (SideBoxes& b : boxes_)
        b = SideBoxes{};
    // Problems belong to the box texts, so they are cleared with them.
    problems_.clear();
}

void CourseSettings::clearWorking()
{
    working_ = {};
}

void CourseSettings::buildRecord()
{
    storeSides(ws_.course, working_[index(Side::Men)], working_[index(Side::Ladies)]);
}

bool CourseSettings::storeNew(const std::string& cp1252Name)
{
    // The buffer is reset so fields of a loaded setting do not carry into the new record.
    ws_.course = Course{};
    ws_.course.course_name.set(cp1252Name);
    buildRecord();
    if (const Status s = ws_.appendCourse(ws_.course); !s) {
        // On failure the name, boxes and working copy stay, so the user can try again.
        reportFailure(s);
        return false;
    }
    // The working copy stays, so the next setting can start from these values.
    name_.clear();
    clearBoxes();
    fillList();
    editing_ = 0;
    return true;
}

bool CourseSettings::save()
{
    // Runs before any branch, so neither an add nor a rewrite stores a side that fails its checks.
    if (!checkBeforeSave())
        return false;
    // A typed name always means a new setting, even while one is loaded for editing.
    const std::string typed = trimBlanks(name_);
    bool stored = false;
    if (!typed.empty()) {
        stored = storeNew(utf8ToCp1252(typed));
    } else if (editing_ > 0) {
        // The buffer still holds the loaded setting, name included.
        buildRecord();
        if (const Status s = ws_.writeCourse(editing_, ws_.course); !s) {
            reportFailure(s);
            return false;
        }
        // Unlike an add, a rewrite clears everything, working copy included, since the buffer held
        // the edited record.
        clearBoxes();
        ws_.course = Course{};
        clearWorking();
        name_.clear();
        editing_ = 0;
        selected_ = -1;
        stored = true;
    } else {
        // Nothing loaded and no name: this can only be a new setting.
        const auto answer = dialogs_.input("Enter a Name for the New Setting", kTitle, {});
        if (!answer)
            return false;
        // Converted, trimmed and upper-cased as the name box would be; Cancel or a blank name
        // stores nothing, and save returns false.
        const std::string given = upperName(trimBlanks(utf8ToCp1252(*answer)));
        if (given.empty())
            return false;
        stored = storeNew(given);
    }
    if (stored) {
        saved_ = true;
        dirty_ = false;
    }
    return stored;
}

void CourseSettings::deleteSelected()
{
    // A missing row and a row without a record get the same prompt.
    if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) {
        dialogs_.message("Select a Course", kTitle, Dialogs::Icon::Warning);
        return;
    }
    const int n = entries_[static_cast<std::size_t>(selected_)].record;
    if (n <= 0) {
        dialogs_.message("Select a Course", kTitle, Dialogs::Icon::Warning);
        return;
    }
    // A setting a tournament file plays on stays: deleting it would put the
    // file on whichever setting takes its record number.
    if (const auto used = filesUsingCourse(ws_, n); !used.empty()) {
        refuseUsed(used);
        return;
    }
    if (dialogs_.ask("Delete Selected Course?", kTitle, Dialogs::Buttons::OkCancel,
                     Dialogs::Icon::Critical) != Dialogs::Answer::Ok)
        return;
    // The boxes and buffer are cleared before deleting, since record numbers are about to shift.
    clearBoxes();
    ws_.course = Course{};
    std::vector<std::string> usedBy;
    // deleteUnusedCourse reads the files again and fills usedBy when one uses the setting, in
    // which case nothing is deleted.
    const Status s = deleteUnusedCourse(ws_, n, usedBy);
    // Record numbers after n have moved down: nothing loaded stays valid.
    editing_ = 0;
    dirty_ = false;
    fillList();
    if (!usedBy.empty())
        refuseUsed(usedBy);
    else if (!s)
        reportFailure(s);
}

void CourseSettings::refuseUsed(const std::vector<std::string>& files)
{
    std::string names;
    // Example: {a, b, c} gives "a, b and c"; with one file the text says "that file".
    for (std::size_t i = 0; i < files.size(); ++i)
        names += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    dialogs_.message("This course setting is used by " + names +
                         ". Attach " + (files.size() == 1 ? "that file" : "those files") +
                         " to another course setting before deleting it.",
                     kTitle, Dialogs::Icon::Warning);
}

bool CourseSettings::exit()
{
    // Asked whenever there are unsaved keystrokes, also after an earlier save
    // in the same visit, so later edits are never dropped without a word.
    if (dirty_ && dialogs_.ask({}, "Save Entries?", Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
                      Dialogs::Answer::Yes) {
        // A save refused by the checks, or a cancelled name, keeps the screen open with the edits.
        if (!save())
            return false;
    }
    clearWorking();
    saved_ = false;
    dirty_ = false;
    editing_ = 0;
    // chooseEntry and storeNew overwrite ws_.course, so the tournament's own setting is read back;
    // courseNumber 0 means none is attached.
    if (ws_.courseNumber != 0)
        ws_.readCourse(ws_.courseNumber);
    return true;
}

void CourseSettings::escape()
{
    // Unlike exit, the buffer keeps whatever was last loaded into it.
    clearWorking();
    saved_ = false;
    dirty_ = false;
    editing_ = 0;
}

void CourseSettings::reportFailure(const Status& status)
{
    // fileErrorMessage comes first, then the status detail, then a fixed text.
    std::string text = fileErrorMessage(status);
    if (text.empty())
        text = status.detail.empty() ? std::string("The course file could not be written.") : status.detail;
    dialogs_.message(text, kTitle, Dialogs::Icon::Warning);
}

} // namespace fairlog
