#include "CarFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/TrafficCarContent.h"
#include "game/interfaces/RaceClock.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/OpponentVehicleSetup.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustmentData.h"
#include "game/world/road/RoadCubeMapInfo.h"
#include "game/world/traffic/VehicleManager.h"

#include <cmath>

namespace vel::test
{
namespace
{

using ETime = GameScenario::ETimeOfDayType;

// The player's car on hand-laid road pieces (reflection volumes over the road), bound to a
// traffic manager so the body shaders read its speed. The race frame time is 0, so the car
// keeps whatever speed a test gives it while the engine's clock runs.
class CarReflectionsTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        CarTemplates::RegisterAll();
        TrafficCarContent::RegisterTemplates();
    }

    void TearDown() override
    {
        RaceClock::SetDeltaTimeSource({});
        CarFixture::TearDown();
    }

    // A volume over z in [aFrom, aFrom + aLength), as the road tiles carry them.
    RoadCubeMapInfo* Piece(float aFrom, float aLength, std::shared_ptr<Cubemap> aCube, float aConstant = 0.5f)
    {
        World::Instance().BeginConstruction();
        GameObject* object = GameObject::Create("CubeMapVolume");
        object->SetLayer(LayerTable::IGNORE_RAYCAST);
        object->GetTransform()->SetPosition(Vector3(0.0f, 10.0f, aFrom + aLength / 2.0f));
        object->AddComponent<BoxCollider>()->SetSize(Vector3(30.0f, 1.0f, aLength));
        RoadCubeMapInfo* info = object->AddComponent<RoadCubeMapInfo>();
        info->Cube = std::move(aCube);
        info->RotationSpeedConstant = aConstant;
        World::Instance().EndConstruction();
        return info;
    }

    PlayerVehicleShaderAdjustment* Race(ETime aTime, float aSpeedMs = 30.0f)
    {
        GameScenario::Instance().SetTimeOfDayType(aTime);
        mCar = SpawnCar();
        auto* traffic = GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
        traffic->Init(mCar->GetTransform(), static_cast<IVehicleControlInterface*>(mCar.Get()));
        RaceClock::SetDeltaTimeSource([] { return 0.0f; });
        GameManager::DeltaTime = 0.0f;
        mCar->SetCurrentSpeedMs(aSpeedMs);
        Step(1);
        return mCar->GetComponent<PlayerVehicleShaderAdjustment>();
    }

    void MoveCarTo(float aZ) { mCar->GetTransform()->SetPosition(Vector3(1.67f, 0.0f, aZ)); }

    // The turn about x that a rotation gives the up direction.
    static float TurnOf(const Matrix4x4& aRotation)
    {
        const Vector3 up = RenderMath::TransformVector(aRotation, Vector3::Up());
        return std::atan2(up.z, up.y) * Mathf::Rad2Deg;
    }

    // The same turn as the engine's own rotations give it.
    static float TurnOf(float aDegrees)
    {
        return TurnOf(Matrix4x4::Rotate(Quaternion::Euler(aDegrees, 0.0f, 0.0f)));
    }

    std::shared_ptr<Material> BodyMaterial() const
    {
        return mCar->GetTransform()
            ->Find("SteeringRotationPoint/LongitudalRotationPoint/"
                   "LateralRotationPoint/RideHeight/Body/BodyMesh")
            ->GetGameObject()
            ->GetComponent<MeshRenderer>()
            ->SharedMaterial();
    }

    std::shared_ptr<Cubemap> CubeA = std::make_shared<Cubemap>(4);
    std::shared_ptr<Cubemap> CubeB = std::make_shared<Cubemap>(4);
    Ref<PlayerVehicleController> mCar;
};

TEST_F(CarReflectionsTest, EachViewGivesTheGlassItsTexturesAndReflection)
{
    PlayerVehicleShaderAdjustment* look = Race(ETime::eMORNING);
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->Glass);
    // In a race the glass is the window renderer's own copy.
    EXPECT_EQ(look->GlassRenderer->SharedMaterial(), look->Glass);
    const PlayerVehicleShaderAdjustmentData& data = PlayerVehicleShaderAdjustmentData::Instance();
    struct Case
    {
        int State;
        float Reflect;
        std::shared_ptr<Texture> Main, Alpha;
    };
    for (const Case& c : {Case{0, 0.05f, data.GlassMainTexInterrior, data.GlassAlphaTexInterrior},
                          Case{1, 0.14f, data.GlassMainTexExterrior, data.GlassAlphaTexExterrior},
                          Case{0, 0.05f, data.GlassMainTexInterrior, data.GlassAlphaTexInterrior},
                          Case{2, 0.14f, data.GlassMainTexExterrior, data.GlassAlphaTexExterrior}})
    {
        mCar->SetPartsEnabledState(c.State);
        EXPECT_FLOAT_EQ(look->Glass->GetFloat("_ReflectValue"), c.Reflect) << "state " << c.State;
        EXPECT_EQ(look->Glass->GetTexture("_MainTex"), c.Main) << "state " << c.State;
        EXPECT_EQ(look->Glass->GetTexture("_AlphaTex"), c.Alpha) << "state " << c.State;
        ASSERT_TRUE(c.Main && c.Alpha);
    }
    // The driver sees out through the windows.
    mCar->SetPartsEnabledState(0);
    EXPECT_TRUE(look->GlassRenderer->GetGameObject()->ActiveInHierarchy());
}

TEST_F(CarReflectionsTest, TheReflectionTurnsWithTheDistanceDriven)
{
    Piece(-200.0f, 400.0f, CubeA);
    PlayerVehicleShaderAdjustment* look = Race(ETime::eMORNING, 30.0f);
    ASSERT_EQ(look->CurrentCubeMap(), CubeA);
    const float before = look->CubemapXRotation();
    Step(60);
    ASSERT_FLOAT_EQ(mCar->GetSpeedMs(), 30.0f);
    // 30 m/s at 0.5 degrees per metre: 15 degrees in a second, the glass half as far back.
    EXPECT_NEAR(look->CubemapXRotation() - before, 15.0f, 0.01f);
    const float turn = look->CubemapXRotation();
    ASSERT_FALSE(look->CubeMappedBodyMaterials.empty());
    ASSERT_FALSE(look->CubeMappedGlassMaterials.empty());
    for (const auto& body : look->CubeMappedBodyMaterials)
        EXPECT_NEAR(TurnOf(body->GetMatrix("_Rotation")), TurnOf(turn), 0.01f);
    for (const auto& glass : look->CubeMappedGlassMaterials)
        EXPECT_NEAR(TurnOf(glass->GetMatrix("_Rotation")), TurnOf(-turn / 2.0f), 0.01f);
    EXPECT_EQ(look->CubeMappedGlassMaterials.front(), look->Glass);
}

TEST_F(CarReflectionsTest, ANewPiecesTurnConstantIsApproachedAtThreePerSecond)
{
    Piece(-200.0f, 400.0f, CubeA, 0.5f);
    RoadCubeMapInfo* faster = Piece(200.0f, 400.0f, CubeB, 1.0f);
    PlayerVehicleShaderAdjustment* look = Race(ETime::eMORNING);
    Step(30);
    EXPECT_FLOAT_EQ(look->CubeMapRotationConstant(), 0.5f);
    MoveCarTo(300.0f);
    for (int i = 0; i < 20 && look->CurrentCubeMapInfo() != faster; ++i)
        Step(1);
    ASSERT_EQ(look->CurrentCubeMapInfo(), faster);
    const float start = look->CubeMapRotationConstant();
    EXPECT_NEAR(start, 0.5f + 0.5f * 0.05f, 1e-5f);
    Step(60);
    EXPECT_NEAR(look->CubeMapRotationConstant(), 1.0f - (1.0f - start) * std::pow(0.95f, 60.0f), 1e-4f);
    EXPECT_GT(look->CubeMapRotationConstant(), 0.975f);
}

TEST_F(CarReflectionsTest, CrossingOntoTheSamePictureTouchesNoMaterial)
{
    Piece(-200.0f, 400.0f, CubeA);
    RoadCubeMapInfo* same = Piece(200.0f, 400.0f, CubeA);
    RoadCubeMapInfo* other = Piece(600.0f, 400.0f, CubeB);
    PlayerVehicleShaderAdjustment* look = Race(ETime::eMORNING);
    const std::shared_ptr<Material> body = BodyMaterial();
    EXPECT_EQ(body->GetCubemap("_Cube"), CubeA);
    EXPECT_EQ(body->GetCubemap("_CubeTex"), CubeA);
    EXPECT_EQ(look->Glass->GetCubemap("_CubeTex"), CubeA);
    // A mark the look would overwrite if it set the cube maps again.
    const auto mark = std::make_shared<Cubemap>(2);
    body->SetTexture("_Cube", mark);
    MoveCarTo(300.0f);
    Step(20);
    ASSERT_EQ(look->CurrentCubeMapInfo(), same);
    EXPECT_EQ(body->GetCubemap("_Cube"), mark);
    MoveCarTo(700.0f);
    Step(20);
    ASSERT_EQ(look->CurrentCubeMapInfo(), other);
    EXPECT_EQ(body->GetCubemap("_Cube"), CubeB);
    // Between pieces the last picture stays.
    MoveCarTo(5000.0f);
    Step(20);
    EXPECT_EQ(look->CurrentCubeMapInfo(), other);
    EXPECT_EQ(body->GetCubemap("_Cube"), CubeB);
}

TEST_F(CarReflectionsTest, MidnightLightsTheInteriorEveryFrame)
{
    PlayerVehicleShaderAdjustment* look = Race(ETime::eMIDNIGHT);
    ASSERT_TRUE(look->Interrior);
    Light* lamp = look->InterriorLamp.Get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(look->Interrior->MainColor(), look->InterriorColors[2]);
    EXPECT_TRUE(lamp->Enabled());
    EXPECT_FLOAT_EQ(lamp->Intensity(), look->InterriorLampIntensity[2]);
    look->Interrior->SetMainColor(Color::Red());
    lamp->SetEnabled(false);
    Step(1);
    EXPECT_EQ(look->Interrior->MainColor(), look->InterriorColors[2]);
    EXPECT_TRUE(lamp->Enabled());
}

TEST_F(CarReflectionsTest, TheGarageShowsTheGarageOnTheSharedMaterials)
{
    SceneManager::RegisterScene("Menu", 1, [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    GameScenario::Instance().SetTimeOfDayType(ETime::eMIDNIGHT);
    mCar = SpawnCar();
    PlayerVehicleShaderAdjustment* look = mCar->GetComponent<PlayerVehicleShaderAdjustment>();
    Step(1);
    mCar->SetPartsEnabledState(3);
    const PlayerVehicleShaderAdjustmentData& data = PlayerVehicleShaderAdjustmentData::Instance();
    ASSERT_TRUE(data.GarageCubemap);
    // No own copies and no reflection turn in the garage.
    EXPECT_TRUE(look->CubeMappedBodyMaterials.empty());
    EXPECT_TRUE(look->CubeMappedGlassMaterials.empty());
    EXPECT_EQ(look->GlassRenderer->SharedMaterial(), look->Glass);
    EXPECT_FLOAT_EQ(look->Glass->GetFloat("_ReflectValue"), 0.14f);
    EXPECT_EQ(look->Glass->GetTexture("_MainTex"), data.GlassMainTexGarage);
    EXPECT_EQ(look->Glass->GetTexture("_AlphaTex"), data.GlassAlphaTexGarage);
    const std::shared_ptr<Material> body = BodyMaterial();
    body->SetTexture("_Cube", CubeA);
    Step(1);
    EXPECT_EQ(body->GetCubemap("_Cube"), data.GarageCubemap);
    EXPECT_EQ(body->GetCubemap("_CubeTex"), data.GarageCubemap);
    // The garage keeps the morning interior with its lamp off, whatever the race's hour.
    EXPECT_EQ(look->Interrior->MainColor(), look->InterriorColors[0]);
    EXPECT_FALSE(look->InterriorLamp->Enabled());
}

TEST_F(CarReflectionsTest, TheOpponentsReflectionTurnsWithTheOpponentsSpeed)
{
    Piece(-200.0f, 400.0f, CubeA);
    GameObject* opponent = SpawnCar("FordFocusRS")->GetGameObject();
    opponent->AddComponent<CarEntity>()->SetIsLocal(false);
    opponent->AddComponent<RtmView>();
    opponent->AddComponent<RtmPlayerSync>();
    OpponentVehicleController* puppet = OpponentVehicleSetup::Apply(*opponent, OpponentVehicleSetup::Look{});
    ASSERT_NE(puppet, nullptr);
    puppet->PauseRace();
    puppet->SetSpeedMs(20.0f);
    mCar = SpawnCar();
    auto* traffic = GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
    traffic->Init(mCar->GetTransform(), static_cast<IVehicleControlInterface*>(mCar.Get()),
                  opponent->GetTransform());
    GameManager::DeltaTime = 0.0f;
    mCar->SetCurrentSpeedMs(30.0f);
    Step(1);
    auto* look = opponent->GetComponent<PlayerVehicleShaderAdjustment>();
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->CurrentCubeMap(), CubeA);
    // The puppet shows the outside look.
    EXPECT_FLOAT_EQ(look->Glass->GetFloat("_ReflectValue"), 0.14f);
    const float before = look->CubemapXRotation();
    Step(60);
    EXPECT_NEAR(look->CubemapXRotation() - before, 10.0f, 0.01f);
}

} // namespace
} // namespace vel::test
