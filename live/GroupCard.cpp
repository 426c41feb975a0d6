/*
 * Reads one playing group for the marker's page: groupRecords finds its players in place order,
 * groupHolesEntered takes the most holes any of them holds, and groupJson turns each player's
 * handicap, per-hole pars, ranks, strokes and entered scores into compact JSON. Players are read
 * from the workspace by record number, and groupRecords reads the current record again once its
 * scan is done.
 */
#include "live/GroupCard.h"

#include "results/ReportText.h"
#include "competitions/ShortRounds.h"
#include "data/CodePage.h"
#include "data/NumberText.h"
#include "data/Records.h"
#include "data/Workspace.h"
#include "groupings/TeeTimes.h"
#include "scoring/Handicap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace fairlog {
namespace {

QJsonArray numbers(const std::array<std::int16_t, 18>& values)
{
    QJsonArray a;
    for (auto v : values)
        a.append(v);
    return a;
}

} // namespace

std::vector<int> groupRecords(Workspace& ws, int group)
{
    std::vector<std::pair<int, int>> found; // position, record
    const int current = ws.currentPlayer();
    for (int r = 1; r <= count_players(ws); ++r) {
        const Player p = ws.playerAt(r);
        // A group of 0 or below matches no player, so the result is empty.
        if (group > 0 && p.group_number == group)
            found.emplace_back(p.group_position, r);
    }
    // The current record is read again after the scan so the workspace's buffer holds it once more
    // for whatever screen was using it.
    if (current >= 1)
        ws.tournamentFile().read(current);
    // Sorting the (position, record) pairs puts the players in place order, equal places falling
    // back to record order.
    std::sort(found.begin(), found.end());
    std::vector<int> records;
    for (const auto& [position, record] : found)
        records.push_back(record);
    return records;
}

int groupHolesEntered(Workspace& ws, int group)
{
    int most = 0;
    // An empty group, or one with no hole entered, gives 0.
    for (int r : groupRecords(ws, group))
        most = std::max(most, holesPlayed(ws.playerAt(r)));
    return most;
}

std::string groupJson(Workspace& ws, const Course& course, int group)
{
    QJsonArray players;
    for (int r : groupRecords(ws, group)) {
        const Player p = ws.playerAt(r);
        QJsonObject o;
        o[QStringLiteral("id")] = r;
        // The name is converted from the file's code page and HTML-escaped before it goes into the
        // JSON.
        o[QStringLiteral("name")] = QString::fromStdString(htmlEscape(cp1252ToUtf8(firstLast(p))));
        o[QStringLiteral("handicap")] = p.handicap;
        o[QStringLiteral("handicapText")] = QString::fromStdString(handicapText(p.handicap)); // "+1": a plus one
        o[QStringLiteral("pars")] = numbers(handicap::parsFor(course, p));
        o[QStringLiteral("ranks")] = numbers(handicap::ranksFor(course, p));
        o[QStringLiteral("strokes")] = numbers(handicap::strokesByHole(p, course));
        o[QStringLiteral("scores")] = numbers(p.gross_hole_scores);
        o[QStringLiteral("nets")] = numbers(p.net_hole_scores);
        // Totals are rounded to whole strokes with halves away from zero, so 72.5 becomes 73.
        o[QStringLiteral("gross")] = static_cast<int>(std::lround(p.gross_total));
        o[QStringLiteral("net")] = static_cast<int>(std::lround(p.net_total));
        players.append(o);
    }
    QJsonObject root;
    root[QStringLiteral("group")] = group;
    root[QStringLiteral("teeTime")] = QString::fromStdString(teeTime(ws.settings, group));
    root[QStringLiteral("course")] = QString::fromStdString(htmlEscape(cp1252ToUtf8(course.course_name.trimmed())));
    root[QStringLiteral("players")] = players;
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace fairlog
