#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/MultiplayerResult.h"

#include <vector>

namespace vel
{

class GameManager;
class MultiplayerModeManager;
class RtmParticipant;
class UIMultiplayerStartMenu;

// The online race beside the race controller: ready, the start once both players are
// ready, the finish past 3000 m, the result both screens agree on, the opponent leaving,
// our own link dropping and the rematch's reload.
class MultiplayerRaceFlow : public Behaviour
{
public:
    // An opponent gone before the scene was up is told once the interface can show it.
    static constexpr float PEER_GONE_DELAY = 0.1f;
    void Begin(GameManager& aRace);
    // Once a race frame.
    void Tick();
    void OnDestroy() override;

    // We quit the room (the panel, the pause menu's abandon, leaving the application).
    void OnQuitRoom();
    // The results screen's rematch button.
    void OnRaceAgainButtonClicked();

    bool Started() const { return mStarted; }
    MultiplayerResult::EOutcome Outcome() const { return mOutcome; }

    UIMultiplayerStartMenu* StartMenu() const;

private:
    void ShowStartMenu();
    static void ShowVehiclePictures(UIMultiplayerStartMenu& aPanel, const RtmParticipant& aSelf,
                                    const RtmParticipant& aOpponent);
    static void ShowAvatars(UIMultiplayerStartMenu& aPanel, const RtmParticipant& aSelf,
                            const RtmParticipant& aOpponent);
    void OnReady();
    void OnQuit(bool aFreeQuit);
    void OnOpponentReadyToRace();
    void OnMultiplayerGameFinish();
    void OnCountdownEnded();
    void TryStart();
    void OnPeerGone();
    // The opponent's finish time, believed only when its car could have driven it.
    void OnOpponentFinishClaim();
    void OnLinkLost();
    void Decide();
    void End();
    void OnOpponentRaceAgain();
    void RaceAgainMultiplayer();

    Ref<GameManager> mRace;
    Ref<MultiplayerModeManager> mModes;
    bool mCountingDown = false;
    bool mStarted = false;
    bool mEnded = false;
    bool mPeerGone = false;
    bool mLinkLost = false;
    bool mQuit = false;
    bool mRematchAsked = false;
    float mFirstFinish = -1.0f;
    MultiplayerResult::EOutcome mOutcome = MultiplayerResult::EOutcome::ePending;
    std::vector<Function<void()>> mUnsubscribe;
};

} // namespace vel
