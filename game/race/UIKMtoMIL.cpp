/*
 * Writes MPH, MIL, KMH or KM into a label, following the player's unit setting.
 */
#include "game/race/UIKMtoMIL.h"

#include "game/data/PlayerData.h"

namespace vel
{

const char* UIKMtoMIL::Caption(EUnitSystem aUnits, bool aIsSpeed)
{
    if (aUnits == EUnitSystem::eImperial)
        return aIsSpeed ? "MPH" : "MIL";
    return aIsSpeed ? "KMH" : "KM";
}

void UIKMtoMIL::Start()
{
    mStarted = true;
    Change();
}

void UIKMtoMIL::OnEnable()
{
    // An enable that comes before Start is skipped, since Start writes the caption itself.
    if (mStarted && changeOnEnable)
        Change();
}

void UIKMtoMIL::Change()
{
    if (UILabel* caption = label.Get())
        caption->SetText(Caption(PlayerData::Instance().UnitSystem(), isSpeed));
}

} // namespace vel
