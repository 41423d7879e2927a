/*
 * Loads the track scenes by name and checks what they hold after running, which light they use and
 * which marks their road tiles carry. The fixture installs a memory store, empties the preference
 * cache and fixes the random seed before it registers the scenes. The parameterised test runs once
 * per scene name; the other two write the hour or the way into the shared GameScenario first,
 * because the scene is built from it on loading, and read the result after a few frames.
 */
#include "game/scenes/TrackScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/RoadTextures.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/frontend/menu/SoundController.h"
#include "game/race/UIManager.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

#include <algorithm>

namespace vel::test
{
namespace
{

// Serves both TEST_P and TEST_F cases. GetParam may be called only from the TEST_P one, since a
// TEST_F case has no parameter.
class TrackScenesTest : public EngineFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Store = InstallMemoryStore();
        // Emptied after the new store is in place, so that values cached by an earlier test cannot
        // answer in its stead.
        PlayerPrefsCryp::ClearCache();
        Random::SetShared(7);
        TrackScenes::Register();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        PreferenceStore::SetInstance(nullptr);
    }
    std::shared_ptr<MemoryStore> Store;
};

TEST_P(TrackScenesTest, OpensWithRoadTrafficSunCameraAndCar)
{
    const std::string name = GetParam();
    EXPECT_GE(SceneManager::BuildIndexOf(name), TrackScenes::FIRST_BUILD_INDEX);
    ASSERT_TRUE(SceneManager::LoadScene(name));
    // 1200 frames, or 20 seconds of game time, so that traffic has time to gather and the car to
    // pick up speed before the checks.
    Step(60 * 20);
    RoadManager* road = Object::FindObjectOfType<RoadManager>();
    VehicleManager* traffic = Object::FindObjectOfType<VehicleManager>();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(traffic, nullptr);
    EXPECT_TRUE(road->Initiated());
    EXPECT_GE(road->LiveTileCount(), 3);
    EXPECT_GT(traffic->OnRoadCount(), 3);
    EXPECT_NE(GameObject::Find("Sun"), nullptr);
    EXPECT_NE(GameObject::Find("MainCamera"), nullptr);
    // The interface sounds through the scene's own sound controller: clicks and the
    // last seconds' tick-tock, and no menu music.
    const SoundController* sound = Object::FindObjectOfType<SoundController>();
    const UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(ui, nullptr);
    // The cast gives the controller's address as its interface base, so that both sides compare as
    // the same pointer type.
    EXPECT_EQ(ui->Sound(), static_cast<const IMenuSoundInterface*>(sound));
    EXPECT_EQ(ui->SoundControllerObject.Get(), sound->GetGameObject());
    EXPECT_NE(sound->ButtonSoundEffect.Get(), nullptr);
    EXPECT_NE(sound->TikTakSound.Get(), nullptr);
    EXPECT_EQ(sound->MenuBackGroundMusic.Get(), nullptr);
    EXPECT_NE(ui->LoadingScene.Get(), nullptr);
    PlayerVehicleController* car = Object::FindObjectOfType<PlayerVehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->GetSpeedMs(), 10.0f);
    EXPECT_LE(car->GetTransform()->Position().z, 200.0f) << "the world was not re-centred";
    const bool city = name.starts_with("City");
    // The road counts as a city when an object named City1A exists or the first live tile's name
    // starts with City. Comparing with the flag checks both directions: CityNight needs one of the
    // two, Desert must have neither.
    EXPECT_EQ(GameObject::Find("City1A") != nullptr ||
                  road->LiveTile(0)->GetGameObject()->Name().starts_with("City"),
              city);
}

// The last argument names each case after its scene, as in a suffix of /CityNight. Names made this
// way must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Tracks, TrackScenesTest,
                         ::testing::Values("Highway", "Desert", "City", "HighwayNight", "DesertNight",
                                           "CityNight"),
                         [](const auto& aInfo) { return std::string(aInfo.param); });

// A day scene keeps the hour asked for, midnight included; a night scene is always midnight.
TEST_F(TrackScenesTest, SceneLightFollowsTheHourAskedFor)
{
    using ETime = GameScenario::ETimeOfDayType;
    // Asked is written to the scenario before loading and Raced is what must come out: CityNight
    // asked for morning has to race at midnight.
    struct Case
    {
        const char* Scene;
        ETime Asked;
        ETime Raced;
    };
    for (const Case& c : {Case{"Highway", ETime::eMIDNIGHT, ETime::eMIDNIGHT},
                          Case{"Desert", ETime::eEVENING, ETime::eEVENING},
                          Case{"CityNight", ETime::eMORNING, ETime::eMIDNIGHT}})
    {
        GameScenario::Instance().SetTimeOfDayType(c.Asked);
        ASSERT_TRUE(SceneManager::LoadScene(c.Scene));
        Step(2);
        const TimeOfDayManager* light = TimeOfDayManager::Current();
        ASSERT_NE(light, nullptr) << c.Scene;
        // Integer division pairs the light indices: 0 and 1 give 1, 2 and 3 give 2. The result is
        // compared with the enum's own number.
        EXPECT_EQ(light->GetIndex() / 2 + 1, static_cast<int>(c.Raced)) << c.Scene;
        // The scenario is checked as well as the light, because a night scene must also replace
        // the hour that was asked for.
        EXPECT_EQ(GameScenario::Instance().TimeOfDayType(), c.Raced) << c.Scene;
    }
}

// Every tile of a race, road streaming's copies too, has the marks of the race's way, from a
// material of its own: a one-way race leaves the two-way road as it was for the next race.
TEST_F(TrackScenesTest, EveryTileCarriesTheMarksOfTheRacesWay)
{
    using EWay = GameScenario::EWayType;
    const std::shared_ptr<Material> twoWay = RoadTextures::Road();
    const std::shared_ptr<Material> oneWay = RoadTextures::OneWayRoad();
    ASSERT_NE(twoWay, nullptr);
    ASSERT_NE(oneWay, nullptr);
    // If both materials had the same texture, the check that ends each round could not tell
    // whether the two-way road had been overwritten.
    ASSERT_NE(twoWay->MainTexture(), oneWay->MainTexture());
    const std::shared_ptr<Texture> twoWayTexture = twoWay->MainTexture();
    // Alternating twice loads each way after the other, so marks left over from the previous race
    // would show.
    for (const EWay way : {EWay::eONE_WAY, EWay::eTWO_WAY, EWay::eONE_WAY, EWay::eTWO_WAY})
    {
        const bool isOneWay = way == EWay::eONE_WAY;
        SCOPED_TRACE(isOneWay ? "one way" : "two way");
        GameScenario::Instance().SetWayType(way);
        ASSERT_TRUE(SceneManager::LoadScene("Desert"));
        Step(3);
        ASSERT_TRUE(Object::FindObjectOfType<RoadManager>()->Initiated());
        int tiles = 0;
        for (const RoadInfo* road : Object::FindObjectsOfType<RoadInfo>(true))
        {
            if (road->IsDummy)
                continue;
            const MeshRenderer* renderer = road->GetGameObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << road->GetGameObject()->Name();
            const auto& materials = renderer->SharedMaterials();
            const auto count = [&](const std::shared_ptr<Material>& aMaterial)
            { return std::count(materials.begin(), materials.end(), aMaterial); };
            // Materials are matched by pointer. A one-way round needs counts of 1 and 0, a two-way
            // round 0 and 1, so a tile with both materials, neither, or a private copy fails.
            EXPECT_EQ(count(oneWay), isOneWay ? 1 : 0) << road->GetGameObject()->Name();
            EXPECT_EQ(count(twoWay), isOneWay ? 0 : 1) << road->GetGameObject()->Name();
            ++tiles;
        }
        // The catalogue's tiles and their copies.
        EXPECT_GT(tiles, 11);
        EXPECT_EQ(twoWay->MainTexture(), twoWayTexture);
    }
}

} // namespace
} // namespace vel::test
