#pragma once

#include "communication/CurlSupport.h"
#include "communication/FtpClient.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fairlog {

class CredentialStore;
class Dialogs;
class Runner;
class Workspace;
struct Settings;

// "FTP Transfer": publishes the data folder's pages to the club's site and
// manages the remote folders. Every FTP command runs through the Runner (a
// worker thread on the screen); while one runs the status ends in
// ". Wait..." and the commands that need the connection wait for it.
class FtpTransfer {
public:
    // The client's states; the status bar shows their texts.
    enum State {
        Idle = 0,
        Connecting = 3,
        Connected = 4,
        RequestSent = 6,
        Disconnecting = 9,
        Disconnected = 10,
        ConnectionError = 11,
        TransactionComplete = 12,
    };

    // `logins` keeps the FTP password (none: only a password still in the
    // settings record is known).
    FtpTransfer(Workspace& ws, Dialogs& dialogs, Runner& runner, const CredentialStore* logins = nullptr);
    ~FtpTransfer();

    // The local list; not connected.
    void open();
    // The "*.htm" and "*.html" files of the data folder.
    std::vector<std::string> localFiles() const;
    void selectLocal(const std::string& name) { localBox_ = name; }
    const std::string& localBox() const { return localBox_; }

    const std::vector<std::string>& remoteList() const { return remote_; }
    // The current remote folder, "None" before the first listing.
    const std::string& currentFolder() const { return folder_; }
    std::string statusText() const;
    bool busy() const { return busy_; }
    bool connected() const { return connected_; }
    bool connectEnabled() const { return !connected_ && !busy_; }
    bool connectionControlsEnabled() const { return connected_; }
    bool folderMenuEnabled() const { return folderMenu_; }
    // What the screen enables: Disconnect and Cancel while connected or while
    // a command runs; Folder Up, Upload and Download, and the folder menu
    // (once offered), while connected and idle.
    bool stopControlsEnabled() const { return connected_ || busy_; }
    bool transferControlsEnabled() const { return connected_ && !busy_; }
    bool folderCommandsEnabled() const { return folderMenu_ && !busy_; }

    void connect();
    void disconnect();
    void cancel();
    // Exit: disconnects; the screen then closes.
    void exit();

    // Double-click on a remote entry: a folder ("name/") is opened; a file
    // is downloaded into `downloadFolder`.
    void openEntry(int index, const std::filesystem::path& downloadFolder = {});
    void download(int index, const std::filesystem::path& folder);
    // True when "&Download" (or a double-click) on entry `index` needs a
    // folder to download into: a file, while nothing runs. A folder is opened
    // by openEntry instead; the empty-folder line does nothing.
    bool needsDownloadFolder(int index) const;
    // Uploads the selected local file into the current remote folder.
    void upload();
    void folderUp();
    void addFolder();
    void renameFolder(int index);
    void deleteItem(int index);

    void setTls(TlsOptions tls) { tls_ = std::move(tls); }

    std::function<void()> onChanged;

    // The help tip of number n (1 to 10).
    static std::string tip(int n);

private:
    using Job = std::function<FtpReply(FtpClient&, std::vector<std::string>&)>;
    void run(State running, Job job, bool relist);
    void finished(const FtpReply& reply, const std::vector<std::string>& lines, const std::string& pwd,
                  bool relist);
    void dropConnection(State state, const std::string& text);
    bool entryAt(int index, std::string& entry) const;
    void setState(State state, const std::string& detail = {});
    void changed();

    Workspace& ws_;
    Dialogs& dialogs_;
    Runner& runner_;
    const CredentialStore* logins_;
    TlsOptions tls_;
    std::shared_ptr<FtpClient> client_;
    std::shared_ptr<std::atomic_bool> cancel_;
    std::shared_ptr<bool> alive_;
    unsigned generation_ = 0;
    std::string localBox_;
    std::vector<std::string> remote_;
    std::string folder_ = "None";
    std::string status_;
    bool busy_ = false;
    bool connected_ = false;
    bool folderMenu_ = false;
};

// The FTP login of the settings record: the server box (an "ftp://" in
// front and "/" behind are dropped; "ftps://" asks for implicit TLS, as port
// 990 does), `ftp_port` (21, or 990 for "ftps://", when not set), the user,
// the password kept in `logins` for the server box's text (or, until it is
// moved there, the record's), and the "Use TLS" choice. nullopt with
// `problem` set when the server box is no server name.
std::optional<FtpLogin> ftpLoginFor(const Settings& settings, const TlsOptions& tls, std::string& problem,
                                    const CredentialStore* logins = nullptr);

// A password still kept in the settings record (`ftp_password`) goes into
// `logins` under the server box's text and is blanked in the record, which
// keeps its layout. Words for the user when it could not be done (the
// password is then still where it was); empty when done or nothing to do.
std::string moveFtpPasswordOutOfSettings(Workspace& ws, const CredentialStore& logins);

inline constexpr const char* kEmptyFolder = "This folder is empty";

} // namespace fairlog
