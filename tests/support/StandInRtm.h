#pragma once

#include "game/multiplayer/RtmInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel::test
{

// A transport with no service behind it: only the base's tables and delivery. It keeps the car
// states it is asked to send to everyone, and says it is connected as it is told.
class StandInRtm : public RtmInterface
{
public:
    struct SentState
    {
        bool Reliable;
        std::uint8_t Target;
        RtmMessages::PlayerState State;
    };

    explicit StandInRtm(bool aConnected = true) : mConnected(aConnected) {}

    void OnInitialize() override {}
    void InviteFriends1v1(std::uint32_t) override {}
    void SpecificMatch1v1(const std::string&, std::uint32_t, const std::string&, const std::string&) override
    {
    }
    void QuickMatch1v1(std::uint32_t) override {}
    void QuickMatch1v1(std::uint32_t, const std::string&, const std::string&) override {}
    void LeaveRoom() override {}
    void AcceptInvitation() override {}
    void SendToAll(bool aReliable, const RtmMessages::Message& aMessage, std::uint8_t aTarget) override
    {
        if (aMessage.MessageId() == RtmMessages::PlayerState::MESSAGEID)
            Sent.push_back({aReliable, aTarget, static_cast<const RtmMessages::PlayerState&>(aMessage)});
    }
    void SendToParticipant(bool, const std::string&, const RtmMessages::Message&, std::uint8_t) override {}
    bool IsConnected() const override { return mConnected; }
    void Pump() override {}

    std::vector<SentState> Sent;

private:
    bool mConnected;
};

} // namespace vel::test
