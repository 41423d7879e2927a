/*
 * Reacts to a collider entering the trigger according to the time of day and the collider's layer.
 * Traffic and opponent cars have their lamps set in the morning only; the player's car also drives
 * the tunnel fade, in the morning and in the evening. The scene's three flags decide the direction
 * of each change.
 */
#include "game/world/environment/LightSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/interfaces/IVehicleLightsInterface.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

void LightSwitcher::OnTriggerEnter(Collider& aOther)
{
    using ETime = GameScenario::ETimeOfDayType;
    const ETime t = GameScenario::Instance().TimeOfDayType();
    // At any other time of day the trigger does nothing, neither to lamps nor to the tunnel light.
    if (t != ETime::eMORNING && t != ETime::eEVENING)
        return;
    const bool morning = t == ETime::eMORNING;
    const int layer = aOther.GetGameObject()->Layer();
    if (layer == Config::Layers::AIVehicleLayer())
    {
        if (!morning)
            return;
        if (AIVehicle* car = VehicleManager::GetAIVehicleByCollider(&aOther))
        {
            // Traffic lamps are touched only when their state differs from switchOn, so a car
            // passing with the right state gets no call.
            if (switchOn && !car->LampState())
                car->OpenLamps(true);
            else if (!switchOn && car->LampState())
                car->OpenLamps(false);
        }
    }
    else if (layer == Config::Layers::PlayerVehicleLayer())
    {
        if (morning)
            if (IVehicleControlInterface* player = VehicleManager::PlayerVehicleControl())
                player->SetLights(switchOn);
        // Current never creates a manager, so a scene without one still gets the player's lamps
        // switched above.
        TimeOfDayManager* lighting = TimeOfDayManager::Current();
        if (lighting == nullptr)
            return;
        // With both flags set, reduce wins; with neither, the light is left alone.
        if (envLightReduce)
            lighting->SetTunnel(true, !morning);
        else if (envLightResume)
            lighting->SetTunnel(false, !morning);
    }
    else if (layer == Config::Layers::OpponentVehicleLayer() && morning)
    {
        // The opponent's puppet carries the same lamp controller as the player's car.
        GameObject* root = aOther.GetTransform()->Root()->GetGameObject();
        if (auto* lamps = root->GetComponentInChildren<IVehicleLightsInterface>())
            lamps->SetLights(switchOn);
    }
}

} // namespace vel
