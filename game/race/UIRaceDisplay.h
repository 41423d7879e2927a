#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/EUnitSystem.h"

namespace vel
{

// Writes the driving display every frame from the race controller and the car: speed, gear,
// revs and nitro fills, score, distance and the race clock. Empty references are skipped.
class UIRaceDisplay : public Behaviour
{
public:
    // Scene references.
    Ref<UILabel> SpeedLabel;
    Ref<UILabel> GearLabel;
    Ref<UISprite> RPMFill;
    Ref<UISprite> NitroFill;
    Ref<UILabel> ScoreLabel;
    Ref<UILabel> DistanceLabel;
    Ref<UILabel> TimeLabel;
    Ref<UILabel> FPSLabel;

    int UpdatePriority() const override { return 100; }
    void LateUpdate() override;

    // A gauge's fill: the value over the scale, clamped to 0..1; 0 for a scale of no size.
    static float Fill(float aValue, float aScale);
    // Speed and distance in the player's units (miles divide by 1.6).
    static int DisplaySpeed(float aKmh, EUnitSystem aUnits);
    static std::string DisplayDistance(int aMeters, EUnitSystem aUnits);
};

} // namespace vel
