#pragma once

#include <atomic>
#include <string>

typedef void CURL;

namespace fairlog {

// Peer checks shared by the mail and FTP clients: a server's certificate is
// always verified, against the system's authorities or, when given, against
// the authorities in `caFile` (a club server with its own CA, or the tests'
// throwaway one). Verification is never switched off.
struct TlsOptions {
    std::string caFile;
};

// The authorities file named by FAIRLOG_CA_FILE, or empty.
std::string caFileFromEnvironment();

// Initialises libcurl once for the whole program (thread-safe).
void ensureCurl();

// Sets the options every transfer shares: no signals (worker threads), the
// certificate checks, and a progress callback that aborts once `cancel` is set.
void applyCommonOptions(CURL* curl, const TlsOptions& tls, const std::atomic_bool* cancel);

// True when text holds CR, LF or another control character: text from
// outside must never start a protocol line of its own.
bool holdsControl(const std::string& text);

// A server box's text ("host" or "host:port"), split and checked: the host
// may hold letters, digits, ".", "-" and "_" only (or an IPv6 address in
// brackets), so it can never change what the URL asks for. ok is false when
// the text is not such a name or the port is not 1 to 65535.
struct ServerAddress {
    bool ok = false;
    std::string host;
    long port = 0;
};
ServerAddress parseServer(const std::string& text, long defaultPort);

} // namespace fairlog
