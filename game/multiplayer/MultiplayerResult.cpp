#include "game/multiplayer/MultiplayerResult.h"

#include "game/multiplayer/RtmParticipant.h"

namespace vel
{

MultiplayerResult::EOutcome MultiplayerResult::Decide(const Facts& aFacts)
{
    const bool ownDone = aFacts.OwnTime < RtmParticipant::NOT_FINISHED;
    const bool opponentDone = aFacts.OpponentTime < RtmParticipant::NOT_FINISHED;
    // Until our time has reached the server the opponent may never see it: it then wins
    // by the time-out or by our leaving, so we cannot have won yet.
    const bool ownCounts = ownDone && aFacts.OwnFinishDelivered;
    if (ownDone && opponentDone)
    {
        const bool faster =
            aFacts.OwnTime != aFacts.OpponentTime ? aFacts.OwnTime < aFacts.OpponentTime : aFacts.OwnIsLeader;
        if (!faster)
            return EOutcome::eLost;
        if (ownCounts)
            return EOutcome::eWon;
        return aFacts.OwnLinkUp ? EOutcome::ePending : EOutcome::eLost;
    }
    if (!aFacts.OwnLinkUp && !ownCounts)
        return EOutcome::eLost;
    if (!aFacts.OpponentInRoom && !opponentDone)
        return EOutcome::eWon;
    if (ownDone)
        return ownCounts && aFacts.SinceFirstFinish >= GRACE_SECONDS ? EOutcome::eWon : EOutcome::ePending;
    if (opponentDone)
        return aFacts.SinceFirstFinish >= GRACE_SECONDS ? EOutcome::eLost : EOutcome::ePending;
    return EOutcome::ePending;
}

} // namespace vel
