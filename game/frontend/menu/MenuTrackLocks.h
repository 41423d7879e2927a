#pragma once

#include <string>

namespace vel
{

class MenuManager;

// What the menu shows of the track unlocks: the eight flags and prices the unlocks and the
// controller hand over, and the lock badges over the desert and city tiles and over the
// evening and midnight options of the track shown.
class MenuTrackLocks
{
public:
    struct TimeOfDayLocks
    {
        bool mKnown = false;
        bool mEveningOpen = true;
        bool mNightOpen = true;
        int mEveningPrice = 0;
        int mNightPrice = 0;
    };

    explicit MenuTrackLocks(MenuManager& aView) : mView(aView) {}

    void SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                         bool aHighwayNightEnabled, bool aDesertEveningEnabled, bool aDesertNightEnabled,
                         bool aCityEveningEnabled, bool aCityNightEnabled);
    void SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice, int aHighwayNightPrice,
                        int aDesertEveningPrice, int aDesertNightPrice, int aCityEveningPrice,
                        int aCityNightPrice);
    // The evening and midnight locks of a track key; not known for other keys.
    TimeOfDayLocks LocksOf(const std::string& aLevel) const;
    void RefreshTrackBadges();
    // By the track the summary shows; left as they are for a track without locks.
    void RefreshTimeOfDayBadges();

private:
    MenuManager& mView;
    bool mDesertEnabled = false;
    bool mCityEnabled = false;
    bool mHighwayEveningEnabled = false;
    bool mHighwayNightEnabled = false;
    bool mDesertEveningEnabled = false;
    bool mDesertNightEnabled = false;
    bool mCityEveningEnabled = false;
    bool mCityNightEnabled = false;
    int mDesertPrice = 0;
    int mCityPrice = 0;
    int mHighwayEveningPrice = 0;
    int mHighwayNightPrice = 0;
    int mDesertEveningPrice = 0;
    int mDesertNightPrice = 0;
    int mCityEveningPrice = 0;
    int mCityNightPrice = 0;
};

} // namespace vel
