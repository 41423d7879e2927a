/*
 * Brings up an engine and a render system for a test, places cameras and meshes in the scene, then
 * renders a frame and reads it back as an image whose pixels can be compared. The set-up has to
 * succeed before a frame is drawn, because drawing uses the system it stored. Render and quality
 * settings are reached through static calls and so outlive a case; they are reset before the
 * system is created and again after the engine is torn down.
 */
#pragma once

#include "EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Image.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vel::test
{

// A small offscreen GL frame (SDL's offscreen driver, Mesa) and helpers to build scenes.
// Set aHeadless to draw through the null device instead.
class RenderFixture : public EngineFixture
{
protected:
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 96;

    void SetUpRenderer(bool aHeadless, int aWidth = WIDTH, int aHeight = HEIGHT)
    {
        EngineFixture::SetUp();
        // The final 0 keeps a driver already set in the environment, so a run can choose another
        // one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        RenderSetup setup;
        setup.headless = aHeadless;
        setup.width = aWidth;
        setup.height = aHeight;
        setup.title = "render test";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
        // A failed assertion returns from this function alone: code after the call in a derived
        // SetUp still runs, and mSystem may be null there.
        ASSERT_TRUE(mSystem);
        ASSERT_EQ(mSystem->IsHeadless(), aHeadless) << "no GL ES 3.0 context offscreen";
    }

    void SetUp() override { SetUpRenderer(false); }

    void TearDown() override
    {
        // The render system is released first, while the engine it was created on is still up.
        mSystem.reset();
        EngineFixture::TearDown();
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
    }

    // The capture is WIDTH by HEIGHT even when SetUpRenderer was given another size.
    Image Draw()
    {
        mSystem->RenderFrame();
        return Screenshot::Capture(WIDTH, HEIGHT);
    }

    static Camera* MakeCamera(const Vector3& aPosition, const Vector3& aTarget,
                              const Color& aBackground = Color{0, 0, 0, 1})
    {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition(aPosition);
        object->GetTransform()->LookAt(aTarget);
        Camera* camera = object->AddComponent<Camera>();
        // A solid clear gives the pixels that no mesh covers a known colour to compare with.
        camera->SetClearFlags(ECameraClearFlags::eSolidColor);
        camera->SetBackgroundColor(aBackground);
        return camera;
    }

    static MeshRenderer* MakeObject(const std::string& aName, std::shared_ptr<Mesh> aMesh,
                                    std::shared_ptr<Material> aMaterial, const Vector3& aPosition,
                                    int aLayer = 0)
    {
        GameObject* object = GameObject::Create(aName);
        object->SetLayer(aLayer);
        object->GetTransform()->SetPosition(aPosition);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(aMaterial));
        return renderer;
    }

    static std::shared_ptr<Material> Colored(const char* aShader, const Color& aColor)
    {
        auto material = Material::Create(aShader);
        material->SetMainColor(aColor);
        return material;
    }

    // Pixel (x, y) with y from the top, as the image stores it.
    static Color PixelAt(const Image& aImage, int aX, int aY)
    {
        // Four values per pixel, row after row: in an image 128 wide, pixel (2, 1) starts at (1 *
        // 128 + 2) * 4 = 520. The coordinates must lie inside the image, as nothing here checks
        // them.
        const auto* p = &aImage.Pixels()[(static_cast<std::size_t>(aY) * aImage.Width() + aX) * 4];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    std::shared_ptr<RenderSystem> mSystem;
};

} // namespace vel::test
