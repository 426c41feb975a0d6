/*
 * Shared helpers for libcurl transfers: a CA file path from the environment, a one-time global
 * curl setup, options every handle gets, a control-character test and a host:port parser.
 * applyCommonOptions turns on peer and host verification, an optional CA file, and a progress
 * callback that aborts the transfer when the shared cancel flag is set. parseServer accepts a
 * plain host or a bracketed IPv6 address, each with an optional port, and reports failure through
 * the returned record's ok flag.
 */
#include "communication/CurlSupport.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace fairlog {
namespace {

int abortOnCancel(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl abort the transfer; with a null flag nothing is ever aborted.
    const auto* cancel = static_cast<const std::atomic_bool*>(clientp);
    return cancel && cancel->load() ? 1 : 0;
}

} // namespace

std::string caFileFromEnvironment()
{
    const char* path = std::getenv("FAIRLOG_CA_FILE");
    // An unset variable gives an empty path, which applyCommonOptions treats as no CA file.
    return path ? std::string(path) : std::string();
}

void ensureCurl()
{
    static std::once_flag once;
    // curl_global_init runs once per process, however many threads call this.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommonOptions(CURL* curl, const TlsOptions& tls, const std::atomic_bool* cancel)
{
    // NOSIGNAL keeps curl from using signals, which matters when transfers run off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!tls.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, tls.caFile.c_str());
    // Progress must be switched on, or the cancel callback is never called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortOnCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
}

bool holdsControl(const std::string& text)
{
    // Bytes below 32 and DEL count as control; bytes from 128 up do not, so UTF-8 text passes.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return true;
    return false;
}

ServerAddress parseServer(const std::string& text, long defaultPort)
{
    ServerAddress a;
    std::string host = text;
    std::string port;
    // "[::1]:2121" keeps host "[::1]" with its brackets and port 2121; anything after ']' other
    // than ":port" fails.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string::npos)
            return a;
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':')
                return a;
            port = host.substr(close + 2);
        }
        host = host.substr(0, close + 1);
        for (std::size_t i = 1; i + 1 < host.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(host[i])) && host[i] != ':' && host[i] != '.')
                return a;
    } else {
        // Without brackets the first colon splits: "ftp.host:21" gives host "ftp.host" and port
        // "21".
        const auto colon = host.find(':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host.resize(colon);
        }
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                return a;
    }
    if (host.empty() || host == "[]")
        return a;
    // The default port applies only when no port text is given.
    a.port = defaultPort;
    if (!port.empty()) {
        // At most five digits before std::stol, then the 1..65535 range test; "0" or "70000"
        // fails.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return a;
        a.port = std::stol(port);
        if (a.port < 1 || a.port > 65535)
            return a;
    }
    a.host = host;
    a.ok = true;
    return a;
}

} // namespace fairlog
