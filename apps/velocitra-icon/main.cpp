// velocitra-icon: draws the game's desktop icon (a highway at dusk, a car racing away) as a
// PNG, so the package ships no picture made by hand.
#include "engine/platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct Rgba
{
    float R, G, B, A;
};

Rgba Mix(const Rgba& aFrom, const Rgba& aTo, float aT)
{
    return {aFrom.R + (aTo.R - aFrom.R) * aT, aFrom.G + (aTo.G - aFrom.G) * aT,
            aFrom.B + (aTo.B - aFrom.B) * aT, aFrom.A + (aTo.A - aFrom.A) * aT};
}

// Over the unit square: the colour at (aX, aY), y down.
Rgba Sample(float aX, float aY)
{
    constexpr float HORIZON = 0.48f;
    constexpr float CORNER = 0.18f;
    // Rounded square: outside it nothing.
    const float cx = std::max(std::abs(aX - 0.5f) - (0.5f - CORNER), 0.0f);
    const float cy = std::max(std::abs(aY - 0.5f) - (0.5f - CORNER), 0.0f);
    if (cx * cx + cy * cy > CORNER * CORNER)
        return {0, 0, 0, 0};
    Rgba colour;
    if (aY < HORIZON)
    {
        // Dusk sky, and a low sun behind the road's end.
        colour = Mix({0.10f, 0.09f, 0.30f, 1}, {0.98f, 0.52f, 0.22f, 1}, std::pow(aY / HORIZON, 1.6f));
        const float sun = std::hypot(aX - 0.5f, aY - HORIZON);
        if (sun < 0.17f)
            colour = Mix({1.0f, 0.86f, 0.35f, 1}, colour, std::clamp((sun - 0.15f) / 0.02f, 0.0f, 1.0f));
    }
    else
        colour = Mix({0.20f, 0.28f, 0.18f, 1}, {0.08f, 0.14f, 0.08f, 1}, (aY - HORIZON) / (1 - HORIZON));
    if (aY >= HORIZON)
    {
        // The road narrows to a point on the horizon; depth runs 0 there to 1 at the bottom.
        const float depth = (aY - HORIZON) / (1 - HORIZON);
        const float half = 0.02f + 0.50f * depth;
        const float across = (aX - 0.5f) / half;
        if (std::abs(across) < 1.0f)
        {
            colour = {0.22f, 0.22f, 0.25f, 1};
            if (std::abs(across) > 0.90f)
                colour = {0.95f, 0.95f, 0.95f, 1};
            // Dashes shorten with distance: their phase follows 1 / depth.
            const float phase = std::fmod(0.9f / (depth + 0.05f), 1.0f);
            for (const float lane : {-0.33f, 0.33f})
                if (std::abs(across - lane) < 0.035f && phase < 0.5f)
                    colour = {0.95f, 0.90f, 0.60f, 1};
        }
        // The car, seen from behind: body, rear window, tail lights, tyres.
        const float carX = aX - 0.5f;
        const float carY = aY - 0.78f;
        if (std::abs(carX) < 0.17f && carY > -0.02f && carY < 0.10f &&
            (carY < 0.08f || std::abs(carX) < 0.15f))
            colour = std::abs(carX) > 0.11f && carY > 0.07f ? Rgba{0.05f, 0.05f, 0.05f, 1}
                                                            : Rgba{0.80f, 0.08f, 0.10f, 1};
        if (std::abs(carX) < 0.12f && carY > -0.09f && carY <= -0.02f &&
            std::abs(carX) < 0.12f - (carY + 0.09f) * -0.4f)
            colour = {0.55f, 0.05f, 0.08f, 1};
        if (std::abs(carX) < 0.09f && carY > -0.075f && carY < -0.03f)
            colour = {0.30f, 0.45f, 0.60f, 1};
        if (std::abs(std::abs(carX) - 0.12f) < 0.035f && std::abs(carY - 0.02f) < 0.015f)
            colour = {1.0f, 0.25f, 0.15f, 1};
    }
    return colour;
}
} // namespace

int main(int aArgc, char** aArgv)
{
    if (aArgc != 3)
    {
        std::fprintf(stderr, "usage: velocitra-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(aArgv[1]);
    if (size < 16 || size > 1024)
    {
        std::fprintf(stderr, "velocitra-icon: SIZE is 16 to 1024 pixels, not '%s'\n", aArgv[1]);
        return 2;
    }
    // Four by four samples a pixel: smooth edges at every size.
    constexpr int SAMPLES = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx)
                {
                    const Rgba s =
                        Sample((x + (sx + 0.5f) / SAMPLES) / size, (y + (sy + 0.5f) / SAMPLES) / size);
                    sum = {sum.R + s.R * s.A, sum.G + s.G * s.A, sum.B + s.B * s.A, sum.A + s.A};
                }
            uint8_t* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            const float alpha = sum.A / (SAMPLES * SAMPLES);
            const auto channel = [&](float aPremultiplied)
            {
                return static_cast<uint8_t>(
                    std::lround(std::clamp(sum.A > 0 ? aPremultiplied / sum.A : 0.0f, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(sum.R);
            out[1] = channel(sum.G);
            out[2] = channel(sum.B);
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    if (!vel::Image(size, size, std::move(pixels)).WritePng(aArgv[2]))
    {
        std::fprintf(stderr, "velocitra-icon: cannot write %s\n", aArgv[2]);
        return 1;
    }
    return 0;
}
