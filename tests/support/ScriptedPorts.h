/*
 * Scripted ports for tests: random draws taken from a queue, a clock held at a set date and time,
 * and a mail lookup that returns whatever account the test sets. The fields are public, so a test
 * sets them before the code under test calls.
 */
#pragma once

#include "data/Ports.h"

#include <deque>

namespace fairlog::test {

// Answers uniform() from a queue (then lo), so a random draw can be scripted.
class ScriptedRandom : public Random {
public:
    std::deque<int> values;
    int uniform(int lo, int hi) override
    {
        if (values.empty())
            return lo;
        const int v = values.front();
        values.pop_front();
        // Queued values are clamped into [lo, hi]. With lo 1 and hi 6, a queued 9 gives 6 and a
        // queued -2 gives 1.
        return v < lo ? lo : v > hi ? hi : v;
    }
};

class FixedClock : public Clock {
public:
    std::string date = "12-11-26";
    std::string longDate = "12-11-2026";
    // 9 * 60 = 540 minutes, which is nine in the morning.
    int minutes = 9 * 60;
    std::string today() const override { return date; }
    int minutesSinceMidnight() const override { return minutes; }
    std::string reportDate() const override { return longDate; }
};

class FixedMailAccount : public MailAccountLookup {
public:
    std::optional<MailAccount> account;
    std::optional<MailAccount> defaultAccount() const override { return account; }
};

} // namespace fairlog::test
