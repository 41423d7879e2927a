/*
 * Keeps one catalogue car and its reflection on show, and the index, the car list, the arrows and
 * the menu in step with it. Arrow and list clicks meet in ShowIndex, which puts the old car away,
 * loads the new one and makes it the race car if it is owned. Models come from a pool that Update
 * fills over several frames, or are created and destroyed at each switch when usePool is off.
 * Update also notices when the garage panels have gone and runs LeaveGarage.
 */
#include "game/frontend/garage/GarageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/data/GameScenario.h"
#include "game/data/PrefabRefs.h"
#include "game/data/VehicleInfo.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/frontend/menu/IMenuManager.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/shell/controls/IItemSelectInterface.h"
#include "game/shell/utils/ZQVUtils.h"
#include "game/vehicle/look/ReflectionVehicleSetup.h"

namespace vel
{

namespace
{
std::string ReflectionName(const std::string& aName)
{
    return aName + std::string(PrefabRefs::REFLECTION_SUFFIX);
}

const std::vector<std::string>& VehicleList()
{
    GameScenario& scenario = GameScenario::Instance();
    // The catalogue is built by the scenario's first start; the carousel may run before the
    // menu controller does it.
    if (scenario.GetVehicleList().empty())
        scenario.Init();
    return scenario.GetVehicleList();
}

void Place(GameObject* aObject, const Vector3& aPosition, bool aActive)
{
    // Null is expected here, as a car may have no reflection.
    if (aObject == nullptr)
        return;
    aObject->GetTransform()->SetPosition(aPosition);
    aObject->SetActive(aActive);
}
} // namespace

GameObject* GarageManager::CreateModel(const std::string& aName, const Vector3& aPosition)
{
    if (useResource)
    {
        // A name without a template (most reflections) is simply absent.
        if (!Templates::Exists(aName))
            return nullptr;
        return ZQVUtils::Instance().LoadItem(aName, aPosition, CREATED_ROTATION);
    }
    return PrefabRefs::Instance().LoadItem(aName, aPosition, CREATED_ROTATION);
}

void GarageManager::Pool(const std::string& aName)
{
    if (mVehiclesByName.contains(aName))
        return;
    GameObject* model = CreateModel(aName, PARKED_POSITION);
    GameObject* reflection = CreateModel(ReflectionName(aName), PARKED_POSITION);
    // A model that could not be made is stored as null. The name then counts as pooled, so it is
    // not tried again.
    mVehiclesByName[aName] = model;
    mVehiclesReflectionsByName[aName] = reflection;
    if (model)
        model->SetActive(false);
    if (reflection)
        reflection->SetActive(false);
}

// The pool fills from the first frame on, the shown car at once and one more a frame: making
// all of them (each with its cockpit) as the menu was built held its first frame by some 50 ms.
void GarageManager::FillPool()
{
    const std::vector<std::string>& list = VehicleList();
    // Cars that LoadVehicle has already pooled are passed over within the same frame. With A, B, C
    // and B on show, the first call makes A and the second skips B and makes C. After that
    // mPoolFilled is 3 and the loop no longer runs.
    while (mPoolFilled < list.size())
    {
        const std::string& name = list[mPoolFilled++];
        if (!mVehiclesByName.contains(name))
        {
            Pool(name);
            return;
        }
    }
}

void GarageManager::Start()
{
    const Scene* scene = SceneManager::ActiveScene();
    // In this scene LoadVehicle shows the car without its reflection.
    mScreenShotMode = scene != nullptr && scene->BuildIndex() == SCREENSHOT_SCENE_INDEX;
    if (SoundController.Get())
        mSound = MenuSoundRef(SoundController.Get());
    const std::vector<std::string>& list = VehicleList();
    std::string name = PlayerData::Instance().SelectedVehicleName();
    // A stored name the catalogue does not know shows the race car, else the first car.
    if (GameScenario::Instance().GetVehicleIndex(name) < 0)
        name = GameScenario::Instance().GetVehicleIndex(GameScenario::Instance().Vehicle()) >= 0
                   ? GameScenario::Instance().Vehicle()
                   : (list.empty() ? std::string() : list.front());
    if (name.empty())
    {
        Log::Warning("GarageManager: the car catalogue is empty");
        return;
    }
    if (IItemSelectInterface* selector = ScrollBarSelector())
    {
        Ref<GarageManager> self(this);
        // The id is kept so that OnDestroy can take the handler off the list again.
        mScrollHandler = selector->AddOnItemSelected(
            [self](const std::string& aName)
            {
                if (GarageManager* live = self.Get())
                    live->OnScrollBarClicked(aName);
            });
        selector->SelectItem(name, false);
    }
    LoadVehicle(name, true);
    // LoadVehicle does not set the index, so it is set here from the name that was finally chosen.
    mCurrentVehicleIndex = GameScenario::Instance().GetVehicleIndex(name);
}

void GarageManager::OnDestroy()
{
    // Reads the cached selector directly, because ScrollBarSelector() could start a component
    // lookup during teardown.
    if (IItemSelectInterface* selector = mScrollBarSelector.Get())
        selector->RemoveOnItemSelected(mScrollHandler);
}

void GarageManager::Update()
{
    // Done before the menu check, so the pool fills even when there is no menu.
    if (usePool)
        FillPool();
    IMenuManager* menu = MenuManagerInterface();
    if (menu == nullptr)
        return;
    if (Input::BackPressed() && menu->IsInGarageMenuState())
    {
        Ref<GarageManager> self(this);
        // OnBackButtonClicked asks again whether the garage is enabled, so a garage closed during
        // the delay is left alone.
        mBackKeyCall.InvokeLater(*this, BACK_KEY_DELAY,
                                 [self]
                                 {
                                     if (GarageManager* live = self.Get())
                                         live->OnBackButtonClicked();
                                 });
    }
    // However the garage was left (Back, Next, settings to home), what was not paid for goes,
    // and a car that is not owned makes way for the race car.
    const bool enabled = menu->IsGarageEnabled();
    // True only on the frame where the panels go from up to gone. If Back has already run
    // LeaveGarage, this runs it once more; with an owned car on show that only repeats the
    // rejecting of previews.
    if (mGarageWasEnabled && !enabled)
        LeaveGarage();
    mGarageWasEnabled = enabled;
}

UIGarage* GarageManager::Garage()
{
    // Looked up on first use and kept. While nothing is found, each call looks again; the two
    // getters below work the same way.
    if (!mUIGarage)
        mUIGarage = GetComponent<UIGarage>();
    return mUIGarage.Get();
}

IMenuManager* GarageManager::MenuManagerInterface()
{
    if (!mMenuManagerInterface.Get())
        mMenuManagerInterface.Set(GetComponent<IMenuManager>());
    return mMenuManagerInterface.Get();
}

IItemSelectInterface* GarageManager::ScrollBarSelector()
{
    if (!mScrollBarSelector.Get())
    {
        Transform* carrier = ScrollBarSelectorObject.Get();
        GameObject* object = carrier ? carrier->GetGameObject() : GetGameObject();
        mScrollBarSelector.Set(object->GetComponent<IItemSelectInterface>());
    }
    return mScrollBarSelector.Get();
}

GameObject* GarageManager::ShownVehicle() const
{
    return mVehicle.Get();
}

IVehicleControlInterface* GarageManager::ShownVehicleControl() const
{
    return mVehicleControlInterface.Get();
}

// Puts a car on show and hands it to the garage panel and the menu. It neither removes the
// previous car nor changes the index: callers run DeleteVehicle first when a car is already shown,
// and set mCurrentVehicleIndex themselves.
void GarageManager::LoadVehicle(const std::string& aName, bool aFromStart)
{
    GameObject* model = nullptr;
    GameObject* reflection = nullptr;
    if (usePool)
    {
        // A car that FillPool has not reached yet is made now; for a pooled one this does nothing.
        Pool(aName);
        const auto found = mVehiclesByName.find(aName);
        model = found != mVehiclesByName.end() ? found->second.Get() : nullptr;
        Place(model, ShownPosition, true);
        if (!mScreenShotMode)
        {
            const auto mirrored = mVehiclesReflectionsByName.find(aName);
            reflection = mirrored != mVehiclesReflectionsByName.end() ? mirrored->second.Get() : nullptr;
            Place(reflection, ShownPosition, true);
        }
    }
    else
    {
        model = CreateModel(aName, ShownPosition);
        if (!mScreenShotMode)
            reflection = CreateModel(ReflectionName(aName), ShownPosition);
    }
    // Stored before the null check, so a failed load does not leave these pointing at the previous
    // car.
    mVehicle = model;
    mVehicleReflection = reflection;
    mReflectionVehicleSetup = reflection ? reflection->GetComponent<ReflectionVehicleSetup>() : nullptr;
    if (model == nullptr)
    {
        Log::Warning("GarageManager: no model for the car " + Log::Quote(aName));
        mVehicleControlInterface.Set(nullptr);
        return;
    }
    IVehicleControlInterface* control = model->GetComponent<IVehicleControlInterface>();
    mVehicleControlInterface.Set(control);
    if (control)
        control->SetPartsEnabledState(3);
    mVehicleInfo = PlayerData::VehicleInfo::GetVehicleInfoByName(aName);
    UIGarage* garage = Garage();
    // The panel gets the car before the menu is told of it, since the callback given to the menu
    // refreshes that panel's data.
    if (garage && control)
        garage->SetVehicle(control, mVehicleInfo, mReflectionVehicleSetup.Get(), aFromStart);
    if (IMenuManager* menu = MenuManagerInterface())
    {
        Ref<UIGarage> panel(garage);
        // A car without an info record is reported as not owned.
        menu->SetLoadedVehicleInfo(aName, mVehicleInfo != nullptr && mVehicleInfo->Owned(),
                                   [panel]
                                   {
                                       if (UIGarage* live = panel.Get())
                                           live->RefreshVehicleTunningUIData();
                                   });
    }
    else if (garage)
    {
        // With no menu to run the callback, the refresh is made directly.
        garage->RefreshVehicleTunningUIData();
    }
}

// Takes the shown car away: pooled models are parked and switched off for reuse, others are
// destroyed at once. Either way the references are cleared, so calling it with nothing on show
// does no harm.
void GarageManager::DeleteVehicle()
{
    if (usePool)
    {
        Place(mVehicle.Get(), PARKED_POSITION, false);
        Place(mVehicleReflection.Get(), PARKED_POSITION, false);
    }
    else
    {
        if (GameObject* reflection = mVehicleReflection.Get())
            Object::DestroyImmediate(reflection);
        if (GameObject* model = mVehicle.Get())
            Object::DestroyImmediate(model);
        // Assets are shared pointers: whatever no model holds is freed with it already.
        mUnloadCall.InvokeLater(*this, UNLOAD_DELAY, [] {});
    }
    mVehicle = nullptr;
    mVehicleReflection = nullptr;
    mReflectionVehicleSetup = nullptr;
    mVehicleControlInterface.Set(nullptr);
}

void GarageManager::SelectVehicle()
{
    const std::vector<std::string>& list = VehicleList();
    // An index outside the list, such as the negative one for an unknown name, leaves the race car
    // as it is.
    if (mCurrentVehicleIndex >= 0 && mCurrentVehicleIndex < static_cast<int>(list.size()))
        GameScenario::Instance().SetVehicle(list[static_cast<std::size_t>(mCurrentVehicleIndex)]);
}

void GarageManager::UpdateArrows()
{
    const int count = static_cast<int>(VehicleList().size());
    if (IMenuManager* menu = MenuManagerInterface())
        menu->SetNextPrevChangeVehicleButtonsState(mCurrentVehicleIndex != 0,
                                                   mCurrentVehicleIndex + 1 != count);
}

// The shared path of the arrows and the list. aIndex must lie within the list, as it is used
// unchecked; the three callers test it first. aMoveList is false when the list itself reported the
// click and needs no moving.
void GarageManager::ShowIndex(int aIndex, bool aMoveList)
{
    const std::vector<std::string>& list = VehicleList();
    PlayeButtonSound();
    DeleteVehicle();
    mCurrentVehicleIndex = aIndex;
    const std::string& name = list[static_cast<std::size_t>(aIndex)];
    LoadVehicle(name, false);
    if (aMoveList)
        if (IItemSelectInterface* selector = ScrollBarSelector())
            selector->SelectItem(name, true);
    UpdateArrows();
    // Passing over cars that are not owned leaves the race car unchanged, and LeaveGarage relies
    // on that to bring it back.
    if (mVehicleInfo && mVehicleInfo->Owned())
        SelectVehicle();
}

void GarageManager::OnNextCarClicked()
{
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and the click is
    // ignored instead of wrapping to a huge number.
    if (mCurrentVehicleIndex >= static_cast<int>(VehicleList().size()) - 1)
        return;
    ShowIndex(mCurrentVehicleIndex + 1, true);
}

void GarageManager::OnPrevCarClicked()
{
    if (mCurrentVehicleIndex <= 0)
        return;
    ShowIndex(mCurrentVehicleIndex - 1, true);
}

void GarageManager::OnScrollBarClicked(const std::string& aName)
{
    const int index = GameScenario::Instance().GetVehicleIndex(aName);
    // A click on the car already shown would only reload it. ShowIndex sets the index before it
    // moves the list, so a report of that same car coming back from the list ends here too.
    if (index < 0 || index >= static_cast<int>(VehicleList().size()) || index == mCurrentVehicleIndex)
        return;
    ShowIndex(index, false);
}

void GarageManager::OnSelectVehicleClicked()
{
    if (IMenuManager* menu = MenuManagerInterface(); menu && menu->IsGarageEnabled())
        SelectVehicle();
}

void GarageManager::OnBackButtonClicked()
{
    IMenuManager* menu = MenuManagerInterface();
    if (menu == nullptr || !menu->IsGarageEnabled())
        return;
    LeaveGarage();
}

void GarageManager::LeaveGarage()
{
    // Only a car that is not owned, or has no record, is swapped for the race car. Rejecting the
    // previews comes last, after LoadVehicle has had its chance to hand the race car to the panel.
    if (mVehicleInfo == nullptr || !mVehicleInfo->Owned())
    {
        const std::string raceCar = GameScenario::Instance().Vehicle();
        DeleteVehicle();
        LoadVehicle(raceCar, false);
        mCurrentVehicleIndex = GameScenario::Instance().GetVehicleIndex(raceCar);
        if (IItemSelectInterface* selector = ScrollBarSelector())
            selector->SelectItem(raceCar, false);
    }
    if (UIGarage* garage = Garage())
        garage->RejectPreviews();
}

// Loaded data may name another car, so the model, the index and the race car are all replaced. The
// old model goes first, as LoadVehicle would only drop its reference to it.
void GarageManager::OnGameLoadedFromCloud()
{
    const std::string name = PlayerData::Instance().SelectedVehicleName();
    DeleteVehicle();
    LoadVehicle(name, true);
    mCurrentVehicleIndex = GameScenario::Instance().GetVehicleIndex(name);
    GameScenario::Instance().SetVehicle(name);
}

void GarageManager::PlayeButtonSound()
{
    mSound.PlayButtonSound();
}

} // namespace vel
