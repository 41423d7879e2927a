#pragma once

// The renderer's working state for a frame and for each view it draws, shared by its own steps
// (RenderSystem.cpp) and by what it gathers from the scene's components (RenderSystemGather.cpp).
// Not for use outside the renderer.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/device/Shader.h"
#include "engine/render/renderer/CameraClearFlags.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/renderer/RenderSystem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel
{

class Camera;
class Material;
class Mesh;

namespace RenderPass
{

constexpr int OPAQUE_LIMIT = 2500;
// Meshes of this many triangles or more draw their coarse level when their bounds span less
// than this radius on screen.
constexpr std::size_t FAR_LEVEL_TRIANGLES = 400;
constexpr float FAR_LEVEL_PIXELS = 24.0f;
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
// The warm-up's vertex layouts: static, static with tangents, dynamic.
constexpr int WARM_STATIC = 0;
constexpr int WARM_TANGENTS = 1;
constexpr int WARM_DYNAMIC = 2;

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

bool InMask(int aMask, int aLayer);
// A sub-mesh cut into clusters goes to aOut as runs of the clusters in view that take the same
// lights.
void AddClusterRuns(const SceneLights& aLights, const DrawItem& aItem, const RenderMath::Frustum& aFrustum,
                    const Vector3& aEye, std::vector<DrawItem>& aOut);
// The warm mesh kind that stands for the layout a mesh went to the device in (uploaded now if
// it was not).
int WarmKindOf(IRenderDeviceInterface& aDevice, Mesh& aMesh);

} // namespace RenderPass

struct RenderSystem::FrameLists
{
    std::vector<Camera*> cameras;
    RenderPass::SceneLights lights;
    std::vector<RenderPass::DrawItem> opaque;
    std::vector<RenderPass::DrawItem> transparent;
};

// One view's figures, worked out as its steps run.
struct RenderSystem::ViewPass
{
    const View& view;
    // The viewport in the target's pixels, and whether it leaves part of the target out.
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool partial = false;
    ECameraClearFlags flags = ECameraClearFlags::eSkybox;
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    RenderMath::Frustum frustum{};
    // Pixels a unit spans at a distance of one, on this view's vertical.
    float pixelsPerUnit = 0;
    bool farLevels = false;
    // Mode + 1 (0 without fog), density, and the linear factor as distance * z + w: no fog
    // reads as a factor of 1.
    Vector4 fog{0, 0, 0, 1};
    bool expFog = false;
    Color fogColor{};
    Color ambient{};
    // The sky: whether it draws, from a cube, down to which index, and whether it covers every
    // pixel the opaque pass leaves (then the colour needs no clear).
    bool sky = false;
    bool skyCube = false;
    std::uint32_t skyIndices = 0;
    bool skyWhole = true;
    bool skyCovers = false;
    Color clearColor{};
    // The material state the last draw set.
    Material* current = nullptr;
    int currentVariant = -1;
    bool currentMirrored = false;
};

} // namespace vel
