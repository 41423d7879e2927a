/*
 * Covers the path from a chosen mission or menu request to the loaded scene, plus the overlay that
 * shows progress. A mission is created and selected by name, the scenario mode is set, and then
 * LoadGame copies mission values into the scenario and loads the scene named by level and time of
 * day. Loading needs frames, so tests step before checking the active scene. Missions, player
 * data, scenario and loader are shared beyond one test, so the fixture and the tests reset what
 * they change.
 */
#include "UIFixture.h"

#include "engine/core/World.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/output/OutputManager.h"
#include "game/shell/output/OutputNode.h"
#include "game/shell/output/ShellBindings.h"
#include "game/startup/GameLoader.h"

#include "engine/core/BindRegistry.h"
#include "engine/ui/UILabel.h"

#include <vector>

namespace vel
{
namespace
{

using Mission = PlayerData::CarrierInfo;
using TimeOfDay = GameScenario::ETimeOfDayType;

TEST(GameLoaderNames, SceneNameByLevelAndTimeOfDay)
{
    struct Case
    {
        const char* mLevel;
        TimeOfDay mTime;
        const char* mScene;
    };
    // Midnight adds "Night" for Highway, Desert and City; the evening and morning rows keep the
    // plain name. "Moon" shows that an unknown level is returned as it is, even at midnight.
    const Case cases[] = {{"Highway", TimeOfDay::eMIDNIGHT, "HighwayNight"},
                          {"Highway", TimeOfDay::eEVENING, "Highway"},
                          {"Desert", TimeOfDay::eMIDNIGHT, "DesertNight"},
                          {"City", TimeOfDay::eMIDNIGHT, "CityNight"},
                          {"City", TimeOfDay::eMORNING, "City"},
                          {"Moon", TimeOfDay::eMIDNIGHT, "Moon"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameLoader::SceneName(c.mLevel, c.mTime), c.mScene) << c.mLevel;
}

class GameLoaderTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        FreshPlayerData();
        Mission::Reset();
        // The night scenes are registered next to the day ones because a midnight mission loads
        // the former. The running index gives the seven scenes the numbers 1 to 7.
        for (const char* name :
             {"Highway", "HighwayNight", "Desert", "DesertNight", "City", "CityNight", "Menu"})
            SceneManager::RegisterScene(name, mNextIndex++, [](Scene&) {});
    }

    // Missions and player data outlive a test, so they are reset here as well as in SetUp.
    void TearDown() override
    {
        Mission::Reset();
        UIFixture::TearDown();
        FreshPlayerData();
    }

    // Only type, index and name vary. The fixed "Desert", 3, 2 come back from LoadGame as level
    // Desert, midnight and two-way traffic, so changing them breaks the expectations of the race
    // test.
    static Mission* MakeMission(Mission::ECarrierInfoType aType, int aIndex, const char* aName = "LEVEL X")
    {
        return Mission::CreateCarrierInfoInstance(aType, 60, 10, 2000, "Desert", 3, 2, aName, aIndex, aIndex);
    }

    int mNextIndex = 1;
};

TEST_F(GameLoaderTest, CareerTrafficDensityByIndexAndType)
{
    struct Case
    {
        int mIndex;
        int mDensity;
    };
    // The rows sit on both sides of each step in density: 11 still gives 15 while 12 gives 14, and
    // 75 gives 10 while 76 gives 9. An off-by-one in a limit fails the row next to it, and the
    // printed index tells which.
    const Case cases[] = {{0, 15},  {11, 15}, {12, 14}, {24, 14}, {25, 13}, {37, 13}, {38, 12},
                          {50, 12}, {51, 11}, {66, 11}, {67, 10}, {75, 10}, {76, 9},  {79, 9}};
    for (const Case& c : cases)
    {
        // The index is part of the name, so the missions created in this loop do not share one.
        const Mission* mission = MakeMission(Mission::ECarrierInfoType::eCheckPoint, c.mIndex,
                                             ("M" + std::to_string(c.mIndex)).c_str());
        EXPECT_EQ(GameLoader::CarrierTrafficDensity(*mission), c.mDensity) << c.mIndex;
    }
    // Overtake missions give 13 at index 2 and at index 79, where the checkpoint table runs from
    // 15 down to 9, so their density does not follow those bands.
    EXPECT_EQ(GameLoader::CarrierTrafficDensity(*MakeMission(Mission::ECarrierInfoType::eOvertake, 2, "O2")),
              13);
    EXPECT_EQ(
        GameLoader::CarrierTrafficDensity(*MakeMission(Mission::ECarrierInfoType::eOvertake, 79, "O79")), 13);
}

TEST_F(GameLoaderTest, CareerRaceCopiesTheMissionAndLoadsItsTrack)
{
    GameScenario& scenario = GameScenario::Instance();
    // Index 51 is the first with density 11 in the table above. The name must match the selected
    // stage exactly, as the selection is made by name alone.
    MakeMission(Mission::ECarrierInfoType::eTime, 51, "TEST MISSION");
    PlayerData::Instance().SetSelectedCarrierStage("TEST MISSION");
    scenario.SetModeType(GameScenario::EModeType::eCARRIER);
    std::vector<float> reports;
    // The callback writes to a local vector and may be called during later frames, so the vector
    // has to live until the stepping is over.
    GameLoader::Instance().LoadGame([&](float aProgress) { reports.push_back(aProgress); });
    EXPECT_FLOAT_EQ(scenario.TrafficDensity(), 11.0f);
    EXPECT_EQ(scenario.Level(), "Desert");
    EXPECT_EQ(scenario.TimeOfDayType(), TimeOfDay::eMIDNIGHT);
    EXPECT_EQ(scenario.WayType(), GameScenario::EWayType::eTWO_WAY);
    // No frame has run yet, so the copied scenario values and the first report of 0 must be there
    // when LoadGame returns.
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.front(), 0.0f);
    Step(30);
    // "Desert" at midnight becomes "DesertNight", and it is active only after the frames above.
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "DesertNight");
    for (float report : reports)
    {
        EXPECT_GE(report, 0.0f);
        EXPECT_LE(report, 1.0f);
    }
    // The scenario is a singleton, so career mode would otherwise carry over into the next test.
    scenario.SetModeType(GameScenario::EModeType::eFREE);
}

TEST_F(GameLoaderTest, MissingCareerMissionRacesTheCurrentSettings)
{
    PlayerData::Instance().SetSelectedCarrierStage("NO SUCH LEVEL");
    GameScenario& scenario = GameScenario::Instance();
    scenario.SetModeType(GameScenario::EModeType::eCARRIER);
    GameLoader::Instance().LoadGame({});
    Step(30);
    // No particular track is expected without a mission; it is enough that loading went ahead and
    // left the "UI" scene.
    EXPECT_NE(SceneManager::ActiveScene()->Name(), "UI");
    scenario.SetModeType(GameScenario::EModeType::eFREE);
}

TEST_F(GameLoaderTest, MenuLoadSetsTheCareerMenuFlag)
{
    GameLoader::Instance().LoadMenu({}, true);
    // The flag is set by the call itself, before the menu scene has loaded.
    EXPECT_TRUE(Config::Menu::LoadCarrierMenu);
    Step(30);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Menu");
    GameLoader::Instance().LoadMenu({}, false);
    EXPECT_FALSE(Config::Menu::LoadCarrierMenu);
}

TEST_F(GameLoaderTest, ALaterLoaderRemovesItselfAndTheFirstLives)
{
    GameLoader& first = GameLoader::Instance();
    // Loading a scene before the second loader is made also shows that the first one survives a
    // scene change.
    GameLoader::Instance().LoadMenu({}, false);
    Step(30);
    // A Ref reads as null once its object is destroyed, while a plain pointer would dangle after
    // the frame below.
    Ref<GameLoader> second = GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(&GameLoader::Instance(), &first);
    EXPECT_EQ(GameLoader::FirstLoader(), &first);
}

TEST_F(GameLoaderTest, OverlayFadesInOnTheFirstReportAndShowsPerCent)
{
    // The output node finds its target by the names "UILabel" and "text", so the bindings must be
    // registered before it wakes.
    ShellBindings::Register();
    UISprite* panel = MakeSprite("overlay");
    UILoadingScene* overlay = nullptr;
    UILabel* label = nullptr;
    {
        // RootWidget and the node's fields are filled in before Awake runs at the end of this
        // scope.
        ConstructionScope scope;
        overlay = GameObject::Create("loading")->AddComponent<UILoadingScene>();
        overlay->RootWidget = panel;
        label = GameObject::Create("percent")->AddComponent<UILabel>();
        auto* node = label->GetGameObject()->AddComponent<OutputNode>();
        node->channel = OutputManager::EOutputChannel::TWENTY;
        node->componentName = "UILabel";
        node->PropertyName = "text";
        node->stringFormat = "0";
    }
    Step();
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    UILoadingScene::ProgressAction action = overlay->LoadingAction();
    // 0.45 / 0.9 is 0.5, which the label shows as "50": the fraction is turned into per cent and
    // the format "0" drops the decimals.
    action(0.45f / 0.9f);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(label->Text(), "50");
    Step(8);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    Object::Destroy(overlay->GetGameObject());
    Step();
    // The action is still held after its overlay has been destroyed. Calling it must not touch the
    // dead object, and the test passes if the call returns.
    action(1.0f);
}

} // namespace
} // namespace vel
