/*
 * Implements two commands: one runs the live scoring server on a tournament file until a stop
 * request arrives, and the other writes the file's scorecards as a PDF. Both read their --name
 * value pairs through parseOptions and check each value. They then take the data folder and open
 * the tournament file with its course through openWithCourse, and act only after that. Usage
 * problems go to err followed by kLiveUsage with exit code 2, and refusals after that return 1.
 * The server command blocks in the Qt event loop, and the server is stopped once that loop
 * returns.
 */
#include "cli/Serve.h"

#include "cli/CommandFolder.h"
#include "data/DiskSync.h"
#include "data/Ports.h"
#include "data/Workspace.h"
#include "live/GroupCard.h"
#include "listings/Scorecards.h"
#include "live/LiveServer.h"
#include "players/TournamentFiles.h"
#include "render/ScorecardRenderer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <map>
#include <ostream>
#include <set>

namespace fairlog::cli {

// Both commands print this text after a usage problem.
const char* const kLiveUsage =
    "  serve --data DIR --file NAME.TNT [--port N] [--bind ADDRESS]\n"
    "        [--cert FILE --key FILE]\n"
    "               the live scoring server without a window: markers enter\n"
    "               their group's holes from their phones, the leaderboard\n"
    "               follows (port 8080 unless given; TLS with a certificate\n"
    "               and key); prints the addresses and the group codes;\n"
    "               Ctrl+C stops it\n"
    "  scorecards --data DIR --file NAME.TNT --to pdf:FILE [--each group|player]\n"
    "        [--paper a4|letter] [--address URL]\n"
    "               the printed scorecards: one per group (or per player)\n"
    "               with stroke dots, and the group's code with its QR code\n"
    "               for the marker's page at URL (the server's address)\n";

namespace {

// --name value pairs: each once, every required one present, no other.
std::string parseOptions(const std::vector<std::string>& args, const std::set<std::string>& known,
                         const std::set<std::string>& required, std::map<std::string, std::string>& given)
{
    // Each pass takes a name and its value, so i moves by two. For example, {"--data", "D",
    // "--file"} fails at i=2 because "--file" has no i+1, giving "'--file' needs a value".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // rfind with position 0 only tests whether the argument starts with "--".
        if (a.rfind("--", 0) != 0)
            return "unexpected '" + a + "'";
        // A name is checked as known before its value is looked for, so "--x" with no value is
        // reported as unknown.
        if (!known.count(a))
            return "unknown option " + a;
        if (i + 1 >= args.size())
            return "'" + a + "' needs a value";
        if (given.count(a))
            return a + " is given twice";
        // The pre-increment moves past the value so that it is not read as the next name. A value
        // that starts with "--" is taken as it is.
        given[a] = args[++i];
    }
    // Required names are checked only after every pair is read, so a malformed pair earlier on is
    // reported first.
    for (const std::string& r : required)
        if (!given.count(r))
            return r + " is missing";
    // An empty string means there is no problem, and callers test problem.empty().
    return {};
}

// The tournament file named by --file as it stands, with its course.
std::optional<std::string> openWithCourse(Workspace& ws, const std::string& file, const std::string& command,
                                          std::ostream& err)
{
    // The course number is set and the workspace is marked loaded only when the file opened.
    std::optional<std::string> fileName = openTournamentAsItStands(ws, file, command, err);
    if (fileName) {
        const int course = itsCourseNumber(ws);
        // A course number outside 1..courseCount() becomes 0. For example, course 3 in a folder
        // with 2 courses is stored as 0.
        ws.courseNumber = course >= 1 && course <= ws.courseCount() ? course : 0;
        ws.loaded = true;
    }
    return fileName;
}

} // namespace

int runServe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::string me = "fairlog-cli serve: ";
    std::map<std::string, std::string> o;
    // Only --data and --file are required. The other options fall back to defaults or empty
    // strings below.
    std::string problem =
        parseOptions(args, {"--data", "--file", "--port", "--bind", "--cert", "--key"}, {"--data", "--file"}, o);
    LiveServer::Options options;
    if (problem.empty() && o.count("--port")) {
        const std::string& p = o["--port"];
        // At most five digits keeps std::stoi from overflowing. "70000" passes the digit test but
        // fails the range check, and "8a" or an empty value gives 0 and so also fails.
        const bool digits = !p.empty() && p.size() <= 5 && p.find_first_not_of("0123456789") == std::string::npos;
        options.port = digits ? std::stoi(p) : 0;
        if (options.port < 1 || options.port > 65535)
            problem = "--port takes a number from 1 to 65535";
    }
    // Giving only one of --cert or --key makes the two counts differ.
    if (problem.empty() && o.count("--cert") != o.count("--key"))
        problem = "--cert and --key go together";
    // Each check runs only while problem is still empty, so only the first problem is reported.
    if (!problem.empty()) {
        err << me << problem << "\n\nUsage:\n" << kLiveUsage;
        return 2;
    }
    // An absent option becomes an empty string in the server options.
    options.bind = o.count("--bind") ? o["--bind"] : std::string();
    options.certFile = o.count("--cert") ? o["--cert"] : std::string();
    options.keyFile = o.count("--key") ? o["--key"] : std::string();

    // On failure the folder carries the exit code that is returned as it stands.
    const CommandFolder folder = takeDataFolder(o["--data"], "serve", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    const std::optional<std::string> fileName = openWithCourse(ws, o["--file"], "serve", err);
    if (!fileName)
        return 1;

    SystemClock clock;
    LiveServer server(ws, clock);
    // start returns an empty string on success and otherwise the reason it could not start.
    if (const std::string why = server.start(options); !why.empty()) {
        err << me << why << "\n";
        return 1;
    }
    out << "Serving " << *fileName << " at " << server.baseAddress() << "\n"
        << "Leaderboard: " << server.boardAddress() << "\n"
        << "Anyone on that network can see the leaderboard.\n";
    // With no groups there are no codes, so the loop below prints nothing and this note is printed
    // instead.
    if (server.codes().byGroup.empty())
        out << "The file has no playing groups yet: arrange them to get codes for the markers.\n";
    for (const auto& [group, code] : server.codes().byGroup)
        out << "Group " << group << "  " << code << "  " << server.groupAddress(code) << "\n";
    out << "Press Ctrl+C to stop.\n" << std::flush;

    // When the descriptor is negative no notifier is made, and nothing in this function then ends
    // the event loop.
    const int stop = stopRequestDescriptor();
    std::unique_ptr<QSocketNotifier> notifier;
    if (stop >= 0) {
        // The notifier fires when the descriptor becomes readable, and quit makes exec below
        // return.
        notifier = std::make_unique<QSocketNotifier>(stop, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, QCoreApplication::instance(),
                         &QCoreApplication::quit);
    }
    // exec blocks here, and server.stop runs only after the loop has quit.
    QCoreApplication::exec();
    server.stop();
    out << "Stopped.\n";
    return 0;
}

} // namespace fairlog::cli

namespace fairlog::cli {

int runScorecards(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::string me = "fairlog-cli scorecards: ";
    std::map<std::string, std::string> o;
    // --data, --file and --to are required. A missing --each or --paper falls back to group and A4
    // below.
    std::string problem = parseOptions(args, {"--data", "--file", "--to", "--each", "--paper", "--address", "--event"},
                                       {"--data", "--file", "--to"}, o);
    std::string pdf;
    if (problem.empty()) {
        // The "pdf:" prefix must be followed by at least one character, so "pdf:" alone is
        // refused. For example, "pdf:cards.pdf" gives "cards.pdf".
        if (o["--to"].rfind("pdf:", 0) == 0 && o["--to"].size() > 4)
            pdf = o["--to"].substr(4);
        else
            problem = "unknown destination '" + o["--to"] + "' (pdf:FILE)";
    }
    if (problem.empty() && o.count("--each") && o["--each"] != "group" && o["--each"] != "player")
        problem = "--each takes group or player";
    if (problem.empty() && o.count("--paper") && o["--paper"] != "a4" && o["--paper"] != "letter")
        problem = "--paper takes a4 or letter";
    if (problem.empty() && o.count("--address")) {
        const std::string& a = o["--address"];
        const bool web = a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
        if (!web || a.find_first_of(" \t\r\n\"<>") != std::string::npos)
            problem = "--address takes the server's address, http://HOST:PORT";
    }
    if (problem.empty() && o.count("--event"))
        problem = unstorableText("--event", o["--event"]);
    if (!problem.empty()) {
        err << me << problem << "\n\nUsage:\n" << kLiveUsage;
        return 2;
    }
    const CommandFolder folder = takeDataFolder(o["--data"], "scorecards", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    const std::optional<std::string> fileName = openWithCourse(ws, o["--file"], "scorecards", err);
    if (!fileName)
        return 1;
    // A file with no players is a refusal with exit code 1, and no PDF is written.
    if (count_players(ws) == 0) {
        err << me << *fileName << " holds no players\n";
        return 1;
    }
    std::string address = o.count("--address") ? o["--address"] : std::string();
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    // With no --address, the address comes from addressForPhones({}) and the server's default
    // port.
    if (address.empty())
        address = "http://" + addressForPhones({}) + ":" + std::to_string(LiveServer::kDefaultPort);
    SystemClock clock;
    std::vector<Scorecard> cards;
    // Reading an absent "--each" through operator[] yields an empty string, which selects Group.
    const ScorecardEach each = o["--each"] == "player" ? ScorecardEach::Player : ScorecardEach::Group;
    // makeScorecards fills cards, and a failing Status is turned into words with fileErrorMessage.
    if (Status s = makeScorecards(ws, each, o["--event"], address, clock, cards); !s) {
        err << me << fileErrorMessage(s) << "\n";
        return 1;
    }
    const Status written = render::writeScorecardsPdf(
        cards, QString::fromStdString(pdf), o["--paper"] == "letter" ? QPageSize::Letter : QPageSize::A4);
    if (!written) {
        const std::string why = fileErrorMessage(written);
        // When fileErrorMessage has no words for the status, the status detail is printed instead.
        err << me << pdf << ": " << (why.empty() ? written.detail : why) << "\n";
        return 1;
    }
    // On success the only output is the PDF path.
    out << pdf << "\n";
    return 0;
}

} // namespace fairlog::cli
