/*
 * Checks that a code typed into the menu brings two players into one room, and that a different
 * code keeps them apart. The menu, the room server and the friend's client share the test's
 * thread, and PumpUntil gives them their turns. SearchWithCode must come first: it leaves the menu
 * waiting in its room and the friend connected but in no room.
 */
#include "e2e/menu/MenuSceneFixture.h"
#include "game/frontend/online/MultiplayerFriendsInput.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RoomServer.h"
#include "game/multiplayer/RtmImplRooms.h"

#include <chrono>
#include <thread>

namespace vel::test
{
namespace
{

// A friend race typed into the real menu's code panel, against a room server on 127.0.0.1
// and a friend played by hand with a bare room client.
class MenuFriendRace : public MenuSceneFixture
{
protected:
    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        RoomServer::Options options;
        // The link outlasts a long sanitized frame on a busy machine.
        options.TimeoutMs = 15000;
        mServer = RoomServer::Start(options);
        ASSERT_NE(mServer, nullptr);
        // The port is read back from the running server, so the address can be set only after
        // Start.
        RtmImplRooms::SetServerAddress("127.0.0.1:" + std::to_string(mServer->Port()));
        RtmImplRooms::SetTimeoutMs(15000);
        NetworkUtils::SetRtm(nullptr);
    }

    void TearDown() override
    {
        // The scene goes first, while the server still exists. The address is static and would
        // otherwise reach later tests.
        MenuSceneFixture::TearDown();
        NetworkUtils::SetRtm(nullptr);
        RtmImplRooms::SetServerAddress("");
        mServer.reset();
    }

    // The condition is tested after all three have had a turn, so at least one frame passes even
    // if it already holds. False means aMaxFrames ran out.
    bool PumpUntil(const std::function<bool()>& aDone, int aMaxFrames = 3000)
    {
        for (int frame = 0; frame < aMaxFrames; ++frame)
        {
            Step(1, FRAME);
            mServer->Poll(0);
            mFriend.Pump();
            if (aDone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void SearchWithCode(const std::string& aCode)
    {
        OpenMenu();
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(PumpUntil([] { return State() == EMenuState::eModeSelecttion; }));
        ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::MULTIPLAYER_MODE)));
        ASSERT_TRUE(PumpUntil([] { return State() == EMenuState::eTrackSelection; }));
        ASSERT_TRUE(Tap("Track HighWay"));
        ASSERT_TRUE(PumpUntil([] { return State() == EMenuState::eScenerioOptionsSelection; }));
        ASSERT_TRUE(Tap("Opponent FriendUser"));
        ASSERT_TRUE(Tap("NextButton"));
        const Ref<MultiplayerFriendsInput> panel = Object::FindObjectOfType<MultiplayerFriendsInput>();
        ASSERT_NE(panel.Get(), nullptr);
        ASSERT_TRUE(PumpUntil([panel] { return panel && panel->IsOpen(); }));
        // This condition never holds, so exactly 30 rounds pass and the false result is expected.
        PumpUntil([] { return false; }, 30);
        ASSERT_TRUE(Tap("MultiplayerFriendsInput Field"));
        UISystem::Instance().QueueText(aCode);
        // The text is only queued, so a frame must run before Done is tapped.
        Step(1, FRAME);
        ASSERT_TRUE(Tap("MultiplayerFriendsInput Done"));
        ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1; }));
        ASSERT_TRUE(PumpUntil(
            []
            { return LabelText("MultiplayerSearchingLabel") == LocalizedStringBuilder::WaitingOpponent(); }));
        ASSERT_TRUE(mFriend.Connect("127.0.0.1", mServer->Port(), RtmImplRooms::GAME_VERSION));
        ASSERT_TRUE(PumpUntil([&] { return mFriend.IsConnected(); }));
    }

    std::unique_ptr<RoomServer> mServer;
    RoomClient mFriend;
};

TEST_F(MenuFriendRace, TheSameCodeMeetsTheFriendAnotherCodeDoesNot)
{
    SearchWithCode("2468");
    // Another code opens a room of its own.
    mFriend.JoinOrCreate(65793, "1357");
    ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 2; }));
    EXPECT_EQ(mFriend.Players().size(), 1u);
    mFriend.Leave();
    // Waits until the friend's emptied room is gone, so that the final count can tell joining from
    // opening another room.
    ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1; }));
    mFriend.JoinOrCreate(65793, "2468");
    EXPECT_TRUE(PumpUntil([&] { return mFriend.Players().size() == 2; }));
    // Still one room: the friend entered the menu's room instead of creating a second with the
    // same code.
    EXPECT_EQ(mServer->RoomCount(), 1u);
}

} // namespace
} // namespace vel::test
