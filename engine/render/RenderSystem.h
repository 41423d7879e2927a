#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

#include <functional>
#include <memory>
#include <string>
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

    RenderSystem();
    void RenderView(const View& aView);
    // Makes the coarse levels of a loaded scene's detailed meshes, pooled ones included, so
    // no race frame simplifies a mesh the first time it is seen far away.
    void PrepareFarLevels(Scene& aScene);
    void PrepareShaders();

    Event<Scene&>::HandlerId mSceneLoaded{};

    std::weak_ptr<RenderSystem> mSelf;
    std::unique_ptr<FrameLists> mLists;
    std::shared_ptr<IRenderDeviceInterface> mDevice;
    std::unique_ptr<Window> mWindow;
    SpriteBatch mInterface;
    SpriteBatch mFlares;
    std::function<void(SpriteBatch&)> mOverlay;
    std::shared_ptr<Mesh> mSkyMesh;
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
    bool mHeadless = true;
    bool mShadersToPrepare = false;
};

} // namespace vel
