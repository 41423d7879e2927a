#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/interfaces/RaceClock.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmInterface.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"
#include "support/StandInRtm.h"

namespace vel::test
{

class CarSyncTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mStore = InstallMemoryStore();
        mRtm = std::make_shared<StandInRtm>();
        mRtm->Initialize();
        NetworkUtils::SetRtm(mRtm);
        GameManager::DeltaTime = 1.0f / 60.0f;
        // The lambda reads DeltaTime at each call, so a test that sets GameManager::DeltaTime to
        // another step changes the race clock's step with it.
        RaceClock::SetDeltaTimeSource([] { return GameManager::DeltaTime; });
    }
    void TearDown() override
    {
        // The engine goes down first, while the transport and the store are still installed, so
        // code that runs during its teardown can still use them.
        EngineFixture::TearDown();
        NetworkUtils::SetRtm(nullptr);
        PreferenceStore::SetInstance(nullptr);
    }

    // A car with its entity, view and synchroniser; the opponent's also gets the puppet.
    GameObject* MakeCar(bool aLocal, std::uint8_t aViewId)
    {
        GameObject* car = GameObject::Create(aLocal ? "PlayerVehicle" : "OpponentVehicle");
        CarEntity* entity = car->AddComponent<CarEntity>();
        car->AddComponent<RtmView>()->SetViewId(aViewId);
        car->AddComponent<RtmPlayerSync>();
        if (!aLocal)
            car->AddComponent<OpponentVehicleController>();
        entity->SetIsLocal(aLocal);
        return car;
    }

    // Copies the state into a message of its own, so a test may change the same variable and
    // deliver it again.
    void Deliver(std::uint8_t aViewId, const RtmMessages::PlayerState& aState)
    {
        mRtm->DistributeMessageToViews(aViewId, true, "2",
                                       std::make_shared<RtmMessages::PlayerState>(aState));
    }

    std::shared_ptr<MemoryStore> mStore;
    std::shared_ptr<StandInRtm> mRtm;
};

// A second of standing still gives one message, not sixty. A 5 cm move adds none, and z = 10.2,
// which is 20 cm from the position sent, adds exactly one although thirty frames pass.
TEST_F(CarSyncTest, StandingCarSendsOnceThenOnlyWhenItMoves)
{
    GameObject* car = MakeCar(true, 1);
    car->GetTransform()->SetLocalPosition(Vector3(2.0f, 0.0f, 10.0f));
    Step(60);
    ASSERT_EQ(mRtm->Sent.size(), 1u);
    EXPECT_FALSE(mRtm->Sent[0].Reliable);
    EXPECT_EQ(mRtm->Sent[0].Target, 1);
    EXPECT_FLOAT_EQ(mRtm->Sent[0].State.PositionZ, 10.0f);
    car->GetTransform()->SetLocalPosition(Vector3(2.0f, 0.0f, 10.05f));
    Step(30);
    EXPECT_EQ(mRtm->Sent.size(), 1u);
    car->GetTransform()->SetLocalPosition(Vector3(2.0f, 0.0f, 10.2f));
    Step(30);
    EXPECT_EQ(mRtm->Sent.size(), 2u);
}

// At 0.02 s a frame, 0.2222 m is 11.11 m/s or 40 km/h: the puppet's roll before StartSync is
// called.
TEST_F(CarSyncTest, PuppetRollsBeforeTheStartAndKeepsItsMeterWhilePaused)
{
    GameManager::DeltaTime = 0.02f;
    GameObject* car = MakeCar(false, 2);
    auto* puppet = car->GetComponent<OpponentVehicleController>();
    Step(2);
    const float before = car->GetTransform()->Position().z;
    Step(1);
    EXPECT_NEAR(car->GetTransform()->Position().z - before, 0.2222f, 1e-4f);
    puppet->PauseRace();
    const float paused = car->GetTransform()->Position().z;
    // Moving the paused car by hand separates two things: z must stay where it was put, so the
    // roll has stopped, while the meter must still follow the new z, cut to whole metres.
    car->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, paused + 5.0f));
    Step(3);
    EXPECT_FLOAT_EQ(car->GetTransform()->Position().z, paused + 5.0f);
    EXPECT_EQ(puppet->GetDistanceMeters(), static_cast<int>(paused + 5.0f));
}

TEST_F(CarSyncTest, ReceivedFlagsDriveThePuppetsLampsAndNitro)
{
    GameObject* car = MakeCar(false, 2);
    auto* puppet = car->GetComponent<OpponentVehicleController>();
    GameObject* explosion = GameObject::Create("Explosion");
    explosion->GetTransform()->SetParent(car->GetTransform());
    puppet->ExplostionTransform = explosion->GetTransform();
    Step(2);
    RtmMessages::PlayerState state;
    // 0x21 sets bits 5 and 0, brake and explosion. With bit 4 clear the puppet's nitro level reads
    // 0.
    state._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0x21;
    Deliver(2, state);
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_TRUE(puppet->BrakeLights());
    EXPECT_FALSE(puppet->Selector());
    EXPECT_FALSE(puppet->Exhaust());
    EXPECT_FALSE(puppet->Nitro());
    EXPECT_EQ(puppet->GetNitroLevel(), 0.0f);
    // 0x18 sets bits 4 and 3, nitro stored and burning. The level becomes 100, and the cleared bit
    // 0 must switch the explosion object off again.
    state._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0x18;
    Deliver(2, state);
    EXPECT_FALSE(explosion->ActiveSelf());
    EXPECT_TRUE(puppet->Nitro());
    EXPECT_EQ(puppet->GetNitroLevel(), 100.0f);
}

TEST_F(CarSyncTest, StartedPuppetFollowsTheOpponentsStates)
{
    GameObject* car = MakeCar(false, 2);
    auto* puppet = car->GetComponent<OpponentVehicleController>();
    Step(2);
    puppet->StartSync();
    const float offset = puppet->SyncPositionOffset();
    float z = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        // The opponent drives 0.5 m a frame, 120 m in all, and sends every sixth frame, so the
        // states lie 3 m apart.
        z += 30.0f / 60.0f;
        if (frame % 6 == 0)
        {
            RtmMessages::PlayerState state;
            state.PositionX = 1.5f;
            state.PositionZ = z;
            state.SpeedMs = 30.0f;
            Deliver(2, state);
        }
        Step();
    }
    // The puppet's local z differs from the sent z by the sync offset, so the offset is added back
    // before comparing. The tolerance is 0.15 s of travel, 4.5 m at 30 m/s.
    EXPECT_NEAR(car->GetTransform()->LocalPosition().z + offset, z, 0.15f * 30.0f);
    EXPECT_NEAR(car->GetTransform()->LocalPosition().x, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(puppet->GetSpeedMs(), 30.0f);
    // A state for the local car's view does not reach the puppet.
    RtmMessages::PlayerState stray;
    stray.PositionZ = -500.0f;
    Deliver(1, stray);
    Step(10);
    EXPECT_GT(car->GetTransform()->LocalPosition().z, 0.0f);
}

} // namespace vel::test
