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
    // The paint picker's picture, drawn from CarPaint's spectrum.
    static std::shared_ptr<UIImage> ColorSpectrum(int aWidth, int aHeight);
};

} // namespace vel
