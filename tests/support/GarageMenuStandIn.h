/*
 * Gives garage and career tests a player at the start of the game and a small menu to work in.
 * InstallFreshPlayer swaps the store, clears what was kept from earlier tests and then rebuilds
 * the records; MakeStandInMenuPanels builds the widgets and a StandInMenuManager that points at
 * them. The manager keeps selected calls in public fields for tests to read, and its Arrange turns
 * panels on or off from two flags, garage open and car owned. Writing mGarageEnabled directly
 * changes the reported state but moves no panel until Arrange runs.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/InterfaceAtlas.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoreSettings.h"
#include "game/data/VehicleCatalogue.h"
#include "game/data/VehicleInfo.h"
#include "game/frontend/menu/IMenuManager.h"
#include "game/scenes/MenuScenePanels.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/uikit/Widgets.h"
#include "support/MemoryStore.h"

#include <string>
#include <vector>

namespace vel::test
{

// The menu view as the garage and the career menu see it: it records what they ask and
// shows nothing. The garage counts as open while mGarageEnabled is set.
class StandInMenuManager : public Behaviour, public IMenuManager
{
public:
    // The panels it slides, as the view would: the garage's while the garage is open (the
    // unlock or the tuning panel by the shown car), the career list otherwise.
    std::vector<Ref<Transform>> mGaragePanels;
    Ref<Transform> mUnlockPanel;
    Ref<Transform> mTuningPanel;
    Ref<Transform> mCareerPanel;
    bool mGarageEnabled = false;
    // Ownership of the car last given to SetLoadedVehicleInfo. It starts true, so opening the
    // garage before a car is loaded shows the tuning panel and not the unlock panel.
    bool mOwned = true;

    void SetGarageEnabled(bool aEnabled)
    {
        mGarageEnabled = aEnabled;
        Arrange();
    }
    void Arrange()
    {
        // Each reference is checked before use, so the manager also works with some or none of its
        // panels set.
        for (const Ref<Transform>& panel : mGaragePanels)
            if (Transform* live = panel.Get())
                live->GetGameObject()->SetActive(mGarageEnabled);
        // Unlock and tuning exclude each other: an open garage shows tuning for an owned car and
        // unlock for one not owned. A closed garage hides both and shows the career panel.
        if (Transform* unlock = mUnlockPanel.Get())
            unlock->GetGameObject()->SetActive(mGarageEnabled && !mOwned);
        if (Transform* tuning = mTuningPanel.Get())
            tuning->GetGameObject()->SetActive(mGarageEnabled && mOwned);
        if (Transform* career = mCareerPanel.Get())
            career->GetGameObject()->SetActive(!mGarageEnabled);
    }

    // The amounts passed to SetCash in call order, so the newest is at the back. Gold and credits
    // are not kept.
    std::vector<int> mCash;
    int mNotEnoughCash = 0;
    // Grows in step with mLoadedOwned: entry i of both comes from the same call, and loading a car
    // twice gives two entries.
    std::vector<std::string> mLoadedVehicles;
    std::vector<bool> mLoadedOwned;
    bool mPrevEnabled = true;
    bool mNextEnabled = true;

    void SetAuthenticatedAndInternetConnectionOK(bool) override {}
    void SetLoadedVehicleInfo(std::string aName, bool aOwned, Action aOnHide) override
    {
        mLoadedVehicles.push_back(aName);
        mLoadedOwned.push_back(aOwned);
        mOwned = aOwned;
        Arrange();
        // There is no hiding animation to wait for, so the callback runs inside the call, after
        // the panels are arranged. Without it, work the caller left for that moment would never
        // run.
        if (aOnHide)
            aOnHide();
    }
    // The callback is dropped here, unlike in SetLoadedVehicleInfo and SetScenarioInfo, so nothing
    // may depend on it running.
    void SetNextButtonState(bool, Action) override {}
    void InitializeToggles(std::string, int, int, int, int, int, float) override {}
    void SetScenarioInfo(int, int, int, int, int, bool, Action aOnSet) override
    {
        // The scenario values are ignored, but the caller's follow-up still runs before this
        // returns.
        if (aOnSet)
            aOnSet();
    }
    void SetCarrierRaceInfo(std::string, std::string, std::string, std::string, std::string, bool) override {}
    void SetTrackEnabled(bool, bool, bool, bool, bool, bool, bool, bool) override {}
    void SetTrackPrices(int, int, int, int, int, int, int, int) override {}
    bool IsInGarageMenuState() const override { return mGarageEnabled; }
    bool IsGarageEnabled() const override { return mGarageEnabled; }
    void SetCash(int aCash, bool, bool, float) override { mCash.push_back(aCash); }
    void SetGold(int, bool, bool, float) override {}
    void SetCredits(int, bool, bool, float) override {}
    void SetPlayerInfo(std::shared_ptr<UIImage>, const std::string*) override {}
    void SetNitroUsage(bool) override {}
    void SetHighScores(int, int, int, int) override {}
    void OnNotEnoughCashDialog(bool aIsGold) override
    {
        // Only a shortage of cash is counted; the same dialog asked for gold leaves the count
        // alone.
        if (!aIsGold)
            ++mNotEnoughCash;
    }
    void OnGarageButtonClicked() override {}
    void SetInitialState(EMenuState) override {}
    void SetState(EMenuState) override {}
    void SetDailyBonusAnimationEnabled(bool) override {}
    void CancelMultiplayerGame() override {}
    void SetMultiplayerSearching(std::string, bool) override {}
    void LoadGame() override {}
    void CloseSettingsThenGoHome() override {}
    void SetNextPrevChangeVehicleButtonsState(bool aPrevEnabled, bool aNextEnabled) override
    {
        mPrevEnabled = aPrevEnabled;
        mNextEnabled = aNextEnabled;
    }
    EMenuState MenuState() const override
    {
        // Derived from the garage flag alone: SetState and SetInitialState do nothing, so they
        // cannot change what is reported.
        return mGarageEnabled ? EMenuState::eGarage : EMenuState::eMainMenu;
    }
};

// A first run over a fresh in-memory store: every car and mission record named and given its
// catalogue values, nothing bought, nothing done.
inline std::shared_ptr<MemoryStore> InstallFreshPlayer()
{
    StoreSettings::RestoreDefaults();
    std::shared_ptr<MemoryStore> store = InstallMemoryStore();
    // The caches are emptied once the new store is installed and before any record is touched, so
    // the records below do not start from an earlier test's values.
    PlayerPrefsCryp::ClearCache();
    PlayerData::SerializableDictionary::Clear();
    GameScenario::Instance().Init();
    for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
        PlayerData::VehicleInfo::GetVehicleInfoByName(car.Key)->SetName(car.Key);
    // The name comes from the mission's own Index, so index 3 gives "LEVEL 3".
    for (PlayerData::CarrierInfo* mission : PlayerData::CarrierInfo::GetCarrierInfoList())
        mission->SetName("LEVEL " + std::to_string(mission->Index));
    GameScenario::Instance().CreateVehicleDatabase(false);
    GameScenario::Instance().CreateCarrierModeDatabase(false);
    // Selects the first car of the catalogue, which must therefore not be empty.
    GameScenario::Instance().SetVehicle(VEHICLE_CATALOGUE.front().Key);
    return store;
}

// The containers the menu scene hands the garage and career builders, as the menu makes them:
// empty widgets under one root, the two arrow buttons, a main camera and a sound player.
inline MenuScenePanels MakeStandInMenuPanels(IMenuSoundInterface* aSound = nullptr)
{
    MenuScenePanels panels;
    UIRoot* root = Widgets::Root("UI Root");
    panels.mRoot = root->GetTransform();
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<StandInMenuManager>();
    panels.mMenuObject = menu;
    // The cast crosses from the sound interface to the Component side of the same object. A null
    // aSound, or one that is not a Component, gives null and leaves mSoundController unset.
    if (auto* sound = dynamic_cast<Component*>(aSound))
        panels.mSoundController = sound->GetTransform();
    GameObject* camera = GameObject::Create("Main Camera");
    auto* lens = camera->AddComponent<Camera>();
    lens->SetFieldOfView(63.0f);
    lens->SetNearClipPlane(1.1f);
    lens->SetFarClipPlane(200.0f);
    panels.mMainCamera = lens;
    // Makes a named object under the UI root, placed relative to it, with a UISprite that carries
    // its size. It reads panels.mRoot, so the root has to be set first.
    auto container = [&](const char* aName, int aWidth, int aHeight, float aX, float aY)
    {
        GameObject* object = GameObject::Create(aName, panels.mRoot);
        object->GetTransform()->SetLocalPosition(Vector3(aX, aY, 0.0f));
        object->AddComponent<UISprite>()->SetDimensions(aWidth, aHeight);
        return object->GetTransform();
    };
    panels.mGarageDownMenu = container("GarageDownMenu", 1000, 110, 0.0f, -295.0f);
    panels.mGarageUpMenu = container("GarageUpMenu", 1280, 80, 0.0f, 320.0f);
    panels.mGarageLeftMenu = container("GarageLeftMenu", 330, 380, -460.0f, 40.0f);
    panels.mGaragePerformanceRating = container("GaragePerformanceRating", 330, 70, -460.0f, -185.0f);
    panels.mGarageTuningMainMenu = container("GarageTuningMainMenu", 330, 380, 460.0f, 40.0f);
    panels.mGarageUnlockMenu = container("GarageUnlockMenu", 330, 220, 460.0f, 0.0f);
    panels.mGarageChangeCarButtons = container("GarageChangeCarButtons", 1280, 120, 0.0f, 0.0f);
    panels.mCarrierSelectionMenu = container("CarrierSelectionMenu", 1180, 300, 0.0f, -120.0f);
    // Both arrows are parented to mGarageChangeCarButtons, so that container must exist before
    // this is called.
    auto arrow = [&](const char* aName, const char* aText, float aX)
    {
        Widgets::Button button = Widgets::LabelButton(aName, panels.mGarageChangeCarButtons, aText, 64, 64,
                                                      20, Vector3(aX, 0.0f, 0.0f), nullptr);
        return button.mButton;
    };
    panels.mGarageChangePrevButton = arrow("GarageChangePrevButton", "<", -560.0f);
    panels.mGarageChangeNextButton = arrow("GarageChangeNextButton", ">", 560.0f);
    auto* view = menu->GetComponent<StandInMenuManager>();
    // These five follow the open garage alone. The other three have fields of their own because
    // ownership, or a closed garage, decides when they show. Arrange is not called here, so panels
    // keep their initial state until a test opens or closes the garage or loads a car.
    for (Transform* panel : {panels.mGarageDownMenu, panels.mGarageUpMenu, panels.mGarageLeftMenu,
                             panels.mGaragePerformanceRating, panels.mGarageChangeCarButtons})
        view->mGaragePanels.emplace_back(panel);
    view->mUnlockPanel = panels.mGarageUnlockMenu;
    view->mTuningPanel = panels.mGarageTuningMainMenu;
    view->mCareerPanel = panels.mCarrierSelectionMenu;
    return panels;
}

} // namespace vel::test
