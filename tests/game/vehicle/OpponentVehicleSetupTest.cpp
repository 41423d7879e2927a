#include "game/vehicle/car/OpponentVehicleSetup.h"
#include "CarFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Config.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/look/EngineSound.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vel::test
{
namespace
{

class OpponentVehicleSetupTest : public CarFixture
{
protected:
    OpponentVehicleController* MakePuppet(const OpponentVehicleSetup::Look& aLook)
    {
        mCar = SpawnCar()->GetGameObject();
        mCar->AddComponent<CarEntity>()->SetIsLocal(false);
        mCar->AddComponent<RtmView>();
        mCar->AddComponent<RtmPlayerSync>();
        return OpponentVehicleSetup::Apply(*mCar, aLook);
    }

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
    EXPECT_EQ(sounds->ChildCount(), 1);
    EXPECT_EQ(puppet->Plate(), "Kestrel");
    EXPECT_TRUE(AnyRendererPainted(*mCar->GetTransform(), look.BodyColor));
    EXPECT_TRUE(AnyRendererPainted(*mCar->GetTransform(), look.RimColor));
    EXPECT_TRUE(AllOnLayer(*mCar->GetTransform(), Config::Layers::OpponentVehicleLayer()));
    // The marker sits on the front of the roof.
    Transform* arrow = puppet->MainCollider->GetTransform()->Find("MultiplayerVehicleArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->LocalPosition().z, puppet->MainCollider->Size().z / 2.0f);
}

TEST_F(OpponentVehicleSetupTest, ThePlateShowsTheFirstTwelveCharactersOfTheName)
{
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
    EXPECT_EQ(MakePuppet(look)->Plate(), "AVeryLongNic");
}

TEST_F(OpponentVehicleSetupTest, ReceivedStatesDriveTheLampController)
{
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
    state->_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0x21;
    mCar->GetComponent<RtmView>()->OnMessageToView(false, "2", state);
    EXPECT_TRUE(lamps->GetBrakeLights());
    EXPECT_FALSE(lamps->GetSelector());
    state = std::make_shared<RtmMessages::PlayerState>();
    state->_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = RtmMessages::PlayerState::HORN;
    mCar->GetComponent<RtmView>()->OnMessageToView(false, "2", state);
    EXPECT_FALSE(lamps->GetBrakeLights());
    EXPECT_TRUE(lamps->GetSelector());
}

} // namespace
} // namespace vel::test
