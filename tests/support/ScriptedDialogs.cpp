/*
 * Answers dialog calls from the test's queues. Each call is noted in shown before an answer is
 * taken, so a test can check what was asked even after its queues run dry. Answers and inputs are
 * used front first, one per call.
 */
#include "tests/support/ScriptedDialogs.h"

namespace fairlog::test {

Dialogs::Answer ScriptedDialogs::ask(const std::string& text, const std::string& title, Buttons buttons,
                                     Icon icon)
{
    shown.push_back({text, title, buttons, icon});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With nothing queued, a Yes/No or Yes/No/Cancel question gets Yes, and any other button set
    // gets Ok.
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<std::string> ScriptedDialogs::input(const std::string& prompt, const std::string& title,
                                                  const std::string& initial)
{
    // Input prompts carry no buttons or icon of their own, so they are noted as OkCancel with no
    // icon.
    shown.push_back({prompt, title, Buttons::OkCancel, Icon::None});
    if (!inputs.empty()) {
        auto v = inputs.front();
        inputs.pop_front();
        return v;
    }
    // With nothing queued, the initial text comes back as if it were accepted. A queued nullopt
    // comes back as nullopt.
    return initial;
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> out;
    for (const auto& s : shown)
        out.push_back(s.text);
    return out;
}

} // namespace fairlog::test
