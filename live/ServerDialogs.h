#pragma once

#include "data/Dialogs.h"

#include <string>

namespace fairlog {

// The Dialogs port while a request from the course is served: nobody sits
// at the screen, so no question is asked (the first answer is taken, Cancel
// for one that could drop work) and the last thing the logic wanted to say
// is kept for the answer sent back.
class ServerDialogs : public Dialogs {
public:
    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon) override
    {
        said_ = text.empty() ? title : text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string&) override {}
    void setBusy(bool) override {}

    // What was said since the last call; emptied by it.
    std::string takeSaid() { return std::exchange(said_, {}); }

private:
    std::string said_;
};

} // namespace fairlog
