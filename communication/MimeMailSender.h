#pragma once

#include "communication/CurlSupport.h"
#include "communication/MimeMessage.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fairlog {

// The mail sender: composes the message with its attachments and hands it to
// the SMTP server through libcurl. The sender domain is the greeting name;
// STARTTLS is used whenever the server offers it, and a login is only ever
// sent over TLS. A message goes to at most batchSize() recipients; more get
// further copies over the same connection. A recipient the server refuses
// for good is named and the others still get the message; one refused for a
// while (4xx) is tried once more in the next copy. sendEmail() blocks:
// screens run it on a worker thread.
class MimeMailSender {
public:
    static constexpr int kDefaultBatch = 25;
    static constexpr int kMaxBatch = 500;

    // kind 0 = progress, 2 = failure.
    using StatusUpdate = std::function<void(const std::string& text, int kind)>;

    MimeMailSender();

    // Whole seconds to wait for the server to answer.
    int responseTimeout() const { return responseTimeout_; }
    void setResponseTimeout(int seconds) { responseTimeout_ = seconds; }
    // Sends the body alone: no header lines, no MIME parts, no attachments.
    bool omitHeader() const { return omitHeader_; }
    void setOmitHeader(bool on) { omitHeader_ = on; }
    // Writes what is sent to the server, one piece per line, to `logPath`
    // (the login itself is never written).
    bool saveSession() const { return saveSession_; }
    void setSaveSession(bool on, std::filesystem::path logPath = {});

    void setLogin(std::string user, std::string password);
    void setTls(TlsOptions tls) { tls_ = std::move(tls); }
    void setCancelFlag(const std::atomic_bool* cancel) { cancel_ = cancel; }
    void setStatusUpdate(StatusUpdate update) { statusUpdate_ = std::move(update); }
    // The date stamped on the message; the local time by default.
    void setClock(std::function<std::tm()> now) { now_ = std::move(now); }

    // Recipients per message, 1 to kMaxBatch (25 by default).
    int batchSize() const { return batchSize_; }
    void setBatchSize(int recipients);

    // Adds an existing file under the content id (the path when the id is
    // empty). A file whose name another attachment has (ignoring case) is
    // sent as "NAME (2).htm", under that name's content id. False for a file
    // that does not exist.
    bool addAttachment(const std::string& path, const std::string& contentId);
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    // Sends the message to every address of `toAddresses` ("," or ";"
    // separated; an address given twice gets it once). True only when every
    // recipient got it. The server refusing the sender or the message ends
    // the send, in the server's own words; refused recipients end it with
    // "Sent to 38 of 40 players. Refused: ...". The attachment table is
    // emptied either way.
    bool sendEmail(const std::string& server, const std::string& fromName, const std::string& fromAddress,
                   const std::string& toAddresses, const std::string& subject, const std::string& body);

    // The last status raised, and any trouble writing the session log.
    const std::string& lastStatus() const { return lastStatus_; }
    const std::string& sessionLogError() const { return sessionLogError_; }
    // Of the last send: its recipients, how many got the message, and each
    // one refused with the server's reply ("ghost@club.example (550 5.1.1
    // User unknown)").
    int recipientCount() const { return recipientCount_; }
    int sentCount() const { return sentCount_; }
    const std::vector<std::string>& refused() const { return refused_; }

    // The record of one SMTP dialogue (internal to the sender).
    struct Dialogue;

private:
    bool fail(const std::string& text);
    void raise(const std::string& text, int kind);
    bool transfer(const ServerAddress& where, const std::string& fromAddress,
                  const std::vector<std::string>& recipients, Dialogue& dialogue);
    // Why a message was not sent, when nothing more can go: the server's
    // refusal of the sender or the message, or what libcurl met. Empty when
    // only recipients were refused.
    std::string stopReason(int curlCode, const std::string& detail, const std::string& place,
                           const Dialogue& dialogue, const std::string& fromAddress) const;

    int responseTimeout_ = 25;
    int batchSize_ = kDefaultBatch;
    int recipientCount_ = 0;
    int sentCount_ = 0;
    std::vector<std::string> refused_;
    bool omitHeader_ = false;
    bool saveSession_ = false;
    std::filesystem::path logPath_;
    std::string user_;
    std::string password_;
    TlsOptions tls_;
    const std::atomic_bool* cancel_ = nullptr;
    StatusUpdate statusUpdate_;
    std::function<std::tm()> now_;
    std::vector<MailAttachment> attachments_;
    std::string lastStatus_;
    std::string sessionLogError_;
    bool busy_ = false;
};

inline constexpr const char* kMailSent = "Mail Sent";
inline constexpr const char* kSessionLogName = "session.txt";

} // namespace fairlog
