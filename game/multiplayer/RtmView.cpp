/*
 * Connects one race car to the transport: Serialize sends its state under the view id, and
 * OnMessageToView raises MessageIncomeEvent for its listeners. Without a transport nothing is
 * sent, and SetViewId only stores the id.
 */
#include "game/multiplayer/RtmView.h"

#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmInterface.h"

namespace vel
{

void RtmView::SetViewId(std::uint8_t aViewId)
{
    mViewId = aViewId;
    if (RtmInterface* rtm = NetworkUtils::Rtm())
        rtm->UpdateViewDictionary(*this);
}

void RtmView::OnMessageToView(bool aIsReliable, const std::string& aSenderId,
                              const RtmMessages::MessagePtr& aMessage)
{
    MessageIncomeEvent.Invoke(aIsReliable, aSenderId, aMessage);
}

void RtmView::Serialize(const RtmMessages::PlayerState& aState)
{
    if (RtmInterface* rtm = NetworkUtils::Rtm())
        rtm->SendToAll(false, aState, mViewId);
}

} // namespace vel
