/*
 * Runs FTP and FTPS commands through one reusable libcurl handle, keeping the remote working
 * folder in pwd_ and resolving paths against it. Each public method builds a Request and passes it
 * to perform(). perform() resets the handle, applies the shared TLS and cancel options, captures
 * the last reply line and the last command verb through callbacks, and turns the curl result into
 * an FtpReply. connect() logs in and takes pwd_ from the login folder, and after close() the next
 * command creates a fresh handle. Uploads go to a temporary name and are then renamed into place,
 * and downloads are written to disk only once complete.
 */
#include "communication/FtpClient.h"

#include "communication/FtpListing.h"
#include "data/WholeFile.h"

#include <QFile>

#include <curl/curl.h>

#include <functional>

namespace fairlog {

// The settings for one transfer, used by perform(); the sink receives downloaded bytes, and upload
// is read from its current position.
struct FtpClient::Request {
    std::string url;
    bool nobody = false;
    const char* customRequest = nullptr;
    std::vector<std::string> quote;
    std::vector<std::string> postQuote;
    std::function<bool(const char*, std::size_t)> sink; // false stops the transfer
    QFile* upload = nullptr;
    // The connect timeout in seconds; the cleanup request after a failed upload lowers it to 5.
    long connectTimeout = 30;
    // When false, the transfer ignores cancel_, so it still runs after a cancel.
    bool cancellable = true;
};

namespace {

// Keeps only the final line of each server reply in lastReply_. Of "150 Opening", "226-Done" and
// "226 Done", the last one is kept, and a continuation line such as "226-Done" never replaces it.
size_t onHeader(char* data, size_t size, size_t nitems, void* userp)
{
    auto* last = static_cast<std::string*>(userp);
    std::string line(data, size * nitems);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // The last line of a reply: three digits and a blank.
    if (line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
        (line.size() == 3 || line[3] == ' '))
        *last = line;
    // Always reports the whole block as consumed, so reading replies never stops a transfer.
    return size * nitems;
}

size_t onWrite(char* data, size_t size, size_t nitems, void* userp)
{
    auto* sink = static_cast<std::function<bool(const char*, std::size_t)>*>(userp);
    // Returning 0 when the sink says false makes libcurl end the transfer with a write error.
    return (*sink)(data, size * nitems) ? size * nitems : 0;
}

size_t onRead(char* buffer, size_t size, size_t nitems, void* userp)
{
    auto* file = static_cast<QFile*>(userp);
    const qint64 n = file->read(buffer, static_cast<qint64>(size * nitems));
    // A read failure aborts the upload; a read of 0 at end of file tells libcurl that the data is
    // complete.
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

// Keeps the verb of each command sent, never what follows it.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* userp)
{
    // Only outgoing command lines are looked at.
    if (type != CURLINFO_HEADER_OUT)
        return 0;
    auto* last = static_cast<std::string*>(userp);
    const std::string line(data, size);
    // From "PASS word" only "PASS" is kept, so the password never reaches lastCommand_; verbs are
    // upper-cased, so "rnto" is stored as "RNTO".
    last->clear();
    for (char c : line) {
        if (c == ' ' || c == '\r' || c == '\n')
            break;
        last->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return 0;
}

// Required TLS or implicit FTPS demands TLS on both channels, or on the control channel only once
// the server has refused to protect data. Never sends everything in the clear, and any other
// setting tries TLS and goes on without it.
long sslLevel(const FtpLogin& login, bool dataInClear)
{
    if (login.tlsUse == TlsUse::Required || login.implicitTls)
        return dataInClear ? CURLUSESSL_CONTROL : CURLUSESSL_ALL;
    return login.tlsUse == TlsUse::Never ? CURLUSESSL_NONE : CURLUSESSL_TRY;
}

bool isRefusal(const std::string& reply)
{
    // A refusal is a reply starting with 4 or 5, such as "550 No such file".
    return !reply.empty() && (reply[0] == '4' || reply[0] == '5');
}

} // namespace

FtpClient::FtpClient(FtpLogin login) : login_(std::move(login))
{
    ensureCurl();
}

FtpClient::~FtpClient()
{
    close();
}

void FtpClient::close()
{
    if (curl_) {
        // Saying goodbye (QUIT) must not hold anyone up for long.
        curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, 3L);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 3L);
        curl_easy_cleanup(curl_);
    }
    curl_ = nullptr; // a later command starts afresh
    connected_ = false;
}

std::string FtpClient::temporaryName(const std::string& name)
{
    // "report.htm" is uploaded first as "report.htm.fairlog-part".
    return name + ".fairlog-part";
}

std::string FtpClient::base() const
{
    return std::string(login_.implicitTls ? "ftps://" : "ftp://") + login_.server + ":" +
           std::to_string(login_.port);
}

std::string FtpClient::absolute(const std::string& path) const
{
    return resolveRemotePath(pwd_, path);
}

std::string FtpClient::url(const std::string& absolutePath, bool folder)
{
    // "%2F" starts the path at the server's root instead of the login folder.
    if (!curl_)
        curl_ = curl_easy_init();
    // For example, "/web/my page.htm" becomes base + "/%2Fweb/my%20page.htm".
    std::string u = base() + "/%2F";
    std::string sep;
    std::size_t start = 1;
    while (start < absolutePath.size()) {
        auto end = absolutePath.find('/', start);
        if (end == std::string::npos)
            end = absolutePath.size();
        const std::string part = absolutePath.substr(start, end - start);
        // Each segment between slashes is escaped on its own, so a "?" or "#" in a name stays part
        // of that name. The handle is created above because curl_easy_escape needs one.
        char* escaped = curl_easy_escape(curl_, part.c_str(), static_cast<int>(part.size()));
        u += sep + (escaped ? escaped : "");
        curl_free(escaped);
        sep = "/";
        start = end + 1;
    }
    // A trailing "/" marks the path as a folder for libcurl; the root gets none added.
    if (folder && absolutePath != "/")
        u += "/";
    return u;
}

FtpReply FtpClient::perform(Request& r)
{
    if (!curl_)
        curl_ = curl_easy_init();
    if (!curl_)
        return {false, false, true, "The FTP client cannot start"};
    // The reset clears the previous request's options, so each Request starts from libcurl's
    // defaults while the handle keeps its connection.
    curl_easy_reset(curl_);
    static const std::atomic_bool never{false};
    // A request that may not be cancelled, or a client without a cancel flag, gets a flag that is
    // never set.
    applyCommonOptions(curl_, login_.tls, r.cancellable && cancel_ ? cancel_ : &never);
    curl_easy_setopt(curl_, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl_, CURLOPT_USERNAME, login_.user.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, login_.password.c_str());
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, sslLevel(login_, dataInClear_));
    // Verbose mode is what feeds onDebug the commands sent; without it lastCommand_ stays empty
    // and the PROT and rename fallbacks below never apply.
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, &lastCommand_);
    curl_easy_setopt(curl_, CURLOPT_FTPSSLAUTH, CURLFTPAUTH_TLS);
    // SINGLECWD reaches the folder with one CWD that carries the full path.
    curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, r.connectTimeout);
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // A transfer that moves less than 1 byte a second for 60 seconds is given up.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &lastReply_);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error);
    if (r.nobody)
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    if (r.customRequest)
        curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, r.customRequest);
    // The command lists must outlive curl_easy_perform, so they are freed only after the last
    // attempt.
    curl_slist* quote = nullptr;
    for (const std::string& c : r.quote)
        quote = curl_slist_append(quote, c.c_str());
    curl_slist* postQuote = nullptr;
    for (const std::string& c : r.postQuote)
        postQuote = curl_slist_append(postQuote, c.c_str());
    if (quote)
        curl_easy_setopt(curl_, CURLOPT_QUOTE, quote);
    if (postQuote)
        curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, postQuote);
    if (r.sink) {
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &onWrite);
        // The address of r.sink is handed to libcurl, so r must stay alive until the perform
        // returns.
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &r.sink);
    }
    if (r.upload) {
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &onRead);
        curl_easy_setopt(curl_, CURLOPT_READDATA, r.upload);
        curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.upload->size()));
    }
    // Both are cleared so that a reply or verb from an earlier request cannot be taken for this
    // one's.
    lastReply_.clear();
    lastCommand_.clear();
    CURLcode rc = curl_easy_perform(curl_);
    // The retry happens at most once per client, because dataInClear_ stays set for every later
    // request.
    if (rc == CURLE_USE_SSL_FAILED && lastCommand_ == "PROT" && !dataInClear_) {
        // The login went over TLS, but the server will not protect the data
        // connection: the pages travel in the clear, the password never does.
        dataInClear_ = true;
        curl_easy_setopt(curl_, CURLOPT_USE_SSL, sslLevel(login_, dataInClear_));
        // An upload is rewound so that the retry sends the file from its start.
        if (r.upload)
            r.upload->seek(0);
        error[0] = '\0';
        lastReply_.clear();
        rc = curl_easy_perform(curl_);
    }
    curl_slist_free_all(quote);
    curl_slist_free_all(postQuote);

    FtpReply reply;
    if (rc == CURLE_OK) {
        connected_ = true;
        return FtpReply::success();
    }
    const std::string detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(rc));
    // The server's own 4xx or 5xx line is preferred over libcurl's text, since it says what was
    // refused.
    reply.answer = isRefusal(lastReply_) ? lastReply_ : detail;
    // Transport and TLS failures mark the connection lost. Any other error, such as a refused
    // command, keeps the session for the next request.
    switch (rc) {
    case CURLE_ABORTED_BY_CALLBACK:
        reply.cancelled = true;
        reply.answer = "Cancelled";
        connected_ = false;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_PARTIAL_FILE:
    case CURLE_USE_SSL_FAILED:
        reply.connectionLost = true;
        // Certificate failures and a server without TLS get their own text, and other transport
        // errors get libcurl's detail. A denied login keeps the answer chosen above, the server's
        // refusal line when there was one.
        if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE)
            reply.answer = "The server's certificate could not be verified: " + detail;
        else if (rc == CURLE_USE_SSL_FAILED)
            reply.answer = "The FTP server offers no TLS; the password was not sent";
        else if (rc != CURLE_LOGIN_DENIED)
            reply.answer = detail;
        connected_ = false;
        break;
    default: break;
    }
    return reply;
}

FtpReply FtpClient::quote(const std::vector<std::string>& commands)
{
    // Every command is checked before any is sent, so one bad name means nothing is sent at all.
    for (const std::string& c : commands)
        if (holdsControl(c))
            return {false, false, false, "A name holds a line break; nothing was sent"};
    Request r;
    // Runs against the root with no body, so only the quoted commands take effect.
    r.url = url("/", true);
    r.nobody = true;
    r.quote = commands;
    return perform(r);
}

FtpReply FtpClient::connect()
{
    // A user name or password holding control characters is refused before anything is sent.
    if (holdsControl(login_.user) || holdsControl(login_.password))
        return {false, false, true, "The FTP user name or password holds a line break"};
    Request r;
    r.url = base() + "/";
    r.nobody = true;
    FtpReply reply = perform(r);
    if (!reply.ok)
        return reply;
    char* entry = nullptr;
    // The entry path is the folder the server placed the login in; when libcurl reports none, the
    // root is used.
    curl_easy_getinfo(curl_, CURLINFO_FTP_ENTRY_PATH, &entry);
    pwd_ = resolveRemotePath("/", entry ? entry : "/");
    connected_ = true;
    return reply;
}

FtpReply FtpClient::list(std::vector<std::string>& lines)
{
    return changeDir(pwd_, &lines);
}

FtpReply FtpClient::changeDir(const std::string& path, std::vector<std::string>* lines)
{
    if (holdsControl(path))
        return {false, false, false, "A name holds a line break; nothing was sent"};
    const std::string target = absolute(path);
    std::string text;
    Request r;
    r.url = url(target, true);
    // MLSD gives a machine-readable listing; a 50x reply such as "500" or "502" means the server
    // does not offer it.
    r.customRequest = "MLSD";
    r.sink = [&text](const char* data, std::size_t n) {
        text.append(data, n);
        return true;
    };
    FtpReply reply = perform(r);
    bool machine = true;
    if (!reply.ok && !reply.cancelled && !reply.connectionLost && lastReply_.rfind("50", 0) == 0) {
        // No machine listing here: the classic one will do.
        text.clear();
        r.customRequest = nullptr;
        machine = false;
        reply = perform(r);
    }
    if (!reply.ok)
        return reply;
    // pwd_ moves only once a listing has succeeded, so a failed change leaves the old folder
    // current.
    pwd_ = target;
    if (lines)
        *lines = listingLines(machine ? parseMlsd(text) : parseList(text));
    return reply;
}

FtpReply FtpClient::put(const std::filesystem::path& localFile, const std::string& remoteName)
{
    // Only a plain name is accepted; the file always goes into pwd_.
    if (!isPlainFileName(remoteName))
        return {false, false, false, "\"" + remoteName + "\" is not a plain file name"};
    QFile file(QString::fromStdString(localFile.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {false, false, false, localFile.string() + ": " + file.errorString().toStdString()};
    // At the root the folder part is empty, so the temporary path is "/report.htm.fairlog-part"
    // with a single slash.
    const std::string folder = pwd_ == "/" ? std::string() : pwd_;
    const std::string temp = folder + "/" + temporaryName(remoteName);
    const std::string target = folder + "/" + remoteName;
    Request r;
    r.url = url(temp, false);
    r.upload = &file;
    // The renames run after the upload, so the published name only ever holds a complete file.
    r.postQuote = {"RNFR " + temp, "RNTO " + target};
    FtpReply reply = perform(r);
    if (reply.ok)
        return reply;
    // True only when the transfer itself reached the end of the local file, so the failure came
    // from the renames.
    const bool uploaded = !reply.cancelled && !reply.connectionLost && file.atEnd();
    // The verb that drew the refusal, as caught by onDebug.
    const std::string refused = lastCommand_;
    bool targetDeleted = false;
    // A 55x answer to RNTO, such as "553", is taken as the server refusing to overwrite.
    if (uploaded && refused == "RNTO" && lastReply_.rfind("55", 0) == 0) {
        // Some servers will not rename onto an existing file: replace it.
        const FtpReply again = quote({"*DELE " + target, "RNFR " + temp, "RNTO " + target});
        if (again.ok)
            return again;
        // The published file may be gone now; it gets the new one below.
        targetDeleted = !again.cancelled && !again.connectionLost;
    }
    // Take the temporary copy away again; the published file stays as it was.
    Request cleanup;
    cleanup.url = url("/", true);
    cleanup.nobody = true;
    cleanup.quote = {"DELE " + temp};
    cleanup.connectTimeout = 5;
    cleanup.cancellable = false;
    // The cleanup's own reply is discarded, so the caller sees the refusal from the upload.
    const std::string saved = lastReply_;
    perform(cleanup);
    lastReply_ = saved;
    if (uploaded && (refused == "RNFR" || targetDeleted)) {
        // A server that will not rename at all: a plain upload under the real name.
        file.seek(0);
        Request plain;
        plain.url = url(target, false);
        plain.upload = &file;
        return perform(plain);
    }
    return reply;
}

FtpReply FtpClient::get(const std::string& remotePath, const std::filesystem::path& localFolder)
{
    if (holdsControl(remotePath))
        return {false, false, false, "A name holds a line break; nothing was sent"};
    const std::string source = absolute(remotePath);
    // The last path segment is the local name.
    const std::string name = localNameOf(source);
    if (!isPlainFileName(name))
        return {false, false, false, "\"" + name + "\" is not a plain file name"};
    // A data folder's own files are never replaced by a download; checked
    // before anything is fetched.
    const std::filesystem::path target = localFolder / name;
    if (Status allowed = mayFetchInto(target); !allowed)
        return {false, false, false, fileErrorMessage(allowed)};
    // The whole file is held in memory until the download ends.
    std::string bytes;
    Request r;
    r.url = url(source, false);
    r.sink = [&bytes](const char* data, std::size_t n) {
        bytes.append(data, n);
        return true;
    };
    FtpReply reply = perform(r);
    if (!reply.ok)
        return reply;
    // Nothing is written until the whole file is here.
    if (Status written = writeFetchedFile(target, bytes); !written)
        return {false, false, false,
                written.error == FileError::Other ? target.string() + ": " + written.detail
                                                  : fileErrorMessage(written)};
    return reply;
}

std::string FtpClient::localNameOf(const std::string& remotePath)
{
    // "/pages/a.htm" gives "a.htm"; a path without "/" is returned whole.
    return remotePath.substr(remotePath.rfind('/') + 1);
}

FtpReply FtpClient::makeDir(const std::string& path)
{
    // Like the helpers below, this goes through quote(), so a path with control characters is
    // refused there.
    return quote({"MKD " + absolute(path)});
}

FtpReply FtpClient::rename(const std::string& from, const std::string& to)
{
    return quote({"RNFR " + absolute(from), "RNTO " + absolute(to)});
}

FtpReply FtpClient::deleteFile(const std::string& path)
{
    return quote({"DELE " + absolute(path)});
}

FtpReply FtpClient::removeDir(const std::string& path)
{
    return quote({"RMD " + absolute(path)});
}

} // namespace fairlog
