#pragma once

#include <array>
#include <string_view>

#include "game/data/ELanguage.h"

namespace vel
{

// One text per language, indexed by the language index.
using LocalizedRow = std::array<std::string_view, LANGUAGE_COUNT>;

// A stored index outside 0..7 (corrupt or restored) reads as English.
constexpr int ClampLanguage(int aLanguage)
{
    return aLanguage >= 0 && aLanguage < LANGUAGE_COUNT ? aLanguage : 0;
}

} // namespace vel
