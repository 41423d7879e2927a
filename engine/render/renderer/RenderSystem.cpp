/*
 * Draws a frame: the collected cameras' views, an upscale if they went to a smaller target, the
 * interface on top and then a due screenshot. RenderView runs one view's steps in a fixed order
 * over a ViewPass, which carries viewport, fog, sky plan and the last applied material between
 * them, while mLists holds the gathered items and lights. Helpers pick lights and cut surfaces
 * into screen rectangles by lamp reach. Setup makes the single live system with a GL or a null
 * device, and OnShutdown releases GPU objects before the window closes.
 */
#include "engine/render/renderer/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/device/GlRenderDevice.h"
#include "engine/render/device/NullRenderDevice.h"
#include "engine/render/device/RenderTexture.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/CameraClearFlags.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderViewPass.h"
#include "engine/render/renderer/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#include <set>
#include <tuple>
#endif

namespace vel
{

using namespace RenderPass;

namespace
{

// Points at the live system without owning it. Setup sets it; OnShutdown and the destructor clear
// it only if it is still their own.
RenderSystem* gInstance = nullptr;

} // namespace

bool RenderPass::InMask(int aMask, int aLayer)
{
    // The range test comes first, as a shift by a negative amount or by 32 and more is undefined.
    // Mask 8 holds layer 3: 8 >> 3 is 1.
    return aLayer >= 0 && aLayer < 32 && ((static_cast<unsigned>(aMask) >> aLayer) & 1u) != 0;
}

namespace
{

// Whether a spot's cone can reach a sphere: its light ends at the outer cone.
bool ConeReaches(const LocalLight& aLight, const Vector3& aCenter, float aRadius)
{
    // No cosine lies below -1, so a value like this marks a light without a cone, which shines in
    // all directions.
    if (aLight.cosOuter < -1.5f)
        return true;
    const Vector3 v = aCenter - aLight.position;
    const float ahead = Vector3::Dot(v, aLight.direction);
    if (ahead < -aRadius)
        return false;
    // Distance from the cone's axis by Pythagoras. Rounding can take the difference just below
    // zero, where the root would be NaN.
    const float aside = std::sqrt(std::max(0.0f, v.SqrMagnitude() - ahead * ahead));
    // Signed distance from the sphere's centre to the cone's side, positive outside. At a 45
    // degree half angle, a centre 10 ahead and 12 aside is 0.707 * 2 = 1.41 out, so a radius of 2
    // is reached. Near the apex the value is too small rather than too large, which keeps a light
    // instead of losing it.
    return aside * aLight.cosOuter - ahead * aLight.sinOuter <= aRadius;
}

// The brightest lights that reach the box, at most the quality level's count.
int PickLights(const SceneLights& aLights, const DrawItem& aItem, const LocalLight* aOut[Shader::MAX_LIGHTS])
{
    // At quality level 0 the limit is 0: each candidate then fails the last test of the loop and
    // the count stays 0.
    int limit = std::min(Shader::MAX_LIGHTS, QualitySettings::MaxPixelLights());
    float scores[Shader::MAX_LIGHTS] = {};
    int count = 0;
    for (const LocalLight& light : aLights.locals)
    {
        if (!InMask(light.mask, aItem.layer))
            continue;
        Vector3 d = light.position - aItem.center;
        // How far the light lies outside the box on each axis, 0 within its span; the length is
        // the distance to the box's nearest point. A light 5 from the centre along x, with a half
        // size of 2, has a gap of 3.
        Vector3 outside{std::max(0.0f, std::abs(d.x) - aItem.extents.x),
                        std::max(0.0f, std::abs(d.y) - aItem.extents.y),
                        std::max(0.0f, std::abs(d.z) - aItem.extents.z)};
        float gap = outside.Magnitude();
        if (gap > light.range || !ConeReaches(light, aItem.center, aItem.extents.Magnitude()))
            continue;
        float score = light.strength * (1.0f - gap / light.range);
        // Insertion sort, highest score first. When the list is full the newcomer starts one past
        // the end, so the weakest is overwritten instead of moved. With limit 2 and scores 5 and
        // 3, a score of 4 takes slot 1 and the 3 is gone. Equal scores keep the earlier light
        // ahead.
        int at = count < limit ? count++ : limit;
        while (at > 0 && scores[at - 1] < score)
        {
            if (at < limit)
            {
                scores[at] = scores[at - 1];
                aOut[at] = aOut[at - 1];
            }
            --at;
        }
        if (at < limit)
        {
            scores[at] = score;
            aOut[at] = &light;
        }
    }
    return count;
}

// A rectangle of the view in normalised device coordinates, -1 to 1.
struct ScreenRect
{
    // Starts inside out, which counts as empty, and grows with each Add. Points beyond the view,
    // say at x = 2, leave x0 at 1, so clamping to the view still gives an empty rectangle.
    float x0 = 1;
    float y0 = 1;
    float x1 = -1;
    float y1 = -1;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    float Area() const { return Empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
    void Add(float aX, float aY)
    {
        x0 = std::min(x0, aX);
        y0 = std::min(y0, aY);
        x1 = std::max(x1, aX);
        y1 = std::max(y1, aY);
    }
    bool Contains(const ScreenRect& aOther) const
    {
        return aOther.Empty() || (x0 <= aOther.x0 && y0 <= aOther.y0 && x1 >= aOther.x1 && y1 >= aOther.y1);
    }
    ScreenRect Intersect(const ScreenRect& aOther) const
    {
        // Without an overlap the result is inside out and thus Empty.
        return {std::max(x0, aOther.x0), std::max(y0, aOther.y0), std::min(x1, aOther.x1),
                std::min(y1, aOther.y1)};
    }
    ScreenRect Union(const ScreenRect& aOther) const
    {
        // An empty side must not take part: after Intersect its corners can lie anywhere in the
        // view and would stretch the result.
        if (Empty())
            return aOther;
        if (aOther.Empty())
            return *this;
        return {std::min(x0, aOther.x0), std::min(y0, aOther.y0), std::max(x1, aOther.x1),
                std::max(y1, aOther.y1)};
    }
};

// Where a world box can fall in the view: its corners in front of the eye and the points where
// its edges pass the eye's plane, clamped to the view.
ScreenRect ProjectBox(const Matrix4x4& aViewProjection, const Vector3& aMin, const Vector3& aMax)
{
    // Points with a smaller w are not projected as they are: near zero the quotient explodes and
    // behind the eye it changes sign.
    constexpr float NEAREST = 1e-3f;
    Vector4 corners[8];
    // Bits 0, 1 and 2 of the index choose between minimum and maximum along x, y and z, so two
    // corners whose indices differ in one bit share an edge.
    for (int i = 0; i < 8; ++i)
        corners[i] = RenderMath::TransformPoint4(
            aViewProjection,
            Vector3((i & 1) ? aMax.x : aMin.x, (i & 2) ? aMax.y : aMin.y, (i & 4) ? aMax.z : aMin.z));
    ScreenRect rect;
    auto add = [&](const Vector4& aClip) { rect.Add(aClip.x / aClip.w, aClip.y / aClip.w); };
    for (int i = 0; i < 8; ++i)
    {
        const Vector4& a = corners[i];
        if (a.w > NEAREST)
            add(a);
        // Visits each of the twelve edges once, from the end whose bit is clear.
        for (int bit = 1; bit < 8; bit <<= 1)
        {
            if ((i & bit) != 0)
                continue;
            const Vector4& b = corners[i | bit];
            if ((a.w > NEAREST) == (b.w > NEAREST))
                continue;
            // Finds where the edge crosses w = NEAREST; for w from -1 to 1, t is about 0.5.
            // Dividing by so small a w usually throws the point far out on the side where the edge
            // leaves, and the clamp at the end brings it back to the border.
            const float t = (NEAREST - a.w) / (b.w - a.w);
            add(Vector4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, NEAREST});
        }
    }
    // A box wholly behind the eye has added no point and comes out empty.
    return rect.Intersect({-1, -1, 1, 1});
}

// Drops the lamps whose reach falls on none of the item's pixels and puts those that light all
// of them first; returns how many those are. aItemRect is where the item can fall in the view,
// aInside where the others reach it.
int SortLightsByReach(const DrawItem& aItem, const Matrix4x4& aViewProjection,
                      const LocalLight* aLights[Shader::MAX_LIGHTS], int& aCount, ScreenRect& aItemRect,
                      ScreenRect& aInside)
{
    const Vector3 lo = aItem.center - aItem.extents;
    const Vector3 hi = aItem.center + aItem.extents;
    aItemRect = ProjectBox(aViewProjection, lo, hi);
    const LocalLight* whole[Shader::MAX_LIGHTS] = {};
    const LocalLight* part[Shader::MAX_LIGHTS] = {};
    int wholeCount = 0;
    int partCount = 0;
    aInside = ScreenRect{};
    for (int i = 0; i < aCount; ++i)
    {
        const LocalLight& light = *aLights[i];
        // The overlap of the item's box with the box the light reaches; an axis where the minimum
        // passes the maximum means they do not touch.
        const Vector3 a(std::max(lo.x, light.reachMin.x), std::max(lo.y, light.reachMin.y),
                        std::max(lo.z, light.reachMin.z));
        const Vector3 b(std::min(hi.x, light.reachMax.x), std::min(hi.y, light.reachMax.y),
                        std::min(hi.z, light.reachMax.z));
        if (a.x > b.x || a.y > b.y || a.z > b.z)
            continue;
        // Projects the overlap alone, since a lamp in front of or behind the item can share its
        // pixels without reaching its box.
        const ScreenRect reach = ProjectBox(aViewProjection, a, b).Intersect(aItemRect);
        if (reach.Empty())
            continue;
        // Such a light is needed in every rectangle the item is cut into; the others share one
        // rectangle, the union of their reaches.
        if (reach.Contains(aItemRect))
            whole[wholeCount++] = &light;
        else
        {
            part[partCount++] = &light;
            aInside = aInside.Union(reach);
        }
    }
    // Written back only after the loop has read every entry. Within each group the order stays
    // that of PickLights or of the run.
    aCount = 0;
    for (int i = 0; i < wholeCount; ++i)
        aLights[aCount++] = whole[i];
    for (int i = 0; i < partCount; ++i)
        aLights[aCount++] = part[i];
    return wholeCount;
}

// Pixels of a render target, x0 and y0 inside, x1 and y1 past the edge.
struct PixelRect
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    long long Area() const
    {
        // An empty or inside-out rectangle counts as 0, and the product is formed in 64 bits.
        return x1 > x0 && y1 > y0 ? static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0) : 0;
    }
};

// The pixels a rectangle of a view at aX, aY (aWidth x aHeight) touches.
PixelRect ToPixels(const ScreenRect& aRect, int aX, int aY, int aWidth, int aHeight)
{
    // Maps -1 to 1 onto the view's pixels and rounds outwards, so no touched pixel is lost. In a
    // view 800 wide at aX 0, x from 0 to 0.501 becomes 400 to 601.
    const float w = static_cast<float>(aWidth) * 0.5f;
    const float h = static_cast<float>(aHeight) * 0.5f;
    return PixelRect{aX + static_cast<int>(std::floor((aRect.x0 + 1.0f) * w)),
                     aY + static_cast<int>(std::floor((aRect.y0 + 1.0f) * h)),
                     aX + static_cast<int>(std::ceil((aRect.x1 + 1.0f) * w)),
                     aY + static_cast<int>(std::ceil((aRect.y1 + 1.0f) * h))};
}

// A lamp that reaches only part of a large surface on screen lights a draw held to the rectangle
// it reaches, and the rest of the surface draws without it in up to four bands around that. A
// band of fewer pixels than this joins the lamp's draw: a draw more costs about what it saves.
constexpr long long BAND_PIXELS = 12288;

// The bands of aOuter around aInner (which it holds) worth a draw of their own; aInner grows over
// the others. Returns their count.
int BandsAround(const PixelRect& aOuter, PixelRect& aInner, PixelRect aBands[4])
{
    // Top and bottom strips span the full width, side strips only aInner's height, so the rows
    // must be settled before the columns. Take an outer 800 x 600 and an inner x 300 to 500, y 10
    // to 300: the strip of 800 x 10 = 8000 pixels is too small and joins aInner, while 800 x 300
    // beyond it and 300 x 300 on each side stay, which makes three bands.
    auto wide = [&](int aY0, int aY1) { return PixelRect{aOuter.x0, aY0, aOuter.x1, aY1}; };
    if (wide(aOuter.y0, aInner.y0).Area() < BAND_PIXELS)
        aInner.y0 = aOuter.y0;
    if (wide(aInner.y1, aOuter.y1).Area() < BAND_PIXELS)
        aInner.y1 = aOuter.y1;
    if (PixelRect{aOuter.x0, aInner.y0, aInner.x0, aInner.y1}.Area() < BAND_PIXELS)
        aInner.x0 = aOuter.x0;
    if (PixelRect{aInner.x1, aInner.y0, aOuter.x1, aInner.y1}.Area() < BAND_PIXELS)
        aInner.x1 = aOuter.x1;
    int count = 0;
    // Strips that aInner has grown over now have no area and drop out.
    for (const PixelRect& band : {wide(aOuter.y0, aInner.y0), wide(aInner.y1, aOuter.y1),
                                  PixelRect{aOuter.x0, aInner.y0, aInner.x0, aInner.y1},
                                  PixelRect{aInner.x1, aInner.y0, aOuter.x1, aInner.y1}})
        if (band.Area() > 0)
            aBands[count++] = band;
    return count;
}

} // namespace

void RenderPass::AddClusterRuns(const SceneLights& aLights, const DrawItem& aItem,
                                const RenderMath::Frustum& aFrustum, const Vector3& aEye,
                                std::vector<DrawItem>& aOut)
{
    // Consecutive clusters in view that take the same lights draw as one run: a long mesh costs a
    // lamp's per-pixel work only where the lamp reaches, and a draw more only where that changes.
    const bool lit = aItem.material->GetShader() && aItem.material->GetShader()->Desc().lit;
    // The run starts as a copy of the item, so material, matrix and queue carry over; index range,
    // lights and bounds are filled in as clusters join.
    DrawItem run = aItem;
    run.ranged = true;
    bool open = false;
    Vector3 runMin, runMax;
    // Ends the open run, if there is one: its corners become centre and half sizes, and its
    // distance orders the runs of one sub-mesh in DrawOpaque.
    auto close = [&]
    {
        if (!open)
            return;
        open = false;
        run.center = (runMin + runMax) * 0.5f;
        run.extents = (runMax - runMin) * 0.5f;
        run.runDistance = (run.center - aEye).Magnitude();
        aOut.push_back(run);
    };
    for (const MeshCluster& cluster : aItem.mesh->Clusters(aItem.subMesh))
    {
        DrawItem part = aItem;
        RenderMath::TransformBounds(aItem.model, cluster.boundsMin, cluster.boundsMax, part.center,
                                    part.extents);
        // A cluster out of view has to end the run, since a run is one unbroken index range and
        // would draw it as well.
        if (!aFrustum.Intersects(part.center, part.extents))
        {
            close();
            continue;
        }
        const LocalLight* picked[Shader::MAX_LIGHTS] = {};
        const int count = lit ? PickLights(aLights, part, picked) : 0;
        // Joining needs contiguous indices and the same lights in the same order. Lights are
        // ranked by their score at the cluster, so the same lamps in another order start a new
        // run.
        const bool same = open && count == run.lightCount && std::equal(picked, picked + count, run.lights) &&
                          cluster.firstIndex == run.firstIndex + run.indexCount;
        if (!same)
        {
            close();
            open = true;
            run.firstIndex = cluster.firstIndex;
            run.indexCount = 0;
            run.lightCount = count;
            // Copies the unused slots too, so none keeps a pointer from the run before.
            std::copy(picked, picked + Shader::MAX_LIGHTS, run.lights);
            runMin = part.center - part.extents;
            runMax = part.center + part.extents;
        }
        run.indexCount += cluster.indexCount;
        const Vector3 lo = part.center - part.extents;
        const Vector3 hi = part.center + part.extents;
        runMin = Vector3(std::min(runMin.x, lo.x), std::min(runMin.y, lo.y), std::min(runMin.z, lo.z));
        runMax = Vector3(std::max(runMax.x, hi.x), std::max(runMax.y, hi.y), std::max(runMax.z, hi.z));
    }
    // The last run has no following cluster to end it.
    close();
}

namespace
{

// Directions around the camera in rings from straight up to straight down, closest near the
// horizon where a gradient sky changes fastest. aRingEnds[r] is how many indices reach ring r.
std::shared_ptr<Mesh> SkyDome(std::vector<std::pair<float, std::uint32_t>>& aRingEnds)
{
    constexpr float RINGS[] = {90,    74,   58,    44,    32,  23,     16,     11,     7,      4.2f,  2.4f,
                               1.2f,  0.5f, 0.15f, 0.04f, 0,   -0.01f, -0.04f, -0.12f, -0.35f, -0.9f, -1.9f,
                               -3.4f, -5,   -8,    -13,   -20, -30,    -45,    -60,    -75,    -90};
    constexpr int SEGMENTS = 16;
    constexpr int RING_COUNT = static_cast<int>(std::size(RINGS));
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    // A pole is one vertex; every other ring SEGMENTS + 1 (the seam repeats its first).
    std::vector<std::uint32_t> firsts;
    for (int r = 0; r < RING_COUNT; ++r)
    {
        firsts.push_back(static_cast<std::uint32_t>(vertices.size()));
        const float elevation = RINGS[r] * DEGREES_TO_RADIANS;
        const int count = std::abs(RINGS[r]) >= 90 ? 1 : SEGMENTS + 1;
        for (int i = 0; i < count; ++i)
        {
            const float azimuth = static_cast<float>(i) * (2.0f * 3.14159265358979f / SEGMENTS);
            vertices.push_back(Vector3(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                       std::cos(elevation) * std::sin(azimuth)));
        }
    }
    // Each entry holds the index count once its ring is reached, so drawing a prefix of the
    // indices gives the sky down to that ring. The first ring needs none.
    aRingEnds.assign(1, {RINGS[0], 0});
    for (int r = 0; r + 1 < RING_COUNT; ++r)
    {
        const std::uint32_t a = firsts[static_cast<std::size_t>(r)];
        const std::uint32_t b = firsts[static_cast<std::size_t>(r + 1)];
        // A strip that touches a pole takes one triangle per segment, the others two: the first
        // strip ends at 48 indices, the second at 144.
        const bool topPole = std::abs(RINGS[r]) >= 90;
        const bool bottomPole = std::abs(RINGS[r + 1]) >= 90;
        for (std::uint32_t i = 0; i < SEGMENTS; ++i)
        {
            if (!topPole)
                indices.insert(indices.end(), {a + i, a + i + 1, bottomPole ? b : b + i + 1});
            if (!bottomPole)
                indices.insert(indices.end(), {a + (topPole ? 0 : i), b + i + 1, b + i});
        }
        aRingEnds.emplace_back(RINGS[r + 1], static_cast<std::uint32_t>(indices.size()));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Sky");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

// The built-in sky reads its cube only with "_UseCube" 1; otherwise the cheaper gradient.
bool SkyUsesCube(const Material& aSky)
{
    return aSky.GetFloat("_UseCube") > 0.5f;
}

// How far below the horizon the sky is drawn ("_BelowHorizon", degrees): a scene whose ground
// hides the rest saves drawing it, depth-tested, under the whole view.
float SkyBelowHorizon(const Material& aSky)
{
    return std::clamp(aSky.GetFloat("_BelowHorizon"), 0.0f, 90.0f);
}

// What the clear leaves where nothing covers the directions below a sky drawn short of straight
// down: a gradient's colour where it stops, else the camera's background.
Color SkyColorBelowCut(const Material& aSky, const Color& aBackground)
{
    if (SkyUsesCube(aSky))
        return aBackground;
    const Color horizon = aSky.GetColor("_HorizonColor");
    const Color ground = aSky.GetColor("_GroundColor");
    // t is 0 at the horizon and 1 straight down, and the power makes it climb steeply just below
    // the horizon: a cut at 30 degrees gives 0.5 to the 0.4, about 0.76.
    const float t = std::pow(std::sin(SkyBelowHorizon(aSky) * DEGREES_TO_RADIANS), 0.4f);
    return Color{horizon.r + (ground.r - horizon.r) * t, horizon.g + (ground.g - horizon.g) * t,
                 horizon.b + (ground.b - horizon.b) * t, 1};
}

void SetVector(IRenderDeviceInterface& aDevice, int aLocation, float aX, float aY, float aZ, float aW)
{
    // A negative location means the program has no such uniform in use.
    if (aLocation < 0)
        return;
    const float v[4] = {aX, aY, aZ, aW};
    aDevice.SetUniformFloats(aLocation, EUniformType::eVector4, v, 1);
}

} // namespace

RenderSystem::RenderSystem() : mLists(std::make_unique<FrameLists>())
{
    // Only the live system answers: a handler left by a system that never shut down does nothing.
    mSceneLoaded = SceneManager::OnSceneLoaded().Add(
        [this](Scene& aScene)
        {
            if (gInstance == this)
                PrepareFarLevels(aScene);
        });
}

// Every material of the loaded objects (shown or not: an explosion, a lamp switched on later)
// gets each light count it can be drawn with compiled behind the loading screen, and every
// emitter its full storage. On a GL device each program is also drawn once, a point-sized
// triangle the frame's clear then covers: the software rasteriser builds its code for a
// program, its textures and its blending at the first draw, not when the program links.
void RenderSystem::PrepareShadersBeforeNextFrame()
{
    // Only leaves a note: the next OnRender does the work and clears the flag, so repeated calls
    // before then cost nothing more.
    mShadersToPrepare = true;
}

// A device-only mesh keeps no tangents to tell its layout by: the device is asked.
int RenderPass::WarmKindOf(IRenderDeviceInterface& aDevice, Mesh& aMesh)
{
    // Turns the device's layout into the kind that WarmMesh takes; plain floats count as dynamic.
    switch (aDevice.MeshLayout(aMesh.Handle()))
    {
    case EVertexLayout::ePacked:
        return WARM_STATIC;
    case EVertexLayout::ePackedWithTangents:
        return WARM_TANGENTS;
    case EVertexLayout::eFloats:
        break;
    }
    return WARM_DYNAMIC;
}

void RenderSystem::PrepareMaterialBeforeNextFrame(std::shared_ptr<Material> aMaterial, int aLocalLights,
                                                  bool aAsSkybox)
{
    // Null is dropped here because OnRender dereferences every entry.
    if (aMaterial)
        mMaterialsToPrepare.push_back({std::move(aMaterial), aLocalLights, aAsSkybox});
}

GpuHandle RenderSystem::WarmMesh(int aKind)
{
    // Callers take 0 as the sign that nothing can be drawn and skip their warm-up draws.
    if (!mDevice || mHeadless || mDevice->IsNull())
        return 0;
    std::shared_ptr<Mesh>& mesh = mWarmMeshes[aKind];
    if (!mesh)
    {
        mesh = std::make_shared<Mesh>();
        if (aKind == WARM_DYNAMIC)
            mesh->MarkDynamic();
        mesh->SetVertices({Vector3::Zero(), Vector3::Zero(), Vector3::Zero()});
        mesh->SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up()});
        mesh->SetUv({Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}});
        mesh->SetColors({Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1)});
        // Tangents go to this kind alone, as having them changes the vertex layout.
        if (aKind == WARM_TANGENTS)
            mesh->SetTangents({Vector4{1, 0, 0, 1}, Vector4{1, 0, 0, 1}, Vector4{1, 0, 0, 1}});
        mesh->SetTriangles({0, 1, 2});
    }
    return mesh->Handle();
}

void RenderSystem::WarmMaterial(Material& aMaterial, int aFirstLights, int aLastLights, bool aExpFog,
                                GpuHandle aWarm, WarmDrawn& aDrawn)
{
    if (!aMaterial.GetShader())
        return;
    Shader& shader = *aMaterial.GetShader();
    const bool untextured = !aMaterial.HasMainTexture();
    // From no lamps up, every program is linked even where nothing draws (headless); a
    // single count links its own as it is drawn.
    if (aFirstLights <= 0)
        shader.PrepareVariants(aLastLights, untextured, aExpFog);
    if (aWarm == 0)
        return;
    // An unlit shader is warmed without lamps, whatever count was asked for.
    const int lights = shader.Desc().lit ? std::clamp(aLastLights, 0, Shader::MAX_LIGHTS) : 0;
    // From 0 to 2 lamps a lit shader draws three variants; equal first and last counts draw one. A
    // first count above the top is brought down to it, so the loop runs at least once.
    for (int count = std::clamp(aFirstLights, 0, lights); count <= lights; ++count)
    {
        const int variant = Shader::VariantOf(count, untextured, aExpFog);
        // aDrawn keeps each material, variant and mesh from being drawn twice in one warm-up. The
        // entry goes in before Apply, so a failing one is not tried again either.
        if (aDrawn.emplace(&aMaterial, variant, aWarm).second && aMaterial.Apply(*mDevice, variant))
            mDevice->DrawMesh(aWarm, 0, 3);
    }
}

bool RenderSystem::WantsFarLevel(const Mesh& aMesh)
{
    // A dynamic mesh may change its vertices, which would leave a coarser copy out of date.
    return !aMesh.IsDynamic() && aMesh.TriangleCount() >= FAR_LEVEL_TRIANGLES;
}

std::shared_ptr<RenderSystem> RenderSystem::Setup(const RenderSetup& aSetup)
{
    if (gInstance != nullptr)
    {
        Log::Warning("RenderSystem: set up already; the first one stays");
        // A second call ignores aSetup and hands back the running system.
        return gInstance->mSelf.lock();
    }
    std::shared_ptr<RenderSystem> system(new RenderSystem());
    if (!aSetup.headless)
    {
#if defined(__GLIBC__)
        // The software rasteriser's worker threads would each take a heap arena of their own
        // for their few allocations a frame; sharing one keeps about 10 MB less resident.
        mallopt(M_ARENA_MAX, 1);
#endif
        WindowSettings settings;
        settings.title = aSetup.title;
        settings.width = aSetup.width;
        settings.height = aSetup.height;
        settings.vsync = aSetup.vsync;
        settings.hidden = aSetup.hidden;
        system->mWindow = Window::Create(settings);
        // Only a window brings the GL device. If none was wanted or none could be made, the null
        // device below steps in and the program runs on without drawing.
        if (system->mWindow)
        {
            system->mDevice = std::make_shared<GlRenderDevice>();
            system->mHeadless = false;
        }
        else
            Log::Error("RenderSystem: no window; drawing nothing from here on");
    }
    if (!system->mDevice)
    {
        system->mDevice = std::make_shared<NullRenderDevice>();
        Screen::Set(aSetup.width, aSetup.height, 96.0f);
    }
    IRenderDeviceInterface::SetCurrent(system->mDevice);
    system->mWidth = Screen::Width();
    system->mHeight = Screen::Height();
    system->SetRenderScale(aSetup.renderScale);
    system->mSkyMesh = SkyDome(system->mSkyRingEnds);
    gInstance = system.get();
    // A weak reference, so the system does not keep itself alive; a repeated Setup locks it to
    // return an owner.
    system->mSelf = system;
    Engine::Instance().AddSystem(system);
    return system;
}

RenderSystem* RenderSystem::Instance()
{
    return gInstance;
}

RenderSystem::~RenderSystem()
{
    // After its own shutdown another system may have been set up, whose pointer must stay.
    if (gInstance == this)
        gInstance = nullptr;
}

bool RenderSystem::IsHeadless() const
{
    return mHeadless;
}

void RenderSystem::OnShutdown()
{
    // Taken off while this object still exists, as the handler captures this.
    SceneManager::OnSceneLoaded().Remove(mSceneLoaded);
    if (gInstance == this)
        gInstance = nullptr;
    // GL objects go while the context still exists; assets notice the new generation.
    mInterface.Clear();
    mFlares.Clear();
    mUpscaleMesh.reset();
    mUpscaleMaterial.reset();
    mSceneTarget.reset();
    mSkyMesh.reset();
    for (std::shared_ptr<Mesh>& mesh : mWarmMeshes)
        mesh.reset();
    IRenderDeviceInterface::SetCurrent(nullptr);
    // A null device takes over, so calls that still come through mDevice have a target. The window
    // goes last, after everything that needs its context.
    mDevice = std::make_shared<NullRenderDevice>();
    mWindow.reset();
}

void RenderSystem::OnRender()
{
    using Clock = std::chrono::steady_clock;
    // Milliseconds of processor time used by this thread. Set beside the wall clock, it tells work
    // from waiting.
    auto cpuNow = []
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    // Warm-ups run before the timers start, so their cost stays out of the frame's figures.
    if (mShadersToPrepare)
    {
        mShadersToPrepare = false;
        PrepareShaders();
    }
    if (!mMaterialsToPrepare.empty())
    {
        WarmDrawn drawn;
        const GpuHandle warm = WarmMesh(WARM_STATIC);
        // In the target the scene draws into, as the race's warm-up does.
        mDevice->BindRenderTarget(SceneTarget());
        for (const MaterialToPrepare& entry : mMaterialsToPrepare)
        {
            // An ordinary material draws just the lamp count it was queued with. A sky is applied
            // the way DrawSky does it: no lamps, and untextured unless it reads its cube.
            if (!entry.skybox)
                WarmMaterial(*entry.material, entry.lights, entry.lights, false, warm, drawn);
            else if (warm != 0 && entry.material->Apply(
                                      *mDevice, Shader::VariantOf(0, !SkyUsesCube(*entry.material), false)))
                mDevice->DrawMesh(warm, 0, 3);
        }
        mMaterialsToPrepare.clear();
        mDevice->BindRenderTarget(0);
    }
    const auto start = Clock::now();
    const double cpuStart = cpuNow();
    RenderFrame();
    const auto drawn = Clock::now();
    const double cpuDrawn = cpuNow();
    if (mWindow)
    {
        mWindow->Present();
        mDevice->EndFrame();
    }
    // The timings go in after RenderFrame, which replaces mLastStats as a whole.
    mLastStats.submitMilliseconds = std::chrono::duration<double, std::milli>(drawn - start).count();
    mLastStats.presentMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
    mLastStats.submitCpuMilliseconds = cpuDrawn - cpuStart;
    mLastStats.presentCpuMilliseconds = cpuNow() - cpuDrawn;
}

void RenderSystem::RenderFrame()
{
    ++mFrame;
    mStats = {};
    mDevice->ResetStats();
    mWidth = Screen::Width();
    mHeight = Screen::Height();

    const std::vector<Camera*>& cameras = CollectCameras();
    mDevice->BindRenderTarget(0);
    mDevice->SetViewport(0, 0, mWidth, mHeight);
    // With no camera to clear the window, it is cleared to black here.
    if (cameras.empty())
        mDevice->Clear(true, true, 0, 0, 0, 1);
    // 0 means the cameras draw straight into the window; otherwise they share a smaller target
    // that is scaled up below.
    mFrameSceneTarget = cameras.empty() ? 0 : SceneTarget();
    // Needed even after SceneTarget ran: on a null device it returns 0 but may have set a reduced
    // scene size.
    if (mFrameSceneTarget == 0)
    {
        mSceneWidth = mWidth;
        mSceneHeight = mHeight;
    }
    for (Camera* camera : cameras)
        RenderCamera(*camera);
    if (mFrameSceneTarget != 0)
    {
        mDevice->BindRenderTarget(0);
        mDevice->SetViewport(0, 0, mWidth, mHeight);
        // Called for its side effect: it makes mUpscaleMesh on first use, before the next line
        // asks for the handle.
        Upscaler();
        DrawUpscale(mUpscaleMesh->Handle());
    }
    mFrameSceneTarget = 0;

    UpdateRendererVisibility();

    mDevice->BindRenderTarget(0);
    mDevice->SetViewport(0, 0, mWidth, mHeight);
    // Runs before mInterface is drawn, so what it adds appears in this frame. Both come after the
    // upscale and thus use the window's own resolution.
    if (mOverlay)
        mOverlay(mInterface);
    mInterface.Draw(*mDevice, mWidth, mHeight);

    mStats.drawCalls = mDevice->Stats().drawCalls;
    mStats.triangles = mDevice->Stats().triangles;
    mLastStats = mStats;
    // Due at the chosen frame or when the program is about to quit, whichever comes first; a
    // negative mFinalFrame leaves only the quit. Clearing the path makes it fire once. It takes
    // the place of another screenshot waiting for this frame.
    if (!mFinalScreenshotPath.empty() &&
        ((mFinalFrame >= 0 && Time::FrameCount() >= mFinalFrame) || Engine::Instance().QuitRequested()))
    {
        mScreenshotPath = mFinalScreenshotPath;
        mFinalScreenshotPath.clear();
    }
    // Comes before OnRender presents the window, while the finished image can still be read.
    if (!mScreenshotPath.empty())
    {
        WriteScreenshot(mScreenshotPath);
        mScreenshotPath.clear();
    }
}

void RenderSystem::RenderView(const View& aView)
{
    // Each step feeds the next: the sky plan looks at the collected opaque items and the clear
    // follows the plan. The sky comes after the opaque items, to fill only what they leave, and
    // blended items come last because they mix with both.
    ViewPass pass{.view = aView};
    BeginView(pass);
    CollectView(pass);
    PlanSky(pass);
    ClearView(pass);
    DrawOpaque(pass);
    DrawSky(pass);
    DrawTransparent(pass);
    if (aView.flares)
        DrawFlares(pass);
}

void RenderSystem::BeginView(ViewPass& aPass)
{
    const View& view = aPass.view;
    mDevice->BindRenderTarget(view.target);
    // Adding 0.5 rounds to the nearest pixel: half of 801 is 400.5 and becomes 401. Width and
    // height are kept to at least one pixel.
    aPass.x = static_cast<int>(view.viewport.x * view.targetWidth + 0.5f);
    aPass.y = static_cast<int>(view.viewport.y * view.targetHeight + 0.5f);
    aPass.width = std::max(1, static_cast<int>(view.viewport.width * view.targetWidth + 0.5f));
    aPass.height = std::max(1, static_cast<int>(view.viewport.height * view.targetHeight + 0.5f));
    mDevice->SetViewport(aPass.x, aPass.y, aPass.width, aPass.height);
    aPass.partial =
        aPass.x != 0 || aPass.y != 0 || aPass.width != view.targetWidth || aPass.height != view.targetHeight;
    aPass.flags = static_cast<ECameraClearFlags>(view.clearFlags);
    aPass.viewProjection = RenderMath::Multiply(view.projection, view.view);
    aPass.frustum = RenderMath::Frustum::FromMatrix(aPass.viewProjection);
    // Pixels covered by one unit at distance 1 in a perspective view. With 90 degrees and 600 rows
    // it is 300, so a unit 10 away covers 30.
    aPass.pixelsPerUnit = view.projection(1, 1) * static_cast<float>(aPass.height) * 0.5f;
    aPass.farLevels = !mDevice->IsNull();
    aPass.expFog = RenderSettings::Fog() && RenderSettings::FogMode() != EFogMode::eLinear;
    if (RenderSettings::Fog())
    {
        const float start = RenderSettings::FogStartDistance();
        const float end = RenderSettings::FogEndDistance();
        // z and w below are slope and offset of (end - distance) / span: for 0 to 300, a distance
        // of 150 gives 0.5. The floor keeps the division finite when the end does not lie beyond
        // the start.
        const float span = std::max(end - start, 0.0001f);
        aPass.fog = Vector4{static_cast<float>(static_cast<int>(RenderSettings::FogMode()) + 1),
                            RenderSettings::FogDensity(), -1.0f / span, end / span};
    }
    aPass.fogColor = RenderSettings::FogColor();
    aPass.ambient = RenderSettings::AmbientLight();
}

// The sky fills every pixel the opaque pass leaves, so its colour clear is needless unless
// something in that pass blends with what lies below, or the sky stops short of the ground.
void RenderSystem::PlanSky(ViewPass& aPass)
{
    aPass.sky = aPass.flags == ECameraClearFlags::eSkybox && RenderSettings::Skybox() && mSkyMesh;
    aPass.skyCube = aPass.sky && SkyUsesCube(*RenderSettings::Skybox());
    // The rings down to where the sky stops.
    aPass.skyIndices = 0;
    aPass.skyWhole = true;
    if (aPass.sky)
    {
        const float below = -SkyBelowHorizon(*RenderSettings::Skybox());
        // Goes down ring by ring and stops at the first one at or below the cut. A cut 10 degrees
        // below the horizon draws as far as the ring at -13.
        for (const auto& [elevation, end] : mSkyRingEnds)
        {
            aPass.skyIndices = end;
            if (elevation <= below)
                break;
        }
        aPass.skyWhole = aPass.skyIndices == mSkyRingEnds.back().second;
    }
    bool skyCovers = aPass.sky && aPass.skyWhole && RenderSettings::Skybox()->GetShader() &&
                     RenderSettings::Skybox()->GetShader()->Desc().blend == EBlendMode::eOpaque;
    // One item that blends, or has no shader, is enough to bring the colour clear back: it could
    // mix with pixels of an earlier frame.
    for (const DrawItem& item : mLists->opaque)
        skyCovers = skyCovers && item.material->GetShader() &&
                    item.material->GetShader()->Desc().blend == EBlendMode::eOpaque;
    aPass.skyCovers = skyCovers;
    const Color& bg = aPass.view.background;
    aPass.clearColor = aPass.sky && !aPass.skyWhole ? SkyColorBelowCut(*RenderSettings::Skybox(), bg) : bg;
}

void RenderSystem::ClearView(ViewPass& aPass)
{
    IRenderDeviceInterface& device = *mDevice;
    const Color& clearColor = aPass.clearColor;
    // A GL clear ignores the viewport but obeys the scissor. Without it a view on part of the
    // target would wipe the rest.
    device.SetScissor(aPass.partial, aPass.x, aPass.y, aPass.width, aPass.height);
    switch (aPass.flags)
    {
    case ECameraClearFlags::eSkybox:
    case ECameraClearFlags::eSolidColor:
        // For a solid colour skyCovers is false, so the same call clears colour there and may
        // leave it out under a full sky.
        device.Clear(!aPass.skyCovers, true, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        break;
    case ECameraClearFlags::eDepth:
        device.Clear(false, true, 0, 0, 0, 0);
        break;
    case ECameraClearFlags::eNothing:
        break;
    }
    device.SetScissor(false, 0, 0, 0, 0);
}

void RenderSystem::DrawOpaque(ViewPass& aPass)
{
    std::vector<DrawItem>& opaque = mLists->opaque;
    // Near items first within a queue, so the depth test can reject hidden pixels before they are
    // shaded. Comparing mesh pointers means nothing in itself but keeps the parts of one mesh
    // together.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b)
              {
                  if (a.queue != b.queue)
                      return a.queue < b.queue;
                  if (a.distance != b.distance)
                      return a.distance < b.distance;
                  // One mesh's sub-meshes in their order (content lists what stands on top first),
                  // each one's runs near to far.
                  if (a.mesh != b.mesh)
                      return a.mesh < b.mesh;
                  if (a.subMesh != b.subMesh)
                      return a.subMesh < b.subMesh;
                  if (a.runDistance != b.runDistance)
                      return a.runDistance < b.runDistance;
                  return a.material < b.material;
              });
    for (const DrawItem& item : opaque)
        DrawLit(aPass, item);
}

void RenderSystem::DrawSky(ViewPass& aPass)
{
    if (!aPass.sky)
        return;
    DrawItem sky;
    sky.mesh = mSkyMesh.get();
    sky.handle = mSkyMesh->Handle();
    sky.material = RenderSettings::Skybox().get();
    sky.untextured = !aPass.skyCube;
    // Limits the draw to the planned indices, which leaves out the rings below the cut.
    sky.ranged = true;
    sky.indexCount = aPass.skyIndices;
    DrawLit(aPass, sky);
}

void RenderSystem::DrawTransparent(ViewPass& aPass)
{
    std::vector<DrawItem>& transparent = mLists->transparent;
    // Ties keep their gathering order (no stable sort: it takes a scratch buffer).
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b)
              {
                  if (a.queue != b.queue)
                      return a.queue < b.queue;
                  // Far to near, since each item blends over what is already drawn.
                  if (a.distance != b.distance)
                      return a.distance > b.distance;
                  return a.order < b.order;
              });
    for (const DrawItem& item : transparent)
        DrawLit(aPass, item);
}

void RenderSystem::DrawFlares(ViewPass& aPass)
{
    CollectFlares(aPass);
    mFlares.Draw(*mDevice, aPass.width, aPass.height);
}

void RenderSystem::Submit(ViewPass& aPass, const DrawItem& aItem, const LocalLight* const* aLights,
                          int aCount)
{
    IRenderDeviceInterface& device = *mDevice;
    const View& view = aPass.view;
    const SceneLights& lights = mLists->lights;
    const Shader& shader = *aItem.material->GetShader();
    int variant = Shader::VariantOf(aCount, aItem.untextured, aPass.expFog);
    // Material state is set only when something differs from the previous draw of this view; the
    // uniforms further down are sent for every draw.
    if (aItem.material != aPass.current || variant != aPass.currentVariant ||
        aItem.mirrored != aPass.currentMirrored)
    {
        // When Apply fails the item is skipped, and the null makes the next item apply its
        // material afresh.
        aPass.current = aItem.material->Apply(device, variant) ? aItem.material : nullptr;
        aPass.currentVariant = variant;
        aPass.currentMirrored = aItem.mirrored;
        if (aPass.current == nullptr)
            return;
        const ShaderDesc& desc = shader.Desc();
        // A mirroring matrix reverses the triangles' winding, so the culled side is swapped, after
        // Apply so that this setting holds. As mirroring is part of the test above, the next
        // unmirrored item applies its material again and gets its own side back.
        if (aItem.mirrored && desc.cull != ECullMode::eOff)
            device.SetState(desc.blend, desc.depthTest, desc.depthWrite,
                            desc.cull == ECullMode::eBack ? ECullMode::eFront : ECullMode::eBack);
    }
    const Shader::BuiltinLocations& at = shader.Builtins(variant);
    device.SetUniformFloats(at.model, EUniformType::eMatrix4, aItem.model.m, 1);
    device.SetUniformFloats(at.viewProj, EUniformType::eMatrix4, aPass.viewProjection.m, 1);
    // Works out the inverse only for programs that use the matrix.
    if (at.normalMatrix >= 0)
    {
        Matrix4x4 normal = RenderMath::NormalMatrix(aItem.model);
        device.SetUniformFloats(at.normalMatrix, EUniformType::eMatrix4, normal.m, 1);
    }
    const Vector4& fog = aPass.fog;
    const Color& fogColor = aPass.fogColor;
    const Color& ambient = aPass.ambient;
    SetVector(device, at.cameraPos, view.position.x, view.position.y, view.position.z, 1);
    SetVector(device, at.fogParams, fog.x, fog.y, fog.z, fog.w);
    SetVector(device, at.fogColor, fogColor.r, fogColor.g, fogColor.b, 1);
    if (shader.Desc().lit)
    {
        SetVector(device, at.ambient, ambient.r, ambient.g, ambient.b, 1);
        // An item outside the sun's mask gets a black sun instead of a different program.
        bool sun = lights.hasSun && InMask(lights.sunMask, aItem.layer);
        SetVector(device, at.sunDir, lights.sunDirection.x, lights.sunDirection.y, lights.sunDirection.z, 1);
        SetVector(device, at.sunColor, sun ? lights.sunColor.r : 0, sun ? lights.sunColor.g : 0,
                  sun ? lights.sunColor.b : 0, 1);
        if (aCount > 0)
        {
            float positions[Shader::MAX_LIGHTS * 4] = {};
            float directions[Shader::MAX_LIGHTS * 4] = {};
            float colors[Shader::MAX_LIGHTS * 4] = {};
            for (int i = 0; i < aCount; ++i)
            {
                const LocalLight& l = *aLights[i];
                // Each lamp fills three vectors, and their fourth components carry the falloff and
                // cone numbers. A range of 10 puts 0.01 here.
                const float p[4] = {l.position.x, l.position.y, l.position.z, 1.0f / (l.range * l.range)};
                const float d[4] = {l.direction.x, l.direction.y, l.direction.z, l.edgeScale};
                const float c[4] = {l.color.r, l.color.g, l.color.b, l.edgeBias};
                std::copy(p, p + 4, positions + i * 4);
                std::copy(d, d + 4, directions + i * 4);
                std::copy(c, c + 4, colors + i * 4);
            }
            device.SetUniformFloats(at.lightPos, EUniformType::eVector4, positions, aCount);
            device.SetUniformFloats(at.lightDir, EUniformType::eVector4, directions, aCount);
            device.SetUniformFloats(at.lightColor, EUniformType::eVector4, colors, aCount);
        }
    }
    // firstIndex counts from the start of the sub-mesh, so the sub-mesh's own offset is added.
    if (aItem.ranged)
        device.DrawMesh(aItem.handle, aItem.mesh->SubMeshOffset(aItem.subMesh) + aItem.firstIndex,
                        aItem.indexCount);
    else
        device.DrawMesh(aItem.handle, aItem.mesh->SubMeshOffset(aItem.subMesh),
                        static_cast<std::uint32_t>(aItem.mesh->IndexCount(aItem.subMesh)));
}

void RenderSystem::DrawLit(ViewPass& aPass, const DrawItem& aItem)
{
    IRenderDeviceInterface& device = *mDevice;
    const Shader& shader = *aItem.material->GetShader();
    const LocalLight* picked[Shader::MAX_LIGHTS] = {};
    int count = 0;
    // A count of 0 or more means the lights are settled, as for the runs of AddClusterRuns; a
    // negative one leaves the choice to this method.
    if (aItem.lightCount >= 0)
    {
        count = aItem.lightCount;
        std::copy(aItem.lights, aItem.lights + count, picked);
    }
    else if (shader.Desc().lit)
        count = PickLights(mLists->lights, aItem, picked);
    // Only opaque items that write depth and have a lamp are cut up; the rest are drawn once with
    // all their lights.
    const bool splittable = count > 0 && aItem.queue < OPAQUE_LIMIT && shader.Desc().depthWrite &&
                            shader.Desc().blend == EBlendMode::eOpaque;
    ScreenRect itemRect;
    ScreenRect inside;
    // The sorting can also lower count, when a lamp touches none of the item's pixels. Where
    // nothing may be split, whole equals count and the plain draw follows.
    const int whole =
        splittable ? SortLightsByReach(aItem, aPass.viewProjection, picked, count, itemRect, inside) : count;
    if (whole == count)
    {
        Submit(aPass, aItem, picked, count);
        return;
    }
    // The lamps' share is drawn first in the rectangle they reach, then the bands around it
    // without them.
    const PixelRect outer = ToPixels(itemRect, aPass.x, aPass.y, aPass.width, aPass.height);
    PixelRect lit = ToPixels(inside, aPass.x, aPass.y, aPass.width, aPass.height);
    // Keeps the lamps' rectangle within the item's, as BandsAround requires.
    lit = {std::max(lit.x0, outer.x0), std::max(lit.y0, outer.y0), std::min(lit.x1, outer.x1),
           std::min(lit.y1, outer.y1)};
    PixelRect bands[4];
    const int bandCount = BandsAround(outer, lit, bands);
    // Every strip was too small, so the lamps' rectangle has grown over the whole item and one
    // draw is enough.
    if (bandCount == 0)
    {
        Submit(aPass, aItem, picked, count);
        return;
    }
    device.SetScissor(true, lit.x0, lit.y0, lit.x1 - lit.x0, lit.y1 - lit.y0);
    Submit(aPass, aItem, picked, count);
    for (int i = 0; i < bandCount; ++i)
    {
        const PixelRect& band = bands[i];
        device.SetScissor(true, band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
        // SortLightsByReach put the lamps that light every pixel first, so the first whole entries
        // are the ones a band needs. The rectangles do not overlap, and no pixel is drawn by two
        // of them.
        Submit(aPass, aItem, picked, whole);
    }
    // Left on, the scissor would crop the draws that follow.
    device.SetScissor(false, 0, 0, 0, 0);
}

bool RenderSystem::RenderToCubemap(const Vector3& aPosition, Cubemap& aCubemap, int aCullingMask, float aNear,
                                   float aFar)
{
    if (mHeadless)
        return false;
    int size = aCubemap.Size();
    RenderTexture target(size, size);
    // Forward and up axis of each face. The two y faces take their up from z, since y would be
    // parallel to the view and LookTo could form no right axis.
    const Vector3 AXES[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vector3 UPS[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    std::vector<std::uint8_t> pixels;
    for (int face = 0; face < 6; ++face)
    {
        View view;
        view.view = RenderMath::LookTo(aPosition, AXES[face], UPS[face]);
        // 90 degrees at aspect 1 makes the six views meet at their edges and cover every
        // direction.
        view.projection = RenderMath::Perspective(90, 1, aNear, aFar);
        view.position = aPosition;
        Vector3 right = Vector3::Cross(UPS[face], AXES[face]).Normalized();
        view.right = right;
        view.up = UPS[face];
        view.target = target.Target();
        view.targetWidth = size;
        view.targetHeight = size;
        view.clearFlags = static_cast<int>(ECameraClearFlags::eSkybox);
        view.cullingMask = aCullingMask;
        view.flares = false;
        view.nearPlane = aNear;
        RenderView(view);
        // A failed read ends the work at once; faces set before it keep their new pixels.
        if (!target.ReadPixels(pixels))
            return false;
        // Each texel takes the rendered pixel its direction falls on.
        std::vector<std::uint8_t> faceData(static_cast<std::size_t>(size) * size * 4);
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
            {
                // Samples at texel centres: with size 4, column 0 gives -0.75.
                float s = (column + 0.5f) / size * 2 - 1;
                float t = (row + 0.5f) / size * 2 - 1;
                Vector3 d = Cubemap::Direction(static_cast<ECubemapFace>(face), s, t);
                // Dividing by this projects the direction onto the plane one unit ahead, where a
                // 90 degree view spans -1 to 1 both ways.
                float forward = Vector3::Dot(d, AXES[face]);
                float u = Vector3::Dot(d, right) / forward;
                float v = Vector3::Dot(d, UPS[face]) / forward;
                // Exactly 1 would give the index size, one past the last pixel; the clamp catches
                // that and rounding.
                int px = std::clamp(static_cast<int>((u * 0.5f + 0.5f) * size), 0, size - 1);
                int py = std::clamp(static_cast<int>((v * 0.5f + 0.5f) * size), 0, size - 1);
                std::copy_n(&pixels[(static_cast<std::size_t>(py) * size + px) * 4], 4,
                            &faceData[(static_cast<std::size_t>(row) * size + column) * 4]);
            }
        aCubemap.SetFace(static_cast<ECubemapFace>(face), faceData);
    }
    mDevice->BindRenderTarget(0);
    return true;
}

void RenderSystem::SetRenderScale(float aScale)
{
    const bool automatic = aScale == 0.0f;
    // Written as a negated range test so that NaN, which fails every comparison, is turned away
    // too.
    if (!automatic && !(aScale >= MIN_RENDER_SCALE && aScale <= 1.0f))
    {
        Log::Warning("RenderSystem: render scale " + std::to_string(aScale) + " is not 0 (automatic) or " +
                     std::to_string(MIN_RENDER_SCALE) + " to 1; automatic");
        aScale = 0.0f;
    }
    mRenderScale = aScale;
}

void RenderSystem::SceneSizeFor(int aWidth, int aHeight, float aScale, int& aSceneWidth, int& aSceneHeight)
{
    float scale = aScale;
    // 0 lies outside the range, so the automatic setting takes this branch.
    if (!(scale >= MIN_RENDER_SCALE && scale <= 1.0f))
    {
        const double pixels = static_cast<double>(aWidth) * static_cast<double>(aHeight);
        // The pixel count falls with the square of the scale, hence the root: a window of four
        // times AUTO_SCENE_PIXELS gets 0.5 per side. Smaller windows keep their full size.
        scale = pixels > static_cast<double>(AUTO_SCENE_PIXELS)
                    ? static_cast<float>(std::sqrt(static_cast<double>(AUTO_SCENE_PIXELS) / pixels))
                    : 1.0f;
    }
    // Rounds to the nearest pixel and never goes below 1, even for a window without width.
    aSceneWidth =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(aWidth) * scale)), 1, std::max(1, aWidth));
    aSceneHeight = std::clamp(static_cast<int>(std::lround(static_cast<float>(aHeight) * scale)), 1,
                              std::max(1, aHeight));
}

Material* RenderSystem::Upscaler()
{
    if (!mUpscaleMaterial)
    {
        mUpscaleMaterial = Material::Create("Upscale");
        mUpscaleMesh = std::make_shared<Mesh>();
        // A single triangle that reaches past the -1 to 1 square and so covers all of it; the rest
        // is clipped.
        mUpscaleMesh->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 3, 0), Vector3(3, -1, 0)});
        mUpscaleMesh->SetTriangles({0, 1, 2});
    }
    return mUpscaleMaterial.get();
}

void RenderSystem::DrawUpscale(GpuHandle aMesh)
{
    Material& upscale = *Upscaler();
    // Set on each call, because SceneTarget may have put a new texture in place since the last
    // one.
    upscale.SetMainTexture(mSceneTarget);
    if (upscale.Apply(*mDevice, 0))
        mDevice->DrawMesh(aMesh, 0, 3);
}

GpuHandle RenderSystem::SceneTarget()
{
    SceneSizeFor(mWidth, mHeight, mRenderScale, mSceneWidth, mSceneHeight);
    const bool smaller = mSceneWidth != mWidth || mSceneHeight != mHeight;
    // The old target goes when the scene is back at full size or its size has changed; a new one
    // is made below only if it is needed.
    if (mSceneTarget &&
        (!smaller || mSceneTarget->Width() != mSceneWidth || mSceneTarget->Height() != mSceneHeight))
        mSceneTarget.reset();
    if (!smaller || mDevice->IsNull())
        return 0;
    if (!mSceneTarget)
        mSceneTarget = std::make_shared<RenderTexture>(mSceneWidth, mSceneHeight);
    return mSceneTarget->Target();
}

void RenderSystem::SetFinalScreenshot(std::string aPath, long long aFrames)
{
    // RenderFrame waits for this frame or for a quit request; a negative aFrames leaves the quit
    // alone, and an empty path calls the screenshot off.
    mFinalScreenshotPath = std::move(aPath);
    mFinalFrame = aFrames;
}

bool RenderSystem::WriteScreenshot(const std::string& aPath)
{
    // Reads the window and not the scene target, so the full window size applies.
    mDevice->BindRenderTarget(0);
    return Screenshot::Write(aPath, mWidth, mHeight);
}

} // namespace vel
