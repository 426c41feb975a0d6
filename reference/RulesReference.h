#pragma once

#include "reference/RulesOfGolf.h"

#include <string_view>

namespace fairlog {

// The "Golf Rules and Penalties" screen: one category of the rules at a time,
// stepped through by a spin button that wraps round both ways. It reads and
// writes no file; each opening starts again at "Golf Equipment".
class RulesReference {
public:
    static constexpr const char* kCaption = "Golf Rules and Penalties";
    static constexpr int kHelpTopic = 260;

    // Help tips of the title panel and the list.
    static constexpr const char* kTitleTip = " Rules by category";
    static constexpr const char* kListTip = " Rules/penalties as applied to the selected category";

    // 1 to 8.
    int category() const { return category_; }
    std::string_view title() const;
    std::span<const std::string_view> entries() const;

    // Up from the last category comes back to the first; down from the first
    // goes to the last.
    void spinUp();
    void spinDown();

private:
    int category_ = 1;
};

} // namespace fairlog
