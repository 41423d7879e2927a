/*
 * Gives the player's car and the opponent's car one interface, with mIsLocal choosing whose
 * transforms are handed out. Start, SetIsLocal and the two controller getters refresh the cached
 * controllers. The transform getters are const and use only what is already cached, so one of
 * those calls has to come first.
 */
#include "game/multiplayer/CarEntity.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/PlayerVehicleController.h"

namespace vel
{

void CarEntity::SetIsLocal(bool aLocal)
{
    mIsLocal = aLocal;
    LookUp();
}

void CarEntity::LookUp()
{
    // Only an empty reference is searched for again, so a controller added later is still found.
    if (!mPlayerVehicle)
        mPlayerVehicle = GetComponent<PlayerVehicleController>();
    if (!mOpponentVehicle)
        mOpponentVehicle = GetComponent<OpponentVehicleController>();
}

PlayerVehicleController* CarEntity::PlayerVehicle()
{
    LookUp();
    return mPlayerVehicle.Get();
}

OpponentVehicleController* CarEntity::OpponentVehicle()
{
    LookUp();
    return mOpponentVehicle.Get();
}

// Falls back to the entity's own transform while the chosen controller is absent.
Transform* CarEntity::MainTransform() const
{
    if (mIsLocal)
        return mPlayerVehicle ? mPlayerVehicle->GetTransform() : GetTransform();
    return mOpponentVehicle ? mOpponentVehicle->GetTransform() : GetTransform();
}

// Unlike MainTransform, the rotation points have no fallback: callers must expect null.
Transform* CarEntity::LateralRotationPoint() const
{
    if (mIsLocal)
        return mPlayerVehicle ? mPlayerVehicle->LateralRotationPoint.Get() : nullptr;
    return mOpponentVehicle ? mOpponentVehicle->LateralRotationPoint.Get() : nullptr;
}

Transform* CarEntity::LongitudalRotationPoint() const
{
    if (mIsLocal)
        return mPlayerVehicle ? mPlayerVehicle->LongitudalRotationPoint.Get() : nullptr;
    return mOpponentVehicle ? mOpponentVehicle->LongitudalRotationPoint.Get() : nullptr;
}

Transform* CarEntity::SteeringRotationPoint() const
{
    if (mIsLocal)
        return mPlayerVehicle ? mPlayerVehicle->SteeringRotationPoint.Get() : nullptr;
    return mOpponentVehicle ? mOpponentVehicle->SteeringRotationPoint.Get() : nullptr;
}

} // namespace vel
