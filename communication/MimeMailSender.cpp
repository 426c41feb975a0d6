#include "communication/MimeMailSender.h"

#include <QFileInfo>
#include <QSaveFile>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace fairlog {

// What libcurl and the server said to each other, as far as the screen and
// the session log need it.
struct MimeMailSender::Dialogue {
    MimeMailSender* owner = nullptr;
    std::string log;
    std::string lastCommand;
    std::string lastReply;
    std::string currentRecipient;
    std::vector<std::string> refused;
    std::string loginReply;
    bool greeted = false;
    bool connected = false;
    bool inAuth = false;
    std::string pendingIn;
    std::string upload;
    std::size_t uploaded = 0;

    void command(std::string line)
    {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::string upper = line;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (upper.rfind("AUTH", 0) == 0)
            inAuth = true;
        // Nothing of a login reaches the log: the mechanism name only.
        if (inAuth)
            log += upper.rfind("AUTH", 0) == 0 ? line.substr(0, line.find(' ', 5)) + " ****\n" : "****\n";
        else
            log += line + "\n";
        lastCommand = upper;
        if (upper.rfind("RCPT TO:", 0) == 0) {
            currentRecipient = line.substr(8);
            while (!currentRecipient.empty() && currentRecipient.front() == ' ')
                currentRecipient.erase(0, 1);
            if (currentRecipient.size() >= 2 && currentRecipient.front() == '<' &&
                currentRecipient.back() == '>')
                currentRecipient = currentRecipient.substr(1, currentRecipient.size() - 2);
        }
        if (upper.rfind("MAIL FROM:", 0) == 0)
            owner->raise("Sending message...", 0);
        if (upper.rfind("QUIT", 0) == 0)
            owner->raise("Disconnecting...", 0);
    }

    void reply(const std::string& chunk)
    {
        pendingIn += chunk;
        std::size_t nl;
        while ((nl = pendingIn.find('\n')) != std::string::npos) {
            std::string line = pendingIn.substr(0, nl);
            pendingIn.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Only the last line of a reply (code and a blank) counts.
            if (line.size() >= 3 && (line.size() == 3 || line[3] == ' '))
                finalReply(line);
        }
    }

    void finalReply(const std::string& line)
    {
        lastReply = line;
        const char kind = line[0];
        if (!greeted && line.rfind("220", 0) == 0) {
            greeted = true;
            owner->raise("Connecting...", 0);
            return;
        }
        if (!connected && kind == '2' &&
            (lastCommand.rfind("EHLO", 0) == 0 || lastCommand.rfind("HELO", 0) == 0)) {
            connected = true;
            owner->raise("Connected", 0);
        }
        if (lastCommand.rfind("RCPT TO:", 0) == 0 && kind != '2')
            refused.push_back(currentRecipient + " (" + line + ")");
        if (inAuth && kind != '3') {
            inAuth = false;
            if (kind != '2')
                loginReply = line;
        }
    }
};

namespace {

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* userp)
{
    auto* d = static_cast<MimeMailSender::Dialogue*>(userp);
    const std::string text(data, size);
    if (type == CURLINFO_HEADER_OUT) {
        std::size_t start = 0;
        while (start < text.size()) {
            auto nl = text.find('\n', start);
            if (nl == std::string::npos)
                nl = text.size() - 1;
            d->command(text.substr(start, nl - start + 1));
            start = nl + 1;
        }
    } else if (type == CURLINFO_HEADER_IN) {
        d->reply(text);
    } else if (type == CURLINFO_DATA_OUT) {
        d->log += text + "\r\n";
    }
    return 0;
}

size_t readMessage(char* buffer, size_t size, size_t nitems, void* userp)
{
    auto* d = static_cast<MimeMailSender::Dialogue*>(userp);
    const std::size_t n = std::min(size * nitems, d->upload.size() - d->uploaded);
    std::memcpy(buffer, d->upload.data() + d->uploaded, n);
    d->uploaded += n;
    return n;
}

std::string printable(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32)
            c = '?';
    return out;
}

std::tm localNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

} // namespace

MimeMailSender::MimeMailSender() : now_(&localNow)
{
    ensureCurl();
}

void MimeMailSender::setSaveSession(bool on, std::filesystem::path logPath)
{
    saveSession_ = on;
    logPath_ = std::move(logPath);
}

void MimeMailSender::setLogin(std::string user, std::string password)
{
    user_ = std::move(user);
    password_ = std::move(password);
}

bool MimeMailSender::addAttachment(const std::string& path, const std::string& contentId)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || !info.isFile())
        return false;
    const std::string id = contentId.empty() ? path : contentId;
    if (std::any_of(attachments_.begin(), attachments_.end(), [&](const auto& a) { return a.first == id; }))
        return false;
    attachments_.emplace_back(id, path);
    return true;
}

void MimeMailSender::raise(const std::string& text, int kind)
{
    lastStatus_ = text;
    if (statusUpdate_)
        statusUpdate_(text, kind);
}

bool MimeMailSender::fail(const std::string& text)
{
    raise(text, 2);
    attachments_.clear();
    return false;
}

bool MimeMailSender::sendEmail(const std::string& server, const std::string& fromName,
                               const std::string& fromAddress, const std::string& toAddresses,
                               const std::string& subject, const std::string& body)
{
    sessionLogError_.clear();
    if (server.empty() || fromName.empty() || fromAddress.empty() || toAddresses.empty())
        return fail("Missing Email Address");
    if (busy_)
        return fail("Internal Error ");
    const std::vector<std::string> recipients = splitRecipients(toAddresses);
    if (recipients.empty())
        return fail("Missing Email Address");
    for (const std::string& address : recipients)
        if (holdsControl(address) || address.find_first_of("<>") != std::string::npos)
            return fail("The address \"" + printable(address) +
                        "\" is not a single address; nothing was sent");
    if (holdsControl(fromAddress) || fromAddress.find_first_of("<>") != std::string::npos)
        return fail("The sender address \"" + printable(fromAddress) +
                    "\" is not a single address; nothing was sent");
    if (holdsLineBreak(subject))
        return fail("The subject holds a line break; nothing was sent");
    if (holdsControl(fromName))
        return fail("The sender's name holds a line break; nothing was sent");
    const ServerAddress where = parseServer(server, 25);
    if (!where.ok)
        return fail("The SMTP address \"" + printable(server) + "\" is not a server name; nothing was sent");

    std::string data;
    if (omitHeader_) {
        data = crlfLines(body);
    } else {
        MailContent content{fromName, fromAddress, subject, body, attachments_, now_()};
        data = composeMessage(content);
    }
    Dialogue dialogue;
    dialogue.owner = this;
    dialogue.upload = std::move(data);
    busy_ = true;
    const bool sent = transfer(where, fromAddress, recipients, dialogue);
    busy_ = false;
    attachments_.clear();
    if (saveSession_ && !logPath_.empty()) {
        QSaveFile log(QString::fromStdString(logPath_.string()));
        if (!log.open(QIODevice::WriteOnly) ||
            log.write(dialogue.log.data(), static_cast<qint64>(dialogue.log.size())) !=
                static_cast<qint64>(dialogue.log.size()) ||
            !log.commit())
            sessionLogError_ = "The session log " + logPath_.string() +
                               " could not be written: " + log.errorString().toStdString();
    }
    return sent;
}

bool MimeMailSender::transfer(const ServerAddress& where, const std::string& fromAddress,
                              const std::vector<std::string>& recipients, Dialogue& dialogue)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return fail("Internal Error ");
    char* greeting = curl_easy_escape(curl, greetingName(fromAddress).c_str(), 0);
    // Port 465 is the implicit-TLS port; anything else starts plain and
    // switches with STARTTLS.
    const std::string url = std::string(where.port == 465 ? "smtps://" : "smtp://") + where.host + ":" +
                            std::to_string(where.port) + "/" + (greeting ? greeting : "");
    curl_free(greeting);
    const std::string from = "<" + fromAddress + ">";
    curl_slist* rcpt = nullptr;
    for (const std::string& r : recipients)
        rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());

    applyCommonOptions(curl, tls_, cancel_);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &dialogue);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(dialogue.upload.size()));
    const bool login = !user_.empty() || !password_.empty();
    // A login never travels in the clear: without STARTTLS the send stops.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, login ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(responseTimeout_));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(responseTimeout_));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(responseTimeout_, 30)));
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);

    const std::string detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(rc));
    const std::string place = where.host + ":" + std::to_string(where.port);
    switch (rc) {
    case CURLE_OK: raise(kMailSent, 0); return true;
    case CURLE_ABORTED_BY_CALLBACK: return fail("Sending cancelled; nothing was sent");
    case CURLE_OPERATION_TIMEDOUT: return fail("SMTP Timed Out");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return fail("Cannot connect to the SMTP server " + place + ": " + detail);
    case CURLE_USE_SSL_FAILED:
        return fail("The SMTP server offers no STARTTLS; the login was not sent over a plain connection");
    case CURLE_LOGIN_DENIED:
        return fail("Login refused by the SMTP server" +
                    (dialogue.loginReply.empty() ? std::string() : ": " + dialogue.loginReply));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return fail("The SMTP server's certificate could not be verified: " + detail);
    default: break;
    }
    if (!dialogue.refused.empty()) {
        std::string list;
        for (const std::string& r : dialogue.refused)
            list += (list.empty() ? "" : ", ") + r;
        return fail("Address refused: " + list);
    }
    if (!dialogue.loginReply.empty())
        return fail("Login refused by the SMTP server: " + dialogue.loginReply);
    if (!dialogue.lastReply.empty() && dialogue.lastReply[0] != '2' && dialogue.lastReply[0] != '3')
        return fail("Impromper SMTP Code: " + dialogue.lastReply);
    return fail("Mail not sent: " + detail);
}

} // namespace fairlog
