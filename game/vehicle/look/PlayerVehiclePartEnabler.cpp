/*
 * Switches groups of car parts on and off to suit a view. The three view methods replace one
 * another through Show, while the garage and multiplayer methods change just their own list and
 * leave other parts alone.
 */
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"

#include "engine/core/GameObject.h"

namespace vel
{

void PlayerVehiclePartEnabler::SetAll(const List& aList, bool aActive)
{
    for (const Ref<GameObject>& entry : aList)
        if (GameObject* object = entry.Get())
            object->SetActive(aActive);
}

void PlayerVehiclePartEnabler::Show(const List& aList)
{
    // Hiding comes first, so parts shared by two views end up visible. A part missing from AllList
    // would stay on after its view is left.
    SetAll(AllList, false);
    SetAll(aList, true);
}

void PlayerVehiclePartEnabler::SetInterriorEnabled()
{
    Show(InterriorList);
}

void PlayerVehiclePartEnabler::SetExterriorEnabled()
{
    Show(ExterriorList);
}

void PlayerVehiclePartEnabler::SetHoodEnabled()
{
    Show(HoodList);
}

void PlayerVehiclePartEnabler::SetGarageEnabled()
{
    SetAll(GarageDisableList, false);
}

void PlayerVehiclePartEnabler::SetMultiplayerExterriorEnabled(bool aEnabled)
{
    SetAll(MultiplayerList, aEnabled);
}

} // namespace vel
