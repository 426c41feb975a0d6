#pragma once

#include "data/Dialogs.h"

#include <filesystem>
#include <string>

namespace fairlog::bench {

// A club folder with one course and `players` scored players, made once per
// size and tag (a benchmark that changes the file takes its own tag).
const std::filesystem::path& clubOf(int players, const std::string& tag = "club");

// Dialogs that show nothing and answer Ok to everything.
class QuietDialogs : public Dialogs {
public:
    Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}
};

} // namespace fairlog::bench
