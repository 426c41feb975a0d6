/*
 * Watches the raw bytes of one connection as HTTP/1.1 requests, and counts wrong group codes per
 * address. RequestFraming switches between gathering a request's header block in headers_ and
 * skipping bodyLeft_ bytes of its body. feed drives that loop, and headersDone reads
 * Content-Length once the blank line arrives, setting the body state for the next pass. The first
 * verdict other than Fine stops all further reading. WrongCodeLimit keeps, per address, the times
 * of recent wrong codes and the end of any wait, and prunes stale entries on every waiting or
 * noteWrong call.
 */
#include "live/RequestGuard.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace fairlog {
namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmedValue(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // The trailing set includes \r because getline splits on \n alone and leaves the \r of each
    // CRLF header line; an all-blank text gives the empty string.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

RequestFraming::Verdict RequestFraming::feed(std::string_view bytes)
{
    while (!bytes.empty() && verdict_ == Verdict::Fine) {
        if (inBody_) {
            // A body split over several chunks is counted down across calls; any bytes left in
            // this chunk begin the next request's headers.
            const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(bodyLeft_, bytes.size()));
            bodyLeft_ -= take;
            bytes.remove_prefix(take);
            if (bodyLeft_ == 0)
                inBody_ = false;
            continue;
        }
        // Up to the end of the headers, or all there is.
        const std::size_t before = headers_.size();
        headers_.append(bytes);
        const auto end = headers_.find("\r\n\r\n");
        if (end == std::string::npos) {
            // Blank lines before a request are allowed and carry nothing.
            if (headers_.find_first_not_of("\r\n") == std::string::npos)
                headers_.clear();
            if (headers_.size() > kMostHeaderBytes)
                verdict_ = Verdict::HeadersTooLarge;
            return verdict_;
        }
        // headers_ held `before` bytes from earlier chunks, so only the part past them came from
        // this call: with 10 bytes held and the blank line ending at 16, 6 bytes are consumed and
        // the rest is body or the next request.
        const std::size_t used = end + 4 - before;
        headers_.resize(end + 4);
        bytes.remove_prefix(used);
        verdict_ = headersDone();
        headers_.clear();
    }
    return verdict_;
}

RequestFraming::Verdict RequestFraming::headersDone()
{
    if (headers_.size() > kMostHeaderBytes)
        return Verdict::HeadersTooLarge;
    std::istringstream lines(headers_);
    std::string line;
    std::getline(lines, line); // the request line
    std::uint64_t length = 0;
    bool lengthSeen = false;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = lower(trimmedValue(line.substr(0, colon)));
        const std::string value = trimmedValue(line.substr(colon + 1));
        if (name == "transfer-encoding")
            return Verdict::Unsupported;
        if (name == "content-length") {
            // At most 18 digits keeps the value within 64 bits, so stoull cannot overflow; signs,
            // inner spaces and empty values are refused.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Verdict::Unsupported;
            const std::uint64_t n = std::stoull(value);
            // Repeated Content-Length headers are accepted only when they all agree.
            if (lengthSeen && n != length)
                return Verdict::Unsupported;
            length = n;
            lengthSeen = true;
        }
    }
    if (length > kMostBodyBytes)
        return Verdict::BodyTooLarge;
    bodyLeft_ = length;
    inBody_ = length > 0;
    return Verdict::Fine;
}

void WrongCodeLimit::forgetOld(std::int64_t nowMs)
{
    for (auto it = byAddress_.begin(); it != byAddress_.end();) {
        auto& tries = it->second;
        while (!tries.wrong.empty() && nowMs - tries.wrong.front() >= kWindowMs)
            tries.wrong.pop_front();
        // An address leaves the map once it has no recent wrong code and no wait still running, so
        // the map does not keep every address ever seen.
        if (tries.wrong.empty() && tries.until <= nowMs)
            it = byAddress_.erase(it);
        else
            ++it;
    }
}

bool WrongCodeLimit::waiting(const std::string& address, std::int64_t nowMs)
{
    forgetOld(nowMs);
    const auto found = byAddress_.find(address);
    return found != byAddress_.end() && found->second.until > nowMs;
}

void WrongCodeLimit::noteWrong(const std::string& address, std::int64_t nowMs)
{
    forgetOld(nowMs);
    Tries& tries = byAddress_[address];
    tries.wrong.push_back(nowMs);
    // The fifth wrong code inside the window starts a wait of one window: wrongs at 0, 10, 20, 30
    // and 40 s make the address wait until 100 s, and the count restarts from zero.
    if (static_cast<int>(tries.wrong.size()) >= kMostWrongCodes) {
        tries.until = nowMs + kWindowMs;
        tries.wrong.clear();
    }
}

int WrongCodeLimit::secondsLeft(const std::string& address, std::int64_t nowMs) const
{
    const auto found = byAddress_.find(address);
    if (found == byAddress_.end() || found->second.until <= nowMs)
        return 0;
    // Rounds up to whole seconds: 1500 ms left gives (1500 + 999) / 1000 = 2. Being const, it does
    // not prune and reads only the end of the wait.
    return static_cast<int>(std::max<std::int64_t>(1, (found->second.until - nowMs + 999) / 1000));
}

} // namespace fairlog
