/*
 * Runs the command-line "mail" and "ftp" commands. runMail checks its options, opens the
 * tournament and moves any FTP password out of the settings. It then drives EmailPlayers with
 * headless dialogs, an inline runner and the system credential store, and prints the mail status.
 * runFtp checks the FTP sub-command and its word count before opening the data folder. It then
 * builds a login from the settings and the FTP credential store, connects, runs that one operation
 * and prints its listing or a completion line. The two Command records at the end bind each
 * command's options and usage to its run function.
 */
#include "cli/CommandFolder.h"
#include "cli/full/KeptLogins.h"
#include "cli/Commands.h"
#include "communication/CredentialStore.h"
#include "communication/EmailPlayers.h"
#include "communication/FtpClient.h"
#include "communication/FtpTransfer.h"
#include "communication/Runner.h"
#include "data/CodePage.h"
#include "data/HeadlessDialogs.h"
#include "data/WholeFile.h"

#include <QFile>

#include <filesystem>
#include <map>
#include <ostream>

namespace fairlog::cli {
namespace {

int runMail(const Invocation& call)
{
    const Arguments& args = call.args;
    // Exactly one of the two must be given: both or neither is a usage error.
    if (args.has("--body") == args.has("--body-file"))
        return call.usageError("give either --body or --body-file");
    const std::string to = args.text("--to");
    int flight = 0;
    // "flight:12" gives n = "12"; at most three digits are accepted and checked before std::stoi
    // is reached, so the value stays small before the 1..299 range test.
    if (to.rfind("flight:", 0) == 0) {
        const std::string n = to.substr(7);
        if (n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1 ||
            std::stoi(n) > 299)
            return call.usageError("--to flight:N takes a flight from 1 to 299");
        flight = std::stoi(n);
    }
    std::string body = args.text("--body");
    // A body file, when given, replaces the (then empty) --body text with its raw bytes.
    if (args.has("--body-file")) {
        QFile f(QString::fromStdString(args.text("--body-file")));
        if (!f.open(QIODevice::ReadOnly))
            return call.refuse(args.text("--body-file") + ": " + f.errorString().toStdString());
        body = f.readAll().toStdString();
    }
    const std::vector<std::string> attachments = args.all("--attach");
    // Every attachment is checked before the tournament is opened; an empty name, a missing path
    // or a directory is refused, and the error_code keeps is_regular_file from throwing.
    for (const std::string& a : attachments)
        if (std::error_code ec; a.empty() || !std::filesystem::is_regular_file(a, ec))
            return call.refuse("no file " + a + " to attach");

    CommandFolder folder = openTournamentAsItStands(call, false);
    if (!folder)
        return folder.exitCode;
    // A problem moving the password is printed, and the mail is still sent.
    keepFtpPasswordOutOfSettings(call, *folder.ws);

    // Messages are said as they come; questions are answered No (or Cancel).
    HeadlessDialogs dialogs({Dialogs::Answer::No, Dialogs::Answer::Cancel}, &call.err, "fairlog-cli: ");
    // Every message goes to the error stream with the "fairlog-cli: " prefix.
    InlineRunner runner;
    SystemCredentialStore logins;
    EmailPlayers mail(*folder.ws, dialogs, runner, &logins);
    mail.open();
    if (args.has("--ca-file"))
        mail.setTls({args.text("--ca-file")});
    // Only for --to flight:N, spinUp runs N+1 times (i from 0 through N): flight:3 gives four
    // calls; "all" and "address:" give none.
    for (int i = 0; flight > 0 && i <= flight; ++i)
        mail.spinUp();
    if (to.rfind("address:", 0) == 0)
        mail.addressDirectly(to.substr(8));
    // The command line names its recipients: nobody is asked.
    mail.askBeforeSendingToMany = false;
    // Without --batch the batch size is left as it is.
    if (const auto batch = args.whole("--batch"))
        mail.setBatchSize(static_cast<int>(*batch));
    mail.inCompetition = args.has("--in-competition");
    mail.subject = args.text("--subject");
    mail.message = body;
    mail.dropFiles(attachments);
    // A failed send exits 1 without printing a status; after a send the exit code follows
    // lastSent, not the printed status.
    if (!mail.send())
        return 1;
    call.out << mail.status() << "\n";
    return mail.lastSent() ? 0 : 1;
}

int runFtp(const Invocation& call)
{
    if (call.args.words.empty())
        return call.usageError("no FTP command given");
    // The first positional word is the FTP command; the rest are its arguments.
    const std::string command = call.args.words[0];
    const std::vector<std::string> a(call.args.words.begin() + 1, call.args.words.end());
    // Each command maps to the least and most argument words it takes: "put report.csv" has one
    // word, inside put's range of 1 to 2.
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> arity = {
        {"ls", {0, 1}},    {"put", {1, 2}},    {"get", {2, 2}},
        {"mkdir", {1, 1}}, {"rename", {2, 2}}, {"delete", {1, 1}}};
    const auto it = arity.find(command);
    if (it == arity.end())
        return call.usageError("unknown FTP command '" + command + "'");
    if (a.size() < it->second.first || a.size() > it->second.second)
        return call.usageError("wrong number of arguments for " + command);

    CommandFolder folder = openDataFolder(call);
    if (!folder)
        return folder.exitCode;
    // A download that could not be kept is refused before anything is fetched.
    if (command == "get") {
        // The local file a get would write is LOCAL_DIR joined with FtpClient::localNameOf of the
        // remote name.
        const std::filesystem::path target = std::filesystem::path(a[1]) / FtpClient::localNameOf(a[0]);
        // This check runs before any connection is made, so a refused target costs no network
        // traffic.
        if (Status allowed = mayFetchInto(target); !allowed)
            return outputFailure(call, target.string(), allowed);
    }
    // Done before the login is built, so the settings no longer hold the password when ftpLoginFor
    // reads them.
    keepFtpPasswordOutOfSettings(call, *folder.ws);
    std::string problem;
    // --ca-file wins; otherwise the FAIRLOG_CA_FILE path is used, empty when unset.
    TlsOptions tls{call.args.has("--ca-file") ? call.args.text("--ca-file") : caFileFromEnvironment()};
    const SystemCredentialStore logins = SystemCredentialStore::forFtp();
    // On failure `problem` holds the reason, shown in the refusal below.
    const auto login = ftpLoginFor(folder.ws->settings, tls, problem, &logins);
    if (!login)
        return call.refuse("Enter FTP data under Default Settings (" + problem + ")");
    FtpClient client(*login);
    FtpReply r = client.connect();
    std::vector<std::string> lines;
    // Every branch runs only after a successful connect; a failed connect's reply falls through to
    // the error report.
    if (r.ok) {
        if (command == "ls") {
            // Without an argument the current remote directory is listed; changeDir fills `lines`
            // with the listing.
            r = client.changeDir(a.empty() ? client.pwd() : a[0], &lines);
        } else if (command == "put") {
            // With a REMOTE_DIR the upload goes there first; a failed change skips the upload and
            // its reply is reported.
            if (a.size() == 2)
                r = client.changeDir(a[1]);
            // The file is stored under its base name only: "put /tmp/x.csv up" writes x.csv inside
            // up.
            if (r.ok)
                r = client.put(a[0], std::filesystem::path(a[0]).filename().string());
        } else if (command == "get") {
            r = client.get(a[0], a[1]);
        } else if (command == "mkdir") {
            r = client.makeDir(a[0]);
        } else if (command == "rename") {
            r = client.rename(a[0], a[1]);
        } else if (a[0].back() == '/') {
            // Reached only for delete: a name ending in '/' is removed as a directory.
            r = client.removeDir(a[0]);
        } else {
            // A failed file delete is retried as a directory removal unless the connection
            // dropped; if that succeeds the whole command counts as done.
            r = client.deleteFile(a[0]);
            if (!r.ok && !r.connectionLost && client.removeDir(a[0]).ok)
                r = FtpReply::success();
        }
    }
    // The server's reply text becomes the refusal message.
    if (!r.ok)
        return call.refuse(r.answer);
    if (command == "ls") {
        // An empty listing still prints a line, so the output is never blank.
        if (lines.empty())
            call.out << kEmptyFolder << "\n";
        // Each listing line goes through printableText before printing.
        for (const std::string& l : lines)
            call.out << printableText(l) << "\n";
    } else {
        call.out << "Transaction complete\n";
    }
    return 0;
}

} // namespace

// The mail command: --to and --subject are required, --attach may repeat, and --batch takes 1 to
// 500.
const Command kMailCommand = {
    "mail",
    "send as the e-mail screen does, the text from --body or --body-file, to at most N recipients per "
    "message (--batch; the settings' \"Recipients per message\" otherwise); exit 0 only on \"Mail Sent\", "
    "1 when a recipient was refused or the mail was not sent",
    {
        dataFolder(),
        tournamentFile(),
        oneOf("--to", {"all", "flight:N", "address:ADDR"}, "--to takes all, flight:N or address:ADDR")
            .require(),
        flag("--in-competition"),
        text("--subject", "TEXT").require(),
        text("--body", "TEXT"),
        text("--body-file", "FILE"),
        text("--attach", "FILE").repeat(),
        text("--ca-file", "PEM"),
        whole("--batch", "N", 1, 500, "--batch takes a number from 1 to 500", 3),
    },
    {},
    Command::Needs::Core, // the keyring is reached through Qt's event loop
    runMail,
};

// The ftp command: its positional words follow the usage text given here, and runFtp checks their
// count.
const Command kFtpCommand = {
    "ftp",
    "one FTP command with the settings' server, login and port",
    {
        dataFolder(),
        text("--ca-file", "PEM"),
    },
    "ls [REMOTE_DIR] | put FILE [REMOTE_DIR] | get REMOTE_FILE LOCAL_DIR | mkdir NAME | rename OLD NEW | "
    "delete NAME",
    Command::Needs::Core,
    runFtp,
};

} // namespace fairlog::cli
