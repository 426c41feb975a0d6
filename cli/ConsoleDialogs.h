#pragma once

#include "data/Dialogs.h"

#include <iostream>

namespace fairlog::cli {

// The Dialogs port for the command line: messages go to standard error and
// every question takes its first answer (Ok or Yes), as an unattended run must.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(bool quiet = false) : quiet_(quiet) {}

    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon) override
    {
        if (!quiet_ && !(text.empty() && title.empty()))
            std::cerr << "fairlog-cli: " << (text.empty() ? title : text) << "\n";
        return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void popupNote(const std::string& text) override
    {
        if (!quiet_ && !text.empty())
            std::cerr << "fairlog-cli: " << text << "\n";
    }
    void setBusy(bool) override {}

private:
    bool quiet_;
};

} // namespace fairlog::cli
