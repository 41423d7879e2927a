#include "game/multiplayer/RtmInterface.h"
#include "game/multiplayer/NetworkUtils.h"
#include "support/EngineFixture.h"
#include "support/StandInRtm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace vel::test
{

class RtmInterfaceTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mRtm = std::make_shared<StandInRtm>(false);
        mRtm->Initialize();
        NetworkUtils::SetRtm(mRtm);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        NetworkUtils::SetRtm(nullptr);
    }

    // The handler holds aCount by reference, so the counter must outlive the view. It is added
    // before the id is set, so the view is never addressable without it.
    RtmView* MakeView(std::uint8_t aId, int& aCount)
    {
        GameObject* car = GameObject::Create("car");
        RtmView* view = car->AddComponent<RtmView>();
        view->MessageIncomeEvent.Add([&aCount](bool, const std::string&, RtmMessages::MessagePtr)
                                     { ++aCount; });
        view->SetViewId(aId);
        return view;
    }

    std::shared_ptr<StandInRtm> mRtm;
};

TEST_F(RtmInterfaceTest, LeaderIsTheFirstIdInCharacterOrder)
{
    struct Case
    {
        std::vector<std::string> Ids;
        std::string Leader;
    };
    // Ids are compared as text: "10" comes before "9" because '1' sorts before '9', although 9 is
    // the smaller number. Without participants there is no leader.
    const Case cases[] = {{{"2", "1"}, "1"}, {{"9", "10"}, "10"}, {{"1", "2"}, "1"}, {{}, ""}};
    for (const Case& c : cases)
    {
        mRtm->Reset();
        for (const auto& id : c.Ids)
            mRtm->AddParticipant(std::make_shared<RtmParticipant>(id));
        mRtm->AssignLeader();
        EXPECT_EQ(mRtm->ParticipantLeader() ? mRtm->ParticipantLeader()->Id : "", c.Leader);
    }
    // The last case left the room empty, so this also removes an id that isn't there.
    mRtm->RemoveParticipant("10");
    EXPECT_EQ(mRtm->GetParticipant("10"), nullptr);
}

TEST_F(RtmInterfaceTest, RemovedParticipantReadsOutOfTheRoom)
{
    // The test's own pointer keeps the participant alive after its removal, so its flag can still
    // be read.
    auto participant = std::make_shared<RtmParticipant>("2");
    mRtm->AddParticipant(participant);
    mRtm->RemoveParticipant("2");
    EXPECT_FALSE(participant->InRoom);
    EXPECT_EQ(mRtm->GetParticipant("2"), nullptr);
    EXPECT_TRUE(mRtm->GetSortedParticipantIdList().empty());
}

TEST_F(RtmInterfaceTest, CarMessagesReachLiveViewsOnly)
{
    auto message = std::make_shared<RtmMessages::PlayerState>();
    int first = 0;
    int second = 0;
    RtmView* one = MakeView(1, first);
    // Only view 1 exists, so a message for id 2 reaches nobody.
    mRtm->DistributeMessageToViews(2, true, "2", message);
    EXPECT_EQ(first, 0);
    MakeView(2, second);
    // Id 0 addresses all registered views at once.
    mRtm->DistributeMessageToViews(0, true, "2", message);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A second view under id 1 replaces the first.
    int replacement = 0;
    MakeView(1, replacement);
    mRtm->DistributeMessageToViews(1, true, "2", message);
    // The replaced view's object still exists, but its count stays at 1 because the id now leads
    // to the newer view.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(replacement, 1);
    // A destroyed car's view is never used.
    Object::DestroyImmediate(one->GetGameObject());
    Object::DestroyImmediate(mRtm->FindView(2)->GetGameObject());
    mRtm->DistributeMessageToViews(2, true, "2", message);
    mRtm->DistributeMessageToViews(0, true, "2", message);
    EXPECT_EQ(second, 1);
    // The message for id 2 finds no view, and the one for id 0 reaches only the replacement,
    // taking it from 1 to 2.
    EXPECT_EQ(replacement, 2);
}

} // namespace vel::test
