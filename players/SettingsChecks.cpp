// The settings screen's number boxes: what each accepts, and the checks made
// when a box is left and before anything is saved.

#include "players/ProgramSettings.h"

#include "data/Dialogs.h"
#include "data/TimeText.h"

#include <algorithm>

namespace fairlog {
namespace {

using Kind = SettingBox::Kind;

NumberRule range(double min, double max, int decimals = 0)
{
    NumberRule r;
    r.min = min;
    r.max = max;
    r.decimals = decimals;
    return r;
}

// Blank and zero are accepted besides the range; the note is hint text shown with it.
NumberRule blankOr(NumberRule r, std::string note)
{
    r.blankAllowed = true;
    r.zeroAllowed = true;
    r.note = std::move(note);
    return r;
}

// Names a box in problem messages. For example, HiddenHole index 4 gives "Back Nine Handicap Hole
// 2", and a quota index outside 0-5 is clamped to the nearest box.
std::string caption(SettingBox box)
{
    static constexpr const char* kQuota[6] = {"Double Bogey", "Bogey", "Par",
                                              "Birdie",       "Eagle", "Double Eagle"};
    switch (box.kind) {
    case Kind::MenPct: return "Percentage of Handicap (Men)";
    case Kind::LadiesPct: return "Percentage of Handicap (Ladies)";
    case Kind::StartTime: return "Tournament Start Time";
    case Kind::Increment: return "Increment";
    case Kind::LowestScores: return "Lowest Scores";
    case Kind::Multiplier: return "Handicap Multiplier";
    case Kind::HiddenHole:
        return std::string(box.index < 3 ? "Front" : "Back") + " Nine Handicap Hole " +
               std::to_string(box.index % 3 + 1);
    case Kind::Quota: return std::string(kQuota[std::clamp(box.index, 0, 5)]) + " points";
    case Kind::QuotaWorse: return "Triple Bogey points";
    case Kind::RecipientsPerMessage: return "Recipients per message";
    case Kind::FtpPort: break;
    }
    // FtpPort, and any kind not listed above, ends up here.
    return "FTP Port";
}

// Every number box, in the order "Sa&ve" checks them (the tabs' order).
std::vector<SettingBox> everyBox()
{
    // checkBoxes walks this list in order and stops at the first bad box.
    std::vector<SettingBox> all = {{Kind::MenPct, 0},    {Kind::LadiesPct, 0},    {Kind::StartTime, 0},
                                   {Kind::Increment, 0}, {Kind::LowestScores, 0}, {Kind::QuotaWorse, 0}};
    for (int i = 0; i < 6; ++i)
        all.push_back({Kind::Quota, i});
    all.push_back({Kind::Multiplier, 0});
    for (int i = 0; i < 6; ++i)
        all.push_back({Kind::HiddenHole, i});
    all.push_back({Kind::FtpPort, 0});
    all.push_back({Kind::RecipientsPerMessage, 0});
    return all;
}

} // namespace

NumberRule ProgramSettings::rule(SettingBox box)
{
    switch (box.kind) {
    case Kind::MenPct:
    case Kind::LadiesPct: return range(1, 100);
    // No number rule: the start time is checked with startTimeMinutes instead.
    case Kind::StartTime: return {};
    case Kind::Increment: return blankOr(range(1.0, 30.0, 1), "minutes (blank: 7.5)");
    case Kind::LowestScores: return blankOr(range(1, 26), "(0: not set)");
    case Kind::Multiplier: return blankOr(range(1.0, 6.0, 2), "(blank: none)");
    // Index 0-2 accepts holes 1-9, and 3-5 accepts 10-18.
    case Kind::HiddenHole: return blankOr(box.index < 3 ? range(1, 9) : range(10, 18), "");
    case Kind::Quota:
    case Kind::QuotaWorse: return blankOr(range(-20, 20), "");
    case Kind::RecipientsPerMessage: return range(1, kMostRecipientsPerMessage);
    case Kind::FtpPort: break;
    }
    // FtpPort: 1 to 65535, with blank or 0 also allowed.
    return blankOr(range(1, 65535), "(blank: 21)");
}

std::string ProgramSettings::rangeHint(SettingBox box)
{
    if (box.kind == Kind::StartTime)
        return kStartTimeRange;
    return rangeText(rule(box));
}

std::string& ProgramSettings::textOf(SettingBox box)
{
    // The index is clamped to 0..5, so every SettingBox maps to an existing string.
    const auto i = static_cast<std::size_t>(std::clamp(box.index, 0, 5));
    switch (box.kind) {
    case Kind::MenPct: return boxes.menPct;
    case Kind::LadiesPct: return boxes.ladiesPct;
    case Kind::StartTime: return boxes.startTime;
    case Kind::Increment: return boxes.increment;
    case Kind::LowestScores: return boxes.lowestScores;
    case Kind::Multiplier: return boxes.hiddenMultiplier;
    case Kind::HiddenHole: return boxes.hiddenHoles[i];
    case Kind::Quota: return boxes.quota[i];
    case Kind::QuotaWorse: return boxes.quotaWorse;
    case Kind::RecipientsPerMessage: return boxes.recipientsPerMessage;
    case Kind::FtpPort: break;
    }
    return boxes.ftpPort;
}

std::string ProgramSettings::boxProblem(SettingBox box) const
{
    for (const auto& [where, message] : problems_)
        if (where == box)
            return message;
    return {};
}

bool ProgramSettings::checkBox(SettingBox box)
{
    // Any earlier note for this box is removed first, so each box holds at most one problem.
    std::erase_if(problems_, [box](const auto& p) { return p.first == box; });
    // A copy, so stripping the sign below leaves the box text as typed.
    std::string text = textOf(box);
    bool fine = false;
    if (box.kind == Kind::StartTime) {
        fine = startTimeMinutes(text).has_value();
    } else {
        // A hidden hole is stored without its sign.
        if (box.kind == Kind::HiddenHole && !text.empty() && text.front() == '-')
            text.erase(0, 1);
        fine = checkedNumber(text, rule(box)).has_value();
    }
    if (fine)
        return true;
    // For example, "Percentage of Handicap (Men) must be " followed by the range hint.
    problems_.emplace_back(box, caption(box) + " must be " + rangeHint(box) + ".");
    return false;
}

void ProgramSettings::leaveBox(SettingBox box)
{
    if (!checkBox(box))
        dialogs_.beep();
}

bool ProgramSettings::checkBoxes()
{
    // Cleared first, so a passing check leaves no box marked.
    problemBox_.reset();
    for (const SettingBox& box : everyBox()) {
        if (checkBox(box))
            continue;
        // The failing box is remembered for the cursor and its tab, and only its message is shown.
        problemBox_ = box;
        dialogs_.message(boxProblem(box), "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

bool ProgramSettings::saveOnClose()
{
    // An unchanged screen closes without a question.
    return changed() && dialogs_.askYesNo("Save Entries?");
}

} // namespace fairlog
