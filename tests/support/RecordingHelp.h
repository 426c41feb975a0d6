#pragma once

#include "data/HelpViewer.h"

#include <vector>

namespace fairlog::test {

// A help viewer that notes the topics asked for.
class RecordingHelp : public HelpViewer {
public:
    std::vector<int> topics;
    void showTopic(int topic) override { topics.push_back(topic); }
};

} // namespace fairlog::test
