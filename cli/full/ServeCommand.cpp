/*
 * Runs the "serve" command, which starts the live scoring server on an open tournament and keeps
 * it running until a stop request. It reads the port, bind address and optional certificate and
 * key pair, then opens the tournament. It releases the command's operation so that each request is
 * handled as its own operation. After the server starts, it prints the server, leaderboard and
 * per-group addresses. Qt's event loop then runs until Ctrl+C or SIGTERM quits it, and the server
 * is stopped.
 */
#include "cli/CommandFolder.h"
#include "cli/Commands.h"
#include "data/DiskSync.h"
#include "data/Ports.h"
#include "live/LiveServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <memory>
#include <ostream>

namespace fairlog::cli {
namespace {

int run(const Invocation& call)
{
    // A certificate needs its key and the reverse; giving one alone is a usage error.
    if (call.args.has("--cert") != call.args.has("--key"))
        return call.usageError("--cert and --key go together");
    LiveServer::Options options;
    // Without --port the server's default port is used; the option itself only allows 1 to 65535.
    options.port = static_cast<int>(call.args.whole("--port").value_or(LiveServer::kDefaultPort));
    options.bind = call.args.text("--bind");
    options.certFile = call.args.text("--cert");
    options.keyFile = call.args.text("--key");

    CommandFolder folder = openTournamentAsItStands(call, true);
    if (!folder)
        return folder.exitCode;
    // The server runs for hours: each request is an operation of its own,
    // which looks at the file again.
    folder.operation.reset();
    Workspace& ws = *folder.ws;
    ws.loaded = true;

    SystemClock clock;
    LiveServer server(ws, clock);
    // start returns an empty text on success, otherwise the reason it could not listen.
    if (const std::string why = server.start(options); !why.empty())
        return call.refuse(why);
    call.out << "Serving " << folder.fileName << " at " << server.baseAddress() << "\n"
             << "Leaderboard: " << server.boardAddress() << "\n"
             << "Anyone on that network can see the leaderboard.\n";
    // With no playing groups the loop below prints nothing, so this line says why no codes appear.
    if (server.codes().byGroup.empty())
        call.out << "The file has no playing groups yet: arrange them to get codes for the markers.\n";
    for (const auto& [group, code] : server.codes().byGroup)
        call.out << "Group " << group << "  " << code << "  " << server.groupAddress(code) << "\n";
    call.out << "Press Ctrl+C to stop.\n" << std::flush;

    // Ctrl+C or SIGTERM ends the event loop; the folder's lock goes with the folder.
    const int stop = stopRequestDescriptor();
    std::unique_ptr<QSocketNotifier> notifier;
    if (stop >= 0) {
        notifier = std::make_unique<QSocketNotifier>(stop, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, QCoreApplication::instance(),
                         &QCoreApplication::quit);
    }
    // Blocks until quit is called; requests are served from inside this loop.
    QCoreApplication::exec();
    // Stopped only after the loop returns, while the workspace and folder are still alive.
    server.stop();
    call.out << "Stopped.\n";
    return 0;
}

} // namespace

// The serve command: --data and --file are required, and --cert and --key are checked as a pair in
// run.
const Command kServeCommand = {
    "serve",
    "the live scoring server without a window: markers enter their group's holes from their phones and the "
    "leaderboard follows (port 8080 unless given; TLS with the club's certificate and key); prints the "
    "addresses and every group's code; Ctrl+C stops it",
    {
        text("--data", "DIR").require(),
        text("--file", "NAME.TNT").require(),
        whole("--port", "N", 1, 65535, "--port takes a number from 1 to 65535", 5),
        text("--bind", "ADDRESS"),
        text("--cert", "FILE"),
        text("--key", "FILE"),
    },
    {},
    Command::Needs::Core,
    run,
};

} // namespace fairlog::cli
