/*
 * Gives tests a room server and any number of clients in one process, driven by hand on a single
 * thread. A test starts the server, adds peers and then pumps until a condition holds. The
 * clients' callbacks run during pumping and write into the peer's record, which the test reads
 * afterwards without locks.
 */
#pragma once

#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RoomServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace vel::test
{

// A room server on 127.0.0.1 and clients, all pumped on the test's thread.
class RoomFixture : public ::testing::Test
{
protected:
    // Keeps what one client has reported. Entries at the same index in Events, Senders and
    // Reliable belong to the same event.
    struct Peer
    {
        RoomClient Client;
        std::vector<RoomProtocol::Player> Entered;
        std::vector<std::int32_t> LeftActors;
        std::vector<std::vector<std::uint8_t>> Events;
        std::vector<std::int32_t> Senders;
        std::vector<bool> Reliable;
        int Joined = 0;
        bool Created = false;
        int Failed = 0;
        bool Lost = false;
    };

    void StartServer(RoomServer::Options aOptions = {})
    {
        // Port 0 lets the system pick a free port, so tests running side by side don't collide;
        // clients ask the server which one it got.
        aOptions.Port = 0;
        mServer = RoomServer::Start(aOptions);
        ASSERT_NE(mServer, nullptr);
    }

    Peer& AddPeer(const std::string& aVersion = "1.0.0", const std::string& aNickname = "ann",
                  std::optional<std::string> aAvatar = std::nullopt, std::uint32_t aTimeoutMs = 5000)
    {
        // Held by pointer because the callbacks and the returned reference keep the peer's
        // address, which must survive growth of the vector.
        mPeers.push_back(std::make_unique<Peer>());
        Peer& peer = *mPeers.back();
        peer.Client.OnJoined = [&peer](bool aCreated)
        {
            ++peer.Joined;
            peer.Created = aCreated;
        };
        peer.Client.OnJoinFailed = [&peer](RoomProtocol::EJoinFailure) { ++peer.Failed; };
        peer.Client.OnPlayerEntered = [&peer](const RoomProtocol::Player& aPlayer)
        { peer.Entered.push_back(aPlayer); };
        peer.Client.OnPlayerLeft = [&peer](const RoomProtocol::Player& aPlayer)
        { peer.LeftActors.push_back(aPlayer.Actor); };
        peer.Client.OnDisconnected = [&peer] { peer.Lost = true; };
        peer.Client.OnEvent = [&peer](std::int32_t aSender, std::uint8_t,
                                      std::span<const std::uint8_t> aPayload, bool aReliable)
        {
            peer.Senders.push_back(aSender);
            // The span only views the payload, so the bytes are copied to outlast the callback.
            peer.Events.emplace_back(aPayload.begin(), aPayload.end());
            peer.Reliable.push_back(aReliable);
        };
        EXPECT_TRUE(peer.Client.Connect("127.0.0.1", mServer->Port(), aVersion, aTimeoutMs));
        EXPECT_TRUE(PumpUntil([&] { return peer.Client.IsConnected(); }));
        peer.Client.SetPlayer(aNickname, aAvatar);
        return peer;
    }

    // Pumps server and clients until the condition holds; false after about ten seconds.
    bool PumpUntil(const std::function<bool()>& aDone, int aMaxRounds = 5000)
    {
        // At least one round is pumped before the condition is tested, if aMaxRounds is positive.
        // With 20 rounds the sleeps add up to about 40 ms.
        for (int round = 0; round < aMaxRounds; ++round)
        {
            PumpOnce();
            if (aDone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void PumpOnce()
    {
        // Clients are pumped before the server so that their requests go out, and again after it
        // so that answers can arrive in the same round.
        for (auto& peer : mPeers)
            peer->Client.Pump();
        // Tests may destroy the server and go on pumping the clients.
        if (mServer)
            mServer->Poll(0);
        for (auto& peer : mPeers)
            peer->Client.Pump();
    }

    // Declared before the peers, so the clients are destroyed first and the server after them.
    std::unique_ptr<RoomServer> mServer;
    std::vector<std::unique_ptr<Peer>> mPeers;
};

} // namespace vel::test
