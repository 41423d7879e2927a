#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace vel
{

class IVehicleControlInterface;
class OpponentVehicleController;
class UICarrierMultiplayerGauge;
class ZQVTimer;

// Tracks the two cars of an online race: both dots on the progress gauge's track map every
// frame, and the one notice that the local car has driven past the race distance.
class MultiplayerModeManager : public Behaviour
{
public:
    static constexpr int MIN_DISTANCE = -2000;
    static constexpr int MAX_DISTANCE = 20000;
    static constexpr float MAX_LATERAL = 7.0f;

    Event<> OnCompletedEvent;

    void Init(UICarrierMultiplayerGauge* aGauge, ZQVTimer* aRaceTimer, IVehicleControlInterface* aVehicle,
              OpponentVehicleController* aOpponentVehicle);
    void Tick();
    void Pause() { mPausedState = true; }
    void Resume() { mPausedState = false; }
    bool Paused() const { return mPausedState; }

private:
    Ref<UICarrierMultiplayerGauge> mGauge;
    ZQVTimer* mRaceTimer = nullptr;
    IVehicleControlInterface* mVehicle = nullptr;
    Ref<Component> mVehicleHost;
    Ref<OpponentVehicleController> mOpponentVehicle;
    bool mPausedState = false;
};

} // namespace vel
