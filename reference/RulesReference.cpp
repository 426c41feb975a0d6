/*
 * Gives the rules screen the title and entries of its current category, held as a number from 1,
 * and steps that number up or down, wrapping at both ends.
 */
#include "reference/RulesReference.h"

namespace fairlog {
namespace {

int categoryCount()
{
    return static_cast<int>(rulesOfGolf().size());
}

const RulesCategory& categoryAt(int c)
{
    // Categories count from 1, so category 1 reads element 0.
    return rulesOfGolf()[static_cast<std::size_t>(c - 1)];
}

} // namespace

std::string_view RulesReference::title() const
{
    return categoryAt(category_).title;
}

std::span<const std::string_view> RulesReference::entries() const
{
    return categoryAt(category_).entries;
}

void RulesReference::spinUp()
{
    // With eight categories, 8 steps up to 1.
    category_ = category_ >= categoryCount() ? 1 : category_ + 1;
}

void RulesReference::spinDown()
{
    category_ = category_ <= 1 ? categoryCount() : category_ - 1;
}

} // namespace fairlog
