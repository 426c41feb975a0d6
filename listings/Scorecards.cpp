/*
 * Builds the scorecards of the open tournament file: it makes sure every group has its code, reads
 * the players and the attached course, orders the players by group and place, and fills one card
 * per group or per player from a shared header card. The cards are returned through `cards`, which
 * is emptied first, and each player's pars, ranks and strokes come from the course for that
 * player.
 */
#include "listings/Scorecards.h"

#include "results/ReportText.h"
#include "results/ReportPlayers.h"
#include "data/CodePage.h"
#include "data/GroupCodes.h"
#include "data/Ports.h"
#include "data/Records.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "groupings/TeeTimes.h"
#include "scoring/Handicap.h"

#include <algorithm>
#include <map>

namespace fairlog {

Status makeScorecards(Workspace& ws, ScorecardEach each, const std::string& event, const std::string& baseAddress,
                      const Clock& clock, std::vector<Scorecard>& cards)
{
    cards.clear();
    GroupCodes codes;
    // A failure to get the group codes returns before any card is made, leaving `cards` empty.
    if (Status s = ensureGroupCodes(ws, codes); !s)
        return s;
    const PlayerTable players(ws);
    const Course course = readAttachedCourse(ws);
    Scorecard top;
    top.organisation = cp1252ToUtf8(org_title(ws.settings));
    top.event = event.empty() ? ws.tournamentName : event;
    top.date = clock.reportDate();
    top.course = cp1252ToUtf8(course.course_name.trimmed());

    // Group order, each group by its places; players without a group last.
    std::vector<int> order;
    for (int r = 1; r <= players.count(); ++r)
        order.push_back(r);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Player& pa = players.at(a);
        const Player& pb = players.at(b);
        // Ungrouped players (group 0 or below) get a key above any real group number, so they sort
        // last; stable_sort keeps record order among equal group and place.
        const int ga = pa.group_number > 0 ? pa.group_number : 1 << 30;
        const int gb = pb.group_number > 0 ? pb.group_number : 1 << 30;
        return ga != gb ? ga < gb : pa.group_position < pb.group_position;
    });
    for (int r : order) {
        const Player& p = players.at(r);
        ScorecardPlayer line;
        line.name = cp1252ToUtf8(firstLast(p));
        line.handicap = p.handicap;
        line.pars = handicap::parsFor(course, p);
        line.ranks = handicap::ranksFor(course, p);
        line.strokes = handicap::strokesByHole(p, course);
        // A negative group number is stored as 0, the ungrouped card.
        const int group = std::max<int>(p.group_number, 0);
        // A player joins the previous card only in group mode and with a real group equal to that
        // card's; ungrouped players and player mode always start a new card.
        const bool sameCard = each == ScorecardEach::Group && group > 0 && !cards.empty() && cards.back().group == group;
        if (!sameCard) {
            // Each new card starts as a copy of the shared header, so organisation, event, date
            // and course are the same on every card.
            Scorecard card = top;
            card.group = group;
            if (group > 0) {
                card.teeTime = teeTime(ws.settings, group);
                if (const auto found = codes.byGroup.find(group); found != codes.byGroup.end()) {
                    card.code = found->second;
                    // The address is built only when the group has a code and a base address was
                    // given; otherwise the card keeps an empty address.
                    if (!baseAddress.empty())
                        card.address = baseAddress + "/group/" + card.code;
                }
            }
            cards.push_back(std::move(card));
        }
        cards.back().players.push_back(std::move(line));
    }
    return Status::ok();
}

} // namespace fairlog
