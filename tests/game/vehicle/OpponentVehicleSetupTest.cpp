/*
 * Checks that OpponentVehicleSetup::Apply() turns an ordinary player car into the puppet of an
 * online opponent, and that the puppet then shows what it is told. Each test builds its puppet
 * through MakePuppet() and looks at the result in the object tree: colours, layers, plates, lamps,
 * horn, flames and the parts shown only in multiplayer. Input reaches the puppet either as a
 * message through RtmView or by direct calls on its controller. Scene-wide state such as the time
 * of day and the sound level is set through singletons.
 */
#include "game/vehicle/car/OpponentVehicleSetup.h"
#include "CarFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/WorldText.h"
#include "game/content/CarTemplates.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/EngineSound.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"
#include "game/world/environment/EnvManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vel::test
{
namespace
{

class OpponentVehicleSetupTest : public CarFixture
{
protected:
    // Adds the network components before Apply(), with the entity marked as not local. mCar keeps
    // the game object, because the tests search the whole car, while the returned controller is
    // checked for null by most of them before use.
    OpponentVehicleController* MakePuppet(const OpponentVehicleSetup::Look& aLook)
    {
        mCar = SpawnCar()->GetGameObject();
        mCar->AddComponent<CarEntity>()->SetIsLocal(false);
        mCar->AddComponent<RtmView>();
        mCar->AddComponent<RtmPlayerSync>();
        return OpponentVehicleSetup::Apply(*mCar, aLook);
    }

    // Walks the whole tree below aRoot and compares colours exactly, so a test needs a colour that
    // nothing else on the car has. Nodes without a renderer or without a material are passed over.
    // It tells that some renderer has the colour, not which one.
    static bool AnyRendererPainted(Transform& aRoot, const Color& aColor)
    {
        bool found = false;
        std::function<void(Transform&)> visit = [&](Transform& aNode)
        {
            if (const MeshRenderer* renderer = aNode.GetGameObject()->GetComponent<MeshRenderer>())
                if (const auto& material = renderer->SharedMaterial();
                    material && material->MainColor() == aColor)
                    found = true;
            for (int i = 0; i < aNode.ChildCount(); ++i)
                visit(*aNode.GetChild(i));
        };
        visit(aRoot);
        return found;
    }

    // Every node but the marker over the car, which only draws.
    static bool AllOnLayer(Transform& aNode, int aLayer)
    {
        // Returns before the layer check and before the children, so everything below the marker
        // is left out too.
        if (aNode.GetGameObject()->Name() == "MultiplayerVehicleArrow")
            return true;
        if (aNode.GetGameObject()->Layer() != aLayer)
            return false;
        for (int i = 0; i < aNode.ChildCount(); ++i)
            if (!AllOnLayer(*aNode.GetChild(i), aLayer))
                return false;
        return true;
    }

    GameObject* mCar = nullptr;
};

TEST_F(OpponentVehicleSetupTest, ThePuppetKeepsTheLookAndDropsTheDrivingParts)
{
    OpponentVehicleSetup::Look look;
    look.Name = "Kestrel";
    look.BodyColor = Color(0.8f, 0.1f, 0.2f, 1.0f);
    look.RimColor = Color(0.1f, 0.9f, 0.3f, 1.0f);
    OpponentVehicleController* puppet = MakePuppet(look);
    ASSERT_NE(puppet, nullptr);
    // The car is inspected after one stepped frame, not straight after Apply().
    Step(1);
    EXPECT_EQ(mCar->GetComponent<PlayerVehicleController>(), nullptr);
    EXPECT_EQ(mCar->GetComponent<EngineSimulator>(), nullptr);
    EXPECT_EQ(mCar->GetComponent<PlayerVehicleSetup>(), nullptr);
    EXPECT_EQ(mCar->GetComponent<EngineSound>(), nullptr);
    EXPECT_TRUE(puppet->MainCollider);
    EXPECT_TRUE(puppet->SteeringRotationPoint && puppet->LongitudalRotationPoint &&
                puppet->LateralRotationPoint);
    EXPECT_TRUE(puppet->ExplostionTransform);
    // The horn is the only car sound left.
    ASSERT_TRUE(puppet->HornaSound);
    Transform* sounds = mCar->GetTransform()->Find("Sounds");
    ASSERT_NE(sounds, nullptr);
    // Counts the nodes under "Sounds", so a sound node that was merely silenced would fail here.
    EXPECT_EQ(sounds->ChildCount(), 1);
    EXPECT_EQ(puppet->Plate(), "Kestrel");
    ASSERT_EQ(puppet->Plates.size(), 2u) << "the back and front plates";
    for (const Ref<WorldText>& label : puppet->Plates)
        EXPECT_EQ(label->Text(), "Kestrel");
    EXPECT_TRUE(AnyRendererPainted(*mCar->GetTransform(), look.BodyColor));
    EXPECT_TRUE(AnyRendererPainted(*mCar->GetTransform(), look.RimColor));
    EXPECT_TRUE(AllOnLayer(*mCar->GetTransform(), Config::Layers::OpponentVehicleLayer()));
    // The marker sits on the front of the roof.
    Transform* arrow = puppet->MainCollider->GetTransform()->Find("MultiplayerVehicleArrow");
    ASSERT_NE(arrow, nullptr);
    // Half the collider's length along z puts the marker above the front end of the collider, not
    // above its middle.
    EXPECT_FLOAT_EQ(arrow->LocalPosition().z, puppet->MainCollider->Size().z / 2.0f);
}

TEST_F(OpponentVehicleSetupTest, ThePlateShowsTheFirstTwelveCharactersOfTheName)
{
    // Name goes in and Plate is expected back. Names of up to twelve characters come back whole,
    // the empty one included, and a thirteenth character is dropped: "ThirteenChars" loses its
    // "s".
    struct Case
    {
        const char* Name;
        const char* Plate;
    };
    const Case cases[] = {
        {"", ""},
        {"Short", "Short"},
        {"ExactlyTwelv", "ExactlyTwelv"},
        {"ThirteenChars", "ThirteenChar"},
        // Twelve characters of two bytes each are never cut inside one.
        {"\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C"
         "\xC3\x9C",
         "\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(OpponentVehicleSetup::FirstCharacters(entry.Name, OpponentVehicleSetup::PLATE_CHARACTERS),
                  entry.Plate)
            << entry.Name;
    OpponentVehicleSetup::Look look;
    look.Name = "AVeryLongNicknameIndeed";
    // The same cut has to happen on the way through Apply(), not just in the helper.
    EXPECT_EQ(MakePuppet(look)->Plate(), "AVeryLongNic");
}

TEST_F(OpponentVehicleSetupTest, ReceivedStatesDriveTheLampController)
{
    // Set before the puppet is built, so that it is midnight already when the lamps are first set
    // up.
    GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
    OpponentVehicleController* puppet = MakePuppet({});
    ASSERT_NE(puppet, nullptr);
    Step(2);
    PlayerVehicleLightController* lamps = puppet->LightController();
    ASSERT_NE(lamps, nullptr);
    EXPECT_TRUE(lamps->IsOpponent);
    // At night the opponent drives with its lamps on.
    EXPECT_TRUE(lamps->LampState());
    auto state = std::make_shared<RtmMessages::PlayerState>();
    // Bits 0 and 5 are set and the horn's flag is not, so the brake lamps must light while the
    // selector stays off.
    state->_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0x21;
    mCar->GetComponent<RtmView>()->OnMessageToView(false, "2", state);
    EXPECT_TRUE(lamps->GetBrakeLights());
    EXPECT_FALSE(lamps->GetSelector());
    state = std::make_shared<RtmMessages::PlayerState>();
    // Only the horn's flag is set this time. The brake lamps must go out again, which shows that a
    // state replaces the one before it and doesn't add to it.
    state->_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = RtmMessages::PlayerState::HORN;
    mCar->GetComponent<RtmView>()->OnMessageToView(false, "2", state);
    EXPECT_FALSE(lamps->GetBrakeLights());
    EXPECT_TRUE(lamps->GetSelector());
}

TEST_F(OpponentVehicleSetupTest, TheHornFollowsTheRacesSoundLevelAndIsSilentWhilePaused)
{
    OpponentVehicleController* puppet = MakePuppet({});
    ASSERT_NE(puppet, nullptr);
    Step(1);
    AudioSource* horn = puppet->HornaSound.Get();
    ASSERT_NE(horn, nullptr);
    EnvManager& env = EnvManager::Instance();
    // The fade takes time, so thirty steps follow it before the horn is sounded. With the race's
    // level at 1, the expected volume is just the horn's own volume times the player's setting.
    env.SetSoundLevelSmoothly(1.0f, 0.1f);
    Step(30);
    puppet->SetSelector(true);
    // A repeated call while the horn is already on must leave it playing at the same volume.
    puppet->SetSelector(true);
    EXPECT_TRUE(horn->IsPlaying());
    EXPECT_NEAR(horn->Volume(), puppet->HornaSoundVolume * PlayerData::Instance().SoundLevel(), 1e-4f);
    // The pause fades the race's sound out; the horn, held on, goes with it.
    puppet->PauseRace();
    env.SetSoundLevelSmoothly(0.0f, 0.2f);
    Step(30);
    // Called again after the fade and before the volume is read, as for a horn that is still held.
    // The horn must be silent now, even though it is asked to sound.
    puppet->SetSelector(true);
    EXPECT_TRUE(puppet->Paused());
    EXPECT_FLOAT_EQ(horn->Volume(), 0.0f);
    puppet->SetSelector(false);
    EXPECT_FALSE(horn->IsPlaying());
}

TEST_F(OpponentVehicleSetupTest, FlamesStartAtThreeLessTheOpponentsSpeed)
{
    OpponentVehicleController* puppet = MakePuppet({});
    ASSERT_NE(puppet, nullptr);
    Step(1);
    ExhaustFireParticleAdjuster* exhaust = mCar->GetComponentInChildren<ExhaustFireParticleAdjuster>(true);
    ASSERT_NE(exhaust, nullptr);
    EXPECT_FALSE(exhaust->GearShiftEffectActive()) << "both flames start hidden";
    EXPECT_FALSE(exhaust->NitroEffectActive());
    // The speed is set before the flames are switched on, and their start speed is 3 - 30 = -27.
    puppet->SetSpeedMs(30.0f);
    puppet->SetExhaust(true);
    puppet->UseNitro(true);
    EXPECT_TRUE(exhaust->GearShiftEffectActive());
    EXPECT_TRUE(exhaust->NitroEffectActive());
    EXPECT_FLOAT_EQ(exhaust->GearShiftStartSpeed(), -27.0f);
    EXPECT_FLOAT_EQ(exhaust->NitroStartSpeed(), -27.0f);
    // The adjuster's own figures aren't enough, so each particle system below it is checked for
    // the same start speed.
    std::vector<ParticleSystem*> flames;
    exhaust->GetGameObject()->CollectInChildren<ParticleSystem>(flames, true);
    ASSERT_FALSE(flames.empty());
    for (const ParticleSystem* flame : flames)
        EXPECT_FLOAT_EQ(flame->StartSpeed(), -27.0f);
    puppet->SetExhaust(false);
    puppet->UseNitro(false);
    EXPECT_FALSE(exhaust->GearShiftEffectActive());
    EXPECT_FALSE(exhaust->NitroEffectActive());
}

TEST_F(OpponentVehicleSetupTest, RimsArePaintedOnlyWithFourRimRenderers)
{
    const Color red(0.9f, 0.1f, 0.1f, 1.0f);
    OpponentVehicleController* puppet = MakePuppet({});
    ASSERT_NE(puppet, nullptr);
    EXPECT_EQ(puppet->RimRendererCount, 4);
    EXPECT_EQ(puppet->BodyRendererCount, 1);
    // The count is overridden on a car that really has four rim renderers, so only the count can
    // stop the painting. This has to come before the painting with 4, because afterwards the red
    // would be found in any case.
    puppet->RimRendererCount = 2;
    puppet->SetRimColor(red);
    EXPECT_FALSE(AnyRendererPainted(*mCar->GetTransform(), red))
        << "a model with 2 rim renderers keeps its rims";
    puppet->RimRendererCount = 4;
    puppet->SetRimColor(red);
    EXPECT_TRUE(AnyRendererPainted(*mCar->GetTransform(), red));
}

TEST_F(OpponentVehicleSetupTest, EveryCarCarriesMultiplayerPartsShownOnlyOnTheOpponent)
{
    for (const VehicleDrivingData& data : VehicleDrivingTable())
    {
        GameObject* car = CarTemplates::Build(data);
        ASSERT_NE(car, nullptr);
        const PlayerVehiclePartEnabler* parts = car->GetComponent<PlayerVehiclePartEnabler>();
        ASSERT_NE(parts, nullptr) << data.Key;
        EXPECT_FALSE(parts->MultiplayerList.empty()) << data.Key;
        for (const Ref<GameObject>& part : parts->MultiplayerList)
            EXPECT_FALSE(part->ActiveSelf()) << data.Key << ": the player's own car never shows them";
        // Each car is removed before the next one is built, so the cars of the table don't pile up
        // in the world.
        Object::DestroyImmediate(car);
    }
    OpponentVehicleController* puppet = MakePuppet({});
    ASSERT_NE(puppet, nullptr);
    // front() needs a list that isn't empty, which the loop above has checked for every car in the
    // table.
    const Ref<GameObject> marker = mCar->GetComponent<PlayerVehiclePartEnabler>()->MultiplayerList.front();
    EXPECT_TRUE(marker->ActiveSelf()) << "shown when the puppet is built";
    puppet->SetMultiplayerExterriorEnabled(false);
    EXPECT_FALSE(marker->ActiveSelf());
    puppet->SetMultiplayerExterriorEnabled(true);
    EXPECT_TRUE(marker->ActiveSelf());
}

} // namespace
} // namespace vel::test
