#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vel
{

class UISteeringWheel;

// Switches the steering layouts (one per stored controller mode), the manual-gear buttons and
// centres the on-screen wheels.
class UIControllerManager : public Behaviour
{
public:
    // Scene references: Controllers[i] is the layout of controller mode i.
    std::vector<Ref<GameObject>> Controllers;
    std::vector<Ref<GameObject>> ManualGearButtons;
    std::vector<Ref<UISteeringWheel>> SteeringWheels;

    void SetControllerMode(int aMode);
    void SetGearboxUIController(bool aIsAutomaticGear);
    void Reset();
};

} // namespace vel
