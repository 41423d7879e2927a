/*
 * Draws the menu's tiles, flags and icons in code and adds them to an atlas as named sprites.
 * Shape functions such as Circle or Polygon return an inside test with a bounding box; Canvas
 * tests sample points against it and blends the colour over what is already there, so later shapes
 * cover earlier ones. Helpers such as Road, Person and Star combine shapes, and the picture
 * functions lay them out in units of the canvas height. AddTo runs the picture functions on the
 * caller's builder, while GuestAvatar makes a separate image on first use.
 */
#include "game/content/MenuPictures.h"

#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vel
{
namespace
{
// Channels run from 0 to 1 and the colour is not premultiplied by alpha; Blend and Bytes rely on
// both.
struct Rgba
{
    float r, g, b, a;
};

// Takes 0xRRGGBB with the alpha apart: 0xffc830 becomes about 1.0, 0.784, 0.188.
constexpr Rgba Hex(uint32_t aRgb, float aAlpha = 1.0f)
{
    return {static_cast<float>((aRgb >> 16) & 0xff) / 255.0f, static_cast<float>((aRgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(aRgb & 0xff) / 255.0f, aAlpha};
}

// Blends alpha along with the colour and does not clamp aT, so callers keep it within 0 to 1.
Rgba Mix(const Rgba& aA, const Rgba& aB, float aT)
{
    return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT,
            aA.a + (aB.a - aA.a) * aT};
}

// A small painter in picture units (0..1 across, 0..1 down, scaled by the aspect), 2x2 samples
// a pixel so edges come out smooth.
class Canvas
{
public:
    // A test of whether a point is inside, with the box outside of which it never is.
    struct Shape
    {
        // Deliberately not explicit, so a bare lambda can be passed where a Shape is expected, as
        // Checker and the gear do. Such a shape keeps the huge default box and is tested on every
        // pixel of the canvas.
        template <class F>
        Shape(F aInside, float aX0 = -1e9f, float aY0 = -1e9f, float aX1 = 1e9f, float aY1 = 1e9f)
            : mInside(std::move(aInside)), mX0(aX0), mY0(aY0), mX1(aX1), mY1(aY1)
        {
        }
        bool operator()(float aX, float aY) const { return mInside(aX, aY); }

        // Holds its captures by value, so a shape can outlive the function that made it.
        std::function<bool(float, float)> mInside;
        float mX0, mY0, mX1, mY1;
    };

    // Starts fully clear; whatever a picture does not paint stays transparent in the sprite.
    Canvas(int aWidth, int aHeight)
        : mWidth(aWidth), mHeight(aHeight),
          mPixels(static_cast<std::size_t>(aWidth * aHeight), Rgba{0, 0, 0, 0})
    {
    }

    // The largest x in picture units: 1.6 for a 160 by 100 tile, 1.5 for a 96 by 64 flag, 1 for a
    // square icon.
    float Aspect() const { return static_cast<float>(mWidth) / static_cast<float>(mHeight); }

    // x in 0..Aspect(), y in 0..1 from the top.
    void Fill(const Shape& aInside, const Rgba& aColor)
    {
        Paint(aInside, [&](float, float) { return aColor; });
    }

    // Visits the pixels of the shape's box, turns the share of samples inside into coverage, and
    // blends the colour in with its alpha scaled by that share.
    void Paint(const Shape& aInside, const std::function<Rgba(float, float)>& aColor)
    {
        // Both axes are scaled by the height, so a circle stays round on a canvas that is not
        // square.
        const float scale = 1.0f / static_cast<float>(mHeight);
        auto pixel = [&](float aUnits, int aLimit, int aRound)
        {
            // Clamped while still a float, because the default box of 1e9 units would overflow the
            // conversion to int.
            const float value = std::clamp(aUnits / scale, -1.0f, static_cast<float>(aLimit) + 1.0f);
            return std::clamp(static_cast<int>(aRound > 0 ? std::ceil(value) : std::floor(value)), 0, aLimit);
        };
        // The near edges round down and the far ones up, so partly covered pixels are visited. On
        // a 64-pixel icon, x from 0.26 to 0.35 is 16.64 to 22.4 pixels, giving columns 16 to 22.
        const int x0 = pixel(aInside.mX0, mWidth, -1), x1 = pixel(aInside.mX1, mWidth, 1);
        const int y0 = pixel(aInside.mY0, mHeight, -1), y1 = pixel(aInside.mY1, mHeight, 1);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px)
            {
                int hits = 0;
                // The samples sit at a quarter and three quarters of the pixel each way. For a box
                // edge at pixel 16.64, the samples at 16.25 miss and those at 16.75 hit, so column
                // 16 gets half coverage.
                for (int s = 0; s < 4; ++s)
                {
                    const float x =
                        (static_cast<float>(px) + 0.25f + 0.5f * static_cast<float>(s % 2)) * scale;
                    const float y =
                        (static_cast<float>(py) + 0.25f + 0.5f * static_cast<float>(s / 2)) * scale;
                    hits += aInside(x, y) ? 1 : 0;
                }
                if (hits == 0)
                    continue;
                // The colour is asked for once, at the pixel's centre. At an edge that point can
                // lie just outside the shape, so colour functions have to cope with that.
                const float cx = (static_cast<float>(px) + 0.5f) * scale;
                const float cy = (static_cast<float>(py) + 0.5f) * scale;
                Rgba color = aColor(cx, cy);
                color.a *= static_cast<float>(hits) / 4.0f;
                Blend(mPixels[static_cast<std::size_t>(py * mWidth + px)], color);
            }
    }

    // Rows from the top, four bytes a pixel in the order red, green, blue, alpha; a 160 by 100
    // tile gives 64000 bytes.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out;
        out.reserve(mPixels.size() * 4);
        for (int py = 0; py < mHeight; ++py)
            for (int px = 0; px < mWidth; ++px)
            {
                const Rgba& p = mPixels[static_cast<std::size_t>(py * mWidth + px)];
                for (float channel : {p.r, p.g, p.b, p.a})
                    out.push_back(
                        static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        return out;
    }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    // Paints aSrc over aDst with plain alpha. Dividing by the resulting alpha keeps the colour of
    // soft edges: half-covered white on a clear pixel becomes white at alpha 0.5, not grey.
    static void Blend(Rgba& aDst, const Rgba& aSrc)
    {
        const float outA = aSrc.a + aDst.a * (1.0f - aSrc.a);
        // A clear colour on a clear pixel would divide by zero below; the soft shadow's corners
        // are such a case.
        if (outA <= 0.0f)
            return;
        auto channel = [&](float aS, float aD)
        { return (aS * aSrc.a + aD * aDst.a * (1.0f - aSrc.a)) / outA; };
        aDst = {channel(aSrc.r, aDst.r), channel(aSrc.g, aDst.g), channel(aSrc.b, aDst.b), outA};
    }

    int mWidth;
    int mHeight;
    std::vector<Rgba> mPixels;
};

// Shapes ----------------------------------------------------------------------------------------

Canvas::Shape All()
{
    // Has no box of its own, so it covers the whole canvas whatever its size.
    return [](float, float) { return true; };
}

Canvas::Shape Box(float aX0, float aY0, float aX1, float aY1)
{
    return {[=](float x, float y) { return x >= aX0 && x <= aX1 && y >= aY0 && y <= aY1; }, aX0, aY0, aX1,
            aY1};
}

// Finds the nearest point of the box shrunk by aRadius and tests the distance to it, which rounds
// only the corners. aRadius must not exceed half the shorter side, or the clamp limits cross and
// std::clamp is undefined.
Canvas::Shape RoundBox(float aX0, float aY0, float aX1, float aY1, float aRadius)
{
    return {[=](float x, float y)
            {
                const float cx = std::clamp(x, aX0 + aRadius, aX1 - aRadius);
                const float cy = std::clamp(y, aY0 + aRadius, aY1 - aRadius);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= aRadius * aRadius;
            },
            aX0, aY0, aX1, aY1};
}

Canvas::Shape Circle(float aX, float aY, float aRadius)
{
    return {[=](float x, float y) { return (x - aX) * (x - aX) + (y - aY) * (y - aY) <= aRadius * aRadius; },
            aX - aRadius, aY - aRadius, aX + aRadius, aY + aRadius};
}

// Compares squared distances, which avoids a root for each sample.
Canvas::Shape Ring(float aX, float aY, float aOuter, float aInner)
{
    return {[=](float x, float y)
            {
                const float d = (x - aX) * (x - aX) + (y - aY) * (y - aY);
                return d <= aOuter * aOuter && d >= aInner * aInner;
            },
            aX - aOuter, aY - aOuter, aX + aOuter, aY + aOuter};
}

struct Point
{
    float x, y;
};

// Takes the corners in order around the outline, in either direction; the last joins back to the
// first. Hollow outlines such as the star work too. With no points nothing is painted.
Canvas::Shape Polygon(std::vector<Point> aPoints)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : aPoints)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {[points = std::move(aPoints)](float x, float y)
            {
                // Counts the edges crossed by a ray going right from the point; an odd count means
                // inside. In the right arrow, (0.25, 0.5) lies in the notch and crosses at 0.35
                // and 0.85, so it is outside, while (0.6, 0.5) crosses only at 0.85 and is inside.
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                {
                    const Point& a = points[i];
                    const Point& b = points[j];
                    // The first test passes only if the two ends lie on different sides of y,
                    // which also rules out level edges and so a division by zero.
                    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside;
            },
            x0, y0, x1, y1};
}

// Everything within aHalfWidth of the segment, so the stroke is twice that thick and has round
// ends that reach past both points.
Canvas::Shape Line(Point aA, Point aB, float aHalfWidth)
{
    return {[=](float x, float y)
            {
                const float dx = aB.x - aA.x, dy = aB.y - aA.y;
                // This is the squared length. Dividing the dot product by it gives the position
                // along the segment, 0 at aA and 1 at aB. When both points coincide, t stays 0 and
                // the line becomes a disc.
                const float length = dx * dx + dy * dy;
                const float t = length > 0.0f
                                    ? std::clamp(((x - aA.x) * dx + (y - aA.y) * dy) / length, 0.0f, 1.0f)
                                    : 0.0f;
                const float px = aA.x + t * dx - x, py = aA.y + t * dy - y;
                return px * px + py * py <= aHalfWidth * aHalfWidth;
            },
            std::min(aA.x, aB.x) - aHalfWidth, std::min(aA.y, aB.y) - aHalfWidth,
            std::max(aA.x, aB.x) + aHalfWidth, std::max(aA.y, aB.y) + aHalfWidth};
}

// Taking a part away cannot make a shape larger, so aA's box still holds for the result.
Canvas::Shape Minus(Canvas::Shape aA, Canvas::Shape aB)
{
    return {[=](float x, float y) { return aA(x, y) && !aB(x, y); }, aA.mX0, aA.mY0, aA.mX1, aA.mY1};
}

// Fills the full width between aY0 and aY1, which must differ because the colour step divides by
// their distance.
void VerticalGradient(Canvas& aCanvas, const Rgba& aTop, const Rgba& aBottom, float aY0 = 0.0f,
                      float aY1 = 1.0f)
{
    // The clamp keeps edge pixels, whose centre may fall just outside the band, from running past
    // the end colours.
    aCanvas.Paint(Box(0, aY0, aCanvas.Aspect(), aY1), [&](float, float y)
                  { return Mix(aTop, aBottom, std::clamp((y - aY0) / (aY1 - aY0), 0.0f, 1.0f)); });
}

// A road running into the distance from the bottom edge to a vanishing point.
void Road(Canvas& aCanvas, float aHorizon, const Rgba& aAsphalt, const Rgba& aMarks, bool aCentreLine)
{
    const float w = aCanvas.Aspect();
    const float mid = w / 2.0f;
    aCanvas.Fill(
        Polygon({{mid - 0.03f, aHorizon}, {mid + 0.03f, aHorizon}, {w * 0.95f, 1.0f}, {w * 0.05f, 1.0f}}),
        aAsphalt);
    for (int dash = 0; dash < 4; ++dash)
    {
        // Squaring t bunches the dashes near the horizon, as distance would. With the horizon at
        // 0.45 the first dash runs from about 0.456 to 0.477, and the last from 0.793 to 0.906.
        const float t0 = 0.1f + 0.23f * static_cast<float>(dash);
        const float t1 = t0 + 0.12f;
        auto at = [&](float t) { return aHorizon + (1.0f - aHorizon) * t * t; };
        // One row of dashes down the middle, or two rows that split the road into three lanes.
        for (float lane : aCentreLine ? std::vector<float>{0.0f} : std::vector<float>{-0.33f, 0.33f})
        {
            // The offset from the middle shrinks to nothing at the horizon, so the rows meet there
            // along with the road's sides. At the bottom of a 1.6 wide tile, a lane of 0.33 would
            // be about 0.24 from the middle.
            const float x0 = mid + lane * (w * 0.45f) * (at(t0) - aHorizon) / (1.0f - aHorizon);
            const float x1 = mid + lane * (w * 0.45f) * (at(t1) - aHorizon) / (1.0f - aHorizon);
            const float half0 = 0.004f + 0.02f * (at(t0) - aHorizon);
            const float half1 = 0.004f + 0.02f * (at(t1) - aHorizon);
            aCanvas.Fill(
                Polygon(
                    {{x0 - half0, at(t0)}, {x0 + half0, at(t0)}, {x1 + half1, at(t1)}, {x1 - half1, at(t1)}}),
                aMarks);
        }
    }
}

// A head above the upper half of a larger disc as shoulders. The centres are fixed at 0.36 and
// 0.98 and aScale changes just the radii: at 1.0 the gap between them is 0.13, at 1.2 about 0.03,
// and beyond roughly 1.26 they would merge.
void Person(Canvas& aCanvas, float aX, float aScale, const Rgba& aColor)
{
    aCanvas.Fill(Circle(aX, 0.36f, 0.15f * aScale), aColor);
    aCanvas.Fill(Minus(Circle(aX, 0.98f, 0.34f * aScale), Box(0, 0.98f, aCanvas.Aspect(), 2.0f)), aColor);
}

void Star(Canvas& aCanvas, float aX, float aY, float aOuter, const Rgba& aColor)
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i)
    {
        // Ten corners 36 degrees apart, alternating between the outer radius and 0.45 of it. The
        // start at minus 90 degrees points a tip upwards, since y grows downwards.
        const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float r = i % 2 == 0 ? aOuter : aOuter * 0.45f;
        points.push_back({aX + r * std::cos(angle), aY + r * std::sin(angle)});
    }
    aCanvas.Fill(Polygon(points), aColor);
}

// Lays down white, then paints the cells whose column and row add up to an even number, so the top
// left cell is dark.
void Checker(Canvas& aCanvas, float aX0, float aY0, float aX1, float aY1, int aColumns, int aRows)
{
    aCanvas.Fill(Box(aX0, aY0, aX1, aY1), Hex(0xffffff));
    const float cw = (aX1 - aX0) / static_cast<float>(aColumns);
    const float ch = (aY1 - aY0) / static_cast<float>(aRows);
    aCanvas.Fill(
        [=](float x, float y)
        {
            // This lambda has no box, so it must reject outside points itself. The conversion to
            // int rounds towards zero, so points just left of or above the board would otherwise
            // count as column or row 0.
            if (x < aX0 || x > aX1 || y < aY0 || y > aY1)
                return false;
            const int c = static_cast<int>((x - aX0) / cw);
            const int r = static_cast<int>((y - aY0) / ch);
            return (c + r) % 2 == 0;
        },
        Hex(0x111111));
}

void Add(UIAtlasBuilder& aBuilder, std::string_view aName, const Canvas& aCanvas)
{
    aBuilder.Add(std::string(aName), aCanvas.Width(), aCanvas.Height(), aCanvas.Bytes());
}

// The tiles are drawn for a ratio of 1.6, with their middle at x 0.8. Scaling both sizes alike
// only changes the detail, but another ratio would shift or cut the hard-coded positions.
constexpr int TILE_W = 160;
constexpr int TILE_H = 100;

// Pictures --------------------------------------------------------------------------------------

void Modes(UIAtlasBuilder& aBuilder)
{
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x3b2a8f), Hex(0x140d3a));
        c.Fill(Line({0.55f, 0.15f}, {0.55f, 0.92f}, 0.025f), Hex(0xd8d8e0));
        // The flag starts at 0.57, just inside the pole's right edge at 0.575, so no background
        // shows between them.
        Checker(c, 0.57f, 0.15f, 1.12f, 0.52f, 6, 4);
        c.Fill(Box(0.35f, 0.88f, 0.75f, 0.95f), Hex(0xffc830));
        Add(aBuilder, "CarrierMode", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0xff9a2e), Hex(0xa03a08));
        // Outer radius 0.24 with centres 0.5 apart leaves 0.02 between the rings, which read
        // together as a figure eight on its side.
        c.Fill(Ring(0.55f, 0.5f, 0.24f, 0.13f), Hex(0xffffff));
        c.Fill(Ring(1.05f, 0.5f, 0.24f, 0.13f), Hex(0xffffff));
        Add(aBuilder, "Enless Mode", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0xe8364a), Hex(0x7a0b1c));
        c.Fill(Circle(0.8f, 0.55f, 0.33f), Hex(0xffffff));
        // The darker disc leaves 0.06 of the white one as a rim. The hub comes last to cover the
        // point where the hands meet.
        c.Fill(Circle(0.8f, 0.55f, 0.27f), Hex(0x2a2a33));
        c.Fill(Box(0.74f, 0.1f, 0.86f, 0.2f), Hex(0xffffff));
        c.Fill(Line({0.8f, 0.55f}, {0.8f, 0.34f}, 0.03f), Hex(0xffd040));
        c.Fill(Line({0.8f, 0.55f}, {0.96f, 0.62f}, 0.025f), Hex(0xffffff));
        c.Fill(Circle(0.8f, 0.55f, 0.04f), Hex(0xffd040));
        Add(aBuilder, "Against Time", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        // The sky, the ground, the feet of the hills and the road all use the horizon 0.55 and
        // must move together.
        VerticalGradient(c, Hex(0x7fd4ff), Hex(0xd8f2ff), 0.0f, 0.55f);
        c.Fill(Box(0, 0.55f, c.Aspect(), 1.0f), Hex(0x3c9a3a));
        c.Fill(Circle(1.3f, 0.2f, 0.1f), Hex(0xfff2a0));
        c.Fill(Polygon({{0.0f, 0.55f}, {0.35f, 0.3f}, {0.7f, 0.55f}}), Hex(0x5e7f96));
        c.Fill(Polygon({{0.45f, 0.55f}, {0.9f, 0.22f}, {1.35f, 0.55f}}), Hex(0x4a6a82));
        Road(c, 0.55f, Hex(0x3a3a40), Hex(0xffffff), true);
        Add(aBuilder, "Free Ride", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x19b3a6), Hex(0x07524c));
        Person(c, 0.55f, 1.0f, Hex(0xffffff, 0.95f));
        Person(c, 1.05f, 1.0f, Hex(0xffd040));
        c.Fill(Polygon({{0.74f, 0.5f}, {0.86f, 0.5f}, {0.8f, 0.62f}}), Hex(0xffffff));
        Add(aBuilder, "Multiplayer Mode", c);
    }
}

void Tracks(UIAtlasBuilder& aBuilder)
{
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x4aa8ff), Hex(0xbfe3ff), 0.0f, 0.45f);
        c.Fill(Box(0, 0.45f, c.Aspect(), 1.0f), Hex(0x4c9a44));
        c.Fill(Polygon({{0.0f, 0.45f}, {0.25f, 0.3f}, {0.55f, 0.45f}}), Hex(0x3d7f3a));
        c.Fill(Polygon({{1.0f, 0.45f}, {1.3f, 0.28f}, {1.6f, 0.45f}}), Hex(0x3d7f3a));
        Road(c, 0.45f, Hex(0x44464c), Hex(0xffffff), false);
        Add(aBuilder, "HighWay", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0xffb347), Hex(0xffe3a0), 0.0f, 0.5f);
        c.Fill(Box(0, 0.5f, c.Aspect(), 1.0f), Hex(0xe0a858));
        c.Fill(Circle(0.3f, 0.78f, 0.4f), Hex(0xd09040));
        c.Fill(Circle(1.4f, 0.85f, 0.45f), Hex(0xc88838));
        // Painted after the mounds, whose tops at 0.38 and 0.40 rise above the horizon, so these
        // boxes stand in front.
        c.Fill(Box(1.25f, 0.25f, 1.29f, 0.5f), Hex(0x3f7a30));
        c.Fill(Box(1.2f, 0.33f, 1.24f, 0.42f), Hex(0x3f7a30));
        c.Fill(Box(1.3f, 0.3f, 1.34f, 0.4f), Hex(0x3f7a30));
        Road(c, 0.5f, Hex(0x5a524a), Hex(0xfff0c0), true);
        Add(aBuilder, "Desert", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x2d3e66), Hex(0x8a9cc2), 0.0f, 0.55f);
        // These are the top edges measured down from the picture's top, so the smallest value,
        // 0.1, is the tallest building.
        const float heights[] = {0.18f, 0.3f, 0.1f, 0.24f, 0.36f, 0.16f, 0.28f, 0.2f};
        for (int i = 0; i < 8; ++i)
        {
            // Eight buildings at steps of 0.2 fill the tile's width of 1.6; each is 0.18 wide,
            // leaving a narrow gap.
            const float x0 = 0.2f * static_cast<float>(i);
            c.Fill(Box(x0, heights[i], x0 + 0.18f, 0.6f), i % 2 ? Hex(0x27304a) : Hex(0x323d5c));
            // Windows come three across, and in as many rows as start above 0.55: six for the
            // building topped at 0.1, three for the one at 0.36. The last row ends above the
            // ground at 0.6.
            for (float wy = heights[i] + 0.04f; wy < 0.55f; wy += 0.07f)
                for (float wx = x0 + 0.03f; wx < x0 + 0.15f; wx += 0.05f)
                    c.Fill(Box(wx, wy, wx + 0.02f, wy + 0.03f), Hex(0xffd978, 0.9f));
        }
        c.Fill(Box(0, 0.6f, c.Aspect(), 1.0f), Hex(0x5a5d66));
        Road(c, 0.6f, Hex(0x303238), Hex(0xffffff), false);
        Add(aBuilder, "City", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0xa8c8e8), Hex(0xeef6ff), 0.0f, 0.5f);
        c.Fill(Box(0, 0.5f, c.Aspect(), 1.0f), Hex(0xf4f8ff));
        Road(c, 0.5f, Hex(0x6a7078), Hex(0xffffff), true);
        Add(aBuilder, "Winter", c);
    }
}

void TimesAndWays(UIAtlasBuilder& aBuilder)
{
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x58b8ff), Hex(0xfff0b8));
        c.Fill(Circle(0.8f, 0.55f, 0.2f), Hex(0xffe066));
        for (int i = 0; i < 8; ++i)
        {
            // Steps of 45 degrees. The rays start at 0.26, clear of the sun's radius of 0.2; the
            // ground painted afterwards hides the end of the one pointing down.
            const float a = static_cast<float>(i) * 0.785398f;
            c.Fill(Line({0.8f + 0.26f * std::cos(a), 0.55f + 0.26f * std::sin(a)},
                        {0.8f + 0.34f * std::cos(a), 0.55f + 0.34f * std::sin(a)}, 0.02f),
                   Hex(0xffe066));
        }
        c.Fill(Box(0, 0.85f, c.Aspect(), 1.0f), Hex(0x4c9a44));
        Add(aBuilder, "Morning", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x5a2a78), Hex(0xff8a3c));
        c.Fill(Minus(Circle(0.8f, 0.78f, 0.26f), Box(0, 0.78f, c.Aspect(), 1.0f)), Hex(0xffd060));
        c.Fill(Box(0, 0.78f, c.Aspect(), 1.0f), Hex(0x2a1a30));
        Add(aBuilder, "Evening", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x050a24), Hex(0x1a2656));
        // The second disc bites out the upper right, leaving a crescent that is thickest at the
        // lower left.
        c.Fill(Minus(Circle(0.85f, 0.45f, 0.24f), Circle(0.96f, 0.38f, 0.22f)), Hex(0xf4f0d0));
        const Point stars[] = {{0.2f, 0.2f},  {0.4f, 0.6f},  {1.3f, 0.25f},
                               {1.45f, 0.7f}, {0.15f, 0.8f}, {1.2f, 0.85f}};
        for (const Point& p : stars)
            Star(c, p.x, p.y, 0.045f, Hex(0xffffff));
        Add(aBuilder, "Midnight", c);
    }
    // Both pictures share this: the road spans 0.3 to 1.3 with its line at 0.8, and the arrows sit
    // at the lane middles, 0.55 and 1.05. Two-way traffic turns the right arrow down and makes the
    // line solid yellow.
    auto way = [&](std::string_view aName, bool aTwoWay)
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x3a6ea8), Hex(0x1c3656));
        c.Fill(Box(0.3f, 0.0f, 1.3f, 1.0f), Hex(0x3a3c42));
        c.Fill(Box(0.79f, 0.0f, 0.81f, 1.0f), aTwoWay ? Hex(0xffd040) : Hex(0xffffff, 0.6f));
        auto arrow = [&](float aX, bool aUp)
        {
            // The downward arrow mirrors the upward one about y 0.5.
            const float tip = aUp ? 0.15f : 0.85f, base = aUp ? 0.45f : 0.55f, tail = aUp ? 0.85f : 0.15f;
            c.Fill(Polygon({{aX, tip}, {aX + 0.14f, base}, {aX - 0.14f, base}}), Hex(0xffffff));
            // The base is above the tail for an upward arrow and below it for a downward one. Box
            // needs its edges in rising order and would be empty otherwise, hence min and max.
            c.Fill(Box(aX - 0.05f, std::min(base, tail), aX + 0.05f, std::max(base, tail)), Hex(0xffffff));
        };
        arrow(0.55f, true);
        arrow(1.05f, !aTwoWay);
        Add(aBuilder, aName, c);
    };
    way("OneWay", false);
    way("TwoWay", true);
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x3a7bd5), Hex(0x163a70));
        Person(c, 0.8f, 1.2f, Hex(0xffffff));
        c.Fill(Ring(1.25f, 0.3f, 0.12f, 0.07f), Hex(0xffd040));
        c.Fill(Box(1.22f, 0.42f, 1.28f, 0.5f), Hex(0xffd040));
        Add(aBuilder, "RandomUser", c);
    }
    {
        Canvas c(TILE_W, TILE_H);
        VerticalGradient(c, Hex(0x2aa85a), Hex(0x0e4a26));
        Person(c, 0.6f, 1.0f, Hex(0xffffff));
        // The shoulders of the two figures overlap between x 0.66 and 0.94; away from the overlap,
        // the lower alpha lets some of the background through and sets this one back.
        Person(c, 1.0f, 1.0f, Hex(0xffffff, 0.85f));
        Star(c, 1.35f, 0.25f, 0.1f, Hex(0xffd040));
        Add(aBuilder, "FriendUser", c);
    }
}

void Flags(UIAtlasBuilder& aBuilder)
{
    // Splits the flag into equal bands in the order given, top to bottom or left to right; a
    // single colour makes a plain field. With three upright bands each is 0.5 units wide, or 32
    // pixels.
    auto stripes = [&](std::initializer_list<uint32_t> aColours, bool aVertical)
    {
        Canvas c(96, 64);
        const int count = static_cast<int>(aColours.size());
        int i = 0;
        for (uint32_t colour : aColours)
        {
            const float t0 = static_cast<float>(i) / static_cast<float>(count);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(count);
            c.Fill(aVertical ? Box(t0 * c.Aspect(), 0, t1 * c.Aspect(), 1) : Box(0, t0, c.Aspect(), t1),
                   Hex(colour));
            ++i;
        }
        return c;
    };
    {
        Canvas c = stripes({0x012169}, false);
        // The order matters: white diagonals, narrower red ones on top, then the upright cross
        // over both, again white before red. The white stays visible as a border, 0.05 wide on
        // each side of the red cross.
        c.Fill(Line({0, 0}, {c.Aspect(), 1}, 0.1f), Hex(0xffffff));
        c.Fill(Line({0, 1}, {c.Aspect(), 0}, 0.1f), Hex(0xffffff));
        c.Fill(Line({0, 0}, {c.Aspect(), 1}, 0.04f), Hex(0xc8102e));
        c.Fill(Line({0, 1}, {c.Aspect(), 0}, 0.04f), Hex(0xc8102e));
        c.Fill(Box(0, 0.36f, c.Aspect(), 0.64f), Hex(0xffffff));
        c.Fill(Box(0.61f, 0, 0.89f, 1), Hex(0xffffff));
        c.Fill(Box(0, 0.41f, c.Aspect(), 0.59f), Hex(0xc8102e));
        c.Fill(Box(0.66f, 0, 0.84f, 1), Hex(0xc8102e));
        Add(aBuilder, "english", c);
    }
    {
        Canvas c = stripes({0xe30a17}, false);
        c.Fill(Minus(Circle(0.6f, 0.5f, 0.25f), Circle(0.67f, 0.5f, 0.2f)), Hex(0xffffff));
        Star(c, 0.95f, 0.5f, 0.11f, Hex(0xffffff));
        Add(aBuilder, "turkish", c);
    }
    Add(aBuilder, "german", stripes({0x000000, 0xdd0000, 0xffce00}, false));
    Add(aBuilder, "french", stripes({0x0055a4, 0xffffff, 0xef4135}, true));
    {
        Canvas c(96, 64);
        c.Fill(All(), Hex(0xaa151b));
        c.Fill(Box(0, 0.25f, c.Aspect(), 0.75f), Hex(0xf1bf00));
        Add(aBuilder, "spanish", c);
    }
    {
        Canvas c = stripes({0x009c3b}, false);
        const float mid = c.Aspect() / 2.0f;
        c.Fill(Polygon({{mid, 0.1f}, {c.Aspect() - 0.1f, 0.5f}, {mid, 0.9f}, {0.1f, 0.5f}}), Hex(0xffdf00));
        c.Fill(Circle(mid, 0.5f, 0.22f), Hex(0x002776));
        Add(aBuilder, "brazil", c);
    }
    {
        Canvas c(96, 64);
        c.Fill(All(), Hex(0xda291c));
        c.Fill(Box(0, 0, 0.6f, 1), Hex(0x046a38));
        // Centred on the line at 0.6 where the two fields meet; the disc after it has the ring's
        // inner radius and fills the hole.
        c.Fill(Ring(0.6f, 0.5f, 0.2f, 0.13f), Hex(0xffe900));
        c.Fill(Circle(0.6f, 0.5f, 0.13f), Hex(0xffffff));
        Add(aBuilder, "portugal", c);
    }
    Add(aBuilder, "russian", stripes({0xffffff, 0x0039a6, 0xd52b1e}, false));
}

void Icons(UIAtlasBuilder& aBuilder)
{
    const Rgba white = Hex(0xffffff);
    {
        Canvas c(64, 64);
        // Keeps the upper half of the ring. The two boxes carry its ends, 0.09 wide, down to 0.5,
        // and the body painted later from 0.42 covers their feet.
        c.Fill(Minus(Ring(0.5f, 0.4f, 0.24f, 0.15f), Box(0.0f, 0.4f, 1.0f, 1.0f)), Hex(0xe8e8f0));
        c.Fill(Box(0.26f, 0.4f, 0.35f, 0.5f), Hex(0xe8e8f0));
        c.Fill(Box(0.65f, 0.4f, 0.74f, 0.5f), Hex(0xe8e8f0));
        c.Fill(RoundBox(0.16f, 0.42f, 0.84f, 0.92f, 0.08f), Hex(0xffc830));
        c.Fill(Circle(0.5f, 0.62f, 0.07f), Hex(0x5a4000));
        c.Fill(Box(0.47f, 0.64f, 0.53f, 0.8f), Hex(0x5a4000));
        Add(aBuilder, MenuPictures::LOCK, c);
    }
    auto coin = [&](std::string_view aName, uint32_t aOuter, uint32_t aInner, uint32_t aMark)
    {
        Canvas c(64, 64);
        c.Fill(Circle(0.5f, 0.5f, 0.46f), Hex(aOuter));
        c.Fill(Circle(0.5f, 0.5f, 0.36f), Hex(aInner));
        // A star reaches less far down than up, so its centre is set a little low: with radius
        // 0.22 at 0.52 it spans about 0.30 to 0.70, which looks centred.
        Star(c, 0.5f, 0.52f, 0.22f, Hex(aMark));
        Add(aBuilder, aName, c);
    };
    coin(MenuPictures::GOLD_ICON, 0xd49a00, 0xffc830, 0xfff2b0);
    coin(MenuPictures::ONLINE_COIN, 0x1f6fd0, 0x4aa8ff, 0xe0f0ff);
    {
        Canvas c(64, 64);
        c.Fill(RoundBox(0.04f, 0.22f, 0.96f, 0.78f, 0.08f), Hex(0x2e9e4a));
        c.Fill(RoundBox(0.12f, 0.3f, 0.88f, 0.7f, 0.05f), Hex(0x49c466));
        c.Fill(Circle(0.5f, 0.5f, 0.14f), Hex(0xd8ffe0));
        Add(aBuilder, MenuPictures::CASH_ICON, c);
    }
    {
        Canvas c(64, 64);
        // The fourth corner at x 0.35 cuts the notch into the back. The left arrow below uses the
        // same corners with x replaced by 1 - x.
        c.Fill(Polygon({{0.2f, 0.15f}, {0.85f, 0.5f}, {0.2f, 0.85f}, {0.35f, 0.5f}}), white);
        Add(aBuilder, MenuPictures::ARROW_RIGHT, c);
        Canvas l(64, 64);
        l.Fill(Polygon({{0.8f, 0.15f}, {0.15f, 0.5f}, {0.8f, 0.85f}, {0.65f, 0.5f}}), white);
        Add(aBuilder, MenuPictures::ARROW_LEFT, l);
    }
    {
        Canvas c(64, 64);
        c.Fill(Line({0.2f, 0.1f}, {0.2f, 0.92f}, 0.04f), white);
        Checker(c, 0.24f, 0.12f, 0.9f, 0.55f, 4, 3);
        Add(aBuilder, MenuPictures::RACE_FLAG, c);
    }
    {
        Canvas c(64, 64);
        VerticalGradient(c, Hex(0x4a5670), Hex(0x252b3a));
        Person(c, 0.5f, 1.0f, Hex(0xc8d0e0));
        Add(aBuilder, MenuPictures::AVATAR_GUEST, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(Minus(
                   [](float x, float y)
                   {
                       const float dx = x - 0.5f, dy = y - 0.5f;
                       const float r = std::sqrt(dx * dx + dy * dy);
                       const float a = std::atan2(dy, dx);
                       // The outer radius switches between 0.44 and 0.34 with the angle. The
                       // factor 8 gives eight teeth, and as a whole number it keeps the outline
                       // continuous where atan2 jumps from pi to minus pi.
                       const float tooth = std::cos(a * 8.0f) > 0.2f ? 0.44f : 0.34f;
                       return r <= tooth;
                   },
                   Circle(0.5f, 0.5f, 0.14f)),
               white);
        Add(aBuilder, MenuPictures::GEAR_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(Box(0.14f, 0.55f, 0.3f, 0.88f), white);
        c.Fill(Box(0.42f, 0.3f, 0.58f, 0.88f), white);
        c.Fill(Box(0.7f, 0.12f, 0.86f, 0.88f), white);
        Add(aBuilder, MenuPictures::STATS_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(Box(0.16f, 0.42f, 0.84f, 0.9f), white);
        c.Fill(Box(0.1f, 0.3f, 0.9f, 0.42f), white);
        // The ribbon goes over both body and lid, so it has to follow them. The two bow rings end
        // at 0.3, where the lid begins.
        c.Fill(Box(0.45f, 0.3f, 0.55f, 0.9f), Hex(0xe8364a));
        c.Fill(Ring(0.38f, 0.2f, 0.1f, 0.05f), white);
        c.Fill(Ring(0.62f, 0.2f, 0.1f, 0.05f), white);
        Add(aBuilder, MenuPictures::GIFT_ICON, c);
    }
    {
        Canvas c(64, 64);
        // The lines go first so that the discs cover their ends.
        c.Fill(Line({0.28f, 0.5f}, {0.72f, 0.25f}, 0.05f), white);
        c.Fill(Line({0.28f, 0.5f}, {0.72f, 0.75f}, 0.05f), white);
        c.Fill(Circle(0.28f, 0.5f, 0.13f), white);
        c.Fill(Circle(0.72f, 0.25f, 0.13f), white);
        c.Fill(Circle(0.72f, 0.75f, 0.13f), white);
        Add(aBuilder, MenuPictures::SHARE_ICON, c);
    }
    {
        Canvas c(64, 64);
        // The disc reaches above the canvas, so cutting from y 0 to 0.18 is enough to leave its
        // lower half as the cup. The cup ends at 0.52 and the stem starts at 0.5, so they join.
        c.Fill(Minus(Circle(0.5f, 0.18f, 0.34f), Box(0, 0.0f, 1, 0.18f)), white);
        c.Fill(Box(0.44f, 0.5f, 0.56f, 0.72f), white);
        c.Fill(Box(0.28f, 0.72f, 0.72f, 0.86f), white);
        c.Fill(Ring(0.16f, 0.3f, 0.12f, 0.07f), white);
        c.Fill(Ring(0.84f, 0.3f, 0.12f, 0.07f), white);
        Add(aBuilder, MenuPictures::TROPHY_ICON, c);
    }
    {
        Canvas c(64, 64);
        for (int i = 0; i < 4; ++i)
        {
            // Columns come from i % 2 and rows from i < 2. Squares of 0.32 leave a margin of 0.14
            // and a gap of 0.08.
            const float x = i % 2 == 0 ? 0.14f : 0.54f;
            const float y = i < 2 ? 0.14f : 0.54f;
            c.Fill(RoundBox(x, y, x + 0.32f, y + 0.32f, 0.06f), white);
        }
        Add(aBuilder, MenuPictures::GRID_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(Polygon({{0.08f, 0.4f}, {0.5f, 0.1f}, {0.92f, 0.4f}, {0.92f, 0.9f}, {0.08f, 0.9f}}), white);
        // The doorway ends at 0.9 like the walls, so it is open at the bottom; the orange box
        // after it stands inside.
        c.Fill(Box(0.22f, 0.5f, 0.78f, 0.9f), Hex(0x303848));
        c.Fill(RoundBox(0.28f, 0.64f, 0.72f, 0.82f, 0.05f), Hex(0xff9a2e));
        Add(aBuilder, MenuPictures::GARAGE_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(RoundBox(0.12f, 0.18f, 0.88f, 0.9f, 0.08f), white);
        c.Fill(Box(0.12f, 0.18f, 0.88f, 0.36f), Hex(0xe8364a));
        Star(c, 0.5f, 0.63f, 0.18f, Hex(0xffb000));
        Add(aBuilder, MenuPictures::CALENDAR_ICON, c);
    }
    {
        Canvas c(64, 64);
        // Set at 0.54 rather than 0.5 for the same reason as the coin's star: it then spans about
        // 0.10 to 0.90.
        Star(c, 0.5f, 0.54f, 0.44f, white);
        Add(aBuilder, MenuPictures::STAR_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Fill(RoundBox(0.34f, 0.12f, 0.66f, 0.84f, 0.14f), Hex(0x3aa0ff));
        c.Fill(Box(0.42f, 0.04f, 0.58f, 0.14f), Hex(0xc0c8d8));
        c.Fill(Polygon({{0.4f, 0.84f}, {0.6f, 0.84f}, {0.5f, 0.98f}}), Hex(0xff9a2e));
        Add(aBuilder, MenuPictures::NITRO_ICON, c);
    }
    {
        Canvas c(64, 64);
        c.Paint(All(),
                [](float x, float y)
                {
                    // Distance to a central square from 0.3 to 0.7, scaled so the middle of each
                    // canvas edge gives 1. Alpha is 0.8 inside the square, 0.4 halfway out at x
                    // 0.15, and clamps to 0 in the corners, where the distance passes 1.
                    const float dx = std::max(std::abs(x - 0.5f) - 0.2f, 0.0f);
                    const float dy = std::max(std::abs(y - 0.5f) - 0.2f, 0.0f);
                    const float d = std::sqrt(dx * dx + dy * dy) / 0.3f;
                    return Rgba{0, 0, 0, std::clamp(1.0f - d, 0.0f, 1.0f) * 0.8f};
                });
        // The fade takes 0.3 of 64, about 19 pixels, so it fits within the four margins of 24 and
        // leaves the centre even.
        aBuilder.Add(std::string(MenuPictures::SOFT_SHADOW), 64, 64, c.Bytes(), 24, 24, 24, 24);
    }
    {
        Canvas c(8, 64);
        // Both ends are white and only the alpha changes, so the fade does not darken. Sampled at
        // pixel centres, the alpha byte runs from 253 in the first row to 2 in the last.
        c.Paint(All(), [](float, float y) { return Mix(Hex(0xffffff), Hex(0xffffff, 0.0f), y); });
        aBuilder.Add(std::string(MenuPictures::GRADIENT), 8, 64, c.Bytes());
    }
}
} // namespace

// The same drawing as the AVATAR_GUEST sprite, but as an image of its own at 96 pixels; picture
// units let the same numbers serve both sizes. It is made on the first call and shared after that.
std::shared_ptr<UIImage> MenuPictures::GuestAvatar()
{
    static const std::shared_ptr<UIImage> IMAGE = []
    {
        Canvas c(96, 96);
        VerticalGradient(c, Hex(0x4a5670), Hex(0x252b3a));
        Person(c, 0.5f, 1.0f, Hex(0xc8d0e0));
        return UIImage::Make(c.Width(), c.Height(), c.Bytes());
    }();
    return IMAGE;
}

// Works entirely on the builder it is given, so it can be run again on a new one and yields the
// same pictures. InterfaceAtlas depends on that when it repaints.
void MenuPictures::AddTo(UIAtlasBuilder& aBuilder)
{
    Modes(aBuilder);
    Tracks(aBuilder);
    TimesAndWays(aBuilder);
    Flags(aBuilder);
    Icons(aBuilder);
}

} // namespace vel
