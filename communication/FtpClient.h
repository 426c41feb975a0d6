#pragma once

#include "communication/CurlSupport.h"
#include "data/NetAccess.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

typedef void CURL;

namespace fairlog {

struct FtpLogin {
    std::string server; // host name or address
    long port = 21;
    std::string user;
    std::string password;
    TlsOptions tls;
    TlsUse tlsUse = TlsUse::IfOffered;
    bool implicitTls = false; // TLS from the first byte ("ftps://", port 990)
};

// The outcome of one FTP operation. `answer` is the server's own answer on
// a refusal, or what went wrong on the way.
struct FtpReply {
    bool ok = false;
    bool cancelled = false;
    bool connectionLost = false; // could not reach the server, or the link broke
    std::string answer;
    static FtpReply success() { return {true, false, false, {}}; }
};

// One FTP session through libcurl: passive mode, certificates verified, TLS
// as the login asks: Required (explicit AUTH TLS, or implicit TLS; a server
// without it never gets the password), IfOffered (AUTH TLS when the server
// offers it) or Never. The client keeps the current remote folder itself;
// every command names absolute paths. Blocking: screens run it on a worker
// thread. Not to be used by two threads at once.
class FtpClient {
public:
    explicit FtpClient(FtpLogin login);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Aborts the running transfer once set.
    void setCancelFlag(const std::atomic_bool* cancel) { cancel_ = cancel; }

    // Logs in; the current folder becomes the one the server starts in.
    FtpReply connect();
    bool isConnected() const { return connected_; }
    // The current remote folder, absolute.
    const std::string& pwd() const { return pwd_; }

    // The current folder's lines: folders first, with "/" appended.
    FtpReply list(std::vector<std::string>& lines);
    // Makes `path` (relative to the current folder, or absolute) current.
    // The folder is listed on the way, so a folder that cannot be read is
    // refused and the current folder stays.
    FtpReply changeDir(const std::string& path, std::vector<std::string>* lines = nullptr);

    // Uploads under a temporary name in the current folder and renames it to
    // `remoteName` when complete: a broken transfer never leaves a half file
    // under the real name, and an older file of that name stays until then.
    // A server that will not rename onto an existing file has the old one
    // deleted first; one that will not rename at all gets the temporary file
    // taken away and a plain upload under the real name.
    FtpReply put(const std::filesystem::path& localFile, const std::string& remoteName);
    // Downloads `remotePath` into `localFolder` under its own name, through a
    // temporary file moved into place when complete.
    FtpReply get(const std::string& remotePath, const std::filesystem::path& localFolder);
    FtpReply makeDir(const std::string& path);
    FtpReply rename(const std::string& from, const std::string& to);
    FtpReply deleteFile(const std::string& path);
    FtpReply removeDir(const std::string& path);

    // Says goodbye and drops the connection.
    void close();

    // The plain file name a download of `remotePath` is kept under.
    static std::string localNameOf(const std::string& remotePath);

    // The temporary name an upload of `name` travels under: "NAME.fairlog-part"
    // (never a dot-file, which some servers refuse).
    static std::string temporaryName(const std::string& name);

    // The last command sent ("RNFR", "PROT", ...), for telling which step a
    // server refused. Never a password.
    const std::string& lastCommand() const { return lastCommand_; }

private:
    struct Request;
    FtpReply perform(Request& request);
    FtpReply quote(const std::vector<std::string>& commands);
    std::string url(const std::string& absolutePath, bool folder);
    std::string base() const;
    std::string absolute(const std::string& path) const;
    void prepare();

    FtpLogin login_;
    CURL* curl_ = nullptr;
    const std::atomic_bool* cancel_ = nullptr;
    bool connected_ = false;
    std::string pwd_ = "/";
    std::string lastReply_;
    std::string lastCommand_;
    // The server protects the login but not the data connection (it refused
    // PROT P): the rest of the session sends data in the clear.
    bool dataInClear_ = false;
};

} // namespace fairlog
