#pragma once

#include "screens/NumberRule.h"

#include <array>
#include <optional>
#include <string>

namespace fairlog {

class Dialogs;
class Workspace;

// The "Statistics" screen: the current round's fairways, greens, sand saves
// and putts of one player. Nothing is written until save().
class Statistics {
public:
    enum Box { Fairways = 0, Greens, SandSaves, Putts };

    Statistics(Workspace& ws, Dialogs& dialogs, int record);

    // Fills the boxes with the stored values above 0.
    void open();

    // What a box accepts: fairways and greens 0 to 18 (0 to 9 when the
    // player's round is a nine), sand saves 0 to 18, putts 0 to 99.
    static NumberRule rule(Box box, bool nineHoles);
    NumberRule rule(Box box) const { return rule(box, nineHoles_); }
    std::string rangeHint(Box box) const { return rangeText(rule(box)); }
    // Why a box's value cannot be stored; empty when it can. Leaving such a
    // box beeps; "Sa&ve" refuses it with a message.
    std::string boxProblem(Box box) const { return problems_[static_cast<std::size_t>(box)]; }
    void leaveBox(Box box);
    // The box "Sa&ve" last refused over.
    std::optional<Box> problemBox() const { return problemBox_; }

    // "Sa&ve": reads the record again, stores the four whole numbers and
    // rewrites it. False (the user has been told) when it could not be written.
    bool save();

    int record() const { return record_; }
    std::array<std::string, 4> boxes;

private:
    bool checkBox(Box box);

    Workspace& ws_;
    Dialogs& dialogs_;
    int record_;
    bool nineHoles_ = false;
    std::array<std::string, 4> problems_{};
    std::optional<Box> problemBox_;
};

} // namespace fairlog
