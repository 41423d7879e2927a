#include "../vehicle/CarFixture.h"

#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmInterface.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "support/StandInRtm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vel::test
{
namespace
{

// The player's real car with the parts an online race gives it, sending to a capture.
class CarStateFlagsTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mRtm = std::make_shared<StandInRtm>();
        mRtm->Initialize();
        NetworkUtils::SetRtm(mRtm);
        mCar = SpawnCar();
        ASSERT_NE(mCar, nullptr);
        GameObject* object = mCar->GetGameObject();
        CarEntity* entity = object->AddComponent<CarEntity>();
        object->AddComponent<RtmView>()->SetViewId(1);
        object->AddComponent<RtmPlayerSync>();
        entity->SetIsLocal(true);
        Drive(2);
        mCar->StartRace(true);
    }

    void TearDown() override
    {
        NetworkUtils::SetRtm(nullptr);
        CarFixture::TearDown();
    }

    // The flag byte of the last state sent after a second of driving.
    std::uint8_t FlagsAfterASecond()
    {
        mRtm->Sent.clear();
        Drive(60);
        EXPECT_FALSE(mRtm->Sent.empty());
        return mRtm->Sent.empty() ? 0xff
                                  : mRtm->Sent.back().State._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode;
    }

    std::shared_ptr<StandInRtm> mRtm;
    PlayerVehicleController* mCar = nullptr;
};

// A stored nitro charge is bit 4 whether or not it burns; braking is bit 5.
TEST_F(CarStateFlagsTest, NitroInStoreAndBrakeLightsGoOutOnTheirOwnBits)
{
    using S = RtmMessages::PlayerState;
    mCar->SetNitroLevel(50.0f);
    mCar->SetBrake(0.0f);
    std::uint8_t flags = FlagsAfterASecond();
    EXPECT_EQ(flags & S::HAS_NITRO, S::HAS_NITRO);
    EXPECT_EQ(flags & S::USE_NITRO, 0);
    EXPECT_EQ(flags & S::BRAKE, 0);

    mCar->SetNitroLevel(0.0f);
    mCar->SetBrake(1.0f);
    flags = FlagsAfterASecond();
    EXPECT_EQ(flags & S::HAS_NITRO, 0);
    EXPECT_EQ(flags & S::BRAKE, S::BRAKE);
    EXPECT_EQ(flags & S::HORN, 0);
}

} // namespace
} // namespace vel::test
