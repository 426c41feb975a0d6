#pragma once

namespace fairlog {

// Where a report goes: the Display screen's grid, paper (or a PDF), or a web
// page written into the data folder.
enum class Destination {
    Display,
    Print,
    Html,
};

} // namespace fairlog
