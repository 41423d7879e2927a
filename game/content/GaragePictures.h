#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

class UIAtlasBuilder;
struct UIImage;

// Pictures of the garage and the career menu drawn by code: one side view per catalogue car
// (named after the car's key) in its factory paint, three mission kinds (the timed one is the
// menu's timed-mode picture) and a tick; and the paint picker's spectrum.
class GaragePictures
{
public:
    static constexpr int CAR_WIDTH = 192;
    static constexpr int CAR_HEIGHT = 96;
    // The mission-kind pictures, in the frame of the menu's mode pictures.
    static constexpr int KIND_WIDTH = 160;
    static constexpr int KIND_HEIGHT = 100;
    static constexpr std::string_view CHECK = "GarageCheck";

    static void AddTo(UIAtlasBuilder& aBuilder);
    // One car's side view in a paint (CAR_WIDTH x CAR_HEIGHT RGBA), empty for an unknown car.
    static std::vector<uint8_t> CarPicture(std::string_view aKey, const Color& aPaint);
    // The name the player reads for a car key ("BMW_e39" -> "BMW E39"); the key itself for an
    // unknown car.
    static std::string DisplayName(std::string_view aKey);
    // The paint picture: hues across, dark to pale upwards, and a grey ramp along the bottom.
    static std::shared_ptr<UIImage> ColorSpectrum(int aWidth, int aHeight);
    // The picture's colour at (aU, aV), both 0..1 from the bottom-left.
    static Color SpectrumColor(float aU, float aV);
    // A car's paint as it leaves the factory: the picture's colour at the catalogue's body
    // position (the picker's area is 420 x 300 around its centre); white for an unknown car.
    static Color FactoryPaint(std::string_view aKey);
    // The body paint a car shows, in the garage and on the road alike: the colour last bought
    // (aPicked, when it is not fully transparent), else the factory paint.
    static Color ShownPaint(std::string_view aKey, const Color& aPicked);
    static constexpr float PICKER_WIDTH = 420.0f;
    static constexpr float PICKER_HEIGHT = 300.0f;
};

} // namespace vel
