#pragma once

#include "groupings/StartingSheet.h"

#include <utility>
#include <vector>

namespace fairlog::test {

// Keeps each starting sheet the groupings screen hands on, with where it
// was to go.
class RecordingSheetWriter : public StartingSheetWriter {
public:
    std::vector<std::pair<StartingSheet, SheetDestination>> written;

    void write(const StartingSheet& sheet, SheetDestination destination) override
    {
        written.emplace_back(sheet, destination);
    }
};

} // namespace fairlog::test
