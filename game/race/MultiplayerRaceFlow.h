#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/MultiplayerResult.h"

#include <functional>
#include <vector>

namespace vel
{

class GameManager;

// The online race beside the race controller: ready, the start once both players are
// ready, the finish past 3000 m, the result both screens agree on, the opponent leaving,
// our own link dropping and the rematch's reload.
class MultiplayerRaceFlow : public Behaviour
{
public:
    void Begin(GameManager& aRace);
    // Once a race frame.
    void Tick();
    void OnDestroy() override;

    bool Started() const { return mStarted; }
    MultiplayerResult::EOutcome Outcome() const { return mOutcome; }

private:
    void TryStart();
    void OnPeerGone();
    void OnLinkLost();
    void Decide();
    void End();

    Ref<GameManager> mRace;
    bool mStarted = false;
    bool mEnded = false;
    bool mPeerGone = false;
    bool mLinkLost = false;
    float mFirstFinish = -1.0f;
    MultiplayerResult::EOutcome mOutcome = MultiplayerResult::EOutcome::ePending;
    std::vector<std::function<void()>> mUnsubscribe;
};

} // namespace vel
