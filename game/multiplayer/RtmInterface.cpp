/*
 * Keeps the state of the current match and routes messages to car views. Participants live in a
 * map for lookup by id and in a list for order, and the two must change together. Views are held
 * by id through references that can come up empty once the car is gone, so each use checks them.
 * The leader is picked from the participants, so they have to be added first.
 */
#include "game/multiplayer/RtmInterface.h"

#include <algorithm>

namespace vel
{

void RtmInterface::Initialize()
{
    mParticipants.clear();
    mParticipantList.clear();
    mViews.clear();
    OnInitialize();
    mInitialized = true;
}

// Keeps the leader, the event listeners and the initialized flag; AssignLeader replaces the leader
// once the new participants are in.
void RtmInterface::Reset()
{
    mParticipants.clear();
    mParticipantList.clear();
    mViews.clear();
    mParticipantSelf.reset();
}

void RtmInterface::AddParticipant(ParticipantPtr aParticipant)
{
    if (!aParticipant)
        return;
    mParticipants[aParticipant->Id] = aParticipant;
    mParticipantList.push_back(std::move(aParticipant));
}

void RtmInterface::RemoveParticipant(const std::string& aId)
{
    const auto it = mParticipants.find(aId);
    if (it == mParticipants.end())
        return;
    // A copy, because the map entry is erased below while the pointer is still needed to match the
    // view's owner.
    const ParticipantPtr participant = it->second;
    participant->InRoom = false;
    std::erase(mParticipantList, participant);
    mParticipants.erase(it);
    for (auto view = mViews.begin(); view != mViews.end(); ++view)
    {
        RtmView* live = view->second.Get();
        if (live != nullptr && live->OwnerParticipant() == participant)
        {
            // Erasing invalidates the iterator, so the loop must stop here; at most one view goes
            // per call.
            mViews.erase(view);
            break;
        }
    }
}

RtmInterface::ParticipantPtr RtmInterface::GetParticipant(const std::string& aId) const
{
    const auto it = mParticipants.find(aId);
    return it == mParticipants.end() ? nullptr : it->second;
}

RtmInterface::IdList RtmInterface::GetSortedParticipantIdList() const
{
    IdList ids;
    for (const auto& participant : mParticipantList)
        ids.push_back(participant->Id);
    // Plain character order, which both peers compute alike: "10" comes before "9".
    std::sort(ids.begin(), ids.end());
    return ids;
}

void RtmInterface::SortParticipantIdList()
{
    std::sort(mParticipantList.begin(), mParticipantList.end(),
              [](const ParticipantPtr& aLeft, const ParticipantPtr& aRight)
              { return aLeft->Id < aRight->Id; });
}

void RtmInterface::AssignLeader()
{
    // Stays empty when there are no participants.
    mParticipantLeader.reset();
    const IdList ids = GetSortedParticipantIdList();
    if (!ids.empty())
        mParticipantLeader = GetParticipant(ids.front());
}

void RtmInterface::DistributeMessageToViews(std::uint8_t aTargetViewId, bool aIsReliable,
                                            const std::string& aSenderId,
                                            const RtmMessages::MessagePtr& aMessage)
{
    if (aTargetViewId == static_cast<std::uint8_t>(RtmView::EnViewId::AllViews))
    {
        // Works on a copy because a handler may register or remove views, which could break
        // iteration over the map. Get() is asked for each view just before its call, since an
        // earlier handler may have destroyed it.
        std::vector<Ref<RtmView>> views;
        for (const auto& [id, view] : mViews)
            views.push_back(view);
        for (const auto& view : views)
            if (RtmView* live = view.Get())
                live->OnMessageToView(aIsReliable, aSenderId, aMessage);
        return;
    }
    if (RtmView* view = FindView(aTargetViewId))
        view->OnMessageToView(aIsReliable, aSenderId, aMessage);
}

void RtmInterface::UpdateViewDictionary(RtmView& aView)
{
    // A later view with the same id replaces the earlier one.
    mViews[aView.ViewId()] = Ref<RtmView>(&aView);
}

RtmView* RtmInterface::FindView(std::uint8_t aViewId) const
{
    const auto it = mViews.find(aViewId);
    return it == mViews.end() ? nullptr : it->second.Get();
}

} // namespace vel
