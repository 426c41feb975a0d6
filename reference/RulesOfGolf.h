#pragma once

#include <span>
#include <string_view>

namespace fairlog {

// One category of the pocket rules reference: its title and its entries in
// the order they are shown.
struct RulesCategory {
    std::string_view title;
    std::span<const std::string_view> entries;
};

// The eight categories, from "Golf Equipment" to "Cardinal Rule on Rules".
std::span<const RulesCategory> rulesOfGolf();

} // namespace fairlog
