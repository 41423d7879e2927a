#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/CarrierInfo.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <functional>
#include <map>
#include <string>

namespace vel
{

class IItemSelectInterface;
class MenuCarrierItem;
class Transform;

// The career menu: one tile per mission, the furthest mission reached (recomputed each time
// the screen is prepared) and the judgement of a chosen tile: reached yet, and whether the
// shown car's performance rating is good enough.
class MenuCarrierManager : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> CarrierModeSelectorObject;
    Ref<Transform> SoundController;
    // Asked for a performance record when none exists yet (the garage measures its car).
    std::function<void()> PerformanceDataProvider;

    Event<const std::string&, int, int> CarrierRaceInfoEvent;
    Event<bool, bool> SelectedCarrierAvailableEvent;

    void Start() override;
    void OnDestroy() override;

    void Add(MenuCarrierItem& aItem);
    void SetLevelNames();
    void AdjustCarrierModeUI();
    void OnCarrierModeScrollClicked(const std::string& aName);
    void OnCarrierModeScrollClickedProcess(const std::string& aName);
    void _OnCarrierModeScrollClickedProcess(const std::string& aName);

    bool VehiclePerformanceRatingOK() const { return mVehiclePerformanceRatingOK; }
    bool SelectedCarrierAvailable() const { return mSelectedCarrierAvailable; }
    PlayerData::CarrierInfo* SelectedCarrierInfo() const { return mSelectedCarrierInfo; }
    const std::string& CurrentItemName() const { return mCurrentItemName; }
    MenuCarrierItem* Item(int aID) const;
    IItemSelectInterface* CarrierModeSelector();

    // The sprite of a mission kind.
    static const char* LevelSpriteName(PlayerData::CarrierInfo::ECarrierInfoType aType);

private:
    // The shown car's rating; -1 when no car has been measured (the tiles then judge nothing).
    int CurrentRating();
    void Subscribe();

    std::map<int, Ref<MenuCarrierItem>> mItemsByID;
    PlayerData::CarrierInfo* mSelectedCarrierInfo = nullptr;
    bool mVehiclePerformanceRatingOK = false;
    bool mSelectedCarrierAvailable = false;
    std::string mCurrentItemName;
    MenuSoundRef mSound;
    InterfaceRef<IItemSelectInterface> mCarrierModeSelector;
    Event<const std::string&>::HandlerId mScrollHandler = 0;
    bool mSubscribed = false;
};

} // namespace vel
