#pragma once

#include "engine/core/Function.h"
#include "game/race/PointsCounter.h"
#include "game/race/WidgetSlider.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITypewriterEffect.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/controls/IMenuSoundInterface.h"

#include <array>
#include <string>

namespace vel
{

// The results screen: result title (typewriter with the effect), race and driver score, the
// table of what the race earned counting up, the bonus steps and the doubling, and the buttons
// that lead on for the kind of race. Reads only Config::Game::GameOverInfo; writes nothing.
class UIGameOverManager : public Behaviour
{
public:
    using Action = Function<void()>;

    using EPointsCounterFormat = PointsCounter::EPointsCounterFormat;

    // Which of the leading-on buttons show.
    struct ButtonStates
    {
        bool Home = false;
        bool Restart = false;
        bool CarrierContinue = false;
        bool Share = false;
        bool RaceAgain = false;
        bool operator==(const ButtonStates&) const = default;
    };

    static constexpr float BONUS_STEP_PAUSE = 0.6f;
    static constexpr float TYPING_SOUND_TIME = 0.8f;

    // The buttons for the race in the results record.
    static ButtonStates ButtonsForRace();

    void Show(float aDuration, float aDelay, bool aShowWatchVideo, bool aWithEffect, Action aOnComplete);
    void Hide(float aDuration, float aDelay, Action aOnComplete);
    void CountMoney(float aDuration, float aDelay, float aCountTime, Action aOnComplete);
    void DuplicateEarning(float aDuration);
    void HideWatchVideoButton(float aDuration);
    void ShowCarrierModeBonusMenu(const std::string& aBonus, bool aBonusIsOnlineCredit, float aDuration,
                                  float aDelay);
    void SetPlayerStatus(const std::string& aText);
    void SetOpponentStatus(const std::string& aText);
    // The rematch button takes presses only while enabled (off once either player left).
    void SetRaceAgainState(bool aEnabled);
    bool RaceAgainState() const { return mRaceAgainEnabled; }
    void SetSoundInterface(IMenuSoundInterface* aSound) { mSound.Set(aSound); }
    void PlayCashSound(float aTime);
    void PlayTypingSound(float aTime);
    void PlayAchievementSound();

    // Scene references.
    Ref<UILabel> GameOverLabel;
    Ref<UITypewriterEffect> GameOverTypeWriterEffect;
    Ref<GameObject> Backdrop;
    Ref<GameObject> ScoreLevelGroup;
    Ref<UILabel> ScoreLabel;
    Ref<UILabel> LevelLabel;
    Ref<GameObject> MoneyGroup;
    Ref<UILabel> DistanceMeterLabel, DistanceMeterMoneyLabel;
    Ref<UILabel> SpeedingMeterLabel, SpeedingMeterMoneyLabel;
    Ref<UILabel> CloseOvertakeLabel, CloseOvertakeMoneyLabel;
    Ref<UILabel> OppositeLineLabel, OppositeLineLabelPF, OppositeLineMoneyLabel;
    Ref<UILabel> MissionCompletedLabelText, MissionCompletedLabel, MissionCompletedMoneyLabel;
    Ref<UILabel> TotalMoneyEarnedLabel;
    Ref<UILabel> BonusLabel1, BonusLabel2, CashDoublerLabel;
    Ref<UILabel> CarrierModeBonusLabel, CarrierModeBonusCreditsLabel;
    Ref<GameObject> MainButtonGroup;
    Ref<GameObject> HomeButton, RestartButton, CarrierContinueButton, ShareButton, RaceAgainButton;
    Ref<GameObject> GameOverWatchVideoButton;
    Ref<GameObject> MultiplayerWidget;
    Ref<UILabel> PlayerNameLabel, PlayerWinnerLabel, PlayerStatus;
    Ref<UILabel> OpponentNameLabel, OpponentWinnerLabel, OpponentStatus;
    Ref<GameObject> PlayerGlowSprite, OpponentGlowSprite;
    Ref<UITexture> PlayerAvatar, OpponentAvatar;
    Ref<UISprite> PlayerVehicleSprite, OpponentVehicleSprite;

protected:
    void Start() override;

private:
    // The players' and cars' pictures of the pre-race panel, where there were any.
    void ShowMultiplayerPictures();
    void ShowMainButtons(float aDuration, float aDelay, bool aShowWatchVideo, Action aOnComplete);
    // Counts a label from aFrom to aTo over aTime real seconds.
    void CountLabel(const Ref<UILabel>& aLabel, double aFrom, double aTo, float aTime,
                    EPointsCounterFormat aFormat, std::string aPrefix, Action aOnComplete);
    void RunBonusSteps(int aStep, int aShown, float aDuration, float aDelay, float aCountTime,
                       Action aOnComplete);

    // The counter kept for a counted label; null for any other.
    PointsCounter* CounterFor(const UILabel* aLabel);

    // Slides a label's object in over aDuration after aDelay.
    static void SlideIn(WidgetSlider& aSlider, const Ref<UILabel>& aLabel, float aDuration, float aDelay,
                        Action aOnComplete = {});

    // The career badge that pops up, made at its first use.
    ScaleAnimatedEnable* Badge(bool aCredits);

    std::unique_ptr<ScaleAnimatedEnable> mCarrierModeBonusLabelAE;
    std::unique_ptr<ScaleAnimatedEnable> mCarrierModeBonusCreditsLabelAE;
    WidgetSlider mMainButtonGroupAE{WidgetSlider::EExit::eDown};
    WidgetSlider mGameOverWatchVideoAE{WidgetSlider::EExit::eDown};
    WidgetSlider mScoreLevelGroupAE{WidgetSlider::EExit::eUp};
    WidgetSlider mGameOverLabelAE{WidgetSlider::EExit::eUp};
    WidgetSlider mMultiplayerAE{WidgetSlider::EExit::eUp};
    WidgetSlider mMoneyGroupAE{WidgetSlider::EExit::eLeft};
    WidgetSlider mBonusLabel1AE{WidgetSlider::EExit::eRight};
    WidgetSlider mBonusLabel2AE{WidgetSlider::EExit::eRight};
    WidgetSlider mCashDoublerLabel2AE{WidgetSlider::EExit::eRight};
    InterfaceRef<IMenuSoundInterface> mSound;
    // One counter per counted label, made with the screen at the race's load: the results'
    // counts start without allocating.
    std::array<PointsCounter, 12> mCounters;
    bool mRaceAgainEnabled = true;
    // Every timed step of a showing belongs to it: a hide ends them.
    std::uint64_t mShowing = 0;
};

} // namespace vel
