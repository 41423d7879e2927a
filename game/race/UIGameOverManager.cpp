/*
 * Plays the game-over screen as a chain of delayed slides and counting labels, fed from the static
 * GameOverInfo. Show starts the title, the scores and the results table side by side; the table
 * counts the money, then steps through the bonuses. The main buttons come last, after the typed
 * title or after the money, depending on the effect flag. Show and Hide each raise mShowing, and a
 * delayed step compares the number it captured with the current one, so steps of an earlier
 * showing drop out.
 */
#include "game/race/UIGameOverManager.h"

#include "game/shell/animation/TweenedFadeTransition.h"

#include "engine/core/Time.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "game/data/GameOverInfo.h"
#include "game/data/PlayerData.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/shell/time/DelayedInvoke.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace vel
{

namespace
{
using Info = Config::Game::GameOverInfo;
using EFormat = UIGameOverManager::EPointsCounterFormat;

// A widget missing from the scene is passed over, so callers need no test of their own. The same
// holds for the two helpers below.
void SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}

// Switches the label's whole object, not just the label component.
void SetLabelActive(const Ref<UILabel>& aLabel, bool aActive)
{
    if (UILabel* label = aLabel.Get())
        label->GetGameObject()->SetActive(aActive);
}

void SetText(const Ref<UILabel>& aLabel, std::string_view aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}
} // namespace

// Picks the buttons from the race result. Multiplayer gets a rematch and home; other races get
// share and restart, plus either the career button or home.
UIGameOverManager::ButtonStates UIGameOverManager::ButtonsForRace()
{
    ButtonStates buttons;
    if (Info::isMultiplayerRace)
    {
        buttons.RaceAgain = true;
        buttons.Home = true;
        return buttons;
    }
    buttons.Share = true;
    buttons.Restart = true;
    // A career mission that paid its reward leads on to the next mission.
    buttons.CarrierContinue = Info::MissionCompletedMoney > 0;
    // Exactly one of the two ways out is shown: a mission reward of 500 gives the career button, a
    // reward of 0 gives home.
    buttons.Home = !buttons.CarrierContinue;
    return buttons;
}

void UIGameOverManager::Start()
{
    // The button is built enabled; a rematch switched off before the screen woke stays off.
    SetRaceAgainState(mRaceAgainEnabled);
}

// The wish is stored even if the button is not there yet, and Start applies it again once the
// screen wakes.
void UIGameOverManager::SetRaceAgainState(bool aEnabled)
{
    mRaceAgainEnabled = aEnabled;
    if (GameObject* object = RaceAgainButton.Get())
        if (UIButton* button = object->GetComponent<UIButton>())
            button->SetIsEnabled(aEnabled);
}

// Counts a label from one value to another and then calls aOnComplete. The label's own counter
// from mCounters is reused when it is idle; otherwise a separate counter is started.
void UIGameOverManager::CountLabel(const Ref<UILabel>& aLabel, double aFrom, double aTo, float aTime,
                                   EPointsCounterFormat aFormat, std::string aPrefix, Action aOnComplete)
{
    UILabel* label = aLabel.Get();
    if (label == nullptr)
    {
        // The completion still runs without a label, because later steps hang on it: a missing
        // total label must not keep the bonuses and the main buttons from coming.
        if (aOnComplete)
            aOnComplete();
        return;
    }
    // A label still counting keeps its count: the new one runs beside it, as its own.
    if (PointsCounter* counter = CounterFor(label); counter != nullptr && !counter->Counting())
    {
        // The prefix is set on each reuse, even when empty, so that the \"+\" of the driver
        // score's first count does not stay for its second.
        counter->SetPrefix(aPrefix);
        counter->Init("", label, aFormat, static_cast<float>(aFrom), static_cast<float>(aTo), aTime,
                      std::move(aOnComplete));
        return;
    }
    // The counter runs on the label's object by itself; its reference is not needed.
    PointsCounter("", label, aFormat, static_cast<float>(aFrom), static_cast<float>(aTo), aTime,
                  std::move(aPrefix), std::move(aOnComplete));
}

// Finds the counter by the label's place in the table: the third label uses mCounters[2]. The
// label passed in must not be null, since null would match the first unset reference; CountLabel
// returns before that can happen.
PointsCounter* UIGameOverManager::CounterFor(const UILabel* aLabel)
{
    const Ref<UILabel>* const labels[] = {&ScoreLabel,
                                          &LevelLabel,
                                          &DistanceMeterLabel,
                                          &SpeedingMeterLabel,
                                          &CloseOvertakeLabel,
                                          &OppositeLineLabel,
                                          &OppositeLineMoneyLabel,
                                          &DistanceMeterMoneyLabel,
                                          &SpeedingMeterMoneyLabel,
                                          &CloseOvertakeMoneyLabel,
                                          &MissionCompletedMoneyLabel,
                                          &TotalMoneyEarnedLabel};
    // The table and mCounters must grow together. A label added to one alone stops the build here
    // instead of indexing past the counters.
    static_assert(std::size(labels) == std::tuple_size_v<decltype(mCounters)>);
    for (std::size_t i = 0; i < std::size(labels); ++i)
        if (labels[i]->Get() == aLabel)
            return &mCounters[i];
    return nullptr;
}

// Lets a slider that works on objects move a label; a missing label is passed on as an empty
// reference.
void UIGameOverManager::SlideIn(WidgetSlider& aSlider, const Ref<UILabel>& aLabel, float aDuration,
                                float aDelay, Action aOnComplete)
{
    UILabel* label = aLabel.Get();
    aSlider.Show(label ? Ref<GameObject>(label->GetGameObject()) : Ref<GameObject>(), aDuration, aDelay,
                 std::move(aOnComplete));
}

// Fills in both players' avatars and cars from the race info, and hides a picture that has no
// image rather than leaving the one set in the scene.
void UIGameOverManager::ShowMultiplayerPictures()
{
    for (const auto& [widget, image] :
         {std::pair{PlayerAvatar, Info::PlayerAvatar}, std::pair{OpponentAvatar, Info::OpponentAvatar}})
        if (UITexture* avatar = widget.Get())
        {
            if (image)
                avatar->SetImage(image);
            avatar->GetGameObject()->SetActive(image != nullptr);
        }
    const std::pair<Ref<UISprite>, std::string_view> cars[] = {
        {PlayerVehicleSprite, UIMultiplayerStartMenu::PLAYER_VEHICLE_PICTURE},
        {OpponentVehicleSprite, UIMultiplayerStartMenu::OPPONENT_VEHICLE_PICTURE}};
    for (const auto& [widget, name] : cars)
        if (UISprite* car = widget.Get())
        {
            // Both the atlas and the named sprite must exist. The atlas is set before the name,
            // because the name refers to a sprite within it.
            const bool shown = Info::VehiclePictures && Info::VehiclePictures->Find(std::string(name));
            if (shown)
            {
                car->SetAtlas(Info::VehiclePictures);
                car->SetSpriteName(std::string(name));
            }
            car->GetGameObject()->SetActive(shown);
        }
}

// Brings in the main buttons after aDelay and, if asked, the video button after twice that. Show
// passes 2 * l, so with l = 0.2 they start at 0.4 and 0.8 seconds from this call.
void UIGameOverManager::ShowMainButtons(float aDuration, float aDelay, bool aShowWatchVideo,
                                        Action aOnComplete)
{
    const std::uint64_t showing = mShowing;
    DelayedInvoke(*this, aDelay,
                  [this, showing, aDuration, aOnComplete]
                  {
                      if (showing != mShowing)
                          return;
                      mMainButtonGroupAE.Show(MainButtonGroup, aDuration, 0.0f,
                                              [this, showing, aOnComplete]
                                              {
                                                  // Tested again when the slide ends, since the screen
                                                  // may have been hidden while the buttons were
                                                  // moving.
                                                  if (showing == mShowing && aOnComplete)
                                                      aOnComplete();
                                              });
                  });
    if (aShowWatchVideo)
        DelayedInvoke(*this, 2.0f * aDelay,
                      [this, showing, aDuration]
                      {
                          if (showing == mShowing)
                              mGameOverWatchVideoAE.Show(GameOverWatchVideoButton, aDuration, 0.0f);
                      });
}

// Starts several timelines at once, where d is the slide time and l the base delay. With d = 0.5,
// l = 0.2 and the effect on, the scores slide in at 0.2 s, the multiplayer widget at 0.4, the
// table at 0.9 and the title at 1.0, with typing from 1.5. Texts and button states are set at
// once, before their groups slide in. aOnComplete travels with the main buttons, so it runs after
// they have arrived.
void UIGameOverManager::Show(float aDuration, float aDelay, bool aShowWatchVideo, bool aWithEffect,
                             Action aOnComplete)
{
    const float d = aDuration;
    const float l = aDelay;
    // Taken before the first delayed call, so that each step below carries this showing's number.
    const std::uint64_t showing = ++mShowing;
    SetActive(Backdrop, true);

    // Title.
    if (aWithEffect)
    {
        SetText(GameOverLabel, "");
        // Unseen until it types: the letters fade in with the typewriter.
        if (UILabel* title = GameOverLabel.Get())
            title->SetAlpha(0.0f);
        // The title slides in empty, then types its text.
        DelayedInvoke(*this, 4.0f * l + l,
                      [this, showing, d]
                      {
                          if (showing == mShowing)
                              SlideIn(mGameOverLabelAE, GameOverLabel, d, 0.0f);
                      });
        DelayedInvoke(*this, 4.0f * l + l + d,
                      [this, showing, d, l, aShowWatchVideo, aOnComplete]
                      {
                          if (showing != mShowing)
                              return;
                          SetText(GameOverLabel, Info::GameOverType);
                          // The fade takes half a slide, bringing back the alpha that was set to 0
                          // above.
                          TweenedFadeTransition(GameOverLabel.Get(), 0.0f, 1.0f, d / 2.0f, 0.0f, {});
                          PlayTypingSound(TYPING_SOUND_TIME);
                          Action buttons = [this, showing, d, l, aShowWatchVideo, aOnComplete]
                          {
                              if (showing == mShowing)
                                  ShowMainButtons(d, 2.0f * l, aShowWatchVideo, aOnComplete);
                          };
                          if (UITypewriterEffect* typewriter = GameOverTypeWriterEffect.Get())
                          {
                              // The flag is shared by the handler's copies and outlives this call.
                              // It lets the handler bring the buttons once, even if the typewriter
                              // reports a finish again later.
                              auto fired = std::make_shared<bool>(false);
                              typewriter->OnFinished.Add(
                                  [fired, buttons]
                                  {
                                      if (*fired)
                                          return;
                                      *fired = true;
                                      buttons();
                                  });
                              // The handler is added before the typewriter is switched on and
                              // rewound, so a finish that comes at once is not missed.
                              typewriter->SetEnabled(true);
                              typewriter->ResetToBeginning();
                          }
                          else
                          {
                              // With no typewriter there is no finish to wait for, so the buttons
                              // are requested directly.
                              buttons();
                          }
                      });
    }
    else
    {
        SetText(GameOverLabel, Info::GameOverType);
        // An earlier showing with the effect may have left the title transparent.
        if (UILabel* title = GameOverLabel.Get())
            title->SetAlpha(1.0f);
        SlideIn(mGameOverLabelAE, GameOverLabel, d, l);
    }

    // Race score and driver score.
    DelayedInvoke(
        *this, l,
        [this, showing, d, l]
        {
            if (showing != mShowing)
                return;
            mScoreLevelGroupAE.Show(ScoreLevelGroup, d, 0.0f);
            // The driver score appears in three stages. With 50 points from the race and 1250 in
            // total, the label first reads 1250, then counts to +50, and after a pause of 4 * l
            // counts from 50 to 1250 without the plus.
            SetText(LevelLabel, std::to_string(Info::DriverScore));
            DelayedInvoke(
                *this, 0.2f * l,
                [this, showing, d, l]
                {
                    if (showing != mShowing)
                        return;
                    CountLabel(ScoreLabel, 0.0, Info::Score, 3.0f * d, EFormat::INTEGER, "", nullptr);
                    CountLabel(LevelLabel, 0.0, Info::DriverScoreForRace, 3.0f * d, EFormat::INTEGER, "+",
                               [this, showing, d, l]
                               {
                                   DelayedInvoke(*this, 4.0f * l,
                                                 [this, showing, d]
                                                 {
                                                     if (showing == mShowing)
                                                         CountLabel(LevelLabel, Info::DriverScoreForRace,
                                                                    Info::DriverScore, 3.0f * d,
                                                                    EFormat::INTEGER, "", nullptr);
                                                 });
                               });
                });
        });

    // Results table.
    DelayedInvoke(*this, 2.0f * l + d,
                  [this, showing, d, l, aWithEffect, aShowWatchVideo, aOnComplete]
                  {
                      if (showing != mShowing)
                          return;
                      mMoneyGroupAE.Show(MoneyGroup, d, 0.0f);
                      // The money counts for 6 * l, which is 1.2 s with l = 0.2.
                      CountMoney(d, l, 6.0f * l,
                                 [this, showing, d, l, aWithEffect, aShowWatchVideo, aOnComplete]
                                 {
                                     // With the effect on, the typed title brings the buttons
                                     // instead. Without this test they would be shown twice and
                                     // aOnComplete would run twice.
                                     if (!aWithEffect && showing == mShowing)
                                         ShowMainButtons(d, 2.0f * l, aShowWatchVideo, aOnComplete);
                                 });
                  });

    SetText(MissionCompletedLabel, Info::MissionCompleted);
    if (Info::TotalMoneyBonus1 > 0)
        SetText(BonusLabel1, Info::Bonus1String);
    if (Info::TotalMoneyBonus2 > 0)
        SetText(BonusLabel2, Info::Bonus2String);

    const ButtonStates buttons = ButtonsForRace();
    if (Info::isMultiplayerRace)
    {
        // A negative reward in multiplayer is shown as the quit penalty, and the \"*\" replaces
        // the mission text set above.
        if (Info::MissionCompletedMoney < 0)
        {
            SetText(MissionCompletedLabelText, LocalizedStringBuilder::MessageText(EMessage::eQuitPenalty));
            SetText(MissionCompletedLabel, "*");
        }
        else
        {
            SetText(MissionCompletedLabelText, LocalizedStringBuilder::MessageText(EMessage::eRaceWon));
        }
        SetText(PlayerNameLabel, Info::PlayerName);
        SetText(OpponentNameLabel, Info::OpponentName);
        ShowMultiplayerPictures();
        // A win takes precedence over the cancelled flag. If the race was cancelled without a win,
        // both sides get the cancelled text and neither glows; otherwise one side is the winner
        // and the other the loser.
        const bool cancelled = !Info::MultiplayerWin && Info::MultiplayerCancelled;
        const std::string_view winner = LocalizedStringBuilder::MessageText(EMessage::eWinner);
        const std::string_view loser = LocalizedStringBuilder::MessageText(EMessage::eLoser);
        const std::string_view left = LocalizedStringBuilder::MessageText(EMessage::eCancelled);
        SetText(PlayerWinnerLabel, Info::MultiplayerWin ? winner : cancelled ? left : loser);
        SetText(OpponentWinnerLabel, Info::MultiplayerWin ? loser : cancelled ? left : winner);
        SetActive(PlayerGlowSprite, Info::MultiplayerWin);
        SetActive(OpponentGlowSprite, !Info::MultiplayerWin && !cancelled);
        DelayedInvoke(*this, 2.0f * l,
                      [this, showing, d]
                      {
                          if (showing == mShowing)
                              mMultiplayerAE.Show(MultiplayerWidget, d, 0.0f);
                      });
    }
    else
    {
        SetText(MissionCompletedLabelText, LocalizedStringBuilder::MessageText(EMessage::eMissionCompleted));
    }
    // Set outside the delayed steps, so the right buttons are already chosen when their group
    // slides in.
    SetActive(RaceAgainButton, buttons.RaceAgain);
    SetActive(HomeButton, buttons.Home);
    SetActive(CarrierContinueButton, buttons.CarrierContinue);
    SetActive(ShareButton, buttons.Share);
    SetActive(RestartButton, buttons.Restart);
}

// Counts the whole results table at once, each label over the same aCountTime. The total alone
// carries a completion, which leads into the bonus steps.
void UIGameOverManager::CountMoney(float aDuration, float aDelay, float aCountTime, Action aOnComplete)
{
    const std::uint64_t showing = mShowing;
    DelayedInvoke(*this, aDelay,
                  [this, showing, aCountTime]
                  {
                      if (showing == mShowing)
                          PlayCashSound(aCountTime);
                  });
    // Just the distance depends on the unit setting: 16 becomes 10 when divided by 1.6 for
    // imperial units.
    const bool miles = PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial;
    CountLabel(DistanceMeterLabel, 0.0, miles ? Info::DistanceTraveled / 1.6 : Info::DistanceTraveled,
               aCountTime, EFormat::TWO_DECIMAL_DIGIT, "", nullptr);
    CountLabel(SpeedingMeterLabel, 0.0, Info::SpeedingSeconds, aCountTime, EFormat::ONE_DECIMAL_DIGIT, "",
               nullptr);
    CountLabel(CloseOvertakeLabel, 0.0, Info::CloseOvertakes, aCountTime, EFormat::INTEGER, "", nullptr);
    SetText(OppositeLineLabelPF, "S");
    if (UILabel* label = OppositeLineLabel.Get())
    {
        Transform* transform = label->GetTransform();
        // Only x is replaced, by a fixed value and not an offset, so repeated showings leave the
        // label in the same place.
        Vector3 position = transform->LocalPosition();
        position.x = -9.0f;
        transform->SetLocalPosition(position);
    }
    CountLabel(OppositeLineLabel, 0.0, Info::OppositeLineSeconds, aCountTime, EFormat::ONE_DECIMAL_DIGIT, "",
               nullptr);
    CountLabel(OppositeLineMoneyLabel, 0.0, Info::OppositeLineMoney, aCountTime, EFormat::INTEGER, "",
               nullptr);
    CountLabel(DistanceMeterMoneyLabel, 0.0, Info::DistanceTravelledMoney, aCountTime, EFormat::INTEGER, "",
               nullptr);
    CountLabel(SpeedingMeterMoneyLabel, 0.0, Info::SpeedingMoney, aCountTime, EFormat::INTEGER, "", nullptr);
    CountLabel(CloseOvertakeMoneyLabel, 0.0, Info::CloseOvertakeMoney, aCountTime, EFormat::INTEGER, "",
               nullptr);
    CountLabel(MissionCompletedMoneyLabel, 0.0, Info::MissionCompletedMoney, aCountTime, EFormat::INTEGER, "",
               nullptr);
    CountLabel(TotalMoneyEarnedLabel, 0.0, Info::TotalMoney, aCountTime, EFormat::INTEGER, "",
               [this, showing, aDuration, aDelay, aCountTime, aOnComplete]
               {
                   // The bonuses start from the total just counted, which becomes the first
                   // aShown.
                   if (showing == mShowing)
                       RunBonusSteps(0, Info::TotalMoney, aDuration, aDelay, aCountTime, aOnComplete);
               });
}

// Runs the bonus steps one after another by calling itself with the next step once the total has
// finished counting. aShown is the amount the total label holds at that point. When no step is
// left, aOnComplete runs.
void UIGameOverManager::RunBonusSteps(int aStep, int aShown, float aDuration, float aDelay, float aCountTime,
                                      Action aOnComplete)
{
    struct Step
    {
        bool Taken;
        Ref<UILabel> Label;
        int Amount;
    };
    // The second bonus is taken only together with the first. Each Amount is the new total to
    // reach, not the sum to add; the doubler's 0 is not read, as its target is worked out below.
    const bool bonus1 = Info::TotalMoneyBonus1 > 0;
    const Step steps[] = {
        {bonus1, BonusLabel1, Info::TotalMoneyBonus1},
        {bonus1 && Info::TotalMoneyBonus2 > 0, BonusLabel2, Info::TotalMoneyBonus2},
        {Info::CashDoubler, CashDoublerLabel, 0},
    };
    int step = aStep;
    // Steps that do not apply are passed over without a pause: with the doubler alone, the loop
    // goes from 0 straight to 2.
    while (step < 3 && !steps[step].Taken)
        ++step;
    if (step >= 3)
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    // The doubling counts to twice whatever the total reached last.
    const int target = step == 2 ? 2 * aShown : steps[step].Amount;
    const Ref<UILabel> label = steps[step].Label;
    const std::uint64_t showing = mShowing;
    DelayedInvoke(*this, BONUS_STEP_PAUSE,
                  [this, showing, step, label, aShown, target, aDuration, aDelay, aCountTime, aOnComplete]
                  {
                      if (showing != mShowing)
                          return;
                      // The slider must match the step's label, because Hide later moves each
                      // label out with this same slider.
                      WidgetSlider& slider = step == 0   ? mBonusLabel1AE
                                             : step == 1 ? mBonusLabel2AE
                                                         : mCashDoublerLabel2AE;
                      SlideIn(slider, label, aDuration, aDelay);
                      DelayedInvoke(*this, aDelay, [this, aCountTime] { PlayCashSound(aCountTime / 2.0f); });
                      // Each bonus counts in half the time the table took, and the cash sound is
                      // given the same length.
                      CountLabel(
                          TotalMoneyEarnedLabel, aShown, target, aCountTime / 2.0f, EFormat::INTEGER, "",
                          [this, showing, step, target, aDuration, aDelay, aCountTime, aOnComplete]
                          {
                              // The target is handed on as the next aShown, so the next count
                              // begins where this one stopped.
                              if (showing == mShowing)
                                  RunBonusSteps(step + 1, target, aDuration, aDelay, aCountTime, aOnComplete);
                          });
                  });
}

// Replays the total as a doubling. Info::TotalMoneyEarned must already hold the doubled sum: at
// 400 the label counts from 200 to 400. The wait and the count each last twice aDuration.
void UIGameOverManager::DuplicateEarning(float aDuration)
{
    const std::uint64_t showing = mShowing;
    DelayedInvoke(*this, 2.0f * aDuration,
                  [this, showing, aDuration]
                  {
                      if (showing != mShowing)
                          return;
                      PlayCashSound(2.0f * aDuration);
                      CountLabel(TotalMoneyEarnedLabel, Info::TotalMoneyEarned / 2, Info::TotalMoneyEarned,
                                 2.0f * aDuration, EFormat::INTEGER, "", nullptr);
                  });
}

// Leaves mShowing alone, so the rest of the screen carries on with its pending steps.
void UIGameOverManager::HideWatchVideoButton(float aDuration)
{
    mGameOverWatchVideoAE.Hide(GameOverWatchVideoButton, aDuration, 0.0f);
}

// Builds the animator for the chosen badge on first use and keeps it for later calls. Returns null
// while the badge's label is missing, so callers must test the result; a later call tries again.
ScaleAnimatedEnable* UIGameOverManager::Badge(bool aCredits)
{
    std::unique_ptr<ScaleAnimatedEnable>& popper =
        aCredits ? mCarrierModeBonusCreditsLabelAE : mCarrierModeBonusLabelAE;
    if (!popper)
        if (UILabel* label = (aCredits ? CarrierModeBonusCreditsLabel : CarrierModeBonusLabel).Get())
            popper = std::make_unique<ScaleAnimatedEnable>(label, Vector3(1.0f, 0.0f, 1.0f));
    return popper.get();
}

void UIGameOverManager::ShowCarrierModeBonusMenu(const std::string& aBonus, bool aBonusIsOnlineCredit,
                                                 float aDuration, float aDelay)
{
    // Both labels get the text, but just the badge chosen by aBonusIsOnlineCredit is popped up.
    SetText(CarrierModeBonusLabel, aBonus);
    SetText(CarrierModeBonusCreditsLabel, aBonus);
    if (ScaleAnimatedEnable* badge = Badge(aBonusIsOnlineCredit))
        badge->Show(aDuration, aDelay, true);
    const std::uint64_t showing = mShowing;
    // The sound waits for the same delay as the badge and is dropped if the screen is hidden or
    // shown anew before then.
    DelayedInvoke(*this, aDelay,
                  [this, showing]
                  {
                      if (showing == mShowing)
                          PlayAchievementSound();
                  });
}

// Takes the screen down, at once for a duration of zero or less and by sliding otherwise. Either
// way the pending steps of the showing are called off first.
void UIGameOverManager::Hide(float aDuration, float aDelay, Action aOnComplete)
{
    // Raised before anything else, so a delayed step or count completion that still fires finds a
    // different number and does nothing.
    ++mShowing;
    StopAllCoroutines();
    SetActive(Backdrop, false);
    // Stops a title that is still being typed.
    if (UITypewriterEffect* typewriter = GameOverTypeWriterEffect.Get())
        typewriter->SetEnabled(false);
    // Both badges are hidden, as this method is not told which one was shown.
    for (bool credits : {false, true})
        if (ScaleAnimatedEnable* badge = Badge(credits))
            badge->Hide(aDuration, aDelay, true);
    if (aDuration <= 0.0f)
    {
        // At scene start: everything out of view at once.
        SetActive(MainButtonGroup, false);
        SetActive(GameOverWatchVideoButton, false);
        SetActive(ScoreLevelGroup, false);
        SetLabelActive(GameOverLabel, false);
        SetActive(MoneyGroup, false);
        SetLabelActive(CashDoublerLabel, false);
        SetLabelActive(BonusLabel1, false);
        SetLabelActive(BonusLabel2, false);
        SetActive(MultiplayerWidget, false);
        // No slide runs on this path, so the completion is called directly, after the objects are
        // off.
        if (aOnComplete)
            aOnComplete();
        return;
    }
    // Gives the sliders a label's object, or an empty reference if the label is missing.
    auto objectOf = [](const Ref<UILabel>& aLabel)
    {
        UILabel* label = aLabel.Get();
        return label ? Ref<GameObject>(label->GetGameObject()) : Ref<GameObject>();
    };
    mMainButtonGroupAE.Hide(MainButtonGroup, aDuration, aDelay);
    mGameOverWatchVideoAE.Hide(GameOverWatchVideoButton, aDuration, aDelay);
    mScoreLevelGroupAE.Hide(ScoreLevelGroup, aDuration, aDelay);
    mGameOverLabelAE.Hide(objectOf(GameOverLabel), aDuration, aDelay);
    mMoneyGroupAE.Hide(MoneyGroup, aDuration, aDelay);
    mCashDoublerLabel2AE.Hide(objectOf(CashDoublerLabel), aDuration, aDelay);
    mBonusLabel1AE.Hide(objectOf(BonusLabel1), aDuration, aDelay);
    // One slide carries the completion, so it is not reported by each of them. The slides share
    // the same duration and delay.
    mBonusLabel2AE.Hide(objectOf(BonusLabel2), aDuration, aDelay, std::move(aOnComplete));
    mMultiplayerAE.Hide(MultiplayerWidget, aDuration, aDelay);
}

// The two status texts do not depend on mShowing and can be set before, during or after a showing.
void UIGameOverManager::SetPlayerStatus(const std::string& aText)
{
    SetText(PlayerStatus, aText);
}

void UIGameOverManager::SetOpponentStatus(const std::string& aText)
{
    SetText(OpponentStatus, aText);
}

// Without a sound interface the screen runs silently; the sounds are not part of its timing. The
// next two methods work the same way.
void UIGameOverManager::PlayCashSound(float aTime)
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayCashSound(aTime);
}

void UIGameOverManager::PlayTypingSound(float aTime)
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayTypingSound(aTime);
}

void UIGameOverManager::PlayAchievementSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayAchievementSound();
}

} // namespace vel
