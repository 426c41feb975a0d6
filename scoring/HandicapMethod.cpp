/*
 * Implements the two handicap methods behind the HandicapMethod interface: LegacyMethod forwards
 * to the legacy posting functions, and WhsMethod forwards to the whs namespace. methodFor picks
 * one of them from the settings' method_flag. Both are stateless objects held as function-local
 * statics, so every caller shares the same references. The legacy explain repeats the selection
 * index_average makes, so it can mark which history entries count and write one line with the
 * average, the resulting index and any cap.
 */
#include "scoring/HandicapMethod.h"

#include "data/NumberText.h"
#include "data/Records.h"
#include "scoring/Handicap.h"
#include "scoring/HandicapPosting.h"
#include "scoring/Whs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace fairlog::handicap {

namespace {

// Formats with a fixed number of decimals through printf rounding, e.g. 12.3 with 2 places gives
// "12.30"; text longer than the 48-byte buffer is cut short.
std::string decimals(double value, int places)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    return buf;
}

class LegacyMethod final : public HandicapMethod {
public:
    MethodKind kind() const override { return MethodKind::Legacy; }
    const char* name() const override { return kLegacyMethodName; }

    // Passes the caller's rounding bias through; the WHS method ignores it.
    int courseHandicap(double index, const Player& who, const Course& course, double bias) const override
    {
        return course_handicap(index, slopeFor(course, who), bias);
    }
    double indexFromHandicap(int handicap, const Player& who, const Course& course) const override
    {
        return index_from_handicap(handicap, slopeFor(course, who));
    }
    bool asksPcc() const override { return false; }
    void postRound(Player& player, const Course& course, const Settings& settings, int) const override
    {
        post_round(player, course, settings);
    }
    // Measures the corrected score against the full column-3 rating and never the halved nine-hole
    // one.
    float differential(int score, const Player& who, const Course& course) const override
    {
        return handicap::differential(score, ratingFor(course, who), slopeFor(course, who));
    }
    // Settings go unused here; the legacy recompute always applies the 18-hole cap.
    bool recomputeIndex(Player& player, const Course& course, const Settings&) const override
    {
        return handicap::recomputeIndex(player, course);
    }

    // The entries index_average takes (those with a score), the lowest of
    // them as many as it averages, and the history screen's 18-hole maximum.
    IndexExplanation explain(const Player& player) const override
    {
        IndexExplanation out;
        // Below five counting entries bestOf is zero, so every count stays false and the line
        // stays empty.
        if (countingEntries(player) < kScoresForIndex)
            return out; // the history makes no index
        struct Entry {
            float differential;
            std::size_t place;
        };
        // Keeps each entry's history position, so the marks land on the grid row that the
        // differential came from.
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < player.hist_scores.size(); ++i)
            if (entryCounts(player, i))
                entries.push_back({player.hist_differentials[i], i});
        const float average = index_average(player); // 0.0 is a scratch average
        // The stable sort keeps equal differentials in history order, newest first, so a tie marks
        // the more recent entry; the first k then match the values index_average summed.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.differential < b.differential; });
        const int n = static_cast<int>(entries.size());
        const int k = bestOf(n);
        for (int i = 0; i < k; ++i)
            out.counts[entries[static_cast<std::size_t>(i)].place] = true;
        const float computed = indexFromAverage(average);
        const float cap = indexCap(player, true);
        // E.g. the lowest 1 of 5 with an average of 123.0 shows "average 12.30", which is the mean
        // differential; indexText formats the index itself.
        out.line = "lowest " + std::to_string(k) + " of " + std::to_string(n) +
                   " \u00d7 0.96, truncated: average " + decimals(static_cast<double>(average) / 10.0, 2) +
                   " \u2192 " + indexText(static_cast<double>(computed));
        // Compared against the 18-hole cap, the same cap recomputeIndex uses.
        if (computed > cap)
            out.line += "; at most " + decimals(static_cast<double>(cap), 1);
        return out;
    }
};

class WhsMethod final : public HandicapMethod {
public:
    MethodKind kind() const override { return MethodKind::Whs; }
    const char* name() const override { return kWhsMethodName; }

    int courseHandicap(double index, const Player& who, const Course& course, double) const override
    {
        return whs::courseHandicap(index, who, course);
    }
    double indexFromHandicap(int handicap, const Player& who, const Course& course) const override
    {
        return whs::indexFromHandicap(handicap, who, course);
    }
    bool asksPcc() const override { return true; }
    void postRound(Player& player, const Course& course, const Settings& settings, int pcc) const override
    {
        whs::post_round(player, course, settings, pcc);
    }
    // A corrected score is taken as played in normal conditions (PCC 0).
    float differential(int score, const Player& who, const Course& course) const override
    {
        return whs::differential(score, ratingFor(course, who), slopeFor(course, who), 0);
    }
    bool recomputeIndex(Player& player, const Course& course, const Settings& settings) const override
    {
        return whs::recomputeIndex(player, course, settings);
    }
    IndexExplanation explain(const Player& player) const override
    {
        IndexExplanation out;
        // makeIndex yields nothing when the history makes no index, which leaves the explanation
        // empty.
        if (const auto made = whs::makeIndex(player)) {
            out.counts = made->counts;
            out.line = whs::explain(*made);
        }
        return out;
    }
};

} // namespace

MethodKind methodKind(const Settings& settings)
{
    // Only the exact flag "W" selects WHS; any other flag falls back to the legacy method.
    return settings.method_flag.is("W") ? MethodKind::Whs : MethodKind::Legacy;
}

const HandicapMethod& methodOf(MethodKind kind)
{
    // Built once on the first call; the returned references stay valid for the rest of the
    // program.
    static const LegacyMethod legacy;
    static const WhsMethod whs;
    if (kind == MethodKind::Whs)
        return whs;
    return legacy;
}

const HandicapMethod& methodFor(const Settings& settings)
{
    return methodOf(methodKind(settings));
}

} // namespace fairlog::handicap
