#pragma once

#include <array>
#include <string>

namespace fairlog {

struct Course;
struct Player;
struct Settings;

namespace handicap {

// The two handicap methods a data folder can use, chosen by the settings'
// method_flag: "W" is the World Handicap System, anything else the legacy
// method (best differentials x 0.96 with Equitable Stroke Control). Posting,
// the history screen, the player screen and opening a tournament file ask the
// folder's method; none of them tests the flag itself.
enum class MethodKind { Legacy, Whs };

inline constexpr const char* kLegacyMethodName = "USGA legacy";
inline constexpr const char* kWhsMethodName = "World Handicap System";

// Which history entries make the index, and one line saying how; no entry
// and an empty line when the history makes no index.
struct IndexExplanation {
    std::array<bool, 20> counts{};
    std::string line;
};

class HandicapMethod {
public:
    virtual ~HandicapMethod() = default;

    virtual MethodKind kind() const = 0;
    virtual const char* name() const = 0;

    // The course handicap from an index on the course of the player's sex,
    // before the allowance. `bias` is the legacy rounding constant of the
    // caller (player screen or opening a file).
    virtual int courseHandicap(double index, const Player& who, const Course& course, double bias) const = 0;
    // A handicap typed by hand worked back to an index.
    virtual double indexFromHandicap(int handicap, const Player& who, const Course& course) const = 0;

    // Whether the close-out asks for the day's playing conditions calculation.
    virtual bool asksPcc() const = 0;
    // The close-out's posting of the current round (the caller writes).
    virtual void postRound(Player& player, const Course& course, const Settings& settings, int pcc) const = 0;

    // A history entry's differential when the history screen corrects its score.
    virtual float differential(int score, const Player& who, const Course& course) const = 0;
    // After the history was edited: the index and course handicap from it;
    // false when the history is too short and nothing changed.
    virtual bool recomputeIndex(Player& player, const Course& course, const Settings& settings) const = 0;
    // How the history makes the index.
    virtual IndexExplanation explain(const Player& player) const = 0;
};

MethodKind methodKind(const Settings& settings);
const HandicapMethod& methodOf(MethodKind kind);
// The folder's method.
const HandicapMethod& methodFor(const Settings& settings);

} // namespace handicap
} // namespace fairlog
