/*
 * Runs a whole online match inside one test: the manager, the room server and a second client each
 * get a turn in PumpOnce. SetUp starts the server first, because the manager's transport needs its
 * port. Tests then connect the opponent, send messages as it, and wait with PumpUntil for event
 * counters or received messages to change.
 */
#pragma once

#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RoomServer.h"
#include "game/multiplayer/RtmDataManipulator.h"
#include "game/multiplayer/RtmImplRooms.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

#include <chrono>
#include <functional>
#include <thread>

namespace vel::test
{

// The game's match manager over a real room server on 127.0.0.1, against an opponent that
// the test plays by hand with a bare room client.
class MatchFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mStore = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        GameScenario::Instance();
        RoomServer::Options options;
        options.TimeoutMs = 800;
        mServer = RoomServer::Start(options);
        ASSERT_NE(mServer, nullptr);
        // The options name no port, so it is read back from the running server.
        RtmImplRooms::SetServerAddress("127.0.0.1:" + std::to_string(mServer->Port()));
        RtmImplRooms::SetTimeoutMs(800);
        NetworkUtils::SetRtm(nullptr);
        mManager = &MultiplayerManager::Instance();
        // Counters rather than flags, so a test can also notice an event that fires twice.
        mManager->OnLoadGameEvent.Add([this] { ++mLoads; });
        mManager->OnOppenentReadyEvent.Add([this] { ++mReadies; });
        mManager->OnOppenentFinishedEvent.Add([this] { ++mFinishes; });
        mManager->OnPeerDisconntectedEvent.Add([this] { ++mPeerGone; });
        mManager->OnLeftRoomEvent.Add([this] { ++mLeft; });
        // Installed before the opponent connects, so no early message is missed. Payloads that do
        // not decode are skipped.
        mOpponent.OnEvent = [this](std::int32_t, std::uint8_t, std::span<const std::uint8_t> aPayload, bool)
        {
            std::uint8_t target = 0;
            if (auto message = RtmDataManipulator::DeserializeMessage(aPayload, target))
                mReceived.push_back(message);
        };
    }

    void TearDown() override
    {
        // The engine stops while the server still runs; the server goes only after the transport
        // has been dropped.
        EngineFixture::TearDown();
        NetworkUtils::SetRtm(nullptr);
        RtmImplRooms::SetServerAddress("");
        mServer.reset();
        PreferenceStore::SetInstance(nullptr);
    }

    // A failed ASSERT leaves only this helper, not the calling test.
    void ConnectOpponent()
    {
        ASSERT_TRUE(mOpponent.Connect("127.0.0.1", mServer->Port(), RtmImplRooms::GAME_VERSION));
        ASSERT_TRUE(PumpUntil([&] { return mOpponent.IsConnected(); }));
        mOpponent.SetPlayer("bob", std::nullopt);
    }

    // The opponent sends one payload to the match protocol.
    void OpponentSends(const RtmMessages::Message& aMessage)
    {
        mOpponent.Raise(0, RtmDataManipulator::SerializeMessage(aMessage, 255), true);
    }

    // Searches from the newest message back and returns null if there is none of that type. The
    // cast relies on each MESSAGEID belonging to one type.
    template <class T> std::shared_ptr<const T> LastReceived() const
    {
        for (auto it = mReceived.rbegin(); it != mReceived.rend(); ++it)
            if ((*it)->MessageId() == T::MESSAGEID)
                return std::static_pointer_cast<const T>(*it);
        return nullptr;
    }

    // One engine frame (the manager pumps its transport), the server and the opponent.
    void PumpOnce()
    {
        // In this order a message from the game can reach the opponent within one frame.
        Step();
        mServer->Poll(0);
        mOpponent.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Pumps before testing, so at least one frame runs. False means the frames ran out.
    bool PumpUntil(const std::function<bool()>& aDone, int aMaxFrames = 4000)
    {
        for (int frame = 0; frame < aMaxFrames; ++frame)
        {
            PumpOnce();
            if (aDone())
                return true;
        }
        return false;
    }

    // The condition is never true, so exactly aFrames run. Useful for showing that something does
    // not happen.
    void Settle(int aFrames = 40)
    {
        PumpUntil([] { return false; }, aFrames);
    }

    std::shared_ptr<MemoryStore> mStore;
    std::unique_ptr<RoomServer> mServer;
    MultiplayerManager* mManager = nullptr;
    RoomClient mOpponent;
    std::vector<RtmMessages::MessagePtr> mReceived;
    int mLoads = 0;
    int mReadies = 0;
    int mFinishes = 0;
    int mPeerGone = 0;
    int mLeft = 0;
};

} // namespace vel::test
