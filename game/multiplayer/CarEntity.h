#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class OpponentVehicleController;
class PlayerVehicleController;
class Transform;

// Either kind of race car as the car-state synchroniser sees it: the local player's car,
// which sends, or the opponent's puppet, which follows.
class CarEntity : public Behaviour
{
public:
    bool IsLocal() const { return mIsLocal; }
    void SetIsLocal(bool aLocal);

    void Start() override { LookUp(); }

    PlayerVehicleController* PlayerVehicle();
    OpponentVehicleController* OpponentVehicle();
    Transform* MainTransform() const;
    Transform* LateralRotationPoint() const;
    Transform* LongitudalRotationPoint() const;
    Transform* SteeringRotationPoint() const;

private:
    void LookUp();

    bool mIsLocal = true;
    Ref<PlayerVehicleController> mPlayerVehicle;
    Ref<OpponentVehicleController> mOpponentVehicle;
};

} // namespace vel
