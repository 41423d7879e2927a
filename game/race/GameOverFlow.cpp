/*
 * Carries a race from a crash, a run-out clock or a finished carrier mission either back onto the
 * road or into the results. Crashes and clock ticks may lead to an offer, whose answer reaches
 * ContinueGame, directly or through PayContinue, or GameOverInterstitials; a completed mission
 * goes straight to the latter. That step collects the figures once and GameOver writes them and
 * opens the results. The race itself is touched through the host interface, fetched anew in each
 * step because many steps run later from delays, camera flights, menus or videos. mGameOver is the
 * latch that makes late callbacks harmless, and mCrashHandled holds off further crashes until the
 * race continues.
 */
#include "game/race/GameOverFlow.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVTimer.h"

namespace vel
{

namespace
{
using EMode = GameScenario::EModeType;

EMode Mode()
{
    return GameScenario::Instance().ModeType();
}

// In these modes a paid continue may also have to refill the race clock, and the offer comes
// without a camera flight of its own.
bool IsTimedMode(EMode aMode)
{
    return aMode == EMode::eTIME || aMode == EMode::eCARRIER || aMode == EMode::eMULTIPLAYER;
}

constexpr float LANE_2_X = Config::Game::Lines[2];
} // namespace

// Yields null, with a warning, when the race controller is gone, so callers must test the result
// before each use.
IRaceFlowHostInterface* GameOverFlow::Host() const
{
    IRaceFlowHostInterface* host = mHost.Get();
    if (!host)
        Log::Warning("GameOverFlow: no race controller");
    return host;
}

// Wraps a callback that a tween or menu may hold longer than this object lives: the call does
// nothing once the Ref no longer resolves or when the action is empty.
Function<void()> GameOverFlow::Guard(Function<void()> aAction)
{
    return [self = Ref<GameOverFlow>(this), action = std::move(aAction)]
    {
        if (self && action)
            action();
    };
}

// Makes the buttons and the time-out of one menu exclusive. They share aAnswered, so the first to
// fire wins and the others do nothing, and none acts after the game is over. The flag is set
// before the action runs, so an answer triggered from inside the action is refused too.
Function<void()> GameOverFlow::OneAnswer(const std::shared_ptr<bool>& aAnswered, Function<void()> aAction)
{
    return Guard(
        [this, aAnswered, action = std::move(aAction)]
        {
            if (*aAnswered || mGameOver)
                return;
            *aAnswered = true;
            action();
        });
}

// The more money earned, the higher the roll must be: a roll of 80 passes at 1499 and at 2999,
// fails at 3000, where 91 is needed, and from 6000 on no roll passes.
bool GameOverFlow::VideoOfferChosen(int aTotalMoneyEarned, int aRoll)
{
    if (aTotalMoneyEarned <= 1499)
        return aRoll >= 61;
    if (aTotalMoneyEarned <= 2999)
        return aRoll >= 76;
    if (aTotalMoneyEarned <= 5999)
        return aRoll >= 91;
    return false;
}

std::vector<int> GameOverFlow::LanesAround(float aX)
{
    std::vector<int> lanes;
    LanesAround(aX, lanes);
    return lanes;
}

// Picks the lanes a car at aX occupies or borders on: 0.5 gives lanes 1 and 2, 1.5 gives 1, 2 and
// 3, and 3.0 gives 2 and 3. The old content of aOut is replaced, and its capacity is reused.
void GameOverFlow::LanesAround(float aX, std::vector<int>& aOut)
{
    if (aX > 2.17f)
        aOut.assign({2, 3});
    else if (aX < -2.17f)
        aOut.assign({0, 1});
    else if (aX > 1.17f && aX < 2.17f)
        aOut.assign({1, 2, 3});
    else if (aX > -2.17f && aX < -1.17f)
        aOut.assign({0, 1, 2});
    else
        aOut.assign({1, 2});
}

void GameOverFlow::Awake()
{
    // A continue clears up to four lanes.
    mLanes.reserve(4);
}

// The loop covers 32 block sizes, from 64 to 2048 bytes in steps of 64. The eight sizes up to 512
// get the full BLOCKS_RESERVED and the larger ones a quarter of it.
void GameOverFlow::Start()
{
    // The crash, offer and game-over sequences start tweens and pass around callbacks holding
    // other callbacks: their records and blocks are made here, once every object of the scene
    // has taken the blocks it keeps.
    TweenManager::Instance().Reserve(TWEENS_RESERVED);
    // The results count a dozen figures up at once, each a routine with its state, beside the
    // delays of their steps.
    for (std::size_t bytes = 64; bytes <= 2048; bytes += 64)
        BlockPool::Reserve(bytes, bytes <= 512 ? BLOCKS_RESERVED : BLOCKS_RESERVED / 4);
    // A fresh player's first race end writes every statistic's key for the first time.
    PlayerPrefsCryp::ReserveNewKeys(NEW_KEYS_RESERVED);
    // The results report the score to the game service: made now, not on the race's last frame.
    GameServiceInterface::Instance();
}

void GameOverFlow::OnPlayerVehicleCrashed(Vector3 /*aImpact*/, bool aGameOver)
{
    IRaceFlowHostInterface* host = Host();
    if (!host)
        return;
    // Done for light crashes as well, before the test below turns them away.
    host->ResetFPSCheck();
    // A heavy crash can be reported over many frames. Only the first passes; the latch opens again
    // in ContinueGame.
    if (!aGameOver || mCrashHandled || mGameOver)
        return;
    mCrashHandled = true;
    host->SetGameStateNothing();
    ++mNumOfCrash;
    host->ShowCrackedScreen(PlayerData::Instance().ShowBlood());

    const EMode mode = Mode();
    if (mode == EMode::eINFINITE)
    {
        // The first heavy crash of an infinite race gets the extra life, and a later one goes on
        // to the continue offer.
        if (!mExtraLifeUsed)
        {
            mExtraLifeUsed = true;
            HandleExtraLife();
        }
        else
        {
            BeforeGameOver(false);
        }
        return;
    }

    // While this is set, OnRaceTimerTicked ignores the clock, so a race whose time runs out during
    // the crash flight is not ended twice. AfterCrashFlight looks at the clock instead.
    if (mode != EMode::eFREE)
        mPlayerVehicleCrashedNonInfiniteMode = true;
    host->CameraGameOver(host->VehicleSpeedMs(), _Config::CrashFlyTime, nullptr);
    const bool freeRide = mode == EMode::eFREE;
    // The respawn is timed by this chain and not by the camera, which gets no callback above:
    // wait, fade the background in, wait again, then AfterCrashFlight.
    DelayedInvoke(*this, _Config::BackgroundWait,
                  [this, freeRide]
                  {
                      if (IRaceFlowHostInterface* host = Host())
                          host->ShowBackGround(_Config::BackgroundFade,
                                               Guard(
                                                   [this, freeRide] {
                                                       DelayedInvoke(*this, _Config::RespawnWait,
                                                                     [this, freeRide]
                                                                     { AfterCrashFlight(freeRide); });
                                                   }));
                  });
}

void GameOverFlow::AfterCrashFlight(bool aFreeRide)
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mGameOver)
        return;
    const EMode mode = Mode();
    if (aFreeRide)
    {
        ContinueGame(true);
    }
    else if (mode == EMode::eMULTIPLAYER)
    {
        // An online race goes on only while the opponent is still in the room; otherwise there is
        // nobody to race and it ends here.
        if (host->OpponentInRoom())
            ContinueGame(true);
        else
            host->EndMultiplayerGame(false, false, false);
    }
    else if (host->RemainingRaceTimer().Value() <= 0.0f)
    {
        // The clock ran out during the flight and its tick was ignored, so the end is handled now.
        // The car has crashed, hence the forced reset if the player continues.
        host->HideCrackedScreen(_Config::CrackedScreenFade);
        BeforeGameOver(true);
    }
    else
    {
        ContinueGame(true);
    }
    // Cleared last, so that a tick arriving while the branches above run is still ignored.
    mPlayerVehicleCrashedNonInfiniteMode = false;
}

void GameOverFlow::HandleExtraLife()
{
    IRaceFlowHostInterface* host = Host();
    if (!host)
        return;
    host->HideGamePlayMenu();
    // The race is paused and the menu shown only when the flight has ended, and the game may have
    // ended meanwhile, so the callback tests again.
    host->CameraGameOver(
        host->VehicleSpeedMs(), _Config::InfiniteFlyTime,
        Guard(
            [this]
            {
                IRaceFlowHostInterface* host = Host();
                if (!host || mGameOver)
                    return;
                host->PauseRace(false);
                host->HideCrackedScreen(_Config::InfiniteCrackedScreenFade);
                // One flag for the three answers below: if the player accepts, a later time-out
                // finds it set and cannot end the race.
                auto answered = std::allocate_shared<bool>(BlockPoolAllocator<bool>(), false);
                auto end = [this]
                {
                    if (IRaceFlowHostInterface* host = Host())
                        host->HideExtraLifeMenu();
                    GameOverInterstitials();
                };
                host->ShowExtraLifeMenu(_Config::OfferTimeOut,
                                        OneAnswer(answered,
                                                  [this]
                                                  {
                                                      ContinueGame(true);
                                                      if (IRaceFlowHostInterface* host = Host())
                                                          host->ShowGamePlayMenu();
                                                  }),
                                        OneAnswer(answered, end), OneAnswer(answered, end));
            }));
}

// Ends a timed stretch without a crash. The car is still on the road, so no reset is forced and a
// continue lets it drive on from where it is.
void GameOverFlow::OnRaceTimerTicked()
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mPlayerVehicleCrashedNonInfiniteMode || mGameOver)
        return;
    host->SetGameStateNothing();
    BeforeGameOver(false);
}

void GameOverFlow::BeforeGameOver(bool aForceResetVehicle)
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mGameOver)
        return;
    host->HideGamePlayMenu();
    host->SetInputsEnabled(false);

    const int offer = mGameOverContinueCount;
    const int cost = ContinuePrice(offer);
    const int gold = PlayerData::Instance().Gold();
    // The first offer is made even to a player short of gold, since a video can pay for it. With a
    // count of 2 or more the gold must cover the price, and past MaxContinueOffers the race ends
    // without an offer.
    const bool makeOffer = offer <= _Config::MaxContinueOffers && (gold >= cost || offer < 2);
    const bool timedMode = IsTimedMode(Mode());

    // No flight here: after a crash it has already been played, and after a clock tick there was
    // no crash to show. The race can be paused at once.
    if (timedMode)
    {
        if (!makeOffer)
        {
            GameOverInterstitials();
            return;
        }
        host->PauseRace(false);
        ShowContinueOffer(true, aForceResetVehicle, cost);
        return;
    }

    // The other modes fly the camera first and decide on the screen afterwards. The offer and
    // price were fixed before the flight.
    host->CameraGameOver(host->VehicleSpeedMs(), _Config::InfiniteFlyTime,
                         Guard(
                             [this, makeOffer, cost]
                             {
                                 IRaceFlowHostInterface* host = Host();
                                 if (!host || mGameOver)
                                     return;
                                 host->PauseRace(false);
                                 host->HideCrackedScreen(_Config::InfiniteCrackedScreenFade);
                                 if (makeOffer)
                                     ShowContinueOffer(false, true, cost);
                                 else
                                     GameOverInterstitials();
                             }));
}

void GameOverFlow::ShowContinueOffer(bool aTimedMode, bool aForceResetVehicle, int aCost)
{
    IRaceFlowHostInterface* host = Host();
    if (!host)
        return;
    // Gold and video are judged separately, so the menu can show either way of paying, both or
    // neither.
    const bool dontShowCoin = PlayerData::Instance().Gold() < aCost;
    const bool video = ZQVRewardedVideoManager::Instance().IsVideoAvaliable();
    auto answered = std::allocate_shared<bool>(BlockPoolAllocator<bool>(), false);
    auto end = [this]
    {
        if (IRaceFlowHostInterface* host = Host())
            host->HideGameOverContinueMenu();
        GameOverInterstitials();
    };
    auto accept = [this, aTimedMode, aForceResetVehicle, aCost]
    { PayContinue(aTimedMode, aForceResetVehicle, aCost, true); };
    auto watchVideo = [this, aTimedMode, aForceResetVehicle, aCost]
    {
        // Set before the video starts; ContinueGame clears it when the race goes on.
        mCancelGamePause = true;
        Ref<GameOverFlow> self(this);
        ZQVRewardedVideoManager::Instance().ShowVideo(
            [self, aTimedMode, aForceResetVehicle, aCost](bool aWatched)
            {
                GameOverFlow* flow = self.Get();
                if (!flow || flow->mGameOver)
                    return;
                // A watched video continues without charging gold. One broken off ends the race,
                // because the answer has already been used up and the menu cannot be answered
                // again.
                if (aWatched)
                    flow->PayContinue(aTimedMode, aForceResetVehicle, aCost, false);
                else
                    flow->GameOverInterstitials();
            });
    };
    host->ShowGameOverContinueMenu(_Config::OfferTimeOut, aCost, video, dontShowCoin,
                                   OneAnswer(answered, accept), OneAnswer(answered, end),
                                   OneAnswer(answered, watchVideo), OneAnswer(answered, end));
}

// Settles the price, refills the clock if needed and only then continues. With aWithGold false the
// price is not charged.
void GameOverFlow::PayContinue(bool aTimedMode, bool aForceResetVehicle, int aCost, bool aWithGold)
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mGameOver)
        return;
    if (aWithGold)
    {
        PlayerData& player = PlayerData::Instance();
        const int gold = player.Gold();
        // The gold button is hidden when gold is short; an accept that still arrives ends the race.
        if (gold < aCost)
        {
            Log::Info("GameOverFlow: continue refused, " + std::to_string(gold) + " gold for a price of " +
                      std::to_string(aCost));
            host->HideGameOverContinueMenu();
            GameOverInterstitials();
            return;
        }
        // The test above keeps the balance from going negative: 300 gold at a price of 300 leaves
        // 0.
        player.SetGold(gold - aCost);
    }
    if (aTimedMode)
    {
        ZQVTimer& remaining = host->RemainingRaceTimer();
        // Only a stopped clock is given ContinueRaceTime; a running one keeps its remaining time.
        // The interval must be set before the start.
        if (!remaining.IsRunning())
        {
            remaining.SetInterval(_Config::ContinueRaceTime);
            host->CancelCarrierBonus();
            remaining.Start(*this);
        }
        host->StartRaceTimer();
    }
    // Raised for gold and video alike, so the next offer is priced by the new count and the free
    // pass for players short of gold is spent.
    ++mGameOverContinueCount;
    // Outside the timed modes the car is always put back, whatever aForceResetVehicle says.
    ContinueGame(aTimedMode ? aForceResetVehicle : true);
    if (aTimedMode)
        host->ShowGamePlayMenu();
}

// Puts the race back in motion after an extra life, a paid continue or a crash flight. With
// aResetVehicle the car is moved to lane 2 at its present distance; without it the car stays put
// and only the traffic around it is removed.
void GameOverFlow::ContinueGame(bool aResetVehicle)
{
    IRaceFlowHostInterface* host = Host();
    if (!host)
        return;
    mCancelGamePause = false;
    // After the end the race stays over: no placement, no countdown, no racing.
    if (mGameOver)
        return;

    const Vector3 position = host->VehiclePosition();
    // Keeps the height and the distance along the road and changes only the sideways position.
    const Vector3 reference(LANE_2_X, position.y, position.z);
    if (aResetVehicle)
    {
        const bool twoWay = GameScenario::Instance().WayType() == GameScenario::EWayType::eTWO_WAY;
        if (twoWay)
            mLanes.assign({1, 2, 3});
        else
            mLanes.assign({2, 3});
        // Traffic is cleared before the car is moved, so that it does not land in another vehicle.
        host->DeleteVehicles(reference, mLanes, 25.0f, 15.0f);
        host->SetVehiclePosition(reference);
        host->InitVehicle(true);
    }
    else
    {
        // The car is not moved, so the lanes come from where it really is: at x = -1.5 lanes 0, 1
        // and 2 are cleared.
        LanesAround(position.x, mLanes);
        host->DeleteVehicles(reference, mLanes, 100.0f, 15.0f);
    }
    host->HideBackGround();
    host->ResetOvertakeCombo();
    host->HideCrackedScreen(_Config::CrackedScreenFade);
    host->SetCameraMode(PlayerData::Instance().CameraMode());
    // From here a heavy crash counts again. It comes after the clearing and placing, so a crash
    // reported during those steps does not start a second sequence.
    mCrashHandled = false;
    if (aResetVehicle)
        host->OnRaceStarted();
    else
        host->StartRace();
}

// A finished mission gets no continue offer. Whether the bonus was earned is read later from the
// collected figures.
void GameOverFlow::OnCarrierModeCompleted(bool /*aWithBonus*/)
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mGameOver)
        return;
    host->HideGamePlayMenu();
    host->SetInputsEnabled(false);
    GameOverInterstitials();
}

void GameOverFlow::GameOverInterstitials()
{
    IRaceFlowHostInterface* host = Host();
    if (!host || mGameOver)
        return;
    host->PauseRace(false);
    // The race's winnings, results and statistics reach the disk together or not at all.
    PreferenceTransaction transaction;
    FillGameOverInfo();
    GameOver();
}

void GameOverFlow::FillGameOverInfo()
{
    IRaceFlowHostInterface* host = Host();
    // The figures are taken once per race; a second call leaves the first set as it is.
    if (!host || mRewards.Filled())
        return;
    host->HidePauseMenu();
    // The timers stop and crash reports end before the figures are collected, so nothing moves
    // while they are read.
    host->PauseTimers();
    host->UnsubscribeVehicleCrash();
    mFigures = host->CollectRaceFigures();
    // Must follow the collection, which overwrites the whole record: the crash count is kept here,
    // not taken from the host.
    mFigures.NumOfCrash = mNumOfCrash;
    mRewards.FillGameOverInfo(mFigures);
}

// The game-over state is set by the menu's callback, not when the menu is requested; until then
// the state stays at nothing.
void GameOverFlow::ShowResults(bool aShowWatchVideo, bool aWithEffect)
{
    if (IRaceFlowHostInterface* host = Host())
        host->ShowGameOverMenu(aShowWatchVideo, aWithEffect,
                               Guard(
                                   [this]
                                   {
                                       if (IRaceFlowHostInterface* host = Host())
                                           host->SetGameStateGameOver();
                                   }));
}

void GameOverFlow::GameOver()
{
    IRaceFlowHostInterface* host = Host();
    if (!host)
        return;
    // These two steps run on a repeated call too, while everything after the latch happens once
    // per race.
    Time::SetTimeScale(Config::Game::TimeScale);
    host->SetGameStateNothing();
    if (mGameOver)
        return;
    PreferenceTransaction transaction;
    mGameOver = true;
    host->SetGameOver();
    // Covers a caller that comes here directly, without GameOverInterstitials having filled the
    // figures.
    if (!mRewards.Filled())
        FillGameOverInfo();

    const bool videoReady = ZQVRewardedVideoManager::Instance().IsVideoAvaliable();
    mRewards.WriteGameOverResults(mFigures);
    switch (mFigures.Mode)
    {
    case EMode::eTIME:
        mRewards.UpdateStats(mFigures);
        ShowResults(videoReady, false);
        break;
    case EMode::eCARRIER:
        if (mFigures.MissionCompleted)
        {
            // The bonus menu is requested before the results, and only if the mission record is
            // there to give the amount.
            if (mFigures.MissionCompletedWithBonus && mFigures.Mission)
                host->ShowCarrierModeBonusMenu(std::to_string(mFigures.Mission->Bonus),
                                               mFigures.Mission->BonusIsOnlineCredit,
                                               _Config::CarrierBonusDuration, _Config::CarrierBonusDelay);
            mRewards.UpdateStats(mFigures);
            ShowResults(false, true);
        }
        else
        {
            mRewards.UpdateStats(mFigures);
            ShowResults(false, false);
        }
        break;
    case EMode::eMULTIPLAYER:
        mRewards.UpdateStats(mFigures);
        DelayedInvoke(*this, _Config::ResultsWait, [this] { ShowResults(false, true); });
        break;
    default:
        mRewards.UpdateStats(mFigures);
        DelayedInvoke(*this, _Config::ResultsWait,
                      [this]
                      {
                          // Rolled after the delay, and the video is asked for again at that
                          // moment, since it may have come or gone. A set VideoOfferRoll replaces
                          // the random number, which makes the choice repeatable.
                          const int roll = VideoOfferRoll ? VideoOfferRoll() : Random::Shared().Range(0, 100);
                          const bool offer =
                              VideoOfferChosen(Config::Game::GameOverInfo::TotalMoneyEarned, roll) &&
                              ZQVRewardedVideoManager::Instance().IsVideoAvaliable();
                          ShowResults(offer, false);
                      });
        break;
    }
    // In the delayed modes this runs before the results appear, and in all modes within the same
    // transaction as the statistics.
    mRewards.UpdateHighScores(mFigures);
}

void GameOverFlow::OnGameOverWatchVideoButtonClicked()
{
    IRaceFlowHostInterface* host = Host();
    // Needs filled rewards to double and accepts one request only; a video broken off does not
    // open it again.
    if (!host || !mRewards.Filled() || mVideoDoubleRequested)
        return;
    mVideoDoubleRequested = true;
    host->HideGameOverWatchVideoButton();
    mCancelGamePause = true;
    Ref<GameOverFlow> self(this);
    ZQVRewardedVideoManager::Instance().ShowVideo(
        [self](bool aWatched)
        {
            GameOverFlow* flow = self.Get();
            if (!flow)
                return;
            // Cleared before the outcome is tested, so it does not stay set after an unwatched
            // video.
            flow->mCancelGamePause = false;
            // The shown earnings are doubled only if the payment went through, so the screen and
            // the balance agree.
            if (!aWatched || !flow->mRewards.PayWatchedVideo())
                return;
            if (IRaceFlowHostInterface* host = flow->Host())
                host->DuplicateGameOverEarnings();
        });
}

} // namespace vel
