/*
 * Each LateUpdate pulls fresh numbers from the race controller and the car and pushes them into
 * whichever labels and sprites are set; nothing is kept between frames. Score, clock and frame
 * rate need no car, so they are written first, and the car's readings follow once a car is known
 * to exist. The static helpers hold the arithmetic, so it can be used without a display.
 */
#include "game/race/UIRaceDisplay.h"
#include "game/vehicle/controls/SpeedReadout.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/TextUtils.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/GameManager.h"
#include "game/shell/utils/ZQVFPS.h"
#include "game/shell/utils/ZQVUtils.h"

namespace vel
{

namespace
{
constexpr float MILE = 1.6f;
} // namespace

float UIRaceDisplay::Fill(float aValue, float aScale)
{
    // Written as a negated test so that a NaN scale is refused along with zero and negative ones.
    // A NaN value would pass through the clamp unchanged.
    if (!(aScale > 0.0f) || !std::isfinite(aValue))
        return 0.0f;
    return std::clamp(aValue / aScale, 0.0f, 1.0f);
}

int UIRaceDisplay::DisplaySpeed(float aKmh, EUnitSystem aUnits)
{
    // 100 km/h becomes 62.5 before SpeedReadout turns it into the whole number shown.
    return SpeedReadout(aUnits == EUnitSystem::eImperial ? aKmh / MILE : aKmh);
}

std::string UIRaceDisplay::DisplayDistance(int aMeters, EUnitSystem aUnits)
{
    // 2400 m is 2.4 km, or 1.5 in imperial units.
    const float km = static_cast<float>(aMeters) / 1000.0f;
    return TextUtils::FormatFloat(aUnits == EUnitSystem::eImperial ? km / MILE : km, "0.00");
}

void UIRaceDisplay::LateUpdate()
{
    if (GameManager::IsDestroyed())
        return;
    GameManager& race = GameManager::Instance();
    const EUnitSystem units = PlayerData::Instance().UnitSystem();
    if (UILabel* score = ScoreLabel.Get())
        score->SetText(std::to_string(race.Score()));
    if (UILabel* time = TimeLabel.Get())
        time->SetText(ZQVUtils::Instance().FloatToTime(race.RemainingRaceTime()));
    // The average is fetched and formatted only while the label is visible.
    if (UILabel* fps = FPSLabel.Get(); fps && fps->GetGameObject()->ActiveInHierarchy())
        fps->SetText(TextUtils::FormatFloat(ZQVFPS::Instance().GetAverageFPS(), "0.0"));
    IVehicleControlInterface* car = race.VehicleControl();
    // Without a car the speed, gear, gauges and distance keep what they last showed.
    if (car == nullptr)
        return;
    if (UILabel* speed = SpeedLabel.Get())
        speed->SetText(std::to_string(DisplaySpeed(car->GetSpeed(), units)));
    if (UILabel* gear = GearLabel.Get())
        gear->SetText(car->GetGearStr());
    if (UISprite* rpm = RPMFill.Get())
        rpm->SetFillAmount(Fill(car->GetRPM(), car->GetGaugeMaxRPM()));
    if (UISprite* nitro = NitroFill.Get())
        nitro->SetFillAmount(Fill(car->GetNitroLevel(), 100.0f));
    if (UILabel* distance = DistanceLabel.Get())
        distance->SetText(DisplayDistance(car->GetDistanceMeters(), units));
}

} // namespace vel
