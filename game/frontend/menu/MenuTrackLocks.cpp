/*
 * Keeps the unlock flags and prices and shows them as purchase badges with price labels.
 * SetTrackEnabled redraws both groups of badges, while SetTrackPrices only stores, so new prices
 * appear at the next refresh. LocksOf picks the evening and midnight values by track key, both for
 * the badges here and for the track step, which uses them to drop a locked time of day.
 */
#include "game/frontend/menu/MenuTrackLocks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuScenarioSelection.h"

namespace vel
{
namespace
{
void SetShown(const Ref<UIWidget>& aWidget, bool aShown)
{
    if (UIWidget* live = aWidget.Get())
        live->GetGameObject()->SetActive(aShown);
}

void ShowPrice(const Ref<UILabel>& aLabel, int aPrice)
{
    // A label inside an inactive parent is skipped and keeps its old text, which is why both
    // refreshes switch the purchase widgets before writing prices.
    if (UILabel* label = aLabel.Get(); label && label->GetGameObject()->ActiveInHierarchy())
        label->SetText(std::to_string(aPrice));
}
} // namespace

void MenuTrackLocks::SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                                     bool aHighwayNightEnabled, bool aDesertEveningEnabled,
                                     bool aDesertNightEnabled, bool aCityEveningEnabled,
                                     bool aCityNightEnabled)
{
    mDesertEnabled = aDesertEnabled;
    mCityEnabled = aCityEnabled;
    mHighwayEveningEnabled = aHighwayEveningEnabled;
    mHighwayNightEnabled = aHighwayNightEnabled;
    mDesertEveningEnabled = aDesertEveningEnabled;
    mDesertNightEnabled = aDesertNightEnabled;
    mCityEveningEnabled = aCityEveningEnabled;
    mCityNightEnabled = aCityNightEnabled;
    // Runs once all the flags are stored, so neither refresh mixes old and new ones.
    RefreshTimeOfDayBadges();
    RefreshTrackBadges();
}

void MenuTrackLocks::SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice,
                                    int aHighwayNightPrice, int aDesertEveningPrice, int aDesertNightPrice,
                                    int aCityEveningPrice, int aCityNightPrice)
{
    // Call this before SetTrackEnabled if that call's redraw is to show these prices.
    mDesertPrice = aDesertPrice;
    mCityPrice = aCityPrice;
    mHighwayEveningPrice = aHighwayEveningPrice;
    mHighwayNightPrice = aHighwayNightPrice;
    mDesertEveningPrice = aDesertEveningPrice;
    mDesertNightPrice = aDesertNightPrice;
    mCityEveningPrice = aCityEveningPrice;
    mCityNightPrice = aCityNightPrice;
}

void MenuTrackLocks::RefreshTrackBadges()
{
    SetShown(mView.DesertPurchaseWidget, !mDesertEnabled);
    SetShown(mView.CityPurchaseWidget, !mCityEnabled);
    ShowPrice(mView.DesertPriceLabel, mDesertPrice);
    ShowPrice(mView.CityPriceLabel, mCityPrice);
}

MenuTrackLocks::TimeOfDayLocks MenuTrackLocks::LocksOf(const std::string& aLevel) const
{
    // The braces fill the struct by position: known, evening open, night open, evening price,
    // night price. Swapping two flags or two prices would still compile.
    if (aLevel == MenuManager::HIGHWAY_KEY)
        return {true, mHighwayEveningEnabled, mHighwayNightEnabled, mHighwayEveningPrice, mHighwayNightPrice};
    if (aLevel == MenuManager::DESERT_KEY)
        return {true, mDesertEveningEnabled, mDesertNightEnabled, mDesertEveningPrice, mDesertNightPrice};
    if (aLevel == MenuManager::CITY_KEY)
        return {true, mCityEveningEnabled, mCityNightEnabled, mCityEveningPrice, mCityNightPrice};
    // The defaults read as open and free, so callers must test mKnown before trusting the rest.
    return {};
}

void MenuTrackLocks::RefreshTimeOfDayBadges()
{
    const TimeOfDayLocks locks = LocksOf(mView.mSelection->ShownLevel());
    if (!locks.mKnown)
        return;
    SetShown(mView.EveningPurchaseWidget, !locks.mEveningOpen);
    SetShown(mView.NightPurchaseWidget, !locks.mNightOpen);
    ShowPrice(mView.EveningPriceLabel, locks.mEveningPrice);
    ShowPrice(mView.NightPriceLabel, locks.mNightPrice);
}

} // namespace vel
