#include "game/content/CrashPictures.h"

#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vel::CrashPictures
{

namespace
{
constexpr float PI = 3.14159265f;

struct Point
{
    float x;
    float y;
};

// A picture being painted: straight-alpha RGBA, painted over with "source over" blending.
class Canvas
{
public:
    Canvas() : mRgba(static_cast<std::size_t>(WIDTH * HEIGHT * 4), 0) {}

    void Blend(int aX, int aY, float aR, float aG, float aB, float aAlpha)
    {
        if (aX < 0 || aY < 0 || aX >= WIDTH || aY >= HEIGHT || aAlpha <= 0.0f)
            return;
        std::uint8_t* p = &mRgba[static_cast<std::size_t>((aY * WIDTH + aX) * 4)];
        const float a = std::min(aAlpha, 1.0f);
        const float below = static_cast<float>(p[3]) / 255.0f;
        const float out = a + below * (1.0f - a);
        auto channel = [&](std::uint8_t aOld, float aNew)
        {
            const float old = static_cast<float>(aOld) / 255.0f;
            const float mixed = (aNew * a + old * below * (1.0f - a)) / std::max(out, 1e-4f);
            return static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
        };
        p[0] = channel(p[0], aR);
        p[1] = channel(p[1], aG);
        p[2] = channel(p[2], aB);
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }

    // A soft round dot of radius aRadius.
    void Dot(float aX, float aY, float aRadius, float aR, float aG, float aB, float aAlpha)
    {
        const int r = static_cast<int>(std::ceil(aRadius + 1.0f));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
            {
                const int px = static_cast<int>(aX) + x;
                const int py = static_cast<int>(aY) + y;
                const float dx = static_cast<float>(px) + 0.5f - aX;
                const float dy = static_cast<float>(py) + 0.5f - aY;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float cover = std::clamp(aRadius + 0.5f - d, 0.0f, 1.0f);
                Blend(px, py, aR, aG, aB, aAlpha * cover);
            }
    }

    void Line(Point aFrom, Point aTo, float aWidth, float aR, float aG, float aB, float aAlpha)
    {
        const float length = std::hypot(aTo.x - aFrom.x, aTo.y - aFrom.y);
        const int steps = std::max(1, static_cast<int>(length / 0.7f));
        // Dots overlap along the line: each paints a share so the line is even.
        const float share = std::min(1.0f, aAlpha * 0.7f / std::max(aWidth, 0.7f));
        for (int i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Dot(aFrom.x + (aTo.x - aFrom.x) * t, aFrom.y + (aTo.y - aFrom.y) * t, aWidth * 0.5f, aR, aG, aB,
                share);
        }
    }

    std::shared_ptr<UIImage> Image() { return UIImage::Make(WIDTH, HEIGHT, std::move(mRgba)); }

private:
    std::vector<std::uint8_t> mRgba;
};

// A crack: a glint line with a dark edge beside it.
void Crack(Canvas& aCanvas, Point aFrom, Point aTo, float aWidth)
{
    aCanvas.Line({aFrom.x + 1.0f, aFrom.y + 1.0f}, {aTo.x + 1.0f, aTo.y + 1.0f}, aWidth, 0.05f, 0.06f, 0.08f,
                 0.55f);
    aCanvas.Line(aFrom, aTo, aWidth, 0.95f, 0.97f, 1.0f, 0.9f);
}

std::shared_ptr<UIImage> DrawCrackedGlass()
{
    Canvas canvas;
    Random random(2718);
    // The blow lands high on one side: the cracks spread from there over part of the glass and
    // leave the middle of the view, where the car and its wreck are, to be seen through.
    const Point impact{WIDTH * 0.8f, HEIGHT * 0.26f};
    // Cracks run out from the impact, each bending a little at every step.
    constexpr int RAYS = 15;
    std::vector<std::vector<Point>> rays;
    for (int i = 0; i < RAYS; ++i)
    {
        float angle = (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) * 2.0f * PI / RAYS;
        std::vector<Point> ray{impact};
        Point at = impact;
        const float reach = random.Range(0.16f, 0.38f) * WIDTH;
        for (float walked = 0.0f; walked < reach;)
        {
            const float step = random.Range(14.0f, 34.0f);
            angle += random.Range(-0.18f, 0.18f);
            at = {at.x + std::cos(angle) * step, at.y + std::sin(angle) * step};
            ray.push_back(at);
            walked += step;
        }
        for (std::size_t j = 1; j < ray.size(); ++j)
            Crack(canvas, ray[j - 1], ray[j], j < 4 ? 2.2f : 1.4f);
        // A few short branches off the long crack.
        for (std::size_t j = 2; j + 1 < ray.size(); j += 3)
            if (random.Range(0.0f, 1.0f) < 0.5f)
            {
                const float branch = angle + random.Range(-0.9f, 0.9f);
                const float length = random.Range(12.0f, 40.0f);
                Crack(canvas, ray[j],
                      {ray[j].x + std::cos(branch) * length, ray[j].y + std::sin(branch) * length}, 1.0f);
            }
        rays.push_back(std::move(ray));
    }
    // Rings of cracks around the impact join neighbouring rays.
    for (const float radius : {22.0f, 55.0f, 105.0f})
        for (int i = 0; i < RAYS; ++i)
        {
            const std::vector<Point>& a = rays[static_cast<std::size_t>(i)];
            const std::vector<Point>& b = rays[static_cast<std::size_t>((i + 1) % RAYS)];
            auto at = [radius](const std::vector<Point>& aRay)
            {
                for (const Point& p : aRay)
                    if (std::hypot(p.x - aRay.front().x, p.y - aRay.front().y) >= radius)
                        return p;
                return aRay.back();
            };
            if (random.Range(0.0f, 1.0f) < 0.8f)
                Crack(canvas, at(a), at(b), 1.2f);
        }
    // The crushed spot where the glass took the blow.
    for (int i = 0; i < 140; ++i)
    {
        const float angle = random.Range(0.0f, 2.0f * PI);
        const float distance = std::pow(random.Range(0.0f, 1.0f), 2.0f) * 20.0f;
        canvas.Dot(impact.x + std::cos(angle) * distance, impact.y + std::sin(angle) * distance,
                   random.Range(0.6f, 1.8f), 1.0f, 1.0f, 1.0f, 0.5f);
    }
    return canvas.Image();
}

std::shared_ptr<UIImage> DrawBlood()
{
    Canvas canvas;
    Random random(1618);
    struct Splat
    {
        Point Centre;
        float Radius;
    };
    const Splat splats[] = {{{WIDTH * 0.15f, HEIGHT * 0.22f}, 46.0f},
                            {{WIDTH * 0.83f, HEIGHT * 0.18f}, 34.0f},
                            {{WIDTH * 0.62f, HEIGHT * 0.47f}, 22.0f},
                            {{WIDTH * 0.30f, HEIGHT * 0.75f}, 28.0f},
                            {{WIDTH * 0.9f, HEIGHT * 0.8f}, 40.0f}};
    for (const Splat& splat : splats)
    {
        // A blot of overlapping drops, spatters flung around it and runs trickling down.
        // A dark core, then lobes around it that give the blot its ragged edge.
        canvas.Dot(splat.Centre.x, splat.Centre.y, splat.Radius * 0.55f, 0.36f, 0.0f, 0.02f, 0.9f);
        for (int i = 0; i < 14; ++i)
        {
            const float angle = random.Range(0.0f, 2.0f * PI);
            const float distance = random.Range(0.3f, 0.7f) * splat.Radius;
            canvas.Dot(splat.Centre.x + std::cos(angle) * distance,
                       splat.Centre.y + std::sin(angle) * distance, random.Range(0.12f, 0.3f) * splat.Radius,
                       0.42f, 0.0f, 0.02f, 0.9f);
        }
        for (int i = 0; i < 22; ++i)
        {
            const float angle = random.Range(0.0f, 2.0f * PI);
            const float distance = splat.Radius * random.Range(0.8f, 2.2f);
            canvas.Dot(splat.Centre.x + std::cos(angle) * distance,
                       splat.Centre.y + std::sin(angle) * distance, random.Range(1.0f, 4.0f), 0.5f, 0.02f,
                       0.03f, 0.85f);
        }
        for (int i = 0; i < 3; ++i)
        {
            // Rows run top to bottom, so a run goes to larger y.
            const float x = splat.Centre.x + random.Range(-0.5f, 0.5f) * splat.Radius;
            const float top = splat.Centre.y + splat.Radius * 0.3f;
            const float length = random.Range(0.8f, 2.0f) * splat.Radius;
            const float width = random.Range(2.5f, 5.0f);
            canvas.Line({x, top}, {x + random.Range(-3.0f, 3.0f), top + length}, width, 0.42f, 0.0f, 0.02f,
                        0.9f);
            canvas.Dot(x, top + length, width * 0.8f, 0.42f, 0.0f, 0.02f, 0.9f);
        }
    }
    return canvas.Image();
}
} // namespace

const std::shared_ptr<UIImage>& CrackedGlass()
{
    static const std::shared_ptr<UIImage> IMAGE = DrawCrackedGlass();
    return IMAGE;
}

const std::shared_ptr<UIImage>& Blood()
{
    static const std::shared_ptr<UIImage> IMAGE = DrawBlood();
    return IMAGE;
}

} // namespace vel::CrashPictures
