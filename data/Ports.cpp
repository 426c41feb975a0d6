/*
 * Supplies the standard random, clock and mail-account implementations, which read the system: the
 * steady clock and the random device seed the draws, Qt gives the local date and time, and the
 * environment gives the mail account.
 */
#include "data/Ports.h"

#include <QDateTime>
#include <chrono>
#include <cstdlib>
#include <random>

namespace fairlog {

SystemRandom::SystemRandom()
    : state_(static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             std::random_device{}())
{
}

int SystemRandom::uniform(int lo, int hi)
{
    // Each draw seeds a fresh generator from state_, keeps its first output as the next seed, and
    // draws the number from the outputs after it.
    std::mt19937_64 gen(state_);
    state_ = gen();
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen);
}

std::string SystemClock::today() const
{
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yy")).toStdString();
}

std::string Clock::reportDate() const
{
    const std::string shortDate = today();
    if (shortDate.size() != 8)
        return shortDate;
    // "12-11-26" becomes "12-11-" + "20" + "26" = "12-11-2026"; a date of any other length is
    // returned unchanged.
    return shortDate.substr(0, 6) + "20" + shortDate.substr(6);
}

std::string SystemClock::reportDate() const
{
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

int SystemClock::minutesSinceMidnight() const
{
    const QTime now = QTime::currentTime();
    return now.hour() * 60 + now.minute();
}

std::optional<MailAccount> EnvironmentMailAccount::defaultAccount() const
{
    const char* address = std::getenv("EMAIL");
    const char* server = std::getenv("SMTPSERVER");
    if (!server)
        server = std::getenv("SMTP_SERVER");
    // Returns no account only when both values are unset or empty; either one alone gives an
    // account with the other left blank.
    if ((!address || !*address) && (!server || !*server))
        return std::nullopt;
    return MailAccount{address ? address : "", server ? server : ""};
}

} // namespace fairlog
