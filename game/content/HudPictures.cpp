/*
 * Paints the HUD's button and gauge pictures and packs them into one atlas. Shapes are
 * signed-distance functions in units of the picture's size, with y growing downwards; Picture
 * turns distance into edge coverage and blends the paint over what is there. Each drawing function
 * layers shapes in order, so later ones cover earlier ones. Atlas runs them all on its first call
 * and keeps the result for later callers.
 */
#include "game/content/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UIAtlas.h"

namespace vel
{

namespace
{
constexpr int SIZE = 96;
constexpr float PI = 3.14159265f;

struct Paint
{
    float r, g, b, a;
};

const Paint INK{0.08f, 0.09f, 0.12f, 1.0f};
const Paint PALE{0.93f, 0.95f, 0.98f, 1.0f};
const Paint RED{0.92f, 0.2f, 0.16f, 1.0f};
const Paint CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

// A shape as a signed distance in picture units (0..1 across and down): negative inside.
using Distance = std::function<float(float, float)>;

Distance Circle(float aX, float aY, float aRadius)
{
    return [=](float x, float y) { return std::hypot(x - aX, y - aY) - aRadius; };
}

// The half sizes are the outer ones, rounding included, so the radius should not exceed either of
// them. A radius of 0 gives square corners.
Distance RoundBox(float aX, float aY, float aHalfW, float aHalfH, float aRadius)
{
    return [=](float x, float y)
    {
        const float qx = std::abs(x - aX) - aHalfW + aRadius, qy = std::abs(y - aY) - aHalfH + aRadius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               aRadius;
    };
}

// A stroke of width 2 x aRadius from one point to another, with round ends.
Distance Capsule(float aX0, float aY0, float aX1, float aY1, float aRadius)
{
    return [=](float x, float y)
    {
        const float dx = aX1 - aX0, dy = aY1 - aY0;
        // Finds the nearest point on the stroke, with t held between its ends, which rounds them.
        // The two ends must differ, or this divides by zero.
        const float t = std::clamp(((x - aX0) * dx + (y - aY0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - aX0 - dx * t, y - aY0 - dy * t) - aRadius;
    };
}

Distance Intersect(Distance aA, Distance aB)
{
    // A point is inside only when both distances are negative, so the larger one decides.
    return [=](float x, float y) { return std::max(aA(x, y), aB(x, y)); };
}

// A ring of width 2 x aHalfWidth along the arc between two angles (degrees clockwise from up).
Distance Arc(float aX, float aY, float aRadius, float aHalfWidth, float aFrom, float aTo)
{
    return [=](float x, float y)
    {
        // Swapping the usual atan2 arguments puts 0 at the top and 90 at the right, in a range of
        // -180 to 180.
        float angle = std::atan2(x - aX, aY - y) * 180.0f / PI;
        // Moves angles below the start up a turn, so that one test against aTo is enough: for an
        // arc from -135 to 75, an angle of -170 becomes 190 and falls outside.
        if (angle < aFrom)
            angle += 360.0f;
        const float ring = std::abs(std::hypot(x - aX, y - aY) - aRadius) - aHalfWidth;
        // A distance of 1 is a whole picture away, so the arc's ends are cut hard rather than
        // smoothed.
        return angle <= aTo ? ring : 1.0f;
    };
}

class Picture
{
public:
    explicit Picture(int aSize = SIZE) : mSize(aSize), mPixels(static_cast<std::size_t>(aSize * aSize), CLEAR)
    {
    }

    // Paints the shape over what is there, its edge smoothed over one pixel.
    void Fill(const Distance& aShape, const Paint& aPaint)
    {
        const float size = static_cast<float>(mSize);
        for (int py = 0; py < mSize; ++py)
            for (int px = 0; px < mSize; ++px)
            {
                const float x = (static_cast<float>(px) + 0.5f) / size,
                            y = (static_cast<float>(py) + 0.5f) / size;
                // Distance in pixels turned into coverage: 0.5 on the edge itself, full from half
                // a pixel inside, none from half a pixel outside.
                const float cover = std::clamp(0.5f - aShape(x, y) * size, 0.0f, 1.0f);
                if (cover <= 0.0f)
                    continue;
                Paint& dst = mPixels[static_cast<std::size_t>(py * mSize + px)];
                const float a = aPaint.a * cover;
                // Colours are stored unmultiplied by alpha, so mix divides by the new alpha. Ink
                // covering half of a clear pixel keeps its colour at alpha 0.5. The paint's alpha
                // must be above zero, or a clear pixel would divide by zero.
                const float out = a + dst.a * (1.0f - a);
                auto mix = [&](float aS, float aD) { return (aS * a + aD * dst.a * (1.0f - a)) / out; };
                dst = {mix(aPaint.r, dst.r), mix(aPaint.g, dst.g), mix(aPaint.b, dst.b), out};
            }
    }

    void AddTo(UIAtlasBuilder& aBuilder, std::string_view aName) const
    {
        // No flip is needed: y grows downwards here, so the top row already comes first.
        std::vector<uint8_t> bytes;
        bytes.reserve(mPixels.size() * 4);
        for (const Paint& p : mPixels)
            for (const float channel : {p.r, p.g, p.b, p.a})
                bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
        aBuilder.Add(std::string(aName), mSize, mSize, std::move(bytes));
    }

private:
    int mSize;
    std::vector<Paint> mPixels;
};

void GasPedal(Picture& aPicture)
{
    aPicture.Fill(RoundBox(0.5f, 0.44f, 0.17f, 0.32f, 0.07f), INK);
    for (const float y : {0.26f, 0.38f, 0.5f, 0.62f})
        aPicture.Fill(Capsule(0.41f, y, 0.59f, y, 0.018f), Paint{0.5f, 0.95f, 0.5f, 0.9f});
    aPicture.Fill(Capsule(0.5f, 0.76f, 0.5f, 0.9f, 0.035f), INK);
    aPicture.Fill(Capsule(0.34f, 0.9f, 0.66f, 0.9f, 0.035f), INK);
}

void BrakePedal(Picture& aPicture)
{
    aPicture.Fill(Capsule(0.5f, 0.5f, 0.5f, 0.88f, 0.04f), INK);
    aPicture.Fill(RoundBox(0.5f, 0.4f, 0.3f, 0.18f, 0.08f), INK);
    for (const float x : {0.32f, 0.44f, 0.56f, 0.68f})
        aPicture.Fill(Capsule(x, 0.31f, x, 0.49f, 0.018f), Paint{1.0f, 0.6f, 0.55f, 0.9f});
}

void HeadLamp(Picture& aPicture)
{
    // The lamp's lens, round to the front (right), flat at the back.
    aPicture.Fill(Intersect(Circle(0.36f, 0.5f, 0.22f), [](float x, float) { return 0.3f - x; }), INK);
    // Reaches to x = 0.31, just past the lens's flat back at 0.3, so no gap shows between them.
    aPicture.Fill(RoundBox(0.27f, 0.5f, 0.04f, 0.22f, 0.02f), INK);
    for (int i = 0; i < 4; ++i)
    {
        const float y = 0.32f + 0.12f * static_cast<float>(i);
        aPicture.Fill(Capsule(0.66f, y, 0.9f, y + 0.05f, 0.03f), INK);
    }
}

void Camera(Picture& aPicture)
{
    aPicture.Fill(RoundBox(0.36f, 0.3f, 0.11f, 0.07f, 0.03f), INK);
    aPicture.Fill(RoundBox(0.5f, 0.56f, 0.36f, 0.24f, 0.06f), INK);
    aPicture.Fill(Circle(0.5f, 0.57f, 0.16f), PALE);
    aPicture.Fill(Circle(0.5f, 0.57f, 0.1f), INK);
    aPicture.Fill(Circle(0.75f, 0.41f, 0.035f), PALE);
}

void NitroBottle(Picture& aPicture, const Paint& aInk)
{
    aPicture.Fill(Capsule(0.36f, 0.13f, 0.64f, 0.13f, 0.04f), aInk);
    aPicture.Fill(RoundBox(0.5f, 0.21f, 0.05f, 0.07f, 0.01f), aInk);
    aPicture.Fill(RoundBox(0.5f, 0.6f, 0.17f, 0.33f, 0.14f), aInk);
    // The band is red for either ink, so the dark and the light bottle share it.
    aPicture.Fill(RoundBox(0.5f, 0.58f, 0.17f, 0.07f, 0.0f), RED);
}

void RevGauge(Picture& aPicture, const Paint& aInk)
{
    aPicture.Fill(Arc(0.5f, 0.55f, 0.36f, 0.05f, -135.0f, 75.0f), aInk);
    aPicture.Fill(Arc(0.5f, 0.55f, 0.36f, 0.05f, 82.0f, 135.0f), RED);
    for (int i = 0; i <= 6; ++i)
    {
        // Ticks run from -135 to 135 degrees in steps of 45, so i = 3 points straight up. The last
        // one falls in the red arc and takes its colour.
        const float a = (-135.0f + 45.0f * static_cast<float>(i)) * PI / 180.0f;
        const float s = std::sin(a), c = std::cos(a);
        aPicture.Fill(
            Capsule(0.5f + s * 0.22f, 0.55f - c * 0.22f, 0.5f + s * 0.27f, 0.55f - c * 0.27f, 0.018f),
            i == 6 ? RED : aInk);
    }
    aPicture.Fill(Capsule(0.5f, 0.55f, 0.68f, 0.37f, 0.03f), aInk);
    aPicture.Fill(Circle(0.5f, 0.55f, 0.06f), aInk);
}
// Pale rim and spokes edged in dark over a dark see-through disc, so the wheel reads over a
// bright road by day and a dark one at night.
void SteeringWheel(Picture& aPicture)
{
    constexpr float EDGE_WIDTH = 0.03f;
    const Paint shade{INK.r, INK.g, INK.b, 0.4f};
    const Paint edge{INK.r, INK.g, INK.b, 0.92f};
    aPicture.Fill(Circle(0.5f, 0.5f, 0.47f), shade);
    // The first pass paints every part 0.03 larger in the dark edge colour, the second paints them
    // pale at true size. Finishing all the edges first keeps one part's outline from cutting
    // across another's pale face.
    for (const float grow : {EDGE_WIDTH, 0.0f})
    {
        const Paint& paint = grow > 0.0f ? edge : PALE;
        aPicture.Fill(Arc(0.5f, 0.5f, 0.4f, 0.065f + grow, -180.0f, 180.0f), paint);
        aPicture.Fill(Capsule(0.14f, 0.52f, 0.86f, 0.52f, 0.05f + grow), paint);
        aPicture.Fill(Capsule(0.5f, 0.52f, 0.5f, 0.86f, 0.05f + grow), paint);
        aPicture.Fill(Circle(0.5f, 0.52f, 0.13f + grow), paint);
    }
    aPicture.Fill(Circle(0.5f, 0.52f, 0.07f), INK);
    aPicture.Fill(RoundBox(0.5f, 0.1f, 0.05f + EDGE_WIDTH * 0.5f, 0.05f + EDGE_WIDTH * 0.5f, 0.015f), edge);
    aPicture.Fill(RoundBox(0.5f, 0.1f, 0.05f, 0.05f, 0.01f), RED);
}
} // namespace

const std::shared_ptr<UIAtlas>& HudPictures::Atlas()
{
    // A local static, so the atlas is built once, even if several threads make the first call
    // together.
    static const std::shared_ptr<UIAtlas> ATLAS = []
    {
        UIAtlasBuilder builder;
        auto add =
            [&builder](std::string_view aName, const std::function<void(Picture&)>& aDraw, int aSize = SIZE)
        {
            // Shapes use fractions of the picture, so a larger size gives the same drawing with
            // finer edges.
            Picture picture(aSize);
            aDraw(picture);
            picture.AddTo(builder, aName);
        };
        add(GAS_PEDAL, GasPedal);
        add(BRAKE_PEDAL, BrakePedal);
        add(HEAD_LAMP, HeadLamp);
        add(CAMERA, Camera);
        add(NITRO_BOTTLE, [](Picture& aPicture) { NitroBottle(aPicture, INK); });
        add(NITRO_BOTTLE_LIGHT, [](Picture& aPicture) { NitroBottle(aPicture, PALE); });
        add(REV_GAUGE, [](Picture& aPicture) { RevGauge(aPicture, INK); });
        add(REV_GAUGE_LIGHT, [](Picture& aPicture) { RevGauge(aPicture, PALE); });
        // Drawn large on screen, so painted at twice the size.
        add(STEERING_WHEEL, SteeringWheel, 2 * SIZE);
        return builder.Build();
    }();
    return ATLAS;
}

} // namespace vel
