#pragma once

#include "data/Dialogs.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fairlog {

// The Dialogs of a run that nobody watches (a command-line command, a
// benchmark, the chooser's reach walk). Its owner states how each kind of
// question is answered; every message box is kept for the owner to report,
// and printed as it comes when a stream is given ("PREFIX TEXT"). Input
// boxes are cancelled; beeps are counted.
class HeadlessDialogs : public Dialogs {
public:
    struct Answers {
        Answer yesNo;    // a Yes/No or Yes/No/Cancel question
        Answer okCancel; // an OK/Cancel question
    };

    explicit HeadlessDialogs(Answers answers, std::ostream* print = nullptr, std::string prefix = {})
        : answers_(answers), print_(print), prefix_(std::move(prefix))
    {
    }

    // A box its owner answers by its text: given `answer`, neither printed nor kept.
    void answerTo(const std::string& text, Answer answer) { byText_[text] = answer; }

    // The message boxes shown (not the questions): each one's text, or its
    // title when it has none.
    std::vector<std::string> messages;
    int beeps = 0;

    Answer ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override { ++beeps; }
    void popupNote(const std::string& text) override;
    void setBusy(bool) override {}

private:
    void print(const std::string& text);

    Answers answers_;
    std::ostream* print_;
    std::string prefix_;
    std::map<std::string, Answer> byText_;
};

} // namespace fairlog
