#pragma once

#include "data/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace fairlog::test {

// A Dialogs port for tests: records every text shown and answers from queues.
// With no queued answer, ask() answers the first button (Ok or Yes).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;
        std::string title;
        Buttons buttons;
        Icon icon;
    };

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs;
    std::vector<Shown> shown;
    std::vector<std::string> notes;
    int beeps = 0;
    int busyDepth = 0;
    int busyCount = 0;

    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;
    void beep() override { ++beeps; }
    void popupNote(const std::string& text) override { notes.push_back(text); }
    void setBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        busyCount += busy ? 1 : 0;
    }

    std::vector<std::string> texts() const;
    std::string lastText() const { return shown.empty() ? std::string() : shown.back().text; }
};

} // namespace fairlog::test
