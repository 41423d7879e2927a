#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/DelayedInvoke.h"

#include <map>
#include <string>

namespace vel
{

class GameObject;
class IItemSelectInterface;
class IMenuManager;
class IVehicleControlInterface;
class ReflectionVehicleSetup;
class UIGarage;

// The showroom's car carousel: one catalogue car (and its floor reflection) on the turntable
// at a time, walked by next and previous and the car list. An owned car that is shown becomes
// the race car; leaving the garage on a car not owned brings the race car back.
class GarageManager : public ZQVSingleManager<GarageManager>
{
public:
    static constexpr Vector3 PARKED_POSITION{-1000.0f, 1000.0f, 0.0f};
    static constexpr Vector3 SHOWN_POSITION{0.5f, 0.0f, 0.0f};
    static constexpr Vector3 CREATED_ROTATION{0.0f, 15.0f, 0.0f};
    static constexpr int SCREENSHOT_SCENE_INDEX = 8;
    static constexpr float BACK_KEY_DELAY = 0.04f;
    static constexpr float UNLOAD_DELAY = 0.01f;

    // Set by the scene.
    Ref<Transform> SoundController;
    bool usePool = true;
    bool useResource = false;
    // Where the shown car stands; the scene may put the turntable elsewhere.
    Vector3 ShownPosition = SHOWN_POSITION;
    // The object carrying the car list (IItemSelectInterface); the menu object when empty.
    Ref<Transform> ScrollBarSelectorObject;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnNextCarClicked();
    void OnPrevCarClicked();
    void OnSelectVehicleClicked();
    void OnBackButtonClicked();
    void OnScrollBarClicked(const std::string& aName);
    void OnGameLoadedFromCloud();

    void LoadVehicle(const std::string& aName, bool aFromStart);
    void DeleteVehicle();
    void SelectVehicle();
    void PlayeButtonSound();
    void SetNextPrevButtonState() {}

    int CurrentVehicleIndex() const { return mCurrentVehicleIndex; }
    GameObject* ShownVehicle() const;
    IVehicleControlInterface* ShownVehicleControl() const;
    PlayerData::VehicleInfo* ShownVehicleInfo() const { return mVehicleInfo; }
    bool ScreenShotMode() const { return mScreenShotMode; }

    UIGarage* Garage();
    IMenuManager* MenuManagerInterface();
    IItemSelectInterface* ScrollBarSelector();

private:
    GameObject* CreateModel(const std::string& aName, const Vector3& aPosition);
    // Makes a car and its reflection for the pool, parked and switched off, unless made.
    void Pool(const std::string& aName);
    // One car of the list not yet pooled.
    void FillPool();
    void ShowIndex(int aIndex, bool aMoveList);
    void UpdateArrows();
    // Back's work, also run whenever the garage panels leave by another way.
    void LeaveGarage();

    int mCurrentVehicleIndex = 0;
    Ref<GameObject> mVehicle;
    Ref<GameObject> mVehicleReflection;
    InterfaceRef<IVehicleControlInterface> mVehicleControlInterface;
    PlayerData::VehicleInfo* mVehicleInfo = nullptr;
    Ref<ReflectionVehicleSetup> mReflectionVehicleSetup;
    std::map<std::string, Ref<GameObject>> mVehiclesByName;
    std::map<std::string, Ref<GameObject>> mVehiclesReflectionsByName;
    std::size_t mPoolFilled = 0;
    bool mScreenShotMode = false;
    Ref<UIGarage> mUIGarage;
    InterfaceRef<IMenuManager> mMenuManagerInterface;
    InterfaceRef<IItemSelectInterface> mScrollBarSelector;
    MenuSoundRef mSound;
    Event<const std::string&>::HandlerId mScrollHandler = 0;
    DelayedInvoke mBackKeyCall;
    DelayedInvoke mUnloadCall;
    // The garage panels were up last frame: their leaving drops unpaid previews.
    bool mGarageWasEnabled = false;
};

} // namespace vel
