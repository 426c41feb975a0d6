#pragma once

#include "data/Dialogs.h"
#include "data/Ports.h"

#include <filesystem>
#include <string>

namespace fairlog::bench {

// A club folder with one course and `players` scored players, made once per
// size and tag (a benchmark that changes the file takes its own tag).
const std::filesystem::path& clubOf(int players, const std::string& tag = "club");

// Dialogs that show nothing and give every question the same answer (Ok
// unless told otherwise).
class QuietDialogs : public Dialogs {
public:
    explicit QuietDialogs(Answer answer = Answer::Ok) : answer_(answer) {}
    Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return answer_; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}

private:
    Answer answer_;
};

// The same day and time on every run.
class FixedClock : public Clock {
public:
    std::string today() const override { return "06-14-25"; }
    int minutesSinceMidnight() const override { return 600; }
};

} // namespace fairlog::bench
