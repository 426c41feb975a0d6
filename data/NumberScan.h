#pragma once

#include <cstddef>
#include <string_view>

namespace fairlog {

// The number written at `from`: an optional sign, then digits with at most
// one decimal point. Reading stops at the first character that cannot
// continue it (`end`); `digits` counts the digits read.
struct NumberScan {
    double value = 0;
    int digits = 0;
    std::size_t end = 0;
};
NumberScan scanNumber(std::string_view text, std::size_t from = 0);

} // namespace fairlog
