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
// sent over TLS. sendEmail() blocks: screens run it on a worker thread.
class MimeMailSender {
public:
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

    // Adds an existing file under the content id (the path when the id is
    // empty). False for a file that does not exist or an id already used.
    bool addAttachment(const std::string& path, const std::string& contentId);
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    // Sends one message to every address of `toAddresses` ("," or ";"
    // separated). True only when the server accepted the message; the first
    // failure ends the send. The attachment table is emptied either way.
    bool sendEmail(const std::string& server, const std::string& fromName, const std::string& fromAddress,
                   const std::string& toAddresses, const std::string& subject, const std::string& body);

    // The last status raised, and any trouble writing the session log.
    const std::string& lastStatus() const { return lastStatus_; }
    const std::string& sessionLogError() const { return sessionLogError_; }

    // The record of one SMTP dialogue (internal to the sender).
    struct Dialogue;

private:
    bool fail(const std::string& text);
    void raise(const std::string& text, int kind);
    bool transfer(const ServerAddress& where, const std::string& fromAddress,
                  const std::vector<std::string>& recipients, Dialogue& dialogue);

    int responseTimeout_ = 25;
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
