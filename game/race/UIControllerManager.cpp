/*
 * Applies the race's control settings to the scene by switching layout and gear-button objects on
 * or off, skipping references that are no longer live.
 */
#include "game/race/UIControllerManager.h"

#include "game/vehicle/controls/UISteeringWheel.h"

namespace vel
{

void UIControllerManager::SetControllerMode(int aMode)
{
    // A mode of -1 or past the last index matches no layout and switches them all off.
    for (int i = 0; i < static_cast<int>(Controllers.size()); ++i)
        if (GameObject* layout = Controllers[static_cast<std::size_t>(i)].Get())
            layout->SetActive(i == aMode);
}

void UIControllerManager::SetGearboxUIController(bool aIsAutomaticGear)
{
    for (const Ref<GameObject>& button : ManualGearButtons)
        if (GameObject* live = button.Get())
            live->SetActive(!aIsAutomaticGear);
}

void UIControllerManager::Reset()
{
    for (const Ref<UISteeringWheel>& wheel : SteeringWheels)
        if (UISteeringWheel* live = wheel.Get())
            live->Reset();
}

} // namespace vel
