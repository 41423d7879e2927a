#pragma once

#include "engine/render/device/Texture.h"

namespace vel
{

// A texture a camera draws into (Camera::SetTargetTexture). It has no CPU copy;
// ReadPixels fetches what was drawn.
class RenderTexture final : public Texture
{
public:
    RenderTexture(int aWidth, int aHeight);
    ~RenderTexture() override;

    GpuHandle Handle() override;
    // The device's render target, made on first use.
    GpuHandle Target();
    // Reads the drawn pixels back (bottom row first); false on the null device or before a draw.
    bool ReadPixels(std::vector<std::uint8_t>& aRgba);

private:
    GpuHandle mTarget = 0;
};

} // namespace vel
