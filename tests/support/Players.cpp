/*
 * Turns a PlayerSpec into a Player record and joins encoded records into the bytes a tournament
 * file holds. makePlayer narrows each int field to int16_t, and playerRecords appends the output
 * of encode() for each player in list order.
 */
#include "tests/support/Players.h"

#include "data/RecordCodec.h"

namespace fairlog::test {

Player makePlayer(const PlayerSpec& spec)
{
    Player p;
    p.last_name = spec.last;
    p.first_name = spec.first;
    p.handicap = static_cast<std::int16_t>(spec.handicap);
    p.sex = static_cast<std::int16_t>(spec.sex);
    p.handicap_index = spec.index;
    p.flight = static_cast<std::int16_t>(spec.flight);
    p.course_number = static_cast<std::int16_t>(spec.course);
    // An empty inCompetition keeps the default Player's value, so only a "Y" or "N" given by the
    // test overwrites it.
    if (!spec.inCompetition.empty())
        p.in_competition = spec.inCompetition;
    p.group_number = static_cast<std::int16_t>(spec.group);
    p.group_position = static_cast<std::int16_t>(spec.position);
    p.group_slot = static_cast<std::int16_t>(spec.slot);
    return p;
}

std::string playerRecords(std::initializer_list<Player> players)
{
    std::string bytes;
    for (const Player& p : players)
        bytes += encode(p);
    return bytes;
}

} // namespace fairlog::test
