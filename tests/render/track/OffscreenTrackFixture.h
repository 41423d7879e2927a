#pragma once

#include "engine/math/Color.h"
#include "engine/platform/Image.h"
#include "game/data/PlayerPrefsCryp.h"
#include "support/MemoryStore.h"
#include "support/RenderFixture.h"

#include <memory>

namespace vel::test
{

// Track frames drawn offscreen at a fixed size over an empty store.
template <int W, int H> class OffscreenTrackFixture : public RenderFixture
{
protected:
    static constexpr int WIDTH = W;
    static constexpr int HEIGHT = H;

    void SetUp() override
    {
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        SetUpRenderer(false, WIDTH, HEIGHT);
    }

    // Steps, draws and reads back one frame.
    Image Capture(int aFrames)
    {
        Step(aFrames);
        mSystem->RenderFrame();
        return Screenshot::Capture(WIDTH, HEIGHT);
    }

    // Mean colour of a rectangle of the frame (rows from the top).
    static Color MeanColor(const Image& aImage, int aX0, int aY0, int aX1, int aY1)
    {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = aY0; y < aY1; ++y)
            for (int x = aX0; x < aX1; ++x)
            {
                const auto* p = &aImage.Pixels()[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                r += p[0];
                g += p[1];
                b += p[2];
                ++n;
            }
        return Color(static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0),
                     static_cast<float>(b / n / 255.0));
    }

    // Mean brightness, 0 to 1, of a rectangle of the frame.
    static float Brightness(const Image& aImage, int aX0, int aY0, int aX1, int aY1)
    {
        const Color c = MeanColor(aImage, aX0, aY0, aX1, aY1);
        return (c.r + c.g + c.b) / 3.0f;
    }

    std::shared_ptr<MemoryStore> Store;
};

} // namespace vel::test
