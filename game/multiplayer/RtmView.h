#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/multiplayer/RtmMessages.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vel
{

class RtmParticipant;

// One race car's end point in the transport: car states addressed to its view id arrive
// here, and its own states leave from here.
class RtmView : public Behaviour
{
public:
    enum class EnViewId : std::uint8_t
    {
        AllViews = 0,
        NoViews = 255
    };

    Event<bool, const std::string&, RtmMessages::MessagePtr> MessageIncomeEvent;

    std::uint8_t ViewId() const { return mViewId; }
    // Stores the id and registers this view with the run's transport under it.
    void SetViewId(std::uint8_t aViewId);
    const std::shared_ptr<RtmParticipant>& OwnerParticipant() const { return mOwnerParticipant; }
    void SetOwnerParticipant(std::shared_ptr<RtmParticipant> aParticipant)
    {
        mOwnerParticipant = std::move(aParticipant);
    }

    void OnMessageToView(bool aIsReliable, const std::string& aSenderId,
                         const RtmMessages::MessagePtr& aMessage);
    // Sends the state to the other participant, unreliably, to this view's id.
    void Serialize(const RtmMessages::PlayerState& aState);

private:
    std::uint8_t mViewId = 0;
    std::shared_ptr<RtmParticipant> mOwnerParticipant;
};

} // namespace vel
