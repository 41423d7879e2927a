#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vel
{

class GameObject;

// Groups of a car's parts shown per view: cockpit, exterior, hood, those hidden in the
// garage and the online opponent's own parts.
class PlayerVehiclePartEnabler : public Behaviour
{
public:
    using List = std::vector<Ref<GameObject>>;
    List InterriorList;
    List ExterriorList;
    List HoodList;
    List GarageDisableList;
    List AllList;
    List MultiplayerList;

    void SetInterriorEnabled();
    void SetExterriorEnabled();
    void SetHoodEnabled();
    void SetGarageEnabled();
    void SetMultiplayerExterriorEnabled(bool aEnabled);

private:
    void Show(const List& aList);
    static void SetAll(const List& aList, bool aActive);
};

} // namespace vel
