/*
 * Sorts out the cards that cannot rank with the complete ones and builds the marks shown for them.
 * fullRound gives the field's full round, which shortfallMark and outOfCompetition use to decide a
 * record's tier. completeFirst then reorders a run's record list by those tiers, while
 * markAfterName, icCell and gridNameMark place the chosen mark in each destination.
 */
#include "competitions/ShortRounds.h"

#include "competitions/RunSupport.h"
#include "data/CodePage.h"
#include "data/Records.h"

#include <algorithm>

namespace fairlog {

bool totalOnly(const Player& p)
{
    // A total of 0 is no card at all, so a record with neither a total nor hole scores is never
    // totalOnly.
    return p.gross_total > 0 && holesPlayed(p) == 0;
}

int fullRound(const PlayerTable& players)
{
    // Records run from 1 to count(); only players with a positive total count, so a field with no
    // scores gives 0.
    int most = 0;
    for (int r = 1; r <= players.count(); ++r) {
        const Player& p = players.at(r);
        if (p.gross_total > 0)
            most = std::max(most, holesPlayed(p));
    }
    return most;
}

std::string shortfallMark(Competition c, const Player& p, int fullHoles)
{
    // For Standard a total without hole scores ranks as a complete card and carries no mark.
    if (totalOnly(p))
        return c == Competition::Callaway || c == Competition::HiddenHole ? "TOTAL ONLY" : std::string();
    if (shortCard(p, fullHoles)) {
        const int holes = holesPlayed(p);
        // One hole gives "1 HOLE", nine give "9 HOLES".
        return std::to_string(holes) + (holes == 1 ? " HOLE" : " HOLES");
    }
    return {};
}

bool outOfCompetition(const Player& p)
{
    // Anything but "Y", a blank included, counts as out of competition.
    return !p.in_competition.is("Y");
}

std::vector<int> competitorsFirst(std::vector<int> records, const PlayerTable& players)
{
    std::stable_partition(records.begin(), records.end(),
                          [&](int r) { return !outOfCompetition(players.at(r)); });
    return records;
}

std::vector<int> completeFirst(const std::vector<int>& records, const PlayerTable& players, Competition c,
                               int fullHoles)
{
    // Complete cards, then short rounds, then totals without hole scores,
    // then the players out of competition.
    auto tier = [&](int r) {
        const Player& p = players.at(r);
        if (outOfCompetition(p))
            return 3;
        if (shortfallMark(c, p, fullHoles).empty())
            return 0;
        return holesPlayed(p) > 0 ? 1 : 2;
    };
    // Each record's tier once, worked out in file order (the records read
    // one after another rather than in the sequence given); a stable pass
    // per tier keeps the order within it.
    const auto count = static_cast<std::size_t>(players.count());
    // -1 marks a number not in the list; listed numbers in range are flagged 0 and given their
    // tier in the next loop. Example: records {5, 2, 7}, with 2 complete, 7 a nine-hole card in an
    // 18-hole field and 5 out of competition, come out {2, 7, 5}.
    std::vector<signed char> tierOf(count + 1, -1);
    for (int r : records)
        if (r >= 1 && static_cast<std::size_t>(r) <= count)
            tierOf[static_cast<std::size_t>(r)] = 0;
    for (std::size_t r = 1; r <= count; ++r)
        if (tierOf[r] == 0)
            tierOf[r] = static_cast<signed char>(tier(static_cast<int>(r)));
    std::vector<int> out;
    out.reserve(records.size());
    // Four passes over the list, one per tier; a number listed twice is pushed twice.
    for (int t = 0; t <= 3; ++t)
        for (int r : records)
            if ((r >= 1 && static_cast<std::size_t>(r) <= count ? tierOf[static_cast<std::size_t>(r)] : tier(r)) == t)
                out.push_back(r);
    return out;
}

std::string markAfterName(const std::string& mark)
{
    return mark.empty() ? std::string() : " (" + mark + ")";
}

std::string icCell(const Player& p, const std::string& mark)
{
    const std::string ic = cp1252ToUtf8(p.in_competition.raw());
    return mark.empty() || mark == kNotInCompetition ? ic : ic + " " + mark;
}

std::string gridNameMark(const std::string& mark)
{
    return mark == kNotInCompetition ? markAfterName(mark) : std::string();
}

} // namespace fairlog
