#include "../vehicle/CarFixture.h"

#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmInterface.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vel::test
{
namespace
{

// A transport that keeps the car states it is asked to send.
class StateCapture : public RtmInterface
{
public:
    void OnInitialize() override {}
    void InviteFriends1v1(std::uint32_t) override {}
    void SpecificMatch1v1(const std::string&, std::uint32_t, const std::string&, const std::string&) override
    {
    }
    void QuickMatch1v1(std::uint32_t) override {}
    void QuickMatch1v1(std::uint32_t, const std::string&, const std::string&) override {}
    void LeaveRoom() override {}
    void AcceptInvitation() override {}
    void SendToAll(bool, const RtmMessages::Message& aMessage, std::uint8_t) override
    {
        if (aMessage.MessageId() == RtmMessages::PlayerState::MESSAGEID)
            Sent.push_back(static_cast<const RtmMessages::PlayerState&>(aMessage));
    }
    void SendToParticipant(bool, const std::string&, const RtmMessages::Message&, std::uint8_t) override {}
    bool IsConnected() const override { return true; }
    void Pump() override {}

    std::vector<RtmMessages::PlayerState> Sent;
};

// The player's real car with the parts an online race gives it, sending to a capture.
class CarStateFlagsTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mRtm = std::make_shared<StateCapture>();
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
                                  : mRtm->Sent.back()._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode;
    }

    std::shared_ptr<StateCapture> mRtm;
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
