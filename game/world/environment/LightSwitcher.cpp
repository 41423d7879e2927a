#include "game/world/environment/LightSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/vehicle/car/IVehicleControlInterface.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

void LightSwitcher::OnTriggerEnter(Collider& aOther)
{
    using ETime = GameScenario::ETimeOfDayType;
    const ETime t = GameScenario::Instance().TimeOfDayType();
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
        if (envLightReduce)
            TimeOfDayManager::Instance().SetTunnel(true, !morning);
        else if (envLightResume)
            TimeOfDayManager::Instance().SetTunnel(false, !morning);
    }
    // The opponent's puppet switches its lamps through its own lamp controller, which the
    // online race hooks here when it lands.
}

} // namespace vel
