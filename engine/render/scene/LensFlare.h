#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <memory>

namespace vel
{

class Texture;

// A camera-facing additive glow at the object's position, drawn over the scene after the
// transparent pass. Its size on screen is proportional to its brightness (a brightness of
// 1 spans a tenth of the viewport height); brightness 0 draws nothing. Whatever the frame drew
// nearer than the flare (less DEPTH_TEST_LEAD metres) hides it.
class LensFlare final : public Behaviour
{
public:
    static constexpr float SIZE_PER_BRIGHTNESS = 0.1f;
    static constexpr float DEPTH_TEST_LEAD = 0.4f;

    float Brightness() const { return mBrightness; }
    bool SetBrightness(float aBrightness);
    const Color& FlareColor() const { return mColor; }
    void SetColor(const Color& aColor) { mColor = aColor; }
    // The flare image; null uses a soft round glow.
    const std::shared_ptr<Texture>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<Texture> aImage) { mImage = std::move(aImage); }

    // The soft round glow flares use by default.
    static std::shared_ptr<Texture> DefaultImage();

    void OnEnable() override;
    void OnDisable() override;

private:
    float mBrightness = 1.0f;
    Color mColor{1, 1, 1, 1};
    std::shared_ptr<Texture> mImage;
};

} // namespace vel
