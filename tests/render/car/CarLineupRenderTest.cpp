/*
 * Photographs car and traffic models one after another and requires each to cover a minimum share
 * of its picture, which catches a model that is empty or hardly drawn. The fixture sets up a
 * hidden renderer, a sun and a camera; the test creates the models, then activates, shoots and
 * deactivates them in turn. The share is found by comparing pixels with the camera's plain
 * background colour. When an output folder is given, the same frames are also collected into two
 * contact sheets, written after the last shot.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/content/CarTemplates.h"
#include "game/content/TrafficCarContent.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/world/traffic/TrafficCatalogue.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vel::test
{
namespace
{

// Every car of the catalogue and every traffic model parked in a row on a grey floor, seen one
// by one from a three-quarter view ahead. VELOCITRA_LINEUP_DIR=<folder> writes each picture.
class CarLineupRender : public EngineFixture
{
protected:
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 144;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The last argument keeps a video driver already chosen in the environment. This has to
        // come before the render system is set up.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        const char* dir = std::getenv("VELOCITRA_LINEUP_DIR");
        mDir = dir != nullptr ? dir : "";
        RenderSetup setup;
        // Pictures meant for viewing are half as large again, 384 by 216 instead of 256 by 144.
        // The check is on a share of the pixels, so it holds at both sizes.
        setup.width = mDir.empty() ? WIDTH : WIDTH * 3 / 2;
        setup.height = mDir.empty() ? HEIGHT : HEIGHT * 3 / 2;
        setup.title = "car lineup";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
        // A fatal failure here makes googletest skip the test body, so Shoot never runs without a
        // renderer.
        ASSERT_TRUE(mSystem);
        ASSERT_FALSE(mSystem->IsHeadless()) << "no GL ES 3.0 context offscreen";
        mWidth = setup.width;
        mHeight = setup.height;
        RenderSettings::SetAmbientLight(Color(0.45f, 0.47f, 0.52f, 1.0f));
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(50.0f, 150.0f, 0.0f));
        Light* light = sun->AddComponent<Light>();
        light->SetType(ELightType::eDirectional);
        light->SetIntensity(0.8f);
        GameObject* cameraObject = GameObject::Create("Camera");
        mCamera = cameraObject->AddComponent<Camera>();
        mCamera->SetClearFlags(ECameraClearFlags::eSolidColor);
        // Shoot recognises the background by this colour, so the two have to change together.
        mCamera->SetBackgroundColor(Color(0.55f, 0.6f, 0.66f, 1.0f));
        mCamera->SetFieldOfView(40.0f);
    }

    void TearDown() override
    {
        // The renderer is released before the base fixture tears down, the reverse of the order in
        // SetUp.
        mSystem.reset();
        EngineFixture::TearDown();
        RenderSettings::Reset();
        PreferenceStore::SetInstance(nullptr);
    }

    // Frames the car at x and answers the share of the picture that is not background.
    double Shoot(GameObject& aCar, float aLength, const std::string& aName)
    {
        const Vector3 at = aCar.GetTransform()->Position();
        // The distance grows with the car's length so that short and long models fill a similar
        // part of the picture. A length of 4.5 gives 6.475, which puts the camera about 3.6 to the
        // side, 2.1 up and 5.2 ahead.
        const float distance = 0.95f * aLength + 2.2f;
        mCamera->GetTransform()->SetPosition(at +
                                             Vector3(distance * 0.55f, distance * 0.32f, distance * 0.8f));
        mCamera->GetTransform()->LookAt(at + Vector3(0.0f, 0.6f, 0.0f));
        mSystem->RenderFrame();
        const Image frame = Screenshot::Capture(mWidth, mHeight);
        if (!mDir.empty())
            AddToSheet(frame, aName.starts_with("traffic_"));
        std::size_t car = 0;
        const auto& pixels = frame.Pixels();
        // The constants are the background colour in bytes: 0.55, 0.6 and 0.66 times 255 are about
        // 140, 153 and 168. A pixel counts as car when its three differences add up to more than
        // 24, so (150, 160, 175) with 10 + 7 + 7 is still background.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            car += std::abs(int(pixels[i]) - 140) + std::abs(int(pixels[i + 1]) - 153) +
                               std::abs(int(pixels[i + 2]) - 168) >
                           24
                       ? 1
                       : 0;
        return static_cast<double>(car) / static_cast<double>(pixels.size() / 4);
    }

    // Four pictures a row, one sheet for the cars and one for the traffic.
    void AddToSheet(const Image& aFrame, bool aTraffic)
    {
        Image& sheet = aTraffic ? mTrafficSheet : mCarSheet;
        int& count = aTraffic ? mTrafficCount : mCarCount;
        constexpr int COLUMNS = 4, ROWS = 7;
        // The sheet is allocated on its first picture, once the frame size is known; cells that
        // are never filled stay zero.
        if (sheet.IsEmpty())
            sheet =
                Image(mWidth * COLUMNS, mHeight * ROWS,
                      std::vector<uint8_t>(static_cast<std::size_t>(mWidth * COLUMNS * mHeight * ROWS * 4)));
        // Cells fill from left to right: the sixth picture, with count 5, goes to column 1 of row
        // 1. After 28 pictures the sheet is full, and further ones are counted but not copied.
        const int column = count % COLUMNS, row = count / COLUMNS;
        ++count;
        if (row >= ROWS)
            return;
        // Copies line by line because the sheet is four pictures wide. At 384 by 216, the first
        // line of column 1, row 1 starts at pixel 216 * 1536 + 384 = 332160, which is byte
        // 1328640.
        for (int y = 0; y < mHeight; ++y)
            std::copy_n(aFrame.Pixels().begin() + static_cast<std::ptrdiff_t>(y * mWidth * 4), mWidth * 4,
                        sheet.Pixels().begin() +
                            static_cast<std::ptrdiff_t>(
                                ((row * mHeight + y) * mWidth * COLUMNS + column * mWidth) * 4));
    }

    void WriteSheets()
    {
        if (mDir.empty())
            return;
        mCarSheet.WritePng(std::filesystem::path(mDir) / "cars.png");
        mTrafficSheet.WritePng(std::filesystem::path(mDir) / "traffic.png");
    }

    Image mCarSheet, mTrafficSheet;
    int mCarCount = 0, mTrafficCount = 0;
    std::shared_ptr<RenderSystem> mSystem;
    Camera* mCamera = nullptr;
    std::string mDir;
    int mWidth = WIDTH;
    int mHeight = HEIGHT;
};

TEST_F(CarLineupRender, EveryCarAndTrafficModelFillsItsPicture)
{
    struct Entry
    {
        GameObject* Car;
        float Length;
        std::string Name;
    };
    std::vector<Entry> entries;
    {
        // The scope covers registering and creating the models and ends with this block, before
        // any of them is checked or drawn.
        ConstructionScope scope;
        CarTemplates::RegisterAll();
        TrafficCarContent::RegisterTemplates();
        // One running x serves both loops, so cars and traffic share a single row, 30 apart, with
        // no two in the same place.
        float x = 0.0f;
        for (const VehicleDrivingData& data : VehicleDrivingTable())
        {
            entries.push_back({Templates::Instantiate(std::string(data.Key), Vector3(x, 0.0f, 0.0f)),
                               data.Length, std::string(data.Key)});
            x += 30.0f;
        }
        for (const TrafficCatalogue::Model& model : TrafficCatalogue::MODELS)
        {
            // Shoot chooses the sheet by the "traffic_" prefix, so it must stay the same in both
            // places.
            entries.push_back({Templates::Instantiate(std::string(model.Template), Vector3(x, 0.0f, 0.0f)),
                               model.Length, "traffic_" + std::string(model.Template)});
            x += 30.0f;
        }
    }
    // All pointers are checked before the first is used, since the loops below dereference them.
    for (const Entry& entry : entries)
        ASSERT_NE(entry.Car, nullptr) << entry.Name;
    // Everything is hidden first, so each picture holds one model and a neighbour can't add to its
    // share.
    for (const Entry& entry : entries)
        entry.Car->SetActive(false);
    for (const Entry& entry : entries)
    {
        entry.Car->SetActive(true);
        // Models without this controller are drawn as they were created.
        if (auto* controller = entry.Car->GetComponent<PlayerVehicleController>())
            controller->SetPartsEnabledState(1);
        // At 256 by 144 the limit of 0.08 means at least 2950 of 36864 pixels. The check doesn't
        // end the test, so the remaining models are still shot and the sheets still written.
        EXPECT_GT(Shoot(*entry.Car, entry.Length, entry.Name), 0.08) << entry.Name;
        entry.Car->SetActive(false);
    }
    WriteSheets();
}

} // namespace
} // namespace vel::test
