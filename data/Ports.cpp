#include "data/Ports.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace fairlog {

SystemRandom::SystemRandom()
    : state_(static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             std::random_device{}())
{
}

int SystemRandom::uniform(int lo, int hi)
{
    std::mt19937_64 gen(state_);
    state_ = gen();
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen);
}

std::string SystemClock::today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                  local.tm_year % 100);
    return buf;
}

std::string Clock::reportDate() const
{
    const std::string shortDate = today();
    if (shortDate.size() != 8)
        return shortDate;
    return shortDate.substr(0, 6) + "20" + shortDate.substr(6);
}

std::string SystemClock::reportDate() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return buf;
}

int SystemClock::minutesSinceMidnight() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 60 + local.tm_min;
}

std::optional<MailAccount> EnvironmentMailAccount::defaultAccount() const
{
    const char* address = std::getenv("EMAIL");
    const char* server = std::getenv("SMTPSERVER");
    if (!server)
        server = std::getenv("SMTP_SERVER");
    if ((!address || !*address) && (!server || !*server))
        return std::nullopt;
    return MailAccount{address ? address : "", server ? server : ""};
}

} // namespace fairlog
