/*
 * Runs the mail, ftp, backup and restore commands of fairlog-cli from raw argument lists, using
 * the small parse below rather than Option descriptions. Each run checks its words first and
 * answers a usage problem with exit 2 and the whole communication usage text. It then takes the
 * data folder and only after that drives the objects the screens use: EmailPlayers, FtpClient or
 * Backup. Messages those objects raise reach standard error through CliDialogs, and every question
 * they ask is answered No or Cancel, never Yes. Exit 1 means a check past the arguments failed.
 */
#include "cli/Communication.h"

#include "backup/Backup.h"
#include "cli/CommandFolder.h"
#include "communication/CMHTML.h"
#include "communication/CredentialStore.h"
#include "communication/EmailPlayers.h"
#include "communication/FtpClient.h"
#include "communication/FtpTransfer.h"
#include "communication/Runner.h"
#include "data/Dialogs.h"
#include "data/Indexes.h"
#include "data/Startup.h"
#include "data/Status.h"
#include "data/WholeFile.h"
#include "data/Workspace.h"
#include "players/TournamentFiles.h"

#include <QFile>

#include <filesystem>
#include <map>
#include <ostream>

namespace fairlog::cli {

// Printed whole after a usage error of any of the four commands, so it has to follow the options
// the parsing below accepts.
const char* const kCommunicationUsage =
    "  mail --data DIR --file NAME.TNT --to all|flight:N|address:ADDR\n"
    "       [--in-competition] --subject TEXT (--body TEXT | --body-file FILE)\n"
    "       [--attach FILE]... [--ca-file PEM]\n"
    "               send as the e-mail screen does; exit 0 only on \"Mail Sent\"\n"
    "  ftp --data DIR [--ca-file PEM] ls [REMOTE_DIR] | put FILE [REMOTE_DIR] |\n"
    "       get REMOTE_FILE LOCAL_DIR | mkdir NAME | rename OLD NEW | delete NAME\n"
    "               one FTP command with the settings' server, login and port\n"
    "  backup --data DIR --file NAME.TNT --to FOLDER\n"
    "  restore --data DIR --file NAME.TNT --from FOLDER\n"
    "               copy the course, settings and tournament files (no questions)\n";

namespace {

// Messages go to standard error; the text of each is kept for the caller.
class CliDialogs : public Dialogs {
public:
    explicit CliDialogs(std::ostream& err) : err_(err) {}
    std::vector<std::string> shown;
    // Keeps every text in `shown` and prints it, except "Done!", which runBackup prints itself on
    // standard output; a Yes/No question gets No, any other button set Cancel.
    Answer ask(const std::string& text, const std::string&, Buttons buttons, Icon) override
    {
        shown.push_back(text);
        if (text != "Done!")
            err_ << "fairlog-cli: " << text << "\n";
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Cancel;
    }
    // A request for typed input gets no value.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}

private:
    std::ostream& err_;
};

// What parse collects: each valued option once, every --attach in order, the plain words, and
// whether --in-competition appeared, whichever command is running.
struct Parsed {
    std::map<std::string, std::string> options;
    std::vector<std::string> attachments;
    std::vector<std::string> positional;
    bool inCompetition = false;
};

// Walks the words once and returns the first problem in words, or an empty string. An option
// listed in `valued` takes the next word whatever it is, so "--subject --body" makes "--body" the
// subject. Only --attach may repeat; a valued option given twice, one at the end with no value, or
// an unlisted word starting with "--" is refused.
std::string parse(const std::vector<std::string>& args, Parsed& p, const std::vector<std::string>& valued)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--in-competition") {
            p.inCompetition = true;
        } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
            if (i + 1 >= args.size())
                return a + " needs a value";
            if (a == "--attach")
                p.attachments.push_back(args[++i]);
            else if (p.options.count(a))
                return a + " is given twice";
            else
                p.options[a] = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return "unknown option " + a;
        } else {
            p.positional.push_back(a);
        }
    }
    return {};
}

// Says "fairlog-cli COMMAND: problem", a blank line and the usage of all four commands; exit code
// 2.
int usage(std::ostream& err, const std::string& command, const std::string& problem)
{
    err << "fairlog-cli " << command << ": " << problem << "\n\nUsage:\n" << kCommunicationUsage;
    return 2;
}

} // namespace

int runMail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Checks run in this order: words, required options, one body source, no stray words, body
    // file, attachments. Only then are the data folder taken and the tournament opened, so these
    // refusals never touch the data.
    Parsed p;
    if (std::string problem = parse(
            args, p,
            {"--data", "--file", "--to", "--subject", "--body", "--body-file", "--attach", "--ca-file"});
        !problem.empty())
        return usage(err, "mail", problem);
    for (const char* required : {"--data", "--file", "--to", "--subject"})
        if (!p.options.count(required))
            return usage(err, "mail", std::string(required) + " is missing");
    // Equal counts mean both or neither of --body and --body-file was given; both cases get the
    // same refusal.
    if (p.options.count("--body") == p.options.count("--body-file"))
        return usage(err, "mail", "give either --body or --body-file");
    if (!p.positional.empty())
        return usage(err, "mail", "unexpected '" + p.positional.front() + "'");

    std::string body = p.options.count("--body") ? p.options["--body"] : std::string();
    if (p.options.count("--body-file")) {
        QFile f(QString::fromStdString(p.options["--body-file"]));
        if (!f.open(QIODevice::ReadOnly)) {
            err << "fairlog-cli mail: " << p.options["--body-file"] << ": " << f.errorString().toStdString()
                << "\n";
            return 1;
        }
        // The body file's bytes become the message as they are, with no change of encoding.
        body = f.readAll().toStdString();
    }
    // Every attachment must be an existing regular file before anything is opened; an empty name
    // or a folder exits 1. The error_code overload keeps is_regular_file from throwing.
    for (const std::string& a : p.attachments)
        if (std::error_code ec; a.empty() || !std::filesystem::is_regular_file(a, ec)) {
            err << "fairlog-cli mail: no file " << a << " to attach\n";
            return 1;
        }

    const CommandFolder folder = takeDataFolder(p.options["--data"], "mail", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!openTournamentAsItStands(ws, p.options["--file"], "mail", err))
        return 1;

    // The mail screen runs with dialogs that decline every question, an InlineRunner and the
    // stored logins.
    CliDialogs dialogs(err);
    InlineRunner runner;
    CredentialStore logins;
    EmailPlayers mail(ws, dialogs, runner, &logins);
    mail.open();
    if (p.options.count("--ca-file"))
        mail.setTls({p.options["--ca-file"]});
    const std::string to = p.options["--to"];
    if (to.rfind("flight:", 0) == 0) {
        const std::string n = to.substr(7);
        // The digit check comes before stoi, so stoi cannot throw and at most three digits can be
        // read.
        if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(n) < 1 || std::stoi(n) > 299)
            return usage(err, "mail", "--to flight:N takes a flight from 1 to 299");
        // The selection is stepped N+1 times from where open left it: flight:3 makes four spinUp
        // calls.
        for (int i = 0, steps = std::stoi(n) + 1; i < steps; ++i)
            mail.spinUp();
    } else if (to.rfind("address:", 0) == 0 && to.size() > 8) {
        mail.addressDirectly(to.substr(8));
    } else if (to != "all") {
        return usage(err, "mail", "--to takes all, flight:N or address:ADDR");
    }
    mail.inCompetition = p.inCompetition;
    mail.subject = p.options["--subject"];
    mail.message = body;
    mail.dropFiles(p.attachments);
    // A refused send exits 1 without printing the status; otherwise the status is printed and the
    // exit code rests on lastSent.
    if (!mail.send())
        return 1;
    out << mail.status() << "\n";
    return mail.lastSent() ? 0 : 1;
}

int runFtp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Parsed p;
    // Only --data and --ca-file take values here, so --file counts as an unknown option; the first
    // plain word is the FTP command and the rest its arguments.
    if (std::string problem = parse(args, p, {"--data", "--ca-file"}); !problem.empty())
        return usage(err, "ftp", problem);
    if (!p.options.count("--data"))
        return usage(err, "ftp", "--data is missing");
    if (p.positional.empty())
        return usage(err, "ftp", "no FTP command given");
    const std::string command = p.positional[0];
    const std::vector<std::string> a(p.positional.begin() + 1, p.positional.end());
    // Smallest and largest argument count of each FTP command; ls takes an optional folder, put a
    // file with or without REMOTE_DIR.
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> arity = {
        {"ls", {0, 1}},    {"put", {1, 2}},    {"get", {2, 2}},
        {"mkdir", {1, 1}}, {"rename", {2, 2}}, {"delete", {1, 1}}};
    const auto it = arity.find(command);
    if (it == arity.end())
        return usage(err, "ftp", "unknown FTP command '" + command + "'");
    if (a.size() < it->second.first || a.size() > it->second.second)
        return usage(err, "ftp", "wrong number of arguments for " + command);

    const CommandFolder folder = takeDataFolder(p.options["--data"], "ftp", err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!loadDataFolder(ws, "ftp", err))
        return 1;
    std::string problem;
    // The --ca-file given wins; otherwise the certificate file comes from caFileFromEnvironment.
    TlsOptions tls{p.options.count("--ca-file") ? p.options["--ca-file"] : caFileFromEnvironment()};
    // ftpLoginFor fills `problem` when the settings lack what a login needs; it is shown in the
    // parentheses.
    const auto login = ftpLoginFor(ws.settings, tls, problem);
    if (!login) {
        err << "fairlog-cli ftp: Enter FTP data under Default Settings (" << problem << ")\n";
        return 1;
    }
    FtpClient client(*login);
    // A command runs only after a good connect; whichever step fails leaves its reply in r, and
    // that reply's answer is what gets printed.
    FtpReply r = client.connect();
    std::vector<std::string> lines;
    if (r.ok) {
        if (command == "ls") {
            // Without a folder, ls lists the server's current folder; changeDir fills `lines` with
            // the listing.
            r = client.changeDir(a.empty() ? client.pwd() : a[0], &lines);
        } else if (command == "put") {
            // With REMOTE_DIR, put changes there first and uploads only if that worked, under the
            // local file's own name: "out/list.htm" arrives as "list.htm".
            if (a.size() == 2)
                r = client.changeDir(a[1]);
            if (r.ok)
                r = client.put(a[0], std::filesystem::path(a[0]).filename().string());
        } else if (command == "get") {
            r = client.get(a[0], a[1]);
        } else if (command == "mkdir") {
            r = client.makeDir(a[0]);
        } else if (command == "rename") {
            r = client.rename(a[0], a[1]);
        } else if (a[0].back() == '/') {
            r = client.removeDir(a[0]);
        } else {
            r = client.deleteFile(a[0]);
            // When the file delete fails on a live connection, the name is tried as a folder, and
            // success there counts as success.
            if (!r.ok && !r.connectionLost && client.removeDir(a[0]).ok)
                r = FtpReply::success();
        }
    }
    if (!r.ok) {
        err << "fairlog-cli ftp: " << r.answer << "\n";
        return 1;
    }
    // An empty listing prints kEmptyFolder instead of nothing.
    if (command == "ls") {
        if (lines.empty())
            out << kEmptyFolder << "\n";
        for (const std::string& l : lines)
            out << l << "\n";
    } else {
        out << "Transaction complete\n";
    }
    return 0;
}

int runBackup(const std::vector<std::string>& args, bool restore, std::ostream& out, std::ostream& err)
{
    // Backup and restore share every step; `restore` picks the name in messages and whether the
    // folder comes from --from or --to.
    const std::string name = restore ? "restore" : "backup";
    const std::string folderOption = restore ? "--from" : "--to";
    Parsed p;
    if (std::string problem = parse(args, p, {"--data", "--file", folderOption}); !problem.empty())
        return usage(err, name, problem);
    for (const std::string& required : {std::string("--data"), std::string("--file"), folderOption})
        if (!p.options.count(required))
            return usage(err, name, required + " is missing");
    // parse accepts --in-competition for every command, so it is refused here with the stray
    // words.
    if (!p.positional.empty() || p.inCompetition)
        return usage(err, name, "unexpected arguments");

    const CommandFolder folder = takeDataFolder(p.options["--data"], name, err);
    if (!folder)
        return folder.exitCode;
    Workspace ws(folder.path);
    if (!loadDataFolder(ws, name, err))
        return 1;
    const TournamentLocation where = openTournamentFromPath(p.options["--file"], ws.dataDir());
    // A restore may bring back a file the data folder lost.
    const bool named = where.status || (restore && where.status.error == FileError::NotFound);
    // The tournament must resolve into this workspace's data folder; a file found elsewhere is
    // refused as "not in the data folder".
    if (!named || !samePlace(where.dataDir, ws.dataDir())) {
        err << "fairlog-cli " << name << ": " << p.options["--file"] << ": "
            << (named ? std::string("not in the data folder") : fileErrorMessage(where.status)) << "\n";
        return 1;
    }
    ws.tournamentName = where.fileName;
    CliDialogs dialogs(err);
    Backup backup(ws, dialogs, restore ? Backup::Mode::Restore : Backup::Mode::Save, true);
    // A folder that is missing exits 1; any other problem with it exits 2.
    const FolderChoice other = checkedFolder(p.options[folderOption], restore);
    if (!other) {
        err << "fairlog-cli " << name << ": " << other.problem << "\n";
        return other.missing ? 1 : 2;
    }
    backup.act(other.path);
    if (!backup.done())
        return 1;
    // This is the only "Done!" seen, since CliDialogs keeps that text off standard error.
    out << "Done!\n";
    return 0;
}

} // namespace fairlog::cli
