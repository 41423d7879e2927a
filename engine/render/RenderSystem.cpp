#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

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

namespace
{

RenderSystem* gInstance = nullptr;

constexpr int OPAQUE_LIMIT = 2500;
// Meshes of this many triangles or more draw their coarse level when their bounds span less
// than this radius on screen.
constexpr std::size_t FAR_LEVEL_TRIANGLES = 400;
constexpr float FAR_LEVEL_PIXELS = 24.0f;
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

struct LocalLight
{
    Vector3 position;
    Vector3 direction;
    float range = 1;
    float cosOuter = -2;
    float sinOuter = 0;
    // The spot's edge as clamp(cos * scale + bias); a point light has none.
    float edgeScale = 0;
    float edgeBias = 1;
    Color color;
    float strength = 0;
    int mask = -1;
    // The box the light reaches in the world.
    Vector3 reachMin;
    Vector3 reachMax;
};

struct SceneLights
{
    bool hasSun = false;
    Vector3 sunDirection{0, 1, 0};
    Color sunColor{0, 0, 0, 1};
    int sunMask = -1;
    std::vector<LocalLight> locals;
};

struct DrawItem
{
    Mesh* mesh = nullptr;
    GpuHandle handle = 0;
    int subMesh = 0;
    Material* material = nullptr;
    int queue = 0;
    float distance = 0;
    Matrix4x4 model = Matrix4x4::Identity();
    int layer = 0;
    Vector3 center;
    Vector3 extents;
    bool untextured = false;
    // The world matrix mirrors (negative determinant): the winding turns round, so the
    // front face must too.
    bool mirrored = false;
    int order = 0;
    // A run of a sub-mesh's clusters draws these indices, with the lights picked for it.
    bool ranged = false;
    float runDistance = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int lightCount = -1;
    const LocalLight* lights[Shader::MAX_LIGHTS] = {};
};

bool InMask(int aMask, int aLayer)
{
    return aLayer >= 0 && aLayer < 32 && ((static_cast<unsigned>(aMask) >> aLayer) & 1u) != 0;
}

// A point light reaches its sphere; a spot its cone, the tip at the lamp and the cap on that
// sphere (on each axis the farthest a direction inside the cone leans, times the range).
void ReachBox(LocalLight& aLight)
{
    const float d[3] = {aLight.direction.x, aLight.direction.y, aLight.direction.z};
    float lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        if (aLight.cosOuter < -1.5f)
        {
            lo[axis] = -aLight.range;
            hi[axis] = aLight.range;
            continue;
        }
        const float across = std::sqrt(std::max(0.0f, 1.0f - d[axis] * d[axis]));
        auto lean = [&](float aAlong)
        { return aAlong >= aLight.cosOuter ? 1.0f : aAlong * aLight.cosOuter + across * aLight.sinOuter; };
        lo[axis] = std::min(0.0f, -lean(-d[axis])) * aLight.range;
        hi[axis] = std::max(0.0f, lean(d[axis])) * aLight.range;
    }
    aLight.reachMin = aLight.position + Vector3(lo[0], lo[1], lo[2]);
    aLight.reachMax = aLight.position + Vector3(hi[0], hi[1], hi[2]);
}

void GatherLights(SceneLights& lights)
{
    lights = SceneLights{.locals = std::move(lights.locals)};
    lights.locals.clear();
    RenderList<Light>::Instance().ForEach(
        [&](Light& aLight)
        {
            if (!aLight.IsActiveAndEnabled() || aLight.GetTransform() == nullptr)
                return;
            const Transform& transform = *aLight.GetTransform();
            const Color& c = aLight.LightColor();
            float i = aLight.Intensity();
            if (aLight.Type() == ELightType::eDirectional)
            {
                if (lights.hasSun)
                    return;
                lights.hasSun = true;
                lights.sunDirection = (-transform.Forward()).Normalized();
                lights.sunColor = Color{c.r * i, c.g * i, c.b * i, 1};
                lights.sunMask = aLight.CullingMask();
                return;
            }
            LocalLight local;
            local.position = transform.Position();
            local.direction = transform.Forward().Normalized();
            local.range = aLight.Range();
            local.cosOuter = aLight.Type() == ELightType::eSpot
                                 ? std::cos(aLight.SpotAngle() * 0.5f * DEGREES_TO_RADIANS)
                                 : -2;
            // The spot's soft edge runs from the outer cone a quarter of the way in.
            if (local.cosOuter > -1.5f)
            {
                local.edgeScale = 1.0f / std::max((1.0f - local.cosOuter) * 0.25f, 1e-6f);
                local.edgeBias = -local.cosOuter * local.edgeScale;
                local.sinOuter = std::sqrt(std::max(0.0f, 1.0f - local.cosOuter * local.cosOuter));
            }
            local.color = Color{c.r * i, c.g * i, c.b * i, 1};
            local.strength = i * std::max({c.r, c.g, c.b});
            local.mask = aLight.CullingMask();
            ReachBox(local);
            lights.locals.push_back(local);
        });
}

// Whether a spot's cone can reach a sphere: its light ends at the outer cone.
bool ConeReaches(const LocalLight& aLight, const Vector3& aCenter, float aRadius)
{
    if (aLight.cosOuter < -1.5f)
        return true;
    const Vector3 v = aCenter - aLight.position;
    const float ahead = Vector3::Dot(v, aLight.direction);
    if (ahead < -aRadius)
        return false;
    const float aside = std::sqrt(std::max(0.0f, v.SqrMagnitude() - ahead * ahead));
    return aside * aLight.cosOuter - ahead * aLight.sinOuter <= aRadius;
}

// The brightest lights that reach the box, at most the quality level's count.
int PickLights(const SceneLights& aLights, const DrawItem& aItem, const LocalLight* aOut[Shader::MAX_LIGHTS])
{
    int limit = std::min(Shader::MAX_LIGHTS, QualitySettings::MaxPixelLights());
    float scores[Shader::MAX_LIGHTS] = {};
    int count = 0;
    for (const LocalLight& light : aLights.locals)
    {
        if (!InMask(light.mask, aItem.layer))
            continue;
        Vector3 d = light.position - aItem.center;
        Vector3 outside{std::max(0.0f, std::abs(d.x) - aItem.extents.x),
                        std::max(0.0f, std::abs(d.y) - aItem.extents.y),
                        std::max(0.0f, std::abs(d.z) - aItem.extents.z)};
        float gap = outside.Magnitude();
        if (gap > light.range || !ConeReaches(light, aItem.center, aItem.extents.Magnitude()))
            continue;
        float score = light.strength * (1.0f - gap / light.range);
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
        return {std::max(x0, aOther.x0), std::max(y0, aOther.y0), std::min(x1, aOther.x1),
                std::min(y1, aOther.y1)};
    }
    ScreenRect Union(const ScreenRect& aOther) const
    {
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
    constexpr float NEAREST = 1e-3f;
    Vector4 corners[8];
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
        for (int bit = 1; bit < 8; bit <<= 1)
        {
            if ((i & bit) != 0)
                continue;
            const Vector4& b = corners[i | bit];
            if ((a.w > NEAREST) == (b.w > NEAREST))
                continue;
            const float t = (NEAREST - a.w) / (b.w - a.w);
            add(Vector4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, NEAREST});
        }
    }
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
        const Vector3 a(std::max(lo.x, light.reachMin.x), std::max(lo.y, light.reachMin.y),
                        std::max(lo.z, light.reachMin.z));
        const Vector3 b(std::min(hi.x, light.reachMax.x), std::min(hi.y, light.reachMax.y),
                        std::min(hi.z, light.reachMax.z));
        if (a.x > b.x || a.y > b.y || a.z > b.z)
            continue;
        const ScreenRect reach = ProjectBox(aViewProjection, a, b).Intersect(aItemRect);
        if (reach.Empty())
            continue;
        if (reach.Contains(aItemRect))
            whole[wholeCount++] = &light;
        else
        {
            part[partCount++] = &light;
            aInside = aInside.Union(reach);
        }
    }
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
        return x1 > x0 && y1 > y0 ? static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0) : 0;
    }
};

// The pixels a rectangle of a view at aX, aY (aWidth x aHeight) touches.
PixelRect ToPixels(const ScreenRect& aRect, int aX, int aY, int aWidth, int aHeight)
{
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
    for (const PixelRect& band : {wide(aOuter.y0, aInner.y0), wide(aInner.y1, aOuter.y1),
                                  PixelRect{aOuter.x0, aInner.y0, aInner.x0, aInner.y1},
                                  PixelRect{aInner.x1, aInner.y0, aOuter.x1, aInner.y1}})
        if (band.Area() > 0)
            aBands[count++] = band;
    return count;
}

void AddClusterRuns(const SceneLights& aLights, const DrawItem& aItem, const RenderMath::Frustum& aFrustum,
                    const Vector3& aEye, std::vector<DrawItem>& aOut)
{
    // Consecutive clusters in view that take the same lights draw as one run: a long mesh costs a
    // lamp's per-pixel work only where the lamp reaches, and a draw more only where that changes.
    const bool lit = aItem.material->GetShader() && aItem.material->GetShader()->Desc().lit;
    DrawItem run = aItem;
    run.ranged = true;
    bool open = false;
    Vector3 runMin, runMax;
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
        if (!aFrustum.Intersects(part.center, part.extents))
        {
            close();
            continue;
        }
        const LocalLight* picked[Shader::MAX_LIGHTS] = {};
        const int count = lit ? PickLights(aLights, part, picked) : 0;
        const bool same = open && count == run.lightCount && std::equal(picked, picked + count, run.lights) &&
                          cluster.firstIndex == run.firstIndex + run.indexCount;
        if (!same)
        {
            close();
            open = true;
            run.firstIndex = cluster.firstIndex;
            run.indexCount = 0;
            run.lightCount = count;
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
    close();
}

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
    aRingEnds.assign(1, {RINGS[0], 0});
    for (int r = 0; r + 1 < RING_COUNT; ++r)
    {
        const std::uint32_t a = firsts[static_cast<std::size_t>(r)];
        const std::uint32_t b = firsts[static_cast<std::size_t>(r + 1)];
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
    const float t = std::pow(std::sin(SkyBelowHorizon(aSky) * DEGREES_TO_RADIANS), 0.4f);
    return Color{horizon.r + (ground.r - horizon.r) * t, horizon.g + (ground.g - horizon.g) * t,
                 horizon.b + (ground.b - horizon.b) * t, 1};
}

void SetVector(IRenderDeviceInterface& aDevice, int aLocation, float aX, float aY, float aZ, float aW)
{
    if (aLocation < 0)
        return;
    const float v[4] = {aX, aY, aZ, aW};
    aDevice.SetUniformFloats(aLocation, EUniformType::eVector4, v, 1);
}

} // namespace

struct RenderSystem::FrameLists
{
    std::vector<Camera*> cameras;
    SceneLights lights;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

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
    mShadersToPrepare = true;
}

namespace
{
constexpr int WARM_STATIC = 0;
constexpr int WARM_TANGENTS = 1;
constexpr int WARM_DYNAMIC = 2;

// The warm mesh that stands for the layout a mesh went to the device in (uploaded now if it
// was not): a device-only mesh keeps no tangents to tell by.
int WarmKindOf(IRenderDeviceInterface& aDevice, Mesh& aMesh)
{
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
} // namespace

void RenderSystem::PrepareMaterialBeforeNextFrame(std::shared_ptr<Material> aMaterial, int aLocalLights,
                                                  bool aAsSkybox)
{
    if (aMaterial)
        mMaterialsToPrepare.push_back({std::move(aMaterial), aLocalLights, aAsSkybox});
}

GpuHandle RenderSystem::WarmMesh(int aKind)
{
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
    const int lights = shader.Desc().lit ? std::clamp(aLastLights, 0, Shader::MAX_LIGHTS) : 0;
    for (int count = std::clamp(aFirstLights, 0, lights); count <= lights; ++count)
    {
        const int variant = Shader::VariantOf(count, untextured, aExpFog);
        if (aDrawn.emplace(&aMaterial, variant, aWarm).second && aMaterial.Apply(*mDevice, variant))
            mDevice->DrawMesh(aWarm, 0, 3);
    }
}

void RenderSystem::PrepareShaders()
{
    if (!mDevice)
        return;
    // Every lamp loaded counts, switched on or not: a car's head lights come on as the race
    // starts at night, or in a tunnel by day.
    int localLights = 0;
    for (Light* light : Object::FindObjectsOfType<Light>(true))
        localLights += light->Type() != ELightType::eDirectional ? 1 : 0;
    const bool expFog = RenderSettings::Fog() && RenderSettings::FogMode() != EFogMode::eLinear;
    const bool warm = WarmMesh(WARM_STATIC) != 0;
    // The scene's programs warm in the target the window's cameras draw into (smaller than a
    // large window): the rasteriser builds code per kind of target as well.
    const GpuHandle sceneTarget = SceneTarget();
    mDevice->BindRenderTarget(sceneTarget);
    WarmDrawn drawn;
    // The draw lists get room for every loaded material at once, so a blast's puffs or a
    // popup's first frame adds to lists that have it.
    std::size_t opaque = 0;
    std::size_t transparent = 0;
    auto prepare = [&](const std::shared_ptr<Material>& aMaterial, int aKind)
    {
        if (!aMaterial || !aMaterial->GetShader())
            return;
        ++(aMaterial->RenderQueue() < OPAQUE_LIMIT ? opaque : transparent);
        WarmMaterial(*aMaterial, 0, localLights, expFog, WarmMesh(aKind), drawn);
    };
    const std::vector<MeshRenderer*> renderers = Object::FindObjectsOfType<MeshRenderer>(true);
    for (MeshRenderer* renderer : renderers)
    {
        const auto mesh = renderer->CurrentMesh();
        // On this device now (a shared mesh that dropped its copy for an earlier device would
        // otherwise be made again in the first frame it shows), and warmed in the layout it
        // and its coarse level went in.
        const int kind = mesh ? WarmKindOf(*mDevice, *mesh) : WARM_STATIC;
        int farKind = kind;
        if (mesh && WantsFarLevel(*mesh))
            if (const std::shared_ptr<Mesh>& far = mesh->FarLevel())
                farKind = WarmKindOf(*mDevice, *far);
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
        {
            prepare(material, kind);
            if (farKind != kind && material && material->GetShader())
                WarmMaterial(*material, 0, localLights, expFog, WarmMesh(farKind), drawn);
        }
    }
    const std::vector<ParticleSystem*> emitters = Object::FindObjectsOfType<ParticleSystem>(true);
    for (ParticleSystem* particles : emitters)
    {
        prepare(particles->GetMaterial(), WARM_DYNAMIC);
        particles->ReserveStorage();
    }
    mLists->opaque.reserve(opaque);
    mLists->transparent.reserve(transparent);
    RenderList<ParticleSystem>::Instance().Reserve(emitters.size());
    // Renderers and flares join their lists as they are switched on (a car's lamps at night).
    RenderList<MeshRenderer>::Instance().Reserve(renderers.size());
    RenderList<LensFlare>::Instance().Reserve(Object::FindObjectsOfType<LensFlare>(true).size());
    // A lamp's flare: additive and tested against the scene's depth, a state of its own. Headless
    // too, so the flares' batch has its material and storage before the first lamp shows.
    mFlares.AddQuad(Rect(0, 0, 0, 0), Rect(0, 0, 1, 1), Color(0, 0, 0, 0), LensFlare::DefaultImage(), 0,
                    std::nullopt, EBlendMode::eAdditive, 0.0f);
    mFlares.Draw(*mDevice, std::max(1, mSceneWidth), std::max(1, mSceneHeight));
    if (!warm)
        return;
    // The scene's target stretched over the window.
    if (sceneTarget != 0)
    {
        mDevice->BindRenderTarget(0);
        Upscaler();
        mUpscaleMesh->Handle();
        DrawUpscale(WarmMesh(WARM_STATIC));
    }
    mDevice->BindRenderTarget(0);
    // The interface's pictures: colour or alpha alone, each side a power of two or not (the
    // rasteriser samples the two apart), and the plain white of untextured widgets.
    const std::uint8_t texels[4 * 4 * 4] = {};
    float depth = 1;
    for (const int channels : {4, 1})
        for (const int width : {4, 3})
            for (const int height : {4, 3})
                mFlares.AddQuad(Rect(0, 0, 0, 0), Rect(0, 0, 1, 1), Color(0, 0, 0, 0),
                                Texture::Uploaded(width, height, channels, texels, EFilterMode::eBilinear,
                                                  EWrapMode::eClamp),
                                depth++);
    mFlares.AddQuad(Rect(0, 0, 0, 0), Rect(0, 0, 1, 1), Color(0, 0, 0, 0), Texture::Solid({1, 1, 1, 1}),
                    depth);
    mFlares.Draw(*mDevice, std::max(1, Screen::Width()), std::max(1, Screen::Height()));
}

void RenderSystem::PrepareFarLevels(Scene& aScene)
{
    if (!mDevice || mDevice->IsNull())
        return;
    for (GameObject* root : aScene.GetRootGameObjects())
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
            if (auto mesh = renderer->CurrentMesh(); mesh && WantsFarLevel(*mesh))
                mesh->FarLevel();
}

bool RenderSystem::WantsFarLevel(const Mesh& aMesh)
{
    return !aMesh.IsDynamic() && aMesh.TriangleCount() >= FAR_LEVEL_TRIANGLES;
}

std::shared_ptr<RenderSystem> RenderSystem::Setup(const RenderSetup& aSetup)
{
    if (gInstance != nullptr)
    {
        Log::Warning("RenderSystem: set up already; the first one stays");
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
    if (gInstance == this)
        gInstance = nullptr;
}

bool RenderSystem::IsHeadless() const
{
    return mHeadless;
}

void RenderSystem::OnShutdown()
{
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
    mDevice = std::make_shared<NullRenderDevice>();
    mWindow.reset();
}

void RenderSystem::OnRender()
{
    using Clock = std::chrono::steady_clock;
    auto cpuNow = []
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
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

    std::vector<Camera*>& cameras = mLists->cameras;
    cameras.clear();
    RenderList<Camera>::Instance().ForEach(
        [&](Camera& aCamera)
        {
            if (aCamera.IsActiveAndEnabled())
                cameras.push_back(&aCamera);
        });
    // By depth, equal depths in enabling order: a stable insertion sort, there are few cameras.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->Depth() < cameras[j - 1]->Depth(); --j)
            std::swap(cameras[j], cameras[j - 1]);
    mDevice->BindRenderTarget(0);
    mDevice->SetViewport(0, 0, mWidth, mHeight);
    if (cameras.empty())
        mDevice->Clear(true, true, 0, 0, 0, 1);
    mFrameSceneTarget = cameras.empty() ? 0 : SceneTarget();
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
        Upscaler();
        DrawUpscale(mUpscaleMesh->Handle());
    }
    mFrameSceneTarget = 0;

    RenderList<MeshRenderer>::Instance().ForEach([this](MeshRenderer& aRenderer)
                                                 { aRenderer.UpdateVisibility(mFrame); });

    mDevice->BindRenderTarget(0);
    mDevice->SetViewport(0, 0, mWidth, mHeight);
    if (mOverlay)
        mOverlay(mInterface);
    mInterface.Draw(*mDevice, mWidth, mHeight);

    mStats.drawCalls = mDevice->Stats().drawCalls;
    mStats.triangles = mDevice->Stats().triangles;
    mLastStats = mStats;
    if (!mFinalScreenshotPath.empty() &&
        ((mFinalFrame >= 0 && Time::FrameCount() >= mFinalFrame) || Engine::Instance().QuitRequested()))
    {
        mScreenshotPath = mFinalScreenshotPath;
        mFinalScreenshotPath.clear();
    }
    if (!mScreenshotPath.empty())
    {
        WriteScreenshot(mScreenshotPath);
        mScreenshotPath.clear();
    }
}

void RenderSystem::RenderCamera(Camera& aCamera)
{
    const Transform* transform = aCamera.GetTransform();
    if (transform == nullptr)
        return;
    View view;
    view.view = aCamera.WorldToCameraMatrix();
    view.projection = aCamera.ProjectionMatrix();
    view.position = transform->Position();
    view.right = transform->Right();
    view.up = transform->Up();
    if (const auto& target = aCamera.TargetTexture())
    {
        view.target = target->Target();
        view.targetWidth = target->Width();
        view.targetHeight = target->Height();
    }
    else if (mFrameSceneTarget != 0)
    {
        view.target = mFrameSceneTarget;
        view.targetWidth = mSceneWidth;
        view.targetHeight = mSceneHeight;
    }
    else
    {
        view.targetWidth = mWidth;
        view.targetHeight = mHeight;
    }
    view.viewport = aCamera.ViewportRect();
    view.clearFlags = static_cast<int>(aCamera.ClearFlags());
    view.background = aCamera.BackgroundColor();
    view.cullingMask = aCamera.CullingMask();
    view.nearPlane = aCamera.NearClipPlane();
    RenderView(view);
    mDevice->BindRenderTarget(0);
}

void RenderSystem::RenderView(const View& aView)
{
    IRenderDeviceInterface& device = *mDevice;
    device.BindRenderTarget(aView.target);
    int x = static_cast<int>(aView.viewport.x * aView.targetWidth + 0.5f);
    int y = static_cast<int>(aView.viewport.y * aView.targetHeight + 0.5f);
    int width = std::max(1, static_cast<int>(aView.viewport.width * aView.targetWidth + 0.5f));
    int height = std::max(1, static_cast<int>(aView.viewport.height * aView.targetHeight + 0.5f));
    device.SetViewport(x, y, width, height);
    bool partial = x != 0 || y != 0 || width != aView.targetWidth || height != aView.targetHeight;
    auto flags = static_cast<ECameraClearFlags>(aView.clearFlags);
    const Color& bg = aView.background;

    Matrix4x4 viewProjection = RenderMath::Multiply(aView.projection, aView.view);
    RenderMath::Frustum frustum = RenderMath::Frustum::FromMatrix(viewProjection);
    SceneLights& lights = mLists->lights;
    GatherLights(lights);
    std::vector<DrawItem>& opaque = mLists->opaque;
    std::vector<DrawItem>& transparent = mLists->transparent;
    // Pixels a unit spans at a distance of one, on this view's vertical.
    const float pixelsPerUnit = aView.projection(1, 1) * static_cast<float>(height) * 0.5f;
    const bool farLevels = !device.IsNull();
    opaque.clear();
    transparent.clear();
    RenderList<MeshRenderer>::Instance().ForEach(
        [&](MeshRenderer& aRenderer)
        {
            if (!aRenderer.IsActiveAndEnabled() || aRenderer.SharedMaterials().empty())
                return;
            int layer = aRenderer.GetGameObject()->Layer();
            if (!InMask(aView.cullingMask, layer))
                return;
            auto mesh = aRenderer.CurrentMesh();
            if (!mesh || mesh->VertexCount() == 0)
                return;
            Bounds bounds = aRenderer.WorldBounds();
            if (!frustum.Intersects(bounds.center, bounds.extents))
            {
                ++mStats.culledRenderers;
                return;
            }
            ++mStats.visibleRenderers;
            aRenderer.MarkSeen(mFrame);
            const auto& materials = aRenderer.SharedMaterials();
            float distance = (bounds.center - aView.position).Magnitude();
            // A detailed mesh a few pixels across draws its coarse level: on a software
            // rasteriser every triangle costs the submitting thread alike, however small.
            const float pixelRadius =
                bounds.extents.Magnitude() * pixelsPerUnit / std::max(distance, aView.nearPlane);
            if (farLevels && pixelRadius < FAR_LEVEL_PIXELS && !mesh->IsDynamic() &&
                mesh->TriangleCount() >= FAR_LEVEL_TRIANGLES)
                if (const auto& far = mesh->FarLevel())
                    mesh = far;
            GpuHandle handle = mesh->Handle();
            for (std::size_t i = 0; i < materials.size(); ++i)
            {
                if (!materials[i])
                    continue;
                DrawItem item;
                item.mesh = mesh.get();
                item.handle = handle;
                item.subMesh = std::min(static_cast<int>(i), mesh->SubMeshCount() - 1);
                item.material = materials[i].get();
                item.queue = materials[i]->RenderQueue();
                item.distance = distance;
                item.model = aRenderer.GetTransform()->LocalToWorldMatrix();
                item.mirrored = item.model.Determinant() < 0.0f;
                item.layer = layer;
                item.center = bounds.center;
                item.extents = bounds.extents;
                item.untextured = !materials[i]->HasMainTexture();
                item.order = static_cast<int>(opaque.size() + transparent.size());
                std::vector<DrawItem>& list = item.queue < OPAQUE_LIMIT ? opaque : transparent;
                if (mesh->Clusters(item.subMesh).empty())
                    list.push_back(item);
                else
                    AddClusterRuns(lights, item, frustum, aView.position, list);
            }
        });
    RenderList<ParticleSystem>::Instance().ForEach(
        [&](ParticleSystem& aSystem)
        {
            if (!aSystem.IsActiveAndEnabled() || aSystem.ParticleCount() == 0 || !aSystem.GetMaterial())
                return;
            int layer = aSystem.GetGameObject()->Layer();
            if (!InMask(aView.cullingMask, layer))
                return;
            const auto& mesh = aSystem.BuildMesh(aView.right, aView.up);
            DrawItem item;
            item.mesh = mesh.get();
            item.handle = mesh->Handle();
            item.material = aSystem.GetMaterial().get();
            item.queue = item.material->RenderQueue();
            item.untextured = !item.material->HasMainTexture();
            item.layer = layer;
            Vector3 center{(mesh->BoundsMin().x + mesh->BoundsMax().x) * 0.5f,
                           (mesh->BoundsMin().y + mesh->BoundsMax().y) * 0.5f,
                           (mesh->BoundsMin().z + mesh->BoundsMax().z) * 0.5f};
            item.center = center;
            item.extents = (mesh->BoundsMax() - mesh->BoundsMin()) * 0.5f;
            item.distance = (center - aView.position).Magnitude();
            item.order = static_cast<int>(opaque.size() + transparent.size());
            (item.queue < OPAQUE_LIMIT ? opaque : transparent).push_back(item);
        });
    // The sky fills every pixel the opaque pass leaves, so its colour clear is needless unless
    // something in that pass blends with what lies below, or the sky stops short of the ground.
    const bool sky = flags == ECameraClearFlags::eSkybox && RenderSettings::Skybox() && mSkyMesh;
    const bool skyCube = sky && SkyUsesCube(*RenderSettings::Skybox());
    // The rings down to where the sky stops.
    std::uint32_t skyIndices = 0;
    bool skyWhole = true;
    if (sky)
    {
        const float below = -SkyBelowHorizon(*RenderSettings::Skybox());
        for (const auto& [elevation, end] : mSkyRingEnds)
        {
            skyIndices = end;
            if (elevation <= below)
                break;
        }
        skyWhole = skyIndices == mSkyRingEnds.back().second;
    }
    bool skyCovers = sky && skyWhole && RenderSettings::Skybox()->GetShader() &&
                     RenderSettings::Skybox()->GetShader()->Desc().blend == EBlendMode::eOpaque;
    for (const DrawItem& item : opaque)
        skyCovers = skyCovers && item.material->GetShader() &&
                    item.material->GetShader()->Desc().blend == EBlendMode::eOpaque;
    const Color clearColor = sky && !skyWhole ? SkyColorBelowCut(*RenderSettings::Skybox(), bg) : bg;
    device.SetScissor(partial, x, y, width, height);
    switch (flags)
    {
    case ECameraClearFlags::eSkybox:
    case ECameraClearFlags::eSolidColor:
        device.Clear(!skyCovers, true, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        break;
    case ECameraClearFlags::eDepth:
        device.Clear(false, true, 0, 0, 0, 0);
        break;
    case ECameraClearFlags::eNothing:
        break;
    }
    device.SetScissor(false, 0, 0, 0, 0);

    // Front to back: a software rasteriser is bound by fill, and early depth rejects the rest.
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
    // Back to front; ties keep their gathering order (no stable sort: it takes a scratch buffer).
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b)
              {
                  if (a.queue != b.queue)
                      return a.queue < b.queue;
                  if (a.distance != b.distance)
                      return a.distance > b.distance;
                  return a.order < b.order;
              });

    // Mode + 1 (0 without fog), density, and the linear factor as distance * z + w: no fog
    // reads as a factor of 1.
    Vector4 fog{0, 0, 0, 1};
    const bool expFog = RenderSettings::Fog() && RenderSettings::FogMode() != EFogMode::eLinear;
    if (RenderSettings::Fog())
    {
        const float start = RenderSettings::FogStartDistance();
        const float end = RenderSettings::FogEndDistance();
        const float span = std::max(end - start, 0.0001f);
        fog = Vector4{static_cast<float>(static_cast<int>(RenderSettings::FogMode()) + 1),
                      RenderSettings::FogDensity(), -1.0f / span, end / span};
    }
    const Color& fogColor = RenderSettings::FogColor();
    const Color& ambient = RenderSettings::AmbientLight();

    Material* current = nullptr;
    int currentVariant = -1;
    bool currentMirrored = false;
    auto submit = [&](const DrawItem& aItem, const LocalLight* const* aLights, int aCount)
    {
        const Shader& shader = *aItem.material->GetShader();
        int variant = Shader::VariantOf(aCount, aItem.untextured, expFog);
        if (aItem.material != current || variant != currentVariant || aItem.mirrored != currentMirrored)
        {
            current = aItem.material->Apply(device, variant) ? aItem.material : nullptr;
            currentVariant = variant;
            currentMirrored = aItem.mirrored;
            if (current == nullptr)
                return;
            const ShaderDesc& desc = shader.Desc();
            if (aItem.mirrored && desc.cull != ECullMode::eOff)
                device.SetState(desc.blend, desc.depthTest, desc.depthWrite,
                                desc.cull == ECullMode::eBack ? ECullMode::eFront : ECullMode::eBack);
        }
        const Shader::BuiltinLocations& at = shader.Builtins(variant);
        device.SetUniformFloats(at.model, EUniformType::eMatrix4, aItem.model.m, 1);
        device.SetUniformFloats(at.viewProj, EUniformType::eMatrix4, viewProjection.m, 1);
        if (at.normalMatrix >= 0)
        {
            Matrix4x4 normal = RenderMath::NormalMatrix(aItem.model);
            device.SetUniformFloats(at.normalMatrix, EUniformType::eMatrix4, normal.m, 1);
        }
        SetVector(device, at.cameraPos, aView.position.x, aView.position.y, aView.position.z, 1);
        SetVector(device, at.fogParams, fog.x, fog.y, fog.z, fog.w);
        SetVector(device, at.fogColor, fogColor.r, fogColor.g, fogColor.b, 1);
        if (shader.Desc().lit)
        {
            SetVector(device, at.ambient, ambient.r, ambient.g, ambient.b, 1);
            bool sun = lights.hasSun && InMask(lights.sunMask, aItem.layer);
            SetVector(device, at.sunDir, lights.sunDirection.x, lights.sunDirection.y, lights.sunDirection.z,
                      1);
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
        if (aItem.ranged)
            device.DrawMesh(aItem.handle, aItem.mesh->SubMeshOffset(aItem.subMesh) + aItem.firstIndex,
                            aItem.indexCount);
        else
            device.DrawMesh(aItem.handle, aItem.mesh->SubMeshOffset(aItem.subMesh),
                            static_cast<std::uint32_t>(aItem.mesh->IndexCount(aItem.subMesh)));
    };
    auto draw = [&](const DrawItem& aItem)
    {
        const Shader& shader = *aItem.material->GetShader();
        const LocalLight* picked[Shader::MAX_LIGHTS] = {};
        int count = 0;
        if (aItem.lightCount >= 0)
        {
            count = aItem.lightCount;
            std::copy(aItem.lights, aItem.lights + count, picked);
        }
        else if (shader.Desc().lit)
            count = PickLights(lights, aItem, picked);
        const bool splittable = count > 0 && aItem.queue < OPAQUE_LIMIT && shader.Desc().depthWrite &&
                                shader.Desc().blend == EBlendMode::eOpaque;
        ScreenRect itemRect;
        ScreenRect inside;
        const int whole =
            splittable ? SortLightsByReach(aItem, viewProjection, picked, count, itemRect, inside) : count;
        if (whole == count)
        {
            submit(aItem, picked, count);
            return;
        }
        // The lamps' share is drawn first in the rectangle they reach, then the bands around it
        // without them.
        const PixelRect outer = ToPixels(itemRect, x, y, width, height);
        PixelRect lit = ToPixels(inside, x, y, width, height);
        lit = {std::max(lit.x0, outer.x0), std::max(lit.y0, outer.y0), std::min(lit.x1, outer.x1),
               std::min(lit.y1, outer.y1)};
        PixelRect bands[4];
        const int bandCount = BandsAround(outer, lit, bands);
        if (bandCount == 0)
        {
            submit(aItem, picked, count);
            return;
        }
        device.SetScissor(true, lit.x0, lit.y0, lit.x1 - lit.x0, lit.y1 - lit.y0);
        submit(aItem, picked, count);
        for (int i = 0; i < bandCount; ++i)
        {
            const PixelRect& band = bands[i];
            device.SetScissor(true, band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
            submit(aItem, picked, whole);
        }
        device.SetScissor(false, 0, 0, 0, 0);
    };

    for (const DrawItem& item : opaque)
        draw(item);

    if (sky)
    {
        DrawItem sky;
        sky.mesh = mSkyMesh.get();
        sky.handle = mSkyMesh->Handle();
        sky.material = RenderSettings::Skybox().get();
        sky.untextured = !skyCube;
        sky.ranged = true;
        sky.indexCount = skyIndices;
        draw(sky);
    }

    for (const DrawItem& item : transparent)
        draw(item);

    if (aView.flares)
    {
        RenderList<LensFlare>::Instance().ForEach(
            [&](LensFlare& aFlare)
            {
                if (!aFlare.IsActiveAndEnabled() || aFlare.Brightness() <= 0 ||
                    !InMask(aView.cullingMask, aFlare.GetGameObject()->Layer()))
                    return;
                Vector3 position = aFlare.GetTransform()->Position();
                Vector4 clip = RenderMath::TransformPoint4(viewProjection, position);
                if (clip.w <= aView.nearPlane)
                    return;
                float ndcX = clip.x / clip.w;
                float ndcY = clip.y / clip.w;
                if (std::abs(ndcX) > 1.2f || std::abs(ndcY) > 1.2f)
                    return;
                float size =
                    LensFlare::SIZE_PER_BRIGHTNESS * aFlare.Brightness() * static_cast<float>(height);
                float cx = (ndcX * 0.5f + 0.5f) * static_cast<float>(width);
                float cy = (ndcY * 0.5f + 0.5f) * static_cast<float>(height);
                auto image = aFlare.Image() ? aFlare.Image() : LensFlare::DefaultImage();
                // Tested against the frame's depth a little nearer than the lamp, so its own
                // glass never hides it but a body between it and the camera does.
                const Vector3 toCamera = aView.position - position;
                const float distance = toCamera.Magnitude();
                const Vector3 tested =
                    position + toCamera * (std::min(LensFlare::DEPTH_TEST_LEAD, distance * 0.5f) /
                                           std::max(distance, 1e-4f));
                const Vector4 testedClip = RenderMath::TransformPoint4(viewProjection, tested);
                const float depth = std::clamp(testedClip.z / std::max(testedClip.w, 1e-4f), -1.0f, 1.0f);
                mFlares.AddQuad(Rect(cx - size * 0.5f, cy - size * 0.5f, size, size), Rect(0, 0, 1, 1),
                                aFlare.FlareColor(), image, 0, std::nullopt, EBlendMode::eAdditive, depth);
            });
        mFlares.Draw(device, width, height);
    }
}

bool RenderSystem::RenderToCubemap(const Vector3& aPosition, Cubemap& aCubemap, int aCullingMask, float aNear,
                                   float aFar)
{
    if (mHeadless)
        return false;
    int size = aCubemap.Size();
    RenderTexture target(size, size);
    const Vector3 AXES[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vector3 UPS[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    std::vector<std::uint8_t> pixels;
    for (int face = 0; face < 6; ++face)
    {
        View view;
        view.view = RenderMath::LookTo(aPosition, AXES[face], UPS[face]);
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
        if (!target.ReadPixels(pixels))
            return false;
        // Each texel takes the rendered pixel its direction falls on.
        std::vector<std::uint8_t> faceData(static_cast<std::size_t>(size) * size * 4);
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
            {
                float s = (column + 0.5f) / size * 2 - 1;
                float t = (row + 0.5f) / size * 2 - 1;
                Vector3 d = Cubemap::Direction(static_cast<ECubemapFace>(face), s, t);
                float forward = Vector3::Dot(d, AXES[face]);
                float u = Vector3::Dot(d, right) / forward;
                float v = Vector3::Dot(d, UPS[face]) / forward;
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
    if (!(scale >= MIN_RENDER_SCALE && scale <= 1.0f))
    {
        const double pixels = static_cast<double>(aWidth) * static_cast<double>(aHeight);
        scale = pixels > static_cast<double>(AUTO_SCENE_PIXELS)
                    ? static_cast<float>(std::sqrt(static_cast<double>(AUTO_SCENE_PIXELS) / pixels))
                    : 1.0f;
    }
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
        mUpscaleMesh->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 3, 0), Vector3(3, -1, 0)});
        mUpscaleMesh->SetTriangles({0, 1, 2});
    }
    return mUpscaleMaterial.get();
}

void RenderSystem::DrawUpscale(GpuHandle aMesh)
{
    Material& upscale = *Upscaler();
    upscale.SetMainTexture(mSceneTarget);
    if (upscale.Apply(*mDevice, 0))
        mDevice->DrawMesh(aMesh, 0, 3);
}

GpuHandle RenderSystem::SceneTarget()
{
    SceneSizeFor(mWidth, mHeight, mRenderScale, mSceneWidth, mSceneHeight);
    const bool smaller = mSceneWidth != mWidth || mSceneHeight != mHeight;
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
    mFinalScreenshotPath = std::move(aPath);
    mFinalFrame = aFrames;
}

bool RenderSystem::WriteScreenshot(const std::string& aPath)
{
    mDevice->BindRenderTarget(0);
    return Screenshot::Write(aPath, mWidth, mHeight);
}

} // namespace vel
