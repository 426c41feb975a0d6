#pragma once

namespace fairlog {

// The help: one page per screen, found by the screen's topic number, and a
// contents page that links them all. F1 and the right mouse button on a
// screen ask for its topic; the Qt viewer shows the page.
class HelpViewer {
public:
    // The contents page.
    static constexpr int kContents = 1;

    virtual ~HelpViewer() = default;
    // Opens the viewer on the page of `topic`; an unknown topic opens the contents.
    virtual void showTopic(int topic) = 0;
};

} // namespace fairlog
