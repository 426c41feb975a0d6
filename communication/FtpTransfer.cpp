/*
 * Drives the FTP Transfer screen. It builds an FtpLogin from the settings record, owns one
 * FtpClient and runs each command as a Job on the Runner. The outcome is then folded into the
 * status, the remote list and the enable flags. run() hands out a fresh cancel flag and a
 * generation number. finished() applies a result only while this object lives and no later command
 * or drop has raised generation_. dropConnection() cancels, lets go of the client on the worker
 * and clears the remote state.
 */
#include "communication/FtpTransfer.h"

#include "communication/CredentialStore.h"
#include "communication/FtpListing.h"
#include "communication/Runner.h"
#include "data/CodePage.h"
#include "data/Dialogs.h"
#include "data/Workspace.h"

#include <QDir>

#include <cstdint>

namespace fairlog {
namespace {

// Indexed by the State values, which match positions in this table. Numbers outside 0 to 12 give
// an empty text.
const char* stateText(int state)
{
    static const char* texts[] = {"",
                                  "Checking IP",
                                  "Located IP",
                                  "Connecting...",
                                  "Connected",
                                  "Requesting connection",
                                  "Request sent",
                                  "Responding",
                                  "Getting response",
                                  "Disconnecting",
                                  "Disconnected",
                                  "Connection Error",
                                  "Transaction complete"};
    return state >= 0 && state <= 12 ? texts[state] : "";
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Folders carry the "/" that listingLines appends to them.
bool isFolderEntry(const std::string& entry)
{
    return entry.find('/') != std::string::npos;
}

} // namespace

std::optional<FtpLogin> ftpLoginFor(const Settings& s, const TlsOptions& tls, std::string& problem,
                                    const CredentialStore* logins)
{
    // Settings text is stored as cp1252 and is turned into UTF-8 before it is compared or used.
    const std::string box = trim(cp1252ToUtf8(s.ftp_server.trimmed()));
    std::string server = box;
    bool implicit = false;
    if (server.rfind("ftps://", 0) == 0) {
        server.erase(0, 7);
        implicit = true;
    } else if (server.rfind("ftp://", 0) == 0) {
        server.erase(0, 6);
    }
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    // The two bytes of ftp_port hold ports up to 65535: read them unsigned.
    const long stored = static_cast<std::uint16_t>(s.ftp_port);
    // When ftp_port is 0, the port comes from parseServer's result, given 990 (implicit TLS) or 21
    // as the fallback. A stored port always wins at the assignment below.
    const ServerAddress where = parseServer(server, stored > 0 ? stored : implicit ? 990 : 21);
    if (!where.ok) {
        problem = server.empty() ? "no FTP server address"
                                 : "\"" + printableText(server) + "\" is not a server name";
        return std::nullopt;
    }
    FtpLogin login;
    login.server = where.host;
    login.port = stored > 0 ? stored : where.port;
    login.user = trim(cp1252ToUtf8(s.ftp_user.trimmed()));
    // The password lives in the keyring (or the user-only file); one still
    // in the settings record is used until it has been moved there.
    login.password = trim(cp1252ToUtf8(s.ftp_password.trimmed()));
    // The keyring is looked up by the server box's full text, prefix included, and only when the
    // record holds no password.
    if (logins && login.password.empty())
        if (const auto kept = logins->load(box))
            login.password = kept->password;
    login.tls = tls;
    login.tlsUse = tlsUseOf(s);
    login.implicitTls = implicit || login.port == 990;
    return login;
}

std::string moveFtpPasswordOutOfSettings(Workspace& ws, const CredentialStore& logins)
{
    Settings& s = ws.settings;
    // With no password in the record there is nothing to move, and the empty string reports
    // success.
    if (s.ftp_password.isBlank())
        return {};
    const std::string server = trim(cp1252ToUtf8(s.ftp_server.trimmed()));
    const ServerLogin login{trim(cp1252ToUtf8(s.ftp_user.trimmed())),
                            trim(cp1252ToUtf8(s.ftp_password.trimmed()))};
    // Saving to the store comes first, so a failure leaves the password in the record and nothing
    // is lost.
    if (const std::string problem = logins.save(server, login); !problem.empty())
        return problem + " The FTP password stays in the settings file for now.";
    // The whole record is copied, so a failed write can put the password back in memory and keep
    // it matching the file on disk.
    const Settings before = s;
    s.ftp_password = "";
    if (const Status written = ws.writeSettings(); !written) {
        s = before;
        return "The FTP password is kept outside the data folder now, but could not be blanked in the "
               "settings file: " +
               fileErrorMessage(written);
    }
    return {};
}

// alive_ is handed by weak reference to the completion callbacks, so they can tell when this
// object is gone.
FtpTransfer::FtpTransfer(Workspace& ws, Dialogs& dialogs, Runner& runner, const CredentialStore* logins)
    : ws_(ws), dialogs_(dialogs), runner_(runner), logins_(logins), tls_{caFileFromEnvironment()},
      alive_(std::make_shared<bool>(true))
{
}

FtpTransfer::~FtpTransfer()
{
    *alive_ = false;
    if (cancel_)
        cancel_->store(true);
}

void FtpTransfer::changed()
{
    if (onChanged)
        onChanged();
}

void FtpTransfer::open()
{
    // open() drops no client; it only resets the flags and the status.
    connected_ = false;
    folderMenu_ = false;
    setState(Idle);
}

std::vector<std::string> FtpTransfer::localFiles() const
{
    QDir dir(QString::fromStdString(ws_.dataDir().string()));
    std::vector<std::string> out;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.htm"), QStringLiteral("*.html")},
                                                QDir::Files, QDir::Name | QDir::IgnoreCase))
        out.push_back(f.fileName().toStdString());
    return out;
}

std::string FtpTransfer::statusText() const
{
    return busy_ ? status_ + ". Wait..." : status_;
}

void FtpTransfer::setState(State state, const std::string& detail)
{
    status_ = stateText(state);
    if (!detail.empty())
        status_ += (status_.empty() ? "" : ": ") + detail;
}

void FtpTransfer::connect()
{
    if (busy_ || connected_)
        return;
    const Settings& s = ws_.settings;
    std::string problem;
    const auto login = ftpLoginFor(s, tls_, problem, logins_);
    // A missing user, password or port only warns. The port test reads the raw field, not the port
    // chosen by ftpLoginFor.
    if (!login || login->user.empty() || login->password.empty() || s.ftp_port == 0)
        dialogs_.message("Enter FTP data under Default Settings", "Attention", Dialogs::Icon::Warning);
    // The connection is attempted all the same.
    if (!login) {
        setState(ConnectionError, problem);
        changed();
        return;
    }
    // Each connection gets a new client. The job logs in and lists the start folder, so the first
    // reply fills the remote list.
    client_ = std::make_shared<FtpClient>(*login);
    run(
        Connecting,
        [](FtpClient& c, std::vector<std::string>& lines) {
            FtpReply r = c.connect();
            return r.ok ? c.list(lines) : r;
        },
        true);
}

void FtpTransfer::run(State running, Job job, bool relist)
{
    if (!client_)
        return;
    // Each command gets its own cancel flag, so cancelling one never trips the next.
    cancel_ = std::make_shared<std::atomic_bool>(false);
    client_->setCancelFlag(cancel_.get());
    busy_ = true;
    setState(running);
    changed();
    // generation_ counts commands and drops. A completion whose number no longer matches is stale
    // and is ignored.
    const unsigned generation = ++generation_;
    // The lambdas hold their own shared pointers. The client, the flag and the results therefore
    // outlive a dropConnection that resets the members while the worker still runs.
    auto client = client_;
    auto cancel = cancel_;
    auto result = std::make_shared<std::pair<FtpReply, std::vector<std::string>>>();
    auto pwd = std::make_shared<std::string>();
    std::weak_ptr<bool> alive = alive_;
    runner_.run(
        [client, cancel, result, pwd, job = std::move(job)] {
            result->first = job(*client, result->second);
            *pwd = client->pwd();
        },
        [this, alive, generation, result, pwd, relist] {
            // A command that was cancelled meanwhile has nothing more to say.
            if (!alive.lock() || !*alive.lock() || generation != generation_)
                return;
            finished(result->first, result->second, *pwd, relist);
        });
}

void FtpTransfer::finished(const FtpReply& reply, const std::vector<std::string>& lines,
                           const std::string& pwd, bool relist)
{
    busy_ = false;
    // A lost link or a cancel ends the session; a refusal by the server does not.
    if (!reply.ok && (reply.connectionLost || reply.cancelled)) {
        const bool wasConnected = connected_;
        dropConnection(ConnectionError, reply.answer);
        changed();
        // The error box shows only when a session was already up and the command was not
        // cancelled. A failed first connect shows in the status alone.
        if (wasConnected && !reply.cancelled)
            dialogs_.message(reply.answer, "Error", Dialogs::Icon::Critical);
        return;
    }
    // The first successful reply while not yet connected is the login, and it opens the folder
    // menu.
    if (!connected_ && reply.ok) {
        connected_ = true;
        folderMenu_ = true;
        setState(Connected);
    } else if (reply.ok) {
        setState(TransactionComplete);
    } else {
        // The server refused: its own answer, and the connection stays.
        setState(Idle, reply.answer);
    }
    // Only relisting jobs replace the list, so a download keeps the one shown. An empty folder
    // gets the kEmptyFolder line, which entryAt refuses.
    if (reply.ok && relist) {
        remote_ = lines;
        if (remote_.empty())
            remote_.push_back(kEmptyFolder);
        folder_ = pwd;
    }
    changed();
}

void FtpTransfer::dropConnection(State state, const std::string& text)
{
    // Raising generation_ makes any pending completion stale.
    ++generation_;
    if (cancel_)
        cancel_->store(true);
    if (client_) {
        // Saying goodbye may wait on the server: never on the screen's thread.
        runner_.run([client = std::move(client_)]() mutable { client.reset(); }, {});
    }
    client_.reset();
    busy_ = false;
    connected_ = false;
    folderMenu_ = false;
    remote_.clear();
    folder_.clear();
    setState(state, text);
}

void FtpTransfer::disconnect()
{
    // A running command cannot be waited on, so Disconnect then acts as Cancel and ends in Idle,
    // not Disconnected.
    if (busy_) {
        cancel();
        return;
    }
    if (!client_)
        return;
    // busy_ and the Disconnecting state are published once before dropConnection clears them, so
    // the screen sees each step.
    busy_ = true;
    setState(Disconnecting);
    changed();
    dropConnection(Disconnected, {});
    changed();
}

void FtpTransfer::cancel()
{
    dropConnection(Idle, {});
    changed();
}

void FtpTransfer::exit()
{
    disconnect();
}

bool FtpTransfer::entryAt(int index, std::string& entry) const
{
    // The placeholder line of an empty folder counts as no entry.
    if (index < 0 || index >= static_cast<int>(remote_.size()) || remote_[index] == kEmptyFolder)
        return false;
    entry = remote_[static_cast<std::size_t>(index)];
    return true;
}

void FtpTransfer::openEntry(int index, const std::filesystem::path& downloadFolder)
{
    std::string entry;
    if (busy_ || !entryAt(index, entry))
        return;
    if (isFolderEntry(entry)) {
        run(
            RequestSent,
            [entry](FtpClient& c, std::vector<std::string>& lines) { return c.changeDir(entry, &lines); },
            true);
        return;
    }
    // Without a folder a file is left alone; needsDownloadFolder tells the screen to ask for one
    // first.
    if (!downloadFolder.empty())
        download(index, downloadFolder);
}

bool FtpTransfer::needsDownloadFolder(int index) const
{
    std::string entry;
    return !busy_ && entryAt(index, entry) && !isFolderEntry(entry);
}

void FtpTransfer::download(int index, const std::filesystem::path& folder)
{
    std::string entry;
    if (busy_ || !entryAt(index, entry))
        return;
    if (isFolderEntry(entry)) {
        // A folder passed to download is opened instead, with no download folder.
        openEntry(index);
        return;
    }
    // The local box shows the target folder with a trailing slash.
    localBox_ = folder.string() + "/";
    run(
        RequestSent,
        [entry, folder](FtpClient& c, std::vector<std::string>&) { return c.get(entry, folder); }, false);
}

void FtpTransfer::upload()
{
    const std::string name = trim(localBox_);
    // The local box must name one plain file in the data folder, or the screen beeps. The box is
    // cleared before the upload starts.
    if (busy_ || !connected_ || name.empty() || !isPlainFileName(name)) {
        dialogs_.beep();
        return;
    }
    const std::filesystem::path local = ws_.dataDir() / name;
    localBox_.clear();
    run(
        RequestSent,
        [local, name](FtpClient& c, std::vector<std::string>& lines) {
            FtpReply r = c.put(local, name);
            if (!r.ok)
                return r;
            // After a successful put the folder is listed again so the new name shows. A listing
            // failure then becomes the reply.
            FtpReply listed = c.list(lines);
            return listed;
        },
        true);
}

void FtpTransfer::folderUp()
{
    if (busy_ || !connected_)
        return;
    run(
        RequestSent, [](FtpClient& c, std::vector<std::string>& lines) { return c.changeDir("..", &lines); },
        true);
}

void FtpTransfer::addFolder()
{
    if (busy_ || !connected_)
        return;
    const auto answer = dialogs_.input("Enter name of new directory", "Name", "New Folder");
    if (!answer || trim(*answer).empty())
        return;
    const std::string name = trim(*answer);
    // A name that fails isPlainFileName is refused with a beep, before any command is sent.
    if (!isPlainFileName(name)) {
        dialogs_.beep();
        return;
    }
    run(
        RequestSent,
        [name](FtpClient& c, std::vector<std::string>& lines) {
            FtpReply r = c.makeDir(name);
            return r.ok ? c.list(lines) : r;
        },
        true);
}

void FtpTransfer::renameFolder(int index)
{
    std::string entry;
    if (busy_ || !connected_ || !entryAt(index, entry))
        return;
    const std::string shown = printableText(entry);
    const auto answer = dialogs_.input("Rename " + shown + " to?", "Rename to?", shown);
    if (!answer || trim(*answer).empty())
        return;
    std::string to = trim(*answer);
    // A folder's line ends in "/", which may survive in the edited name. It is dropped so the name
    // can pass isPlainFileName.
    if (!to.empty() && to.back() == '/')
        to.pop_back();
    if (!isPlainFileName(to)) {
        dialogs_.beep();
        return;
    }
    run(
        RequestSent,
        [entry, to](FtpClient& c, std::vector<std::string>& lines) {
            FtpReply r = c.rename(entry, to);
            return r.ok ? c.list(lines) : r;
        },
        true);
}

void FtpTransfer::deleteItem(int index)
{
    std::string entry;
    if (busy_ || !connected_ || !entryAt(index, entry))
        return;
    if (dialogs_.ask("Delete item?", "Attention", Dialogs::Buttons::OkCancel, Dialogs::Icon::Question) !=
        Dialogs::Answer::Ok)
        return;
    const bool folder = isFolderEntry(entry);
    run(
        RequestSent,
        [entry, folder](FtpClient& c, std::vector<std::string>& lines) {
            // The entry's trailing "/" decides between removeDir and deleteFile.
            FtpReply r = folder ? c.removeDir(entry) : c.deleteFile(entry);
            return r.ok ? c.list(lines) : r;
        },
        true);
}

std::string FtpTransfer::tip(int n)
{
    static const char* tips[] = {"",
                                 " Select file from list. Doubleclicking will upload",
                                 " File selected for uploading or download folder",
                                 " Upload file to site",
                                 " Move up in folder tree",
                                 " Double-click to select folder, or download file",
                                 " File to download or selected folder",
                                 " Download selected file",
                                 " Connect to site",
                                 " Cancel current site connection",
                                 " Disconnect from current site"};
    // Index 0 and any number outside 1 to 10 give an empty tip.
    return n >= 1 && n <= 10 ? tips[n] : std::string();
}

} // namespace fairlog
