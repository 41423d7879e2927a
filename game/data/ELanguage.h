#pragma once

namespace vel
{

// Interface languages, in the order of the stored language index and of every table column.
enum class ELanguage
{
    eEnglish,
    eTurkish,
    eGerman,
    eFrench,
    eSpanish,
    ePortugueseBrazil,
    ePortuguesePortugal,
    eRussian
};

inline constexpr int LANGUAGE_COUNT = 8;

} // namespace vel
