#pragma once

#include "game/localisation/LocalizedRow.h"

#include <string_view>

namespace vel
{

// The label table of every scene other than "Menu" (the first scene and the track scenes): the text of every
// fixed label, by row ID and language.
class GUILabelTable
{
public:
    // The rows the code names, by what they say (a plain enum: a row passes as its int ID).
    enum ERow : int
    {
        eBuyNitro = 0,
        eUseExtraLife = 3,
        eContinue = 4,
        eContinueForFree = 5,
        eDriverPoint = 7,
        eGameScore = 8,
        eDistance = 10,
        eSpeeding = 11,
        eOvertake = 12,
        eOppositeLane = 13,
        eTotalMoneyEarned = 15,
        eCashDoubler = 16,
        eDuplicateEarnings = 17,
        eQuit = 23,
        eTimeAdded = 29,
        eRaceAgain = 30,
        ePointRemaining = 31,
        eAccept = 32,
        eReadPolicy = 33,
        ePolicyHeading = 34,
        eAdvertsNotice = 35,
        eByAccepting = 36,
        eConsentPoints = 37,
        eNext = 44,
    };

    static constexpr int ROW_COUNT = 45;

    static constexpr bool Contains(int aId) { return aId >= 0 && aId < ROW_COUNT; }
    // The row's text in that language; "" for a row outside the table, English for a language
    // outside 0..7.
    static std::string_view Text(int aId, int aLanguage);
};

} // namespace vel
