/*
 * Reports the two cars of an online race to the progress gauge and raises one event when the local
 * car passes the race distance. Init connects the gauge and cars, then Tick reads both distances,
 * updates the gauge and tests the finish. The pause flag also serves as the latch that keeps the
 * event from repeating.
 */
#include "game/race/MultiplayerModeManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "game/data/Config.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/vehicle/car/OpponentVehicleController.h"

#include <algorithm>

namespace vel
{

void MultiplayerModeManager::Init(UICarrierMultiplayerGauge* aGauge, ZQVTimer* aRaceTimer,
                                  IVehicleControlInterface* aVehicle,
                                  OpponentVehicleController* aOpponentVehicle)
{
    mGauge = aGauge;
    mRaceTimer = aRaceTimer;
    mVehicle = aVehicle;
    // The interface pointer can't tell whether its car still exists, so the same object is also
    // held as a component reference. A car that is not a Component leaves this null, and Tick then
    // does nothing.
    mVehicleHost = dynamic_cast<Component*>(aVehicle);
    mOpponentVehicle = aOpponentVehicle;
    mPausedState = false;
    if (UICarrierMultiplayerGauge* gauge = mGauge.Get())
        gauge->SetGaugeMode(true, UICarrierMultiplayerGauge::EMode::eCheckPoint,
                            LocalizedStringBuilder::WinTheRace(), "",
                            static_cast<float>(Config::Game::Multiplayer::RaceDistance), 100.0f, 10);
}

void MultiplayerModeManager::Tick()
{
    if (mPausedState || !mVehicleHost)
        return;
    const auto point = [](int aDistance, const Transform* aTransform)
    {
        // A missing transform counts as the middle of the road. A car at 25000 m and x = -9 is
        // sent as (20000, -7).
        const float lateral = aTransform ? aTransform->Position().x : 0.0f;
        return Vector2(static_cast<float>(std::clamp(aDistance, MIN_DISTANCE, MAX_DISTANCE)),
                       Mathf::Clamp(lateral, -MAX_LATERAL, MAX_LATERAL));
    };
    const int own = mVehicle->GetDistanceMeters();
    OpponentVehicleController* opponent = mOpponentVehicle.Get();
    const int other = opponent ? opponent->GetDistanceMeters() : 0;
    if (UICarrierMultiplayerGauge* gauge = mGauge.Get())
        gauge->UpdateMultiplayerRace(point(own, mVehicle->GetTrasnform()),
                                     point(other, opponent ? opponent->GetTransform() : nullptr));
    // Strictly past the distance: at exactly 3000 m the race goes on.
    if (Config::Game::Multiplayer::RaceDistance - own < 0)
    {
        // Set before the event, so a handler that calls Resume is not overruled afterwards.
        mPausedState = true;
        OnCompletedEvent.Invoke();
    }
}

} // namespace vel
