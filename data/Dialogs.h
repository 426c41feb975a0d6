#pragma once

#include <optional>
#include <string>

namespace fairlog {

// Everything a screen asks the user or tells them goes through this port, so
// screen logic runs in tests with scripted answers. Texts are UTF-8.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // A message box; returns the button pressed.
    virtual Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& initial) = 0;
    virtual void beep() = 0;
    // A short note beside the mouse pointer; an empty text hides it.
    virtual void popupNote(const std::string& text) = 0;
    virtual void setBusy(bool busy) = 0;

    void message(const std::string& text, const std::string& title = "Attention",
                 Icon icon = Icon::Information)
    {
        ask(text, title, Buttons::Ok, icon);
    }
    bool askYesNo(const std::string& text, const std::string& title = "Attention")
    {
        return ask(text, title, Buttons::YesNo, Icon::Question) == Answer::Yes;
    }
};

// Shows the busy pointer for the life of the guard.
class BusyGuard {
public:
    explicit BusyGuard(Dialogs& d) : d_(d) { d_.setBusy(true); }
    ~BusyGuard() { d_.setBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Dialogs& d_;
};

inline constexpr const char* kProgramName = "Fairlog";

} // namespace fairlog
