/*
 * Applies a car's setup to its parts and derives the driving terms that follow from it. Awake
 * stores the resting ride height and Init supplies engine and wheels; both have to come before
 * Load, which pushes a stored record through the setters. Engine upgrade and final drive live in
 * the engine itself, and the other values are kept here. Each accepted ride height or camber
 * change ends in SetupTunings, which recomputes the tuning terms from the values kept.
 */
#include "game/vehicle/look/PlayerVehicleSetup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/scene/WorldText.h"
#include "game/data/Config.h"
#include "game/data/GameUtils.h"
#include "game/data/StoredRange.h"
#include "game/data/VehicleInfo.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/vehicle/look/WheelController.h"

namespace vel
{

void PlayerVehicleSetup::Awake()
{
    // Ride height is later set as an offset from this position, so repeated changes don't add up.
    if (Transform* node = RideHeightAdjustPosition.Get())
        mInitialRideHeight = node->LocalPosition();
}

void PlayerVehicleSetup::Init(EngineSimulator* aEngine, WheelController* aWheels)
{
    // Until an engine is given, its figures read as zero or empty text, and setting the engine
    // upgrade or final drive has no effect.
    mEngine = aEngine;
    mWheels = aWheels;
}

float PlayerVehicleSetup::FrictionDampingCoefficient() const
{
    // With a stock coefficient of 0, a height of -20 gives -0.0064, which is held at 0.
    return std::max(0.0f, StandartFrictionCefficient + TuningFrictionCoefficient);
}

float PlayerVehicleSetup::StandartTorque() const
{
    return mEngine ? mEngine->MaxStandartTorque() : 0.0f;
}
float PlayerVehicleSetup::Torque() const
{
    return mEngine ? mEngine->MaxTorque() : 0.0f;
}
float PlayerVehicleSetup::StandartPower() const
{
    return mEngine ? mEngine->MaxStandartPower() : 0.0f;
}
float PlayerVehicleSetup::Power() const
{
    return mEngine ? mEngine->MaxPower() : 0.0f;
}
int PlayerVehicleSetup::TransmissionSpeedCount() const
{
    // Two of the engine's gears are left out of the figure, so a count of 8 is shown as 6.
    return mEngine ? mEngine->GearCount() - 2 : 0;
}

std::string PlayerVehicleSetup::DriveTerrain() const
{
    const WheelController* wheels = mWheels.Get();
    if (wheels && wheels->fwd && wheels->rwd)
        return "4WD";
    if (wheels && wheels->rwd)
        return "RWD";
    // Also the answer when no wheels are bound or neither axle is marked as driven.
    return "FWD";
}

std::string PlayerVehicleSetup::PowerRPM() const
{
    return mEngine ? mEngine->PowerRPM : std::string();
}
std::string PlayerVehicleSetup::TorqueRPM() const
{
    return mEngine ? mEngine->TorqueRPM : std::string();
}
std::string PlayerVehicleSetup::EngineType() const
{
    return mEngine ? mEngine->EngineType : std::string();
}
std::string PlayerVehicleSetup::EngineCylinder() const
{
    return mEngine ? mEngine->EngineCylinder : std::string();
}
std::string PlayerVehicleSetup::EngineSize() const
{
    return mEngine ? mEngine->EngineSize : std::string();
}
int PlayerVehicleSetup::EngineCylinderType() const
{
    return mEngine ? mEngine->EngineCylinderType : 0;
}
int PlayerVehicleSetup::EngineCylinderCount() const
{
    return mEngine ? mEngine->EngineCylinderCount : 0;
}
bool PlayerVehicleSetup::IsTurbo() const
{
    return mEngine ? mEngine->IsTurbo : false;
}

int PlayerVehicleSetup::EngineUpgrade() const
{
    // Rounds rather than truncates, so a float of 14.9999 still reads as 15.
    return mEngine ? static_cast<int>(std::nearbyint(mEngine->AdditionalPower)) : 0;
}

void PlayerVehicleSetup::SetEngineUpgrade(int aValue)
{
    if (EngineSimulator* engine = mEngine.Get())
        engine->ApplyAdditionalPower(static_cast<float>(aValue));
}

int PlayerVehicleSetup::BrakeUpgrade() const
{
    return static_cast<int>(std::nearbyint(AdditionalBrakeForce));
}

int PlayerVehicleSetup::FinalDriveAdjustment() const
{
    return mEngine ? mEngine->FinalGearRatioShortness : 0;
}

void PlayerVehicleSetup::SetFinalDriveAdjustment(int aValue)
{
    if (EngineSimulator* engine = mEngine.Get())
        engine->FinalGearRatioShortness = aValue;
}

void PlayerVehicleSetup::SetupTunings()
{
    // Worked through for height -20, front camber 5 and rear camber 7: friction is -0.0064, brake
    // force -7.5 - 0.245 = -7.745, and handling 0.05 + 0.05 + 0.04 = 0.14.
    const float h = static_cast<float>(mRideHeightAdjusment);
    const float f = mFrontCamberAdjustment;
    const float r = mRearCamberAdjustment;
    TuningFrictionCoefficient = h * 0.00032f;
    TuningBrakeForce = f * -1.5f + r * -0.035f;
    // Front camber gains handling up to 4 and loses it at the same rate beyond: 4 gives 3.5, 5
    // gives 2.5. The rear peaks at 6 in the same way. Zero camber costs a little: with zero height
    // the handling term is -0.06.
    float fp = f - 0.5f;
    if (f > 4.0f)
        fp += (f - 4.0f) * -2.0f;
    float rp = r - 2.5f;
    if (r > 6.0f)
        rp += (r - 6.0f) * -2.0f;
    TuningHandlingAcc = rp * 0.02f + (fp * 0.02f + (-h) * 0.002f);
}

void PlayerVehicleSetup::SetRideHeightAdjusment(int aValue)
{
    Transform* node = RideHeightAdjustPosition.Get();
    // A car without this node rejects the value altogether, so the tuning terms never reflect a
    // height the body doesn't show.
    if (node == nullptr)
        return;
    mRideHeightAdjusment = aValue;
    // One step is a thousandth of a unit, so -20 lowers the node by 0.02 from its resting place.
    node->SetLocalPosition(mInitialRideHeight + Vector3(0.0f, static_cast<float>(aValue) * 0.001f, 0.0f));
    SetupTunings();
}

float PlayerVehicleSetup::FrontCamberAdjustment() const
{
    return FRCamberTransform ? mFrontCamberAdjustment : 0.0f;
}

float PlayerVehicleSetup::RearCamberAdjustment() const
{
    return RRCamberTransform ? mRearCamberAdjustment : 0.0f;
}

namespace
{

bool ApplyCamber(Transform* aLeft, Transform* aRight, float aValue)
{
    // Both sides are checked before either is moved, so an axle is never tilted on one side only;
    // false tells the caller not to keep the value.
    if (aLeft == nullptr || aRight == nullptr)
        return false;
    // The sides mirror each other: a value of 2 turns the left by -2 degrees and shifts it by
    // -0.006, and the right by the opposite amounts. Positions are absolute, so a camber of 0 puts
    // both nodes at their local origin.
    aLeft->SetLocalEulerAngles(Vector3(0.0f, 0.0f, -aValue));
    aLeft->SetLocalPosition(Vector3(-0.003f * aValue, 0.0f, 0.0f));
    aRight->SetLocalEulerAngles(Vector3(0.0f, 0.0f, aValue));
    aRight->SetLocalPosition(Vector3(0.003f * aValue, 0.0f, 0.0f));
    return true;
}

} // namespace

void PlayerVehicleSetup::SetFrontCamberAdjustment(float aValue)
{
    if (!ApplyCamber(FLCamberTransform.Get(), FRCamberTransform.Get(), aValue))
        return;
    mFrontCamberAdjustment = aValue;
    SetupTunings();
}

void PlayerVehicleSetup::SetRearCamberAdjustment(float aValue)
{
    if (!ApplyCamber(RLCamberTransform.Get(), RRCamberTransform.Get(), aValue))
        return;
    mRearCamberAdjustment = aValue;
    SetupTunings();
}

void PlayerVehicleSetup::PaintOne(bool aBody, const Color& aColor)
{
    // The body needs one renderer in its list, the rims all four; otherwise the single material is
    // used. With neither, the colour is not even remembered.
    const bool rendererList = aBody ? BodyRendererCount >= 1 : RimRendererCount >= 4;
    const bool material = aBody ? HasBodyMaterial : HasRimMaterial;
    if (!rendererList && !material)
        return;
    (aBody ? mBodyColor : mRimColor) = aColor;
    // Only the renderer list tells shared (garage) from own copies (race); a single material is
    // coloured directly either way.
    if (Paint)
        Paint(aBody, aColor, rendererList ? Config::GameUtils::IsGarageScene() : true);
}

void PlayerVehicleSetup::SetBodyColor(const Color& aColor)
{
    PaintOne(true, aColor);
}

void PlayerVehicleSetup::SetRimColor(const Color& aColor)
{
    PaintOne(false, aColor);
}

void PlayerVehicleSetup::SetBodyColorThumbPosition_(const Vector2& aValue)
{
    BodyColorThumbPosition = aValue;
    // Written through to the loaded record at once, because Save stores nothing; before the first
    // Load only the local copy changes.
    if (mVehicleInfo)
        mVehicleInfo->SetBodyColorThumbPos(aValue);
}

void PlayerVehicleSetup::SetRimColorThumbPosition_(const Vector2& aValue)
{
    RimColorThumbPosition = aValue;
    if (mVehicleInfo)
        mVehicleInfo->SetRimColorThumbPos(aValue);
}

std::string PlayerVehicleSetup::Plate() const
{
    // Labels all receive the same text from SetPlate, so the first one stands for the rest; an
    // empty list or reference gives an empty plate.
    const WorldText* first = Plates.empty() ? nullptr : Plates.front().Get();
    return first ? first->Text() : std::string();
}

void PlayerVehicleSetup::SetPlate(const std::string& aText)
{
    for (const Ref<WorldText>& label : Plates)
        if (WorldText* text = label.Get())
            text->SetText(aText);
}

void PlayerVehicleSetup::Save(PlayerData::VehicleInfo* /*aRecord*/) {}

void PlayerVehicleSetup::Load(PlayerData::VehicleInfo* aRecord, bool aWithColor)
{
    if (aRecord == nullptr)
    {
        Log::Warning("PlayerVehicleSetup: no car record to load; the car keeps its setup");
        return;
    }
    // The pointer is kept beyond this call for the picker positions, so the record must outlive
    // its use here.
    mVehicleInfo = aRecord;
    // No more than this car's steps can have been bought: a larger gain (a tampered store)
    // would give it power and prices the garage never sells.
    using EKey = PlayerData::VehicleInfo::EKey;
    const auto bought = [aRecord](EKey aKey, auto aValue, auto aCeiling)
    {
        // With 6 steps of 5 the ceiling is 30: a stored 30 passes, while 35 is reported and counts
        // as 0, not as 30.
        if (aValue <= aCeiling)
            return aValue;
        StoredRange::Report(aRecord->StoredKey(aKey), "0");
        return decltype(aValue){};
    };
    SetEngineUpgrade(
        bought(EKey::eEngineUpgrade, aRecord->EngineUpgrade(), EngineUpgradeCount * EngineUpgradeGain));
    AdditionalBrakeForce = static_cast<float>(
        bought(EKey::eBrakeUpgrade, aRecord->BrakeUpgrade(), BrakeUpgradeCount * BrakeUpgradeGain));
    // Summed float gains may run a hair over count x gain.
    AdditionalHandlingAcc =
        bought(EKey::eHandlingUpgrade, aRecord->HandlingUpgrade(),
               HandlingUpgradeGain * static_cast<float>(HandlingUpgradeCount) * 1.001f + 1e-4f);
    // The order of these tuning calls doesn't matter, as each one recomputes the terms from the
    // values held so far and the last leaves the final result.
    SetFinalDriveAdjustment(aRecord->GearRatios());
    SetRideHeightAdjusment(aRecord->RideHeight());
    SetFrontCamberAdjustment(aRecord->FrontCamber());
    SetRearCamberAdjustment(aRecord->RearCamber());
    SetPlate(aRecord->Plate());
    // A colour never picked (fully transparent, as a fresh record holds) is the factory paint the
    // garage shows for the car: the car raced looks as the car chosen.
    if (aWithColor)
        SetBodyColor(CarPaint::ShownPaint(aRecord->Name(), aRecord->BodyColor));
    // A fully transparent rim colour means none was picked, so the rims keep what they have.
    if (aWithColor && aRecord->RimColor.a > 0.0f)
        SetRimColor(aRecord->RimColor);
    BodyColorThumbPosition = aRecord->BodyColorThumbPos();
    RimColorThumbPosition = aRecord->RimColorThumbPos();
}

} // namespace vel
