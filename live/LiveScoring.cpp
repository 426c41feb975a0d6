/*
 * Backs the Live Scoring window by turning its text fields into server options and describing the
 * server's state in words. start checks the port text before anything reaches the server, and
 * either failure is shown in a warning dialog. While the server is stopped, the address lines are
 * blank and the notice says so. groups() reads each group's tee time and holes through the
 * workspace, which moves its shared player buffer, so it puts that buffer back afterwards.
 */
#include "live/LiveScoring.h"

#include "data/Dialogs.h"
#include "data/Workspace.h"
#include "groupings/TeeTimes.h"
#include "live/GroupCard.h"

namespace fairlog {

LiveScoring::LiveScoring(Workspace& ws, Dialogs& dialogs, const Clock& clock)
    : ws_(ws), dialogs_(dialogs), server_(ws, clock)
{
}

bool LiveScoring::start()
{
    // The port text must satisfy portRule (1 to 65535) before the server sees it, so the server's
    // own wider check never applies here.
    const auto port = checkedNumber(portText, portRule());
    if (!port) {
        dialogs_.message(rangeMessage("The port", portRule()), "Attention", Dialogs::Icon::Warning);
        return false;
    }
    LiveServer::Options options;
    options.port = static_cast<int>(*port);
    options.bind = bindText;
    options.certFile = certFile;
    options.keyFile = keyFile;
    if (const std::string why = server_.start(options); !why.empty()) {
        dialogs_.message(why, "Attention", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void LiveScoring::stop()
{
    server_.stop();
}

bool LiveScoring::stopWhenFileChanged()
{
    // Stops only a running server, and only when the workspace has no file or one named
    // differently from the one the server started on.
    if (!running() || (ws_.hasTournamentFile() && ws_.tournamentName == server_.tournament()))
        return false;
    stop();
    return true;
}

std::string LiveScoring::addressLine() const
{
    return running() ? "Phones open " + server_.baseAddress() : std::string();
}

std::string LiveScoring::boardAddress() const
{
    return running() ? server_.boardAddress() : std::string();
}

std::string LiveScoring::notice() const
{
    if (!running())
        return "The server is stopped.";
    const std::string where = bindText.empty() ? "every network address of this machine" : bindText;
    return "Listening on " + where + ", port " + std::to_string(server_.port()) +
           (server_.secure() ? " (TLS)" : "") +
           ". Anyone on that network can see the leaderboard; scores need a group's code.";
}

std::vector<LiveScoring::GroupRow> LiveScoring::groups()
{
    std::vector<GroupRow> rows;
    if (!running())
        return rows;
    // The screen is not the writer of the record buffers: keep them.
    const Player player = ws_.player;
    // The record the screen had read is noted so the file's buffer can be read back to it once
    // every group has been counted.
    const int current = ws_.currentPlayer();
    for (const auto& [group, code] : server_.codes().byGroup)
        rows.push_back({group, code, teeTime(ws_.settings, group), groupHolesEntered(ws_, group)});
    ws_.player = player;
    // Only a record number of 1 or more is read back; below that the screen had no record to
    // restore.
    if (current >= 1 && ws_.hasTournamentFile())
        ws_.tournamentFile().read(current);
    return rows;
}

} // namespace fairlog
