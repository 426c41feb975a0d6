/*
 * Runs the "scorecards" command, which writes the tournament's scorecards to a PDF. It checks
 * --address and --event, then opens the tournament, refusing an empty file. The server address is
 * settled next, defaulting to this machine on the live server's default port. makeScorecards then
 * builds one card per group or per player. Finally render::writeScorecardsPdf writes them on A4 or
 * Letter and prints the PDF's path.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/Ports.h"
#include "listings/Scorecards.h"
#include "live/LiveServer.h"
#include "render/ScorecardRenderer.h"

#include <ostream>

namespace fairlog::cli {
namespace {

int run(const Invocation& call)
{
    std::string address = call.args.text("--address");
    if (call.args.has("--address")) {
        const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
        if (!web || address.find_first_of(" \t\r\n\"<>") != std::string::npos)
            return call.usageError("--address takes the server's address, http://HOST:PORT");
    }
    if (const std::string problem = unstorableText("--event", call.args.text("--event")); !problem.empty())
        return call.usageError(problem);
    CommandFolder folder = openTournamentAsItStands(call, true, EmptyFile::Refused);
    if (!folder)
        return folder.exitCode;
    Workspace& ws = *folder.ws;

    while (!address.empty() && address.back() == '/')
        address.pop_back();
    // The codes lead where the server listens by default.
    if (address.empty())
        address = "http://" + addressForPhones({}) + ":" + std::to_string(LiveServer::kDefaultPort);
    SystemClock clock;
    std::vector<Scorecard> cards;
    // Anything but "player", including no --each, gives one card per group.
    const ScorecardEach each = call.args.text("--each") == "player" ? ScorecardEach::Player : ScorecardEach::Group;
    if (Status s = makeScorecards(ws, each, call.args.text("--event"), address, clock, cards); !s)
        return call.refuse(fileErrorMessage(s));
    // --to accepts only "pdf:FILE", so dropping the four characters of "pdf:" leaves the file
    // name.
    const std::string pdf = call.args.text("--to").substr(4);
    const Status written = render::writeScorecardsPdf(
        cards, QString::fromStdString(pdf), call.args.text("--paper") == "letter" ? QPageSize::Letter : QPageSize::A4);
    // A failed write is reported against the PDF's path.
    if (!written)
        return outputFailure(call, pdf, written);
    call.out << pdf << "\n";
    return 0;
}

} // namespace

const Command kScorecardsCommand = {
    "scorecards",
    "the printed scorecards, one per group (or per player), with each player's stroke dots, and the group's "
    "code with its QR code for the marker's page at URL (the live scoring server's address; this machine's "
    "on port 8080 unless given); A4 unless letter is asked for",
    {
        text("--data", "DIR").require(),
        text("--file", "NAME.TNT").require(),
        oneOf("--to", {"pdf:FILE"}, "unknown destination '{}' (pdf:FILE)").require(),
        oneOf("--each", {"group", "player"}, "--each takes group or player"),
        oneOf("--paper", {"a4", "letter"}, "--paper takes a4 or letter"),
        text("--event", "TEXT"),
        text("--address", "URL"),
    },
    {},
    Command::Needs::Gui,
    run,
};

} // namespace fairlog::cli
