#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class UIAtlas;

// The race HUD's pictures, drawn by code so the driving buttons and gauges read the same in
// every language: accelerator and brake pedals, a head lamp, a camera, a nitro bottle and a
// rev gauge. Dark on clear, for the light button discs; built once per run.
class HudPictures
{
public:
    static constexpr std::string_view GAS_PEDAL = "gasPedal";
    static constexpr std::string_view BRAKE_PEDAL = "brakePedal";
    static constexpr std::string_view HEAD_LAMP = "headLamp";
    static constexpr std::string_view CAMERA = "camera";
    static constexpr std::string_view NITRO_BOTTLE = "nitroBottle";
    static constexpr std::string_view REV_GAUGE = "revGauge";
    // Light versions for the dark gauge panels.
    static constexpr std::string_view NITRO_BOTTLE_LIGHT = "nitroBottleLight";
    static constexpr std::string_view REV_GAUGE_LIGHT = "revGaugeLight";
    // The on-screen steering wheel, light edged in dark on a dark see-through disc, with a red
    // mark at its top.
    static constexpr std::string_view STEERING_WHEEL = "steeringWheel";

    static const std::shared_ptr<UIAtlas>& Atlas();
};

} // namespace vel
