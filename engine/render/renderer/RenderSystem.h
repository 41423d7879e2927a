#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/renderer/SpriteBatch.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vel
{

class Camera;
class Cubemap;
class Material;
class Mesh;
class Scene;
class RenderTexture;
class Window;

namespace RenderPass
{
struct DrawItem;
struct LocalLight;
} // namespace RenderPass

struct RenderSetup
{
    // No window, no GL: the null device.
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Velocitra";
    bool vsync = true;
    // A window that is not shown (tests draw offscreen through it).
    bool hidden = false;
    // The 3D scene's size against the window's (RenderSystem::SetRenderScale); 0: automatic.
    float renderScale = 0;
};

struct FrameStats
{
    int drawCalls = 0;
    long long triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    // CPU time of the frame's draw submission, and of presenting it (swap and pacing).
    double submitMilliseconds = 0;
    double presentMilliseconds = 0;
    // The same in the rendering thread's CPU time (without waits and preemption).
    double submitCpuMilliseconds = 0;
    double presentCpuMilliseconds = 0;
};

// The renderer: an engine system that each frame draws every enabled camera in depth
// order (opaque front to back, then sky, then transparent back to front, then flares),
// then the interface batch on top, and presents. Setup opens the window with a GL ES
// device, or installs the null device headless.
class RenderSystem final : public IEngineSystemInterface
{
public:
    // Makes the renderer, adds it to the engine and returns it. A window that cannot open
    // falls back to the null device with one log line.
    static std::shared_ptr<RenderSystem> Setup(const RenderSetup& aSetup);
    // The live renderer, or null.
    static RenderSystem* Instance();
    // Whether a mesh draws a coarse level far away (made at scene load, or ahead by content).
    static bool WantsFarLevel(const Mesh& aMesh);

    // Before the next frame draws (once a scene's own handlers and Start methods have placed
    // everything): compiles and draws once each program variant the loaded materials can be
    // drawn with, and sizes the draw lists and every emitter's storage, so no frame after it
    // compiles or grows one. A few hundred milliseconds for a race scene on the software
    // rasteriser: for scenes that load behind a loading screen, not the menu.
    void PrepareShadersBeforeNextFrame();
    // The same for one material of a scene still to come (the menu's, made under the logo):
    // compiled and drawn once before the next frame with aLocalLights lamps (as a sky draws
    // when aAsSkybox), without fog. One at a time, a still picture's frames stay short.
    void PrepareMaterialBeforeNextFrame(std::shared_ptr<Material> aMaterial, int aLocalLights,
                                        bool aAsSkybox = false);

    ~RenderSystem() override;

    bool IsHeadless() const;
    Window* GetWindow() const { return mWindow.get(); }
    IRenderDeviceInterface& Device() const { return *mDevice; }

    // The interface toolkit's way in: the hook runs once a frame after the cameras and
    // fills the batch, which is then drawn over the whole screen.
    SpriteBatch& InterfaceBatch() { return mInterface; }
    void SetOverlayHook(std::function<void(SpriteBatch&)> aHook) { mOverlay = std::move(aHook); }
    bool HasOverlayHook() const { return static_cast<bool>(mOverlay); }

    // Draws a frame now without presenting (OnRender calls it, then presents).
    void RenderFrame();
    void RenderCamera(Camera& aCamera);
    // Captures the scene around a point into the cube map's six faces.
    bool RenderToCubemap(const Vector3& aPosition, Cubemap& aCubemap, int aCullingMask = -1,
                         float aNear = 0.3f, float aFar = 1000.0f);

    // Writes the next frame drawn to a PNG.
    void RequestScreenshot(std::string aPath) { mScreenshotPath = std::move(aPath); }
    // Writes the last frame of the run (--screenshot): frame aFrames (Time::FrameCount()
    // during it) of a --frames run, or the frame in which a quit was asked; aFrames < 0
    // waits for the quit.
    void SetFinalScreenshot(std::string aPath, long long aFrames = -1);
    // Writes what the screen holds now (before the frame is presented); false on failure.
    bool WriteScreenshot(const std::string& aPath);

    const FrameStats& LastFrameStats() const { return mLastStats; }

    // The 3D scene of the window's cameras may be drawn smaller than the window and stretched
    // over it (filtered), the interface then drawn at full size on top: a software or small
    // GPU pays per pixel. 0 (automatic): the window's size up to AUTO_SCENE_PIXELS pixels,
    // smaller in proportion beyond; MIN_RENDER_SCALE..1: that share of the window's width
    // and height. Anything else reads as automatic, with one log line.
    static constexpr long long AUTO_SCENE_PIXELS = 1280LL * 720LL;
    static constexpr float MIN_RENDER_SCALE = 0.25f;
    void SetRenderScale(float aScale);
    float RenderScale() const { return mRenderScale; }
    // The size the window's 3D scene was drawn at in the last frame.
    int SceneWidth() const { return mSceneWidth; }
    int SceneHeight() const { return mSceneHeight; }
    // The scene's size for a window (and a render scale as SetRenderScale takes it).
    static void SceneSizeFor(int aWidth, int aHeight, float aScale, int& aSceneWidth, int& aSceneHeight);

    void OnRender() override;
    void OnShutdown() override;

private:
    struct View
    {
        Matrix4x4 view = Matrix4x4::Identity();
        Matrix4x4 projection = Matrix4x4::Identity();
        Vector3 position;
        Vector3 right{1, 0, 0};
        Vector3 up{0, 1, 0};
        GpuHandle target = 0;
        int targetWidth = 0;
        int targetHeight = 0;
        Rect viewport{0, 0, 1, 1};
        int clearFlags = 0;
        Color background;
        int cullingMask = -1;
        bool flares = true;
        float nearPlane = 0.3f;
    };

    // What a frame gathers (cameras, lights, draw lists), kept so a warm frame allocates nothing.
    struct FrameLists;
    // One view's figures as its steps work them out.
    struct ViewPass;

    RenderSystem();
    // The enabled cameras, by depth (equal depths in enabling order).
    std::vector<Camera*>& CollectCameras();
    // Each renderer learns whether a view saw it this frame.
    void UpdateRendererVisibility();
    // A view's steps, in this order: collect, plan the sky, clear, opaque, sky, transparent, flares.
    void RenderView(const View& aView);
    // Binds the view's target and viewport; works out its matrices and fog.
    void BeginView(ViewPass& aPass);
    // The view's lights, and its opaque and transparent draws: renderers and emitters in view.
    void CollectView(ViewPass& aPass);
    // Whether and how far down the sky draws, and whether it spares the colour clear.
    void PlanSky(ViewPass& aPass);
    void ClearView(ViewPass& aPass);
    // Front to back: a software rasteriser is bound by fill, and early depth rejects the rest.
    void DrawOpaque(ViewPass& aPass);
    void DrawSky(ViewPass& aPass);
    // Back to front.
    void DrawTransparent(ViewPass& aPass);
    // The lamps' flares in view, additive, tested against the frame's depth.
    void DrawFlares(ViewPass& aPass);
    void CollectFlares(ViewPass& aPass);
    // One draw with the lamps picked for it, split by scissor where only part of it is lit.
    void DrawLit(ViewPass& aPass, const RenderPass::DrawItem& aItem);
    // One draw with aCount lamps: the material's state when it changes, then the uniforms.
    void Submit(ViewPass& aPass, const RenderPass::DrawItem& aItem,
                const RenderPass::LocalLight* const* aLights, int aCount);
    // Makes the coarse levels of a loaded scene's detailed meshes, pooled ones included, so
    // no race frame simplifies a mesh the first time it is seen far away.
    void PrepareFarLevels(Scene& aScene);
    void PrepareShaders();
    // What a warm-up drew: a material's variant with one warm mesh.
    using WarmDrawn = std::set<std::tuple<const Material*, int, GpuHandle>>;
    // The point-sized triangle a warm-up draws with in one vertex layout (static, static with
    // tangents, dynamic); 0 on a device that draws nothing.
    GpuHandle WarmMesh(int aKind);
    // Compiles a material's variants for aFirstLights..aLastLights lamps and draws each once
    // with aWarm.
    void WarmMaterial(Material& aMaterial, int aFirstLights, int aLastLights, bool aExpFog, GpuHandle aWarm,
                      WarmDrawn& aDrawn);
    // The target the window's cameras draw into this frame (0: the window itself).
    GpuHandle SceneTarget();
    // The material that stretches the scene's target over the window, and its triangle (made
    // at first ask).
    Material* Upscaler();
    // The scene's target stretched over the bound target with aMesh: the upscale triangle, or
    // the warm-up's.
    void DrawUpscale(GpuHandle aMesh);

    Event<Scene&>::HandlerId mSceneLoaded{};

    std::weak_ptr<RenderSystem> mSelf;
    std::unique_ptr<FrameLists> mLists;
    std::shared_ptr<IRenderDeviceInterface> mDevice;
    std::unique_ptr<Window> mWindow;
    SpriteBatch mInterface;
    SpriteBatch mFlares;
    std::function<void(SpriteBatch&)> mOverlay;
    std::shared_ptr<Mesh> mSkyMesh;
    // How many of the sky's indices reach each of its rings, by elevation (degrees), top down.
    std::vector<std::pair<float, std::uint32_t>> mSkyRingEnds;
    // Degenerate triangles in each vertex layout a mesh can upload with (static, static with
    // tangents, dynamic): the software rasteriser builds a program's vertex code per layout.
    std::shared_ptr<Mesh> mWarmMeshes[3];
    std::string mScreenshotPath;
    std::string mFinalScreenshotPath;
    long long mFinalFrame = -1;
    std::uint64_t mFrame = 0;
    FrameStats mStats;
    FrameStats mLastStats;
    int mWidth = 0;
    int mHeight = 0;
    float mRenderScale = 0;
    int mSceneWidth = 0;
    int mSceneHeight = 0;
    // The scene's own target while it is drawn smaller than the window, its size, and the
    // target of this frame's window cameras (0 outside the frame: a camera drawn on its own
    // goes to the window).
    std::shared_ptr<RenderTexture> mSceneTarget;
    GpuHandle mFrameSceneTarget = 0;
    // Stretches the scene's target over the window: one triangle covering it.
    std::shared_ptr<Mesh> mUpscaleMesh;
    std::shared_ptr<Material> mUpscaleMaterial;
    bool mHeadless = true;
    bool mShadersToPrepare = false;
    struct MaterialToPrepare
    {
        std::shared_ptr<Material> material;
        int lights = 0;
        bool skybox = false;
    };
    std::vector<MaterialToPrepare> mMaterialsToPrepare;
};

} // namespace vel
