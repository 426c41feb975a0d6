#pragma once

#include "screens/NumberRule.h"
#include "live/LiveServer.h"

#include <string>
#include <vector>

namespace fairlog {

class Clock;
class Dialogs;
class Workspace;

// The "Live Scoring" window's logic: the port and address the server
// listens on, the club's certificate and key for TLS, starting and
// stopping, the address phones use and the list of groups with their codes
// and how many holes each has entered.
class LiveScoring {
public:
    LiveScoring(Workspace& ws, Dialogs& dialogs, const Clock& clock);

    // The port box: 1 to 65535.
    static NumberRule portRule() { return {.min = 1, .max = 65535, .decimals = 0, .roundsExtra = false, .blankAllowed = false, .zeroAllowed = false, .note = {}}; }

    std::string portText = std::to_string(LiveServer::kDefaultPort);
    std::string bindText; // blank: every address of this machine
    std::string certFile; // both or neither: TLS with the club's certificate
    std::string keyFile;

    // Starts the server on the open tournament file; false after saying
    // why (a port out of range, a port in use, a certificate that cannot be
    // read, no file loaded).
    bool start();
    void stop();
    bool running() const { return server_.running(); }
    // Another tournament file was opened (or none is): the server stops,
    // since its codes and cards belong to the file it started on.
    bool stopWhenFileChanged();

    // "Phones open http://192.168.1.20:8080"; blank while stopped.
    std::string addressLine() const;
    // The leaderboard's address; blank while stopped.
    std::string boardAddress() const;
    // Where it listens and who can see what, in words.
    std::string notice() const;

    struct GroupRow {
        int group = 0;
        std::string code;
        std::string teeTime;
        int holes = 0; // holes entered
    };
    // Every group with its code (codes made when missing) and the holes it
    // has entered; empty while stopped.
    std::vector<GroupRow> groups();

    LiveServer& server() { return server_; }

private:
    Workspace& ws_;
    Dialogs& dialogs_;
    LiveServer server_;
};

} // namespace fairlog
