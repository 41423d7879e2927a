#include "game/multiplayer/MultiplayerResult.h"

#include "game/multiplayer/RtmParticipant.h"

namespace vel
{

MultiplayerResult::EOutcome MultiplayerResult::Decide(const Facts& aFacts)
{
    const bool ownDone = aFacts.OwnTime < RtmParticipant::NOT_FINISHED;
    const bool opponentDone = aFacts.OpponentTime < RtmParticipant::NOT_FINISHED;
    if (ownDone && opponentDone)
    {
        if (aFacts.OwnTime != aFacts.OpponentTime)
            return aFacts.OwnTime < aFacts.OpponentTime ? EOutcome::eWon : EOutcome::eLost;
        return aFacts.OwnIsLeader ? EOutcome::eWon : EOutcome::eLost;
    }
    if (!aFacts.OwnLinkUp)
        return EOutcome::eLost;
    if (!aFacts.OpponentInRoom && !opponentDone)
        return EOutcome::eWon;
    if (ownDone)
        return aFacts.SinceFirstFinish >= GRACE_SECONDS ? EOutcome::eWon : EOutcome::ePending;
    if (opponentDone)
        return aFacts.SinceFirstFinish >= GRACE_SECONDS ? EOutcome::eLost : EOutcome::ePending;
    return EOutcome::ePending;
}

} // namespace vel
