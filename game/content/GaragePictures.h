#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vel
{

class UIAtlasBuilder;
struct UIImage;

// Pictures of the garage and the career menu drawn by code: one side view per catalogue car
// (named after the car's key) in its factory paint, the four mission kinds and a tick; and the
// paint picker's spectrum.
class GaragePictures
{
public:
    static constexpr int CAR_WIDTH = 192;
    static constexpr int CAR_HEIGHT = 96;
    static constexpr std::string_view CHECK = "GarageCheck";

    static void AddTo(UIAtlasBuilder& aBuilder);
    // The name the player reads for a car key ("BMW_e39" -> "BMW E39"); the key itself for an
    // unknown car.
    static std::string DisplayName(std::string_view aKey);
    // The paint picture: hues across, dark to pale upwards, and a grey ramp along the bottom.
    static std::shared_ptr<UIImage> ColorSpectrum(int aWidth, int aHeight);
};

} // namespace vel
