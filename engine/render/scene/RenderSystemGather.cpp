#include "engine/render/renderer/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Screen.h"
#include "engine/render/device/RenderTexture.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/RenderList.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderViewPass.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// What the renderer gathers from the scene's components (cameras, lights, renderers, emitters,
// flares); the drawing itself knows none of them.

namespace vel
{

using namespace RenderPass;

namespace
{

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

} // namespace

std::vector<Camera*>& RenderSystem::CollectCameras()
{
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
    return cameras;
}

void RenderSystem::UpdateRendererVisibility()
{
    RenderList<MeshRenderer>::Instance().ForEach([this](MeshRenderer& aRenderer)
                                                 { aRenderer.UpdateVisibility(mFrame); });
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

void RenderSystem::CollectView(ViewPass& aPass)
{
    const View& view = aPass.view;
    const RenderMath::Frustum& frustum = aPass.frustum;
    const float pixelsPerUnit = aPass.pixelsPerUnit;
    const bool farLevels = aPass.farLevels;
    SceneLights& lights = mLists->lights;
    GatherLights(lights);
    std::vector<DrawItem>& opaque = mLists->opaque;
    std::vector<DrawItem>& transparent = mLists->transparent;
    opaque.clear();
    transparent.clear();
    RenderList<MeshRenderer>::Instance().ForEach(
        [&](MeshRenderer& aRenderer)
        {
            if (!aRenderer.IsActiveAndEnabled() || aRenderer.SharedMaterials().empty())
                return;
            int layer = aRenderer.GetGameObject()->Layer();
            if (!InMask(view.cullingMask, layer))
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
            float distance = (bounds.center - view.position).Magnitude();
            // A detailed mesh a few pixels across draws its coarse level: on a software
            // rasteriser every triangle costs the submitting thread alike, however small.
            const float pixelRadius =
                bounds.extents.Magnitude() * pixelsPerUnit / std::max(distance, view.nearPlane);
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
                    AddClusterRuns(lights, item, frustum, view.position, list);
            }
        });
    RenderList<ParticleSystem>::Instance().ForEach(
        [&](ParticleSystem& aSystem)
        {
            if (!aSystem.IsActiveAndEnabled() || aSystem.ParticleCount() == 0 || !aSystem.GetMaterial())
                return;
            int layer = aSystem.GetGameObject()->Layer();
            if (!InMask(view.cullingMask, layer))
                return;
            const auto& mesh = aSystem.BuildMesh(view.right, view.up);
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
            item.distance = (center - view.position).Magnitude();
            item.order = static_cast<int>(opaque.size() + transparent.size());
            (item.queue < OPAQUE_LIMIT ? opaque : transparent).push_back(item);
        });
}

void RenderSystem::CollectFlares(ViewPass& aPass)
{
    const View& view = aPass.view;
    const Matrix4x4& viewProjection = aPass.viewProjection;
    const int width = aPass.width;
    const int height = aPass.height;
    RenderList<LensFlare>::Instance().ForEach(
        [&](LensFlare& aFlare)
        {
            if (!aFlare.IsActiveAndEnabled() || aFlare.Brightness() <= 0 ||
                !InMask(view.cullingMask, aFlare.GetGameObject()->Layer()))
                return;
            Vector3 position = aFlare.GetTransform()->Position();
            Vector4 clip = RenderMath::TransformPoint4(viewProjection, position);
            if (clip.w <= view.nearPlane)
                return;
            float ndcX = clip.x / clip.w;
            float ndcY = clip.y / clip.w;
            if (std::abs(ndcX) > 1.2f || std::abs(ndcY) > 1.2f)
                return;
            float size = LensFlare::SIZE_PER_BRIGHTNESS * aFlare.Brightness() * static_cast<float>(height);
            float cx = (ndcX * 0.5f + 0.5f) * static_cast<float>(width);
            float cy = (ndcY * 0.5f + 0.5f) * static_cast<float>(height);
            auto image = aFlare.Image() ? aFlare.Image() : LensFlare::DefaultImage();
            // Tested against the frame's depth a little nearer than the lamp, so its own
            // glass never hides it but a body between it and the camera does.
            const Vector3 toCamera = view.position - position;
            const float distance = toCamera.Magnitude();
            const Vector3 tested =
                position + toCamera * (std::min(LensFlare::DEPTH_TEST_LEAD, distance * 0.5f) /
                                       std::max(distance, 1e-4f));
            const Vector4 testedClip = RenderMath::TransformPoint4(viewProjection, tested);
            const float depth = std::clamp(testedClip.z / std::max(testedClip.w, 1e-4f), -1.0f, 1.0f);
            mFlares.AddQuad(Rect(cx - size * 0.5f, cy - size * 0.5f, size, size), Rect(0, 0, 1, 1),
                            aFlare.FlareColor(), image, 0, std::nullopt, EBlendMode::eAdditive, depth);
        });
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

} // namespace vel
