#pragma once

#include <optional>
#include <string>

namespace fairlog {

// Uniform random whole numbers; injectable so tests can script the draw.
class Random {
public:
    virtual ~Random() = default;
    // A whole number from lo to hi inclusive.
    virtual int uniform(int lo, int hi) = 0;
};

// Today's date and the time of day, as the screens stamp them.
class Clock {
public:
    virtual ~Clock() = default;
    // Today as the records keep it: 8 characters, month-day-year ("12-11-26").
    virtual std::string today() const = 0;
    virtual int minutesSinceMidnight() const = 0;
    // Today as report headings show it: month-day-year with a four-digit year
    // ("12-11-2026"). The default widens the year of today() into this century,
    // which is what a scripted clock needs; the system clock reads the real year.
    virtual std::string reportDate() const;
};

// The desktop's default mail account, for the sender and SMTP defaults.
struct MailAccount {
    std::string address;
    std::string smtpServer;
};

class MailAccountLookup {
public:
    virtual ~MailAccountLookup() = default;
    // nullopt when the platform has no default account to read.
    virtual std::optional<MailAccount> defaultAccount() const = 0;
};

// The standard implementations.
class SystemRandom : public Random {
public:
    SystemRandom();
    int uniform(int lo, int hi) override;

private:
    unsigned long long state_;
};

class SystemClock : public Clock {
public:
    std::string today() const override;
    int minutesSinceMidnight() const override;
    std::string reportDate() const override;
};

// Reads the account from the environment: EMAIL for the address and
// SMTPSERVER (or SMTP_SERVER) for the server, as mail tools on this platform do.
class EnvironmentMailAccount : public MailAccountLookup {
public:
    std::optional<MailAccount> defaultAccount() const override;
};

} // namespace fairlog
