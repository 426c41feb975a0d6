/*
 * Sends one composed message to many recipients over SMTP through libcurl. sendEmail checks the
 * addresses, subject, server and attachments, then builds the upload once: composeMessage's MIME
 * text, or the bare body when headers are omitted. transfer splits the recipients into batches and
 * runs one curl_easy_perform per batch, keeping the connection between batches while they succeed.
 * A Dialogue shared with the libcurl callbacks onDebug and readMessage feeds the upload and reads
 * every command and reply, so transfer can tell what the server said to each recipient and
 * stopReason can phrase why a send ended. The counters, the refused list and the status text are
 * reset by each sendEmail and read afterwards through the getters.
 */
#include "communication/MimeMailSender.h"

#include "data/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace fairlog {

// What libcurl and the server said to each other, as far as the screen and
// the session log need it.
struct MimeMailSender::Dialogue {
    // Used only to raise status lines from inside the libcurl callbacks; sendEmail sets it before
    // the transfer.
    MimeMailSender* owner = nullptr;
    // The session log: commands as sent with login lines masked, the message data, and a closing
    // QUIT line. sendEmail writes it to logPath_ after the send.
    std::string log;
    // Upper-cased, so finalReply can tell which command a reply answers whatever case libcurl
    // used.
    std::string lastCommand;
    std::string lastReply;
    // The address of the latest RCPT TO with its leading spaces and angle brackets removed, so its
    // reply can be matched against the plain address transfer queued.
    std::string currentRecipient;
    // The final non-2xx reply to a login, kept for stopReason.
    std::string loginReply;
    // These make the "Connecting..." and "Connected" statuses fire at most once per send, though
    // one send can see several EHLO replies.
    bool greeted = false;
    bool connected = false;
    // On from an AUTH command until its final non-3xx reply; the lines sent in between carry
    // credentials.
    bool inAuth = false;
    // Reply bytes not yet ended by LF, held until the rest of the line arrives.
    std::string pendingIn;
    std::string upload;
    // How far readMessage has got into upload during the current perform.
    std::size_t uploaded = 0;
    // Of the message being sent: the reply to each recipient, in order, and
    // the server's refusal of the sender or of the message.
    std::vector<std::pair<std::string, std::string>> recipientReplies;
    std::string senderRefusal;
    std::string messageRefusal;

    // Runs before each curl_easy_perform so one batch's replies and refusals never count for the
    // next. Resetting uploaded makes readMessage send the same message again from its first byte.
    void startMessage()
    {
        recipientReplies.clear();
        senderRefusal.clear();
        messageRefusal.clear();
        lastReply.clear();
        uploaded = 0;
    }

    // Trailing CR and LF are stripped, and an upper-cased copy is used for the prefix tests, so
    // "rcpt to:" is treated like "RCPT TO:".
    void command(std::string line)
    {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::string upper = line;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // "AUTH PLAIN abc" is logged as "AUTH PLAIN ****". A line with no space after the
        // mechanism, such as "AUTH LOGIN", keeps the whole line before " ****". Every later line
        // until the login's final reply is logged as "****".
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
        // These only raise statuses; the commands themselves are libcurl's.
        if (upper.rfind("MAIL FROM:", 0) == 0)
            owner->raise("Sending message...", 0);
        if (upper.rfind("QUIT", 0) == 0)
            owner->raise("Disconnecting...", 0);
    }

    // Replies can arrive split across chunks or several to a chunk. Lines are cut at LF and a CR
    // before it is dropped. Continuation lines of a multi-line reply, such as "250-SIZE 1000",
    // have a hyphen after the code and are skipped.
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

    // Handles one complete reply against the last command seen. The first 220 is the server
    // greeting and nothing else. Every RCPT reply is stored with its recipient, whatever its code;
    // MAIL FROM and DATA keep only refusals. A refusal that arrives while DATA is still the last
    // command counts as a refusal of the message.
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
        // The reply to QUIT never hides what went before it.
        if (lastCommand.rfind("RCPT TO:", 0) == 0)
            recipientReplies.emplace_back(currentRecipient, line);
        else if (lastCommand.rfind("MAIL FROM:", 0) == 0 && kind != '2')
            senderRefusal = line;
        else if (lastCommand.rfind("DATA", 0) == 0 && kind != '2' && kind != '3')
            messageRefusal = line;
        // A login passes through 3xx challenges, each answered with more credentials, and ends at
        // the first other reply; anything but 2xx there is a refused login.
        if (inAuth && kind != '3') {
            inAuth = false;
            if (kind != '2')
                loginReply = line;
        }
    }
};

namespace {

// libcurl's debug callback, with the Dialogue as userp. Outgoing header text can hold several
// commands, so each line goes to command() with its LF; a last piece without LF goes whole:
// "a\r\nb" gives "a\r\n", then "b". Incoming header text goes to reply(), and message data goes
// straight to the log. Returning 0 is what libcurl requires of this callback.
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

// libcurl's read callback: copies up to size * nitems bytes, going on from where the last call
// stopped. Returning 0 once everything is copied ends the upload. For a 10000-byte message and a
// 4096-byte buffer it returns 4096, 4096, 1808, then 0.
size_t readMessage(char* buffer, size_t size, size_t nitems, void* userp)
{
    auto* d = static_cast<MimeMailSender::Dialogue*>(userp);
    const std::size_t n = std::min(size * nitems, d->upload.size() - d->uploaded);
    std::memcpy(buffer, d->upload.data() + d->uploaded, n);
    d->uploaded += n;
    return n;
}

// Bytes below 32 become '?', so an address or server name quoted in a status stays on one line.
// Bytes of 128 and above are kept.
std::string printable(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32)
            c = '?';
    return out;
}

// Folds case so names and addresses can be compared without regard to case.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "Sent to 38 of 40 players."
std::string sentWords(int sent, int of)
{
    return "Sent to " + std::to_string(sent) + " of " + std::to_string(of) +
           (of == 1 ? " player." : " players.");
}

// The default clock: the local time through POSIX localtime_r, whose tm_gmtoff mailDate reads for
// the zone offset.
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

// A value of 0 or less becomes 1, and 1000 becomes kMaxBatch (500).
void MimeMailSender::setBatchSize(int recipients)
{
    batchSize_ = std::clamp(recipients, 1, kMaxBatch);
}

// Only checks that the path names an existing regular file; its content is read when the message
// is composed. Names are compared without regard to case.
bool MimeMailSender::addAttachment(const std::string& path, const std::string& contentId)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || !info.isFile())
        return false;
    auto taken = [this](const std::string& name) {
        return std::any_of(attachments_.begin(), attachments_.end(),
                           [&](const MailAttachment& a) { return lower(a.name) == lower(name); });
    };
    const std::string own = getFilename(path);
    std::string name = own;
    std::string id = contentId.empty() ? path : contentId;
    if (taken(name)) {
        // "Results.htm" beside "results.htm" goes as "Results (2).htm".
        const auto dot = own.rfind('.');
        // A name with no dot, or only a leading one like ".profile", has no extension, so the
        // number goes at the end: ".profile (2)". Numbers count up until one is free: a third
        // "RESULTS.HTM" beside "results.htm" and "Results (2).htm" becomes "RESULTS (3).HTM".
        const std::string stem = dot == std::string::npos || dot == 0 ? own : own.substr(0, dot);
        const std::string ext = stem.size() == own.size() ? std::string() : own.substr(dot);
        for (int n = 2; taken(name); ++n)
            name = stem + " (" + std::to_string(n) + ")" + ext;
        // A renamed file drops the content id it was given and takes its lower-cased new name,
        // e.g. "results (2).htm".
        id = lower(name);
    }
    attachments_.push_back({id, path, name});
    return true;
}

// lastStatus_ keeps the text even when no callback is set.
void MimeMailSender::raise(const std::string& text, int kind)
{
    lastStatus_ = text;
    if (statusUpdate_)
        statusUpdate_(text, kind);
}

// Every failure reports kind 2 and empties the attachment table.
bool MimeMailSender::fail(const std::string& text)
{
    raise(text, 2);
    attachments_.clear();
    return false;
}

// The counters are cleared first, so recipientCount(), sentCount() and refused() describe this
// call even when it fails early. Every check before the transfer runs without connecting, so a
// failed check sends nothing.
bool MimeMailSender::sendEmail(const std::string& server, const std::string& fromName,
                               const std::string& fromAddress, const std::string& toAddresses,
                               const std::string& subject, const std::string& body)
{
    sessionLogError_.clear();
    recipientCount_ = sentCount_ = 0;
    refused_.clear();
    if (server.empty() || fromName.empty() || fromAddress.empty() || toAddresses.empty())
        return fail("Missing Email Address");
    // A call made while a transfer runs fails at once.
    if (busy_)
        return fail("Internal Error ");
    std::vector<std::string> recipients;
    for (const std::string& address : splitRecipients(toAddresses))
        if (std::none_of(recipients.begin(), recipients.end(),
                         [&](const std::string& r) { return lower(r) == lower(address); }))
            recipients.push_back(address);
    recipientCount_ = static_cast<int>(recipients.size());
    sentCount_ = 0;
    refused_.clear();
    if (recipients.empty())
        return fail("Missing Email Address");
    // transfer wraps each address in angle brackets for MAIL FROM and RCPT TO, so an address that
    // holds one, or a control byte, is refused here.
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

    // An attachment that cannot be read now would go missing from a message
    // reported as sent.
    for (const MailAttachment& a : attachments_)
        if (QFile file(QString::fromStdString(a.path)); !file.open(QIODevice::ReadOnly))
            return fail("The attachment \"" + printable(a.name) + "\" cannot be read (" +
                        file.errorString().toStdString() + "); nothing was sent");

    // Built once and uploaded unchanged in every batch. With omitHeader_ it is the body alone with
    // CR LF line ends. Otherwise it is the full MIME message, stamped with now_() and a Message-ID
    // made of a random token at the sender's domain.
    std::string data;
    if (omitHeader_) {
        data = crlfLines(body);
    } else {
        const MailContent content{fromName,
                                  fromAddress,
                                  subject,
                                  body,
                                  attachments_,
                                  now_(),
                                  randomMessageToken() + "@" + messageDomain(fromAddress)};
        data = composeMessage(content);
    }
    Dialogue dialogue;
    dialogue.owner = this;
    dialogue.upload = std::move(data);
    busy_ = true;
    const bool sent = transfer(where, fromAddress, recipients, dialogue);
    busy_ = false;
    // Emptied whether or not the send worked, as fail() does on the early returns.
    attachments_.clear();
    // Written after every send that reached transfer, failed or not. A write failure only fills
    // sessionLogError_ and leaves the return value alone.
    if (saveSession_ && !logPath_.empty()) {
        if (const Status written = writeOutputFile(logPath_, dialogue.log); !written)
            sessionLogError_ = "The session log " + logPath_.string() + " could not be written: " +
                               (written.error == FileError::Other ? written.detail : fileErrorMessage(written));
    }
    return sent;
}

// Runs the whole SMTP exchange on one easy handle. True only when no batch stopped the send and no
// recipient was refused for good.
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

    applyCommonOptions(curl, tls_, cancel_);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    // A refused recipient does not stop the message to the others.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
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
    // Connecting and each server reply get responseTimeout_ seconds. A transfer slower than 1 byte
    // a second for max(responseTimeout_, 30) seconds is aborted: a timeout of 25 gives 30 s, and
    // 60 gives 60 s.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(responseTimeout_));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(responseTimeout_));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(responseTimeout_, 30)));
    // Verbose mode is what makes libcurl call onDebug, and the Dialogue learns every command and
    // reply through it.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    // retried is set when a recipient is queued again after a 4xx, so a second temporary refusal
    // becomes final.
    struct Pending {
        std::string address;
        bool retried = false;
    };
    std::deque<Pending> pending;
    for (const std::string& r : recipients)
        pending.push_back({r});
    const std::string place = where.host + ":" + std::to_string(where.port);
    std::string stop;
    bool freshConnection = false;
    // Starts at batchSize_ and only shrinks, when a server caps the recipients it takes per
    // message.
    int perMessage = batchSize_;
    while (!pending.empty() && stop.empty()) {
        std::vector<Pending> batch;
        curl_slist* rcpt = nullptr;
        // Fills the batch from the front of the queue, so recipients re-queued at the front go
        // first.
        while (!pending.empty() && static_cast<int>(batch.size()) < perMessage) {
            batch.push_back(pending.front());
            pending.pop_front();
            rcpt = curl_slist_append(rcpt, ("<" + batch.back().address + ">").c_str());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        // After a failure the next message starts on a connection of its own.
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
        // Cleared before each perform so libcurl's text from an earlier batch is not reported for
        // a later one.
        error[0] = '\0';
        dialogue.startMessage();
        const CURLcode rc = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);

        // Replies are matched to the batch by exact address. A recipient with no reply, because
        // the perform stopped before its RCPT, gets nullptr.
        std::vector<const std::string*> replies;
        for (const Pending& p : batch) {
            const auto reply =
                std::find_if(dialogue.recipientReplies.begin(), dialogue.recipientReplies.end(),
                             [&](const auto& r) { return r.first == p.address; });
            replies.push_back(reply == dialogue.recipientReplies.end() ? nullptr : &reply->second);
        }
        // A server that takes only so many recipients per message answers
        // 452 to every one past its limit: later messages carry no more than
        // it took, and those it turned away wait for them without using up
        // their one retry.
        std::size_t cap = batch.size();
        // Example: a batch of 25 whose last 5 get 452 and whose first 20 are all taken gives cap
        // 20, so perMessage becomes 20 and the 5 are queued again without using their retry. If 2
        // of the 20 were refused with 550, perMessage would be 18. If all 25 get 452, nothing was
        // taken, so there is no cap and each 452 is an ordinary temporary refusal.
        while (cap > 0 && replies[cap - 1] && replies[cap - 1]->rfind("452", 0) == 0)
            --cap;
        const auto takenBeforeCap = std::count_if(replies.begin(), replies.begin() + static_cast<std::ptrdiff_t>(cap),
                                                  [](const std::string* r) { return r && (*r)[0] == '2'; });
        const bool capped = cap < batch.size() && takenBeforeCap > 0;
        if (capped)
            perMessage = static_cast<int>(takenBeforeCap);

        int accepted = 0;
        std::vector<Pending> again;
        // Each reply goes one of four ways: a 2xx counts as accepted, one past the cap waits, a
        // first 4xx is retried once, and anything else is refused with the server's reply.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Pending& p = batch[i];
            // A recipient with no reply is not counted, not queued again and not listed as
            // refused.
            if (!replies[i])
                continue;
            const char kind = (*replies[i])[0];
            if (kind == '2')
                ++accepted;
            else if (capped && i >= cap)
                again.push_back(p);
            else if (kind == '4' && !p.retried)
                again.push_back({p.address, true});
            else
                refused_.push_back(p.address + " (" + *replies[i] + ")");
        }
        // Those the server could not take this time go first in the next message.
        for (auto it = again.rbegin(); it != again.rend(); ++it)
            pending.push_front(*it);
        // Only a perform that succeeded adds its accepted recipients to sentCount_, and its
        // connection is kept for the next batch.
        if (rc == CURLE_OK) {
            sentCount_ += accepted;
            freshConnection = false;
            continue;
        }
        // A message none of whose recipients was taken ends only that message.
        const bool onlyRecipients = accepted == 0 && dialogue.recipientReplies.size() == batch.size() &&
                                    dialogue.senderRefusal.empty() && dialogue.messageRefusal.empty() &&
                                    rc != CURLE_ABORTED_BY_CALLBACK;
        // A stop reason ends the loop after this batch. When only recipients were refused,
        // libcurl's failure costs just this batch and the send goes on.
        if (!onlyRecipients)
            stop = stopReason(rc, error[0] ? std::string(error) : std::string(curl_easy_strerror(rc)), place,
                              dialogue, fromAddress);
        // The next perform opens its own connection instead of reusing one left after a failure.
        freshConnection = true;
    }
    // The connection kept for further messages says goodbye as it closes.
    if (!freshConnection)
        dialogue.command("QUIT");
    // The QUIT passed to command() above only records the line in the log and raises
    // "Disconnecting...". The handle and its connection are released here.
    curl_easy_cleanup(curl);

    // When some recipients already got the message, the stop reason follows the count, e.g. "Sent
    // to 12 of 40 players. SMTP Timed Out".
    if (!stop.empty())
        return fail(sentCount_ > 0 ? sentWords(sentCount_, recipientCount_) + " " + stop : stop);
    // Each entry already carries the server's reply, so the list reads "a@x (550 ...), b@y (550
    // ...)".
    if (!refused_.empty()) {
        std::string list;
        for (const std::string& r : refused_)
            list += (list.empty() ? "" : ", ") + r;
        return fail(sentWords(sentCount_, recipientCount_) + " Refused: " + list);
    }
    raise(kMailSent, 0);
    return true;
}

// The server's own words come before libcurl's code: sender refusal first, then message refusal,
// then the curl code, then any login refusal, then a last reply that is neither 2xx nor 3xx, and
// finally libcurl's text.
std::string MimeMailSender::stopReason(int curlCode, const std::string& detail, const std::string& place,
                                       const Dialogue& dialogue, const std::string& fromAddress) const
{
    const std::string& sender = dialogue.senderRefusal;
    if (!sender.empty()) {
        // The server's own words: a size or storage refusal is about the
        // message, a login it wants is said so, the rest is about the sender.
        if (sender.rfind("552", 0) == 0 || sender.rfind("452", 0) == 0)
            return "The server refused the message: " + sender;
        // A 530 to MAIL FROM means the server wants a login before it takes mail.
        if (sender.rfind("530", 0) == 0)
            return "The SMTP server wants a login first: " + sender;
        return "The server refused the sender address " + fromAddress + ": " + sender +
               ". Use the address of the account you log in with.";
    }
    if (!dialogue.messageRefusal.empty())
        return "The server refused the message: " + dialogue.messageRefusal;
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_ABORTED_BY_CALLBACK:
        // Cancelling through the cancel flag ends in CURLE_ABORTED_BY_CALLBACK; the text tells
        // whether earlier batches already went out.
        return sentCount_ > 0 ? "Sending cancelled" : "Sending cancelled; nothing was sent";
    case CURLE_OPERATION_TIMEDOUT: return "SMTP Timed Out";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return "Cannot connect to the SMTP server " + place + ": " + detail;
    case CURLE_USE_SSL_FAILED:
        return "The SMTP server offers no STARTTLS; the login was not sent over a plain connection";
    case CURLE_LOGIN_DENIED:
        return "Login refused by the SMTP server" +
               (dialogue.loginReply.empty() ? std::string() : ": " + dialogue.loginReply);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR: return "The SMTP server's certificate could not be verified: " + detail;
    default: break;
    }
    // Reached for curl codes not listed above, where the dialogue may still hold the explanation.
    if (!dialogue.loginReply.empty())
        return "Login refused by the SMTP server: " + dialogue.loginReply;
    const std::string& last = dialogue.lastReply;
    if (!last.empty() && last[0] != '2' && last[0] != '3')
        return "Improper SMTP Code: " + last;
    return "Mail not sent: " + detail;
}

} // namespace fairlog
