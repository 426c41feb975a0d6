#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace fairlog {

// The limits of what a phone may send the live scoring server.
inline constexpr std::size_t kMostBodyBytes = 4096;
inline constexpr std::size_t kMostHeaderBytes = 8192;

// Follows the HTTP/1.1 requests arriving on one connection byte by byte,
// before the HTTP server reads them, so a request whose body is too large
// is refused before it is held in memory: the headers of each request are
// read up to their blank line (at most kMostHeaderBytes), its Content-Length
// checked (at most kMostBodyBytes; a chunked body is refused), and its body
// passed over. Pipelined requests are followed in turn.
class RequestFraming {
public:
    enum class Verdict { Fine, BodyTooLarge, HeadersTooLarge, Unsupported };

    // The next bytes of the connection; the first refusal sticks.
    Verdict feed(std::string_view bytes);
    Verdict verdict() const { return verdict_; }

private:
    Verdict headersDone();

    Verdict verdict_ = Verdict::Fine;
    std::string headers_;
    std::uint64_t bodyLeft_ = 0;
    bool inBody_ = false;
};

// Wrong group codes per address: after kMostWrongCodes within a minute the
// address waits a minute before any code is looked at again.
class WrongCodeLimit {
public:
    static constexpr int kMostWrongCodes = 5;
    static constexpr std::int64_t kWindowMs = 60'000;

    // True while `address` must wait (`nowMs` from a steady clock).
    bool waiting(const std::string& address, std::int64_t nowMs);
    void noteWrong(const std::string& address, std::int64_t nowMs);
    // Seconds left to wait, at least 1 while waiting.
    int secondsLeft(const std::string& address, std::int64_t nowMs) const;

private:
    struct Tries {
        std::deque<std::int64_t> wrong;
        std::int64_t until = 0;
    };
    void forgetOld(std::int64_t nowMs);
    std::map<std::string, Tries> byAddress_;
};

} // namespace fairlog
