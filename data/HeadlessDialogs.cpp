/*
 * Answers each dialog without a screen: a text registered with answerTo returns its set answer at
 * once, unprinted and unkept; otherwise the text or title is printed, OK boxes are kept in
 * messages, and questions get the owner's answer for their button kind.
 */
#include "data/HeadlessDialogs.h"

namespace fairlog {

Dialogs::Answer HeadlessDialogs::ask(const std::string& text, const std::string& title, Buttons buttons, Icon)
{
    if (const auto it = byText_.find(text); it != byText_.end())
        return it->second;
    // A box with no text falls back on its title, so both the print and messages show something.
    const std::string& shown = text.empty() ? title : text;
    print(shown);
    switch (buttons) {
    case Buttons::Ok: messages.push_back(shown); return Answer::Ok;
    case Buttons::OkCancel: return answers_.okCancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: break;
    }
    return answers_.yesNo;
}

void HeadlessDialogs::popupNote(const std::string& text)
{
    print(text);
}

void HeadlessDialogs::print(const std::string& text)
{
    // Empty text is never printed, even with a stream.
    if (print_ && !text.empty())
        *print_ << prefix_ << text << "\n";
}

} // namespace fairlog
