/*
 * Paints the garage and career menu pictures on the CPU. Canvas blends antialiased shapes into an
 * RGBA buffer whose rows run bottom to top, and its Pixels method flips them for the atlas.
 * DrawCar turns a car's driving data and paint into a side view; AddTo spreads those drawings over
 * several threads, joins them, and then adds cars, mission kinds and icons to the atlas builder
 * from the calling thread. CarPicture draws a single car on request, and ColorSpectrum fills its
 * image directly, without a canvas.
 */
#include "game/content/GaragePictures.h"

#include "engine/math/Color.h"
#include "engine/ui/UIAtlas.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/CarPaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vel
{

namespace
{

struct Point
{
    float x, y;
};

// A small RGBA picture drawn with coverage-antialiased shapes; y grows upwards.
class Canvas
{
public:
    Canvas(int aWidth, int aHeight) : mWidth(aWidth), mHeight(aHeight), mRgba(aWidth * aHeight * 4, 0) {}

    // The last point joins the first, and the points may run either way round, since Inside only
    // counts crossings. An empty list leaves the box inside out, so Cover visits no pixel.
    void Polygon(const std::vector<Point>& aPoints, const Color& aColor)
    {
        Box box;
        for (const Point& p : aPoints)
            box.Grow(p.x, p.y);
        Cover(
            box, [&](float aX, float aY) { return Inside(aPoints, aX, aY); }, aColor);
    }
    void Circle(float aX, float aY, float aRadius, const Color& aColor)
    {
        Cover(
            Box::Around(aX, aY, aRadius, aRadius),
            [&](float aPx, float aPy) { return Square(aPx - aX) + Square(aPy - aY) <= aRadius * aRadius; },
            aColor);
    }
    void Ring(float aX, float aY, float aOuter, float aInner, const Color& aColor)
    {
        Cover(
            Box::Around(aX, aY, aOuter, aOuter),
            [&](float aPx, float aPy)
            {
                const float d = Square(aPx - aX) + Square(aPy - aY);
                return d <= aOuter * aOuter && d >= aInner * aInner;
            },
            aColor);
    }
    // Dividing each axis by its radius turns the test into one for a unit circle, so neither
    // radius may be zero.
    void Ellipse(float aX, float aY, float aRx, float aRy, const Color& aColor)
    {
        Cover(
            Box::Around(aX, aY, aRx, aRy),
            [&](float aPx, float aPy) { return Square((aPx - aX) / aRx) + Square((aPy - aY) / aRy) <= 1.0f; },
            aColor);
    }
    // Draws a four-cornered polygon with square ends, half the width to each side. From (30, 12)
    // to (30, 84) at width 5 the sides lie at x = 27.5 and 32.5. If both ends coincide, the
    // minimum length avoids a division by zero and the shape has no area, so nothing appears.
    void Line(Point aA, Point aB, float aWidth, const Color& aColor)
    {
        const float dx = aB.x - aA.x;
        const float dy = aB.y - aA.y;
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.001f);
        const float nx = -dy / length * aWidth * 0.5f;
        const float ny = dx / length * aWidth * 0.5f;
        Polygon(
            {{aA.x + nx, aA.y + ny}, {aB.x + nx, aB.y + ny}, {aB.x - nx, aB.y - ny}, {aA.x - nx, aA.y - ny}},
            aColor);
    }

    // Rows top first, as the atlas wants them.
    std::vector<uint8_t> Pixels() const
    {
        // The canvas keeps its bottom row first, so row 0 is copied to the last row of the result.
        std::vector<uint8_t> out(mRgba.size());
        const std::size_t row = static_cast<std::size_t>(mWidth) * 4;
        for (int y = 0; y < mHeight; ++y)
            std::copy_n(&mRgba[static_cast<std::size_t>(y) * row], row,
                        &out[static_cast<std::size_t>(mHeight - 1 - y) * row]);
        return out;
    }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Shapes drawn afterwards are moved by this offset.
    void SetOrigin(float aX, float aY)
    {
        mOriginX = aX;
        mOriginY = aY;
    }
    // Rows from the bottom, each one colour (a vertical gradient).
    void Rows(const std::function<Color(float)>& aColorAt)
    {
        // The callback gets the height of the row's centre, from 0.005 to 0.995 on a canvas of 100
        // rows. The origin plays no part: the whole canvas is filled.
        for (int y = 0; y < mHeight; ++y)
        {
            const Color color = aColorAt((static_cast<float>(y) + 0.5f) / static_cast<float>(mHeight));
            for (int x = 0; x < mWidth; ++x)
                Blend(x, y, color, color.a);
        }
    }

private:
    static float Square(float aValue) { return aValue * aValue; }

    static bool Inside(const std::vector<Point>& aPoints, float aX, float aY)
    {
        bool inside = false;
        for (std::size_t i = 0, j = aPoints.size() - 1; i < aPoints.size(); j = i++)
        {
            const Point& a = aPoints[i];
            const Point& b = aPoints[j];
            // Counts the edges crossed by a ray going right from the sample; an odd count means
            // inside. Comparing both ends with the same strict test counts a corner shared by two
            // edges once when the outline passes through it, and skips level edges, so the
            // division never meets a zero height.
            if ((a.y > aY) != (b.y > aY) && aX < (b.x - a.x) * (aY - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }

    // The box a shape stays inside, in its own units (before the origin moves it).
    struct Box
    {
        // Starts inside out, so the first Grow sets all four sides to that point.
        float mX0 = 1e9f, mY0 = 1e9f, mX1 = -1e9f, mY1 = -1e9f;

        static Box Around(float aX, float aY, float aRx, float aRy)
        {
            return {aX - std::fabs(aRx), aY - std::fabs(aRy), aX + std::fabs(aRx), aY + std::fabs(aRy)};
        }
        void Grow(float aX, float aY)
        {
            mX0 = std::min(mX0, aX);
            mY0 = std::min(mY0, aY);
            mX1 = std::max(mX1, aX);
            mY1 = std::max(mY1, aY);
        }
    };

    // Blends aColor over each pixel by the share of its 3 x 3 samples the shape covers; only
    // the pixels of the shape's box are sampled.
    template <class F> void Cover(const Box& aBox, F&& aInside, const Color& aColor)
    {
        // The first pixel is included and the last is one past the end: a box from 2.3 to 5.0
        // visits pixels 2 to 5. Clamping both to the canvas clips shapes that hang over its edge
        // and leaves an empty range for those wholly outside.
        auto first = [](float aEdge, int aLimit)
        { return std::clamp(static_cast<int>(std::floor(aEdge)), 0, aLimit); };
        auto last = [](float aEdge, int aLimit)
        { return std::clamp(static_cast<int>(std::floor(aEdge)) + 1, 0, aLimit); };
        // The origin is added to the box here and taken off each sample below, so shapes are
        // tested in their own units while pixels stay in canvas units.
        const int x0 = first(aBox.mX0 + mOriginX, mWidth), x1 = last(aBox.mX1 + mOriginX, mWidth);
        const int y0 = first(aBox.mY0 + mOriginY, mHeight), y1 = last(aBox.mY1 + mOriginY, mHeight);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis; 3 hits out of 9 lay
                // the colour on at a third of its alpha.
                int hits = 0;
                for (int sy = 0; sy < 3; ++sy)
                    for (int sx = 0; sx < 3; ++sx)
                        hits +=
                            aInside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3.0f - mOriginX,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3.0f - mOriginY)
                                ? 1
                                : 0;
                if (hits > 0)
                    Blend(x, y, aColor, aColor.a * static_cast<float>(hits) / 9.0f);
            }
    }

    // Source-over blending with colour stored unmultiplied by alpha, hence the division by the
    // resulting alpha. On an empty pixel the source colour comes through unchanged; white at 0.5
    // over opaque black gives 128 and stays opaque. There is no bounds check: the callers keep aX
    // and aY inside the canvas.
    void Blend(int aX, int aY, const Color& aColor, float aAlpha)
    {
        uint8_t* p = &mRgba[(static_cast<std::size_t>(aY) * mWidth + aX) * 4];
        const float dstA = p[3] / 255.0f;
        const float outA = aAlpha + dstA * (1.0f - aAlpha);
        auto channel = [&](uint8_t aDst, float aSrc)
        {
            const float value =
                outA > 0.0f ? (aSrc * aAlpha + aDst / 255.0f * dstA * (1.0f - aAlpha)) / outA : 0.0f;
            return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        p[0] = channel(p[0], aColor.r);
        p[1] = channel(p[1], aColor.g);
        p[2] = channel(p[2], aColor.b);
        p[3] = static_cast<uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    int mWidth, mHeight;
    // Four bytes per pixel, bottom row first, all transparent at the start.
    std::vector<uint8_t> mRgba;
    float mOriginX = 0.0f;
    float mOriginY = 0.0f;
};

// Where the cabin sits along the car (fractions of its length from the rear) and how tall it
// is: the shape that tells a pickup from a hatchback at a glance.
struct Profile
{
    // The first four are places along the length and rise in this order in every profile; Belt,
    // Hood and Nose are heights as fractions of the car's height. ProfileOf fills them by
    // position.
    float Boot, RoofBack, RoofFront, Screen, Belt, Hood, Nose;
};

// A style outside the listed ones gets the sedan's shape from the final return.
Profile ProfileOf(EBodyStyle aStyle)
{
    switch (aStyle)
    {
    case EBodyStyle::eCity:
        return {0.02f, 0.07f, 0.62f, 0.84f, 0.50f, 0.50f, 0.40f};
    case EBodyStyle::eHatchback:
        return {0.03f, 0.12f, 0.58f, 0.74f, 0.52f, 0.48f, 0.38f};
    case EBodyStyle::eCoupe:
        return {0.10f, 0.38f, 0.56f, 0.74f, 0.50f, 0.46f, 0.36f};
    case EBodyStyle::eSedan:
        return {0.18f, 0.32f, 0.60f, 0.74f, 0.52f, 0.50f, 0.40f};
    case EBodyStyle::eRoadster:
        return {0.30f, 0.42f, 0.56f, 0.64f, 0.55f, 0.48f, 0.36f};
    case EBodyStyle::ePickup:
        return {0.46f, 0.48f, 0.72f, 0.80f, 0.58f, 0.56f, 0.50f};
    case EBodyStyle::eSuv:
        return {0.02f, 0.05f, 0.70f, 0.80f, 0.56f, 0.54f, 0.48f};
    case EBodyStyle::eMuscle:
        return {0.14f, 0.36f, 0.55f, 0.68f, 0.54f, 0.50f, 0.42f};
    case EBodyStyle::eSupercar:
        return {0.22f, 0.38f, 0.52f, 0.72f, 0.50f, 0.40f, 0.26f};
    }
    return {0.18f, 0.32f, 0.60f, 0.74f, 0.52f, 0.50f, 0.40f};
}

// The car seen from its right side, nose to the right, all cars at one scale.
std::vector<uint8_t> DrawCar(const VehicleDrivingData& aCar, const Color& aPaint)
{
    constexpr float MAX_LENGTH = 5.2f;
    Canvas canvas(GaragePictures::CAR_WIDTH, GaragePictures::CAR_HEIGHT);
    // A car of MAX_LENGTH leaves 8 pixels free at each end. The scale is 176 / 5.2 = 33.8 pixels
    // per unit, so a car 4.0 long is 135 pixels wide and starts at x = 28. Height and wheels use
    // the same scale, which keeps proportions true.
    const float scale = (static_cast<float>(canvas.Width()) - 16.0f) / MAX_LENGTH;
    const float length = aCar.Length * scale;
    const float height = aCar.Height * scale;
    const float x0 = (static_cast<float>(canvas.Width()) - length) * 0.5f;
    const float ground = 12.0f;
    const Profile p = ProfileOf(aCar.Style);
    auto at = [&](float aAlong, float aUp) { return Point{x0 + aAlong * length, ground + aUp * height}; };
    const float radius = aCar.WheelRadius * scale;
    // The axles sit at fixed distances from the ends, turned into fractions for the at helper: a
    // length of 4.0 gives 0.2 and 0.8125. The length must not be zero.
    const float rearAxle = 0.8f / aCar.Length;
    const float frontAxle = 1.0f - 0.75f / aCar.Length;

    // Order is depth from here on: the ground shadow comes first, and each later shape covers what
    // it overlaps.
    canvas.Ellipse(x0 + length * 0.5f, ground - 1.0f, length * 0.56f, 5.0f, Color(0.0f, 0.0f, 0.0f, 0.35f));
    const float sill = 0.17f;
    // Runs from the rear sill up over the roof and down to the nose. The pairs at 0.97 and 1.0
    // bevel the corners of the roof.
    std::vector<Point> body = {at(0.01f, sill),
                               at(0.0f, p.Belt * 0.8f),
                               at(0.02f, p.Belt),
                               at(p.Boot, p.Belt + 0.02f),
                               at(p.RoofBack, 0.97f),
                               at(p.RoofBack + 0.04f, 1.0f),
                               at(p.RoofFront - 0.03f, 1.0f),
                               at(p.RoofFront, 0.97f),
                               at(p.Screen, p.Hood),
                               at(0.97f, p.Nose),
                               at(1.0f, p.Nose - 0.06f),
                               at(0.995f, sill)};
    // The extra point, at 0.44 of the length, keeps the top of the bed level at belt height until
    // just before the cabin; without it the edge would climb slowly all the way. Index 3 is the
    // Boot point, so the insert depends on the order of the list above.
    if (aCar.Style == EBodyStyle::ePickup)
        body.insert(body.begin() + 3, at(p.Boot - 0.02f, p.Belt));
    canvas.Polygon(body, aPaint);
    // Lower body in shadow, a light line along the shoulder.
    canvas.Polygon({at(0.01f, sill), at(0.0f, p.Belt * 0.45f), at(1.0f, p.Nose * 0.55f), at(0.995f, sill)},
                   CarPaint::Shade(aPaint, 0.72f));
    canvas.Line(at(0.03f, p.Belt - 0.02f), at(p.Screen, p.Hood - 0.05f), 1.6f,
                CarPaint::Shade(aPaint, 1.35f));
    const Color glass(0.18f, 0.24f, 0.32f, 1.0f);
    const float inset = 0.025f;
    canvas.Polygon({at(p.Boot + inset * 1.5f, p.Belt + 0.05f), at(p.RoofBack + inset, 0.92f),
                    at(p.RoofFront - inset * 0.6f, 0.92f), at(p.Screen - inset * 1.8f, p.Hood + 0.05f)},
                   glass);
    // Painted over the glass in the body colour to split it into two windows: at 0.48 of the
    // length for a sedan. It is at least 2 pixels wide, so it stays visible on short cars.
    const float pillar = (p.RoofBack + p.RoofFront) * 0.5f + 0.02f;
    canvas.Line(at(pillar, 0.93f), at(pillar + 0.01f, p.Belt + 0.04f), std::max(2.0f, length * 0.012f),
                aPaint);
    canvas.Line(at(p.Screen - 0.09f, p.Hood + 0.01f), at(p.RoofFront - 0.04f, 0.9f), 1.2f,
                Color(0.55f, 0.65f, 0.75f, 0.7f));
    // Lamps.
    canvas.Polygon({at(0.965f, p.Nose - 0.02f), at(0.995f, p.Nose - 0.07f), at(0.99f, p.Nose - 0.14f),
                    at(0.95f, p.Nose - 0.10f)},
                   Color(1.0f, 0.95f, 0.75f, 1.0f));
    canvas.Polygon({at(0.0f, p.Belt * 0.8f), at(0.02f, p.Belt * 0.95f), at(0.03f, p.Belt * 0.72f),
                    at(0.003f, p.Belt * 0.66f)},
                   Color(0.85f, 0.08f, 0.08f, 1.0f));
    // The wheels come last so that they cover the sill. Their centre is one radius above the
    // ground line, and the circle 2 pixels larger leaves a dark gap between tyre and body. Only
    // the x of at is used.
    for (const float axle : {rearAxle, frontAxle})
    {
        const Point centre = at(axle, 0.0f);
        const float y = ground + radius;
        canvas.Circle(centre.x, y, radius + 2.0f, Color(0.05f, 0.05f, 0.06f, 1.0f));
        canvas.Circle(centre.x, y, radius, Color(0.1f, 0.1f, 0.11f, 1.0f));
        canvas.Circle(centre.x, y, radius * 0.62f, Color(0.78f, 0.79f, 0.82f, 1.0f));
        canvas.Circle(centre.x, y, radius * 0.22f, Color(0.35f, 0.36f, 0.4f, 1.0f));
    }
    return canvas.Pixels();
}

void AddIcon(UIAtlasBuilder& aBuilder, const std::string& aName, int aSize,
             const std::function<void(Canvas&)>& aDraw)
{
    Canvas canvas(aSize, aSize);
    aDraw(canvas);
    aBuilder.Add(aName, aSize, aSize, canvas.Pixels());
}

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// A mission kind as a small scene, in the frame of the menu's mode pictures: a gradient of the
// kind's colour with a white glyph drawn in a 96-unit square at its middle. The timed kind
// shares the timed mode's own picture ("Against Time"), drawn by the menu.
void AddMissionKind(UIAtlasBuilder& aBuilder, const std::string& aName, const Color& aColor,
                    const std::function<void(Canvas&)>& aGlyph)
{
    Canvas canvas(GaragePictures::KIND_WIDTH, GaragePictures::KIND_HEIGHT);
    // Brightens from about half the colour at the bottom to 1.2 times at the top. It must come
    // before the glyph, which is blended over it.
    canvas.Rows([&](float aV) { return CarPaint::Shade(aColor, 0.5f + 0.7f * aV); });
    // Centres the glyph's square: the offset is (32, 2) in a 160 x 100 picture.
    canvas.SetOrigin((GaragePictures::KIND_WIDTH - 96) * 0.5f, (GaragePictures::KIND_HEIGHT - 96) * 0.5f);
    aGlyph(canvas);
    aBuilder.Add(aName, canvas.Width(), canvas.Height(), canvas.Pixels());
}

void AddMissionKinds(UIAtlasBuilder& aBuilder)
{
    const float c = 48.0f;
    // Checkpoints: a chequered flag on its pole.
    AddMissionKind(aBuilder, "CheckPointCarrier", Color(0.12f, 0.5f, 0.9f, 1.0f),
                   [&](Canvas& aCanvas)
                   {
                       aCanvas.Line({30.0f, 12.0f}, {30.0f, 84.0f}, 5.0f, WHITE);
                       for (int row = 0; row < 3; ++row)
                           for (int col = 0; col < 4; ++col)
                           {
                               // Twelve squares of 10 units fill x from 33 to 73 and y from 52 to
                               // 82, just right of the pole's edge at 32.5.
                               const float x = 33.0f + col * 10.0f;
                               const float y = 52.0f + row * 10.0f;
                               aCanvas.Polygon(
                                   {{x, y}, {x + 10.0f, y}, {x + 10.0f, y + 10.0f}, {x, y + 10.0f}},
                                   (row + col) % 2 == 0 ? WHITE : Color(0.05f, 0.05f, 0.08f, 1.0f));
                           }
                   });
    // Overtakes: one arrow passing another.
    AddMissionKind(aBuilder, "OvertakeCarrier", Color(0.85f, 0.18f, 0.22f, 1.0f),
                   [&](Canvas& aCanvas)
                   {
                       aCanvas.Polygon({{14.0f, 26.0f},
                                        {44.0f, 26.0f},
                                        {44.0f, 16.0f},
                                        {64.0f, 33.0f},
                                        {44.0f, 50.0f},
                                        {44.0f, 40.0f},
                                        {14.0f, 40.0f}},
                                       Color(1.0f, 1.0f, 1.0f, 0.55f));
                       aCanvas.Polygon({{30.0f, 56.0f},
                                        {60.0f, 56.0f},
                                        {60.0f, 46.0f},
                                        {82.0f, 64.0f},
                                        {60.0f, 82.0f},
                                        {60.0f, 72.0f},
                                        {30.0f, 72.0f}},
                                       WHITE);
                   });
    // Points: a star.
    AddMissionKind(aBuilder, "PointCarrier", Color(0.55f, 0.25f, 0.85f, 1.0f),
                   [&](Canvas& aCanvas)
                   {
                       // Ten points 36 degrees apart, alternating between the tips at radius 36
                       // and the notches at 15. The first points straight up, to (48, 82); the
                       // sixth is the notch at the bottom, (48, 31).
                       std::vector<Point> star;
                       for (int i = 0; i < 10; ++i)
                       {
                           const float angle =
                               3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
                           const float r = i % 2 == 0 ? 36.0f : 15.0f;
                           star.push_back({c + r * std::cos(angle), c - 2.0f + r * std::sin(angle)});
                       }
                       aCanvas.Polygon(star, WHITE);
                   });
}

void AddSmallIcons(UIAtlasBuilder& aBuilder)
{
    constexpr int SIZE = 48;
    const float c = SIZE * 0.5f;
    AddIcon(aBuilder, std::string(GaragePictures::CHECK), SIZE,
            [&](Canvas& aCanvas)
            {
                aCanvas.Circle(c, c, 22.0f, Color(0.1f, 0.7f, 0.25f, 1.0f));
                aCanvas.Line({12.0f, 25.0f}, {21.0f, 15.0f}, 6.0f, WHITE);
                // Starts 2 units left of where the first stroke ends, so the square ends overlap
                // and the corner of the tick has no gap.
                aCanvas.Line({19.0f, 15.0f}, {37.0f, 34.0f}, 6.0f, WHITE);
            });
}

} // namespace

std::string GaragePictures::DisplayName(std::string_view aKey)
{
    // Keys are compared exactly, including case, so an entry must be spelt as in the driving
    // table.
    static constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
        {"smart_fortwo", "SMART FORTWO"},
        {"FordFiesta", "FORD FIESTA"},
        {"VWScirocco", "VW SCIROCCO"},
        {"MiniCooper", "MINI COOPER"},
        {"HondaCrx", "HONDA CRX"},
        {"VWAmarok", "VW AMAROK"},
        {"SeatLeonFR", "SEAT LEON FR"},
        {"BMW_e39", "BMW E39"},
        {"ToyotaGT86", "TOYOTA GT86"},
        {"BMW_e30", "BMW E30"},
        {"bmw_1", "BMW 1"},
        {"HondaS2000", "HONDA S2000"},
        {"RangeRoverAuto", "RANGE ROVER"},
        {"AudiA4", "AUDI A4"},
        {"RenaultMeganeCoupe", "RENAULT MEGANE COUPE"},
        {"ChevroletCamaro", "CHEVROLET CAMARO"},
        {"MitsubishiLancerEvoX", "MITSUBISHI LANCER EVO X"},
        {"SubaruImpreza22bsti", "SUBARU IMPREZA 22B STI"},
        {"FordMustangBoss", "FORD MUSTANG BOSS"},
        {"VWGolfR", "VW GOLF R"},
        {"FordFocusRS", "FORD FOCUS RS"},
        {"AudiTTRS", "AUDI TT RS"},
        {"BMW_M4", "BMW M4"},
        {"Porche911", "PORSCHE 911"},
        {"Giulia", "ALFA ROMEO GIULIA"},
        {"AudiR8", "AUDI R8"},
        {"LamborghiniHurcan", "LAMBORGHINI HURACAN"},
        {"Ferrari488", "FERRARI 488"},
    };
    for (const auto& [key, name] : NAMES)
        if (key == aKey)
            return std::string(name);
    return std::string(aKey);
}

void GaragePictures::AddTo(UIAtlasBuilder& aBuilder)
{
    const auto table = VehicleDrivingTable();
    // Each car is a picture of its own: they paint side by side.
    std::vector<std::vector<uint8_t>> cars(table.size());
    // hardware_concurrency may report 0, which becomes one worker; the upper bound is 8 or the
    // number of cars, whichever is less. The table must hold at least one car for the clamp's
    // bounds to be in order.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::min<std::size_t>(8, cars.size()));
    std::vector<std::thread> threads;
    // Work is dealt out in strides: with 4 workers, worker 1 draws cars 1, 5, 9 and so on, while
    // the calling thread takes 0, 4, 8. No two threads write the same element, and the outer
    // vector keeps its size, so no lock is needed. The index w is copied because the loop goes on
    // changing it.
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(
            [&, w]
            {
                for (std::size_t i = w; i < cars.size(); i += workers)
                    cars[i] = DrawCar(table[i], CarPaint::FactoryPaint(table[i].Key));
            });
    for (std::size_t i = 0; i < cars.size(); i += workers)
        cars[i] = DrawCar(table[i], CarPaint::FactoryPaint(table[i].Key));
    // The threads hold references to locals, and the pictures are read next, so every one must
    // have finished here.
    for (std::thread& thread : threads)
        thread.join();
    // Only the calling thread touches the builder, so cars are added in table order however the
    // threads were timed.
    for (std::size_t i = 0; i < cars.size(); ++i)
        aBuilder.Add(std::string(table[i].Key), CAR_WIDTH, CAR_HEIGHT, std::move(cars[i]));
    AddMissionKinds(aBuilder);
    AddSmallIcons(aBuilder);
}

std::vector<uint8_t> GaragePictures::CarPicture(std::string_view aKey, const Color& aPaint)
{
    // An unknown key gives a null pointer, which turns into the empty result.
    const VehicleDrivingData* car = FindVehicleDrivingData(aKey);
    return car ? DrawCar(*car, aPaint) : std::vector<uint8_t>{};
}

std::shared_ptr<UIImage> GaragePictures::ColorSpectrum(int aWidth, int aHeight)
{
    std::vector<uint8_t> rgba(static_cast<std::size_t>(aWidth) * aHeight * 4);
    for (int row = 0; row < aHeight; ++row)
    {
        // Rows are stored top first: v is 1 at the top.
        const float v = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(aHeight);
        for (int column = 0; column < aWidth; ++column)
        {
            const Color color =
                CarPaint::SpectrumColor((static_cast<float>(column) + 0.5f) / static_cast<float>(aWidth), v);
            uint8_t* p = &rgba[(static_cast<std::size_t>(row) * aWidth + column) * 4];
            // Rounds to the nearest byte without clamping, so the spectrum's channels have to lie
            // between 0 and 1.
            p[0] = static_cast<uint8_t>(color.r * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(color.g * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(color.b * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    return UIImage::Make(aWidth, aHeight, std::move(rgba));
}

} // namespace vel
