#pragma once

#include "game/localisation/LocalizedRow.h"

#include <string_view>

namespace vel
{

// The label table of the scene "Menu": the text of every fixed label, by row ID and language.
class MenuLabelTable
{
public:
    static constexpr int ROW_COUNT = 141;

    static constexpr bool Contains(int aId) { return aId >= 0 && aId < ROW_COUNT; }
    // The row's text in that language; "" for a row outside the table, English for a language
    // outside 0..7.
    static std::string_view Text(int aId, int aLanguage);
};

} // namespace vel
