#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/math/Vector3.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/race/GameOverRewards.h"
#include "game/race/IRaceFlowHostInterface.h"
#include "game/race/RaceFigures.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vel
{

// How a race ends: a heavy crash respawns the car, offers the endless mode's spare life or a
// continue (gold, or a rewarded video), otherwise the game-over sequence fills the results,
// pays the winnings and opens the results screen. Lives on the race controller's object; the
// controller forwards its crash, clock and career events here.
class GameOverFlow : public Behaviour
{
public:
    struct _Config
    {
        static constexpr float CrashFlyTime = 4.0f;
        static constexpr float InfiniteFlyTime = 1.2f;
        static constexpr float BackgroundWait = 0.8f;
        static constexpr float BackgroundFade = 0.5f;
        static constexpr float RespawnWait = 0.2f;
        static constexpr float OfferTimeOut = 3.5f;
        static constexpr float CrackedScreenFade = 1.5f;
        static constexpr float InfiniteCrackedScreenFade = 2.0f;
        static constexpr float ContinueRaceTime = 20.0f;
        static constexpr float ResultsWait = 0.3f;
        static constexpr float CarrierBonusDuration = 0.05f;
        static constexpr float CarrierBonusDelay = 2.8f;
        static constexpr int MaxContinueOffers = 3;
        static constexpr float ComboTime = 4.0f;
    };

    void SetHost(IRaceFlowHostInterface* aHost) { mHost.Set(aHost); }

    void OnPlayerVehicleCrashed(Vector3 aImpact, bool aGameOver);
    void OnRaceTimerTicked();
    void OnCarrierModeCompleted(bool aWithBonus);
    void ContinueGame(bool aResetVehicle);
    void HandleExtraLife();
    void BeforeGameOver(bool aForceResetVehicle);
    void GameOverInterstitials();
    void GameOver();
    void OnGameOverWatchVideoButtonClicked();

    // The price of the n-th continue offer of a race: 1, 3, 5 gold.
    static int ContinuePrice(int aOffer) { return 2 * aOffer - 1; }
    // Whether the endless or free results screen offers the doubling video, for the race's
    // winnings and a roll 0..99.
    static bool VideoOfferChosen(int aTotalMoneyEarned, int aRoll);
    // The lanes to clear around a car left where it stands, by its x.
    static std::vector<int> LanesAround(float aX);
    static void LanesAround(float aX, std::vector<int>& aOut);

    void Awake() override;
    void Start() override;

    int NumOfCrash() const { return mNumOfCrash; }
    bool ExtraLifeUsed() const { return mExtraLifeUsed; }
    int GameOverContinueCount() const { return mGameOverContinueCount; }
    bool CancelGamePause() const { return mCancelGamePause; }
    bool IsGameOver() const { return mGameOver; }
    bool PlayerVehicleCrashedNonInfiniteMode() const { return mPlayerVehicleCrashedNonInfiniteMode; }
    const GameOverRewards& Rewards() const { return mRewards; }
    // The roll of the results screen's video offer; a test fixes it.
    Function<int()> VideoOfferRoll;

private:
    IRaceFlowHostInterface* Host() const;
    void AfterCrashFlight(bool aFreeRide);
    void ShowContinueOffer(bool aTimedMode, bool aForceResetVehicle, int aCost);
    void PayContinue(bool aTimedMode, bool aForceResetVehicle, int aCost, bool aWithGold);
    void FillGameOverInfo();
    void ShowResults(bool aShowWatchVideo, bool aWithEffect);
    // Runs aAction only while this flow lives (callbacks handed to the host may come late).
    Function<void()> Guard(Function<void()> aAction);
    // Wraps the answers of one offer so that only the first of them runs, and none after the
    // race has ended.
    Function<void()> OneAnswer(const std::shared_ptr<bool>& aAnswered, Function<void()> aAction);

    InterfaceRef<IRaceFlowHostInterface> mHost;
    GameOverRewards mRewards;
    RaceFigures mFigures;
    int mNumOfCrash = 0;
    bool mPlayerVehicleCrashedNonInfiniteMode = false;
    bool mExtraLifeUsed = false;
    int mGameOverContinueCount = 1;
    bool mCancelGamePause = false;
    bool mGameOver = false;
    // A heavy crash is reported every frame until the car is reset: one sequence per crash.
    bool mCrashHandled = false;
    bool mVideoDoubleRequested = false;
    // The lanes a continue clears, kept so a continue fills storage it has.
    std::vector<int> mLanes;

    static constexpr std::size_t TWEENS_RESERVED = 64;
    static constexpr std::size_t BLOCKS_RESERVED = 64;
    static constexpr std::size_t NEW_KEYS_RESERVED = 48;
};

} // namespace vel
