/*
 * Checks a flare's brightness, paints the fallback glow texture and keeps the flare in the
 * renderer's list while it is enabled. The renderer walks that list for each view and takes the
 * glow when a flare has no image of its own.
 */
#include "engine/render/scene/LensFlare.h"

#include "engine/core/Log.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/RenderList.h"

#include <algorithm>
#include <cmath>

namespace vel
{

bool LensFlare::SetBrightness(float aBrightness)
{
    // NaN passes the first comparison, so isfinite has to catch it along with infinity. A refused
    // value leaves the old brightness in place.
    if (aBrightness < 0 || !std::isfinite(aBrightness))
    {
        Log::Warning("LensFlare: brightness must be a non-negative number");
        return false;
    }
    mBrightness = aBrightness;
    return true;
}

std::shared_ptr<Texture> LensFlare::DefaultImage()
{
    static std::shared_ptr<Texture> glow = []
    {
        constexpr int SIZE = 64;
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
            {
                float dx = (x + 0.5f) / SIZE * 2 - 1;
                float dy = (y + 0.5f) / SIZE * 2 - 1;
                // Falls from 1 at the centre to 0 at the edge and stays 0 in the corners, where
                // the distance exceeds 1. Alpha takes its square: halfway out, 0.5 squared gives
                // 64 of 255.
                float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                std::uint8_t* p = &pixels[(y * SIZE + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(fall * fall * 255.0f + 0.5f);
            }
        auto texture = Texture::FromRgba(SIZE, SIZE, pixels.data());
        texture->SetWrapMode(EWrapMode::eClamp);
        texture->SetName("FlareGlow");
        return texture;
    }();
    return glow;
}

void LensFlare::OnEnable()
{
    RenderList<LensFlare>::Instance().Add(this);
}

void LensFlare::OnDisable()
{
    RenderList<LensFlare>::Instance().Remove(this);
}

} // namespace vel
