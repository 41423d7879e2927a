/*
 * Shows and hides the parts of the race screen, from gauges and buttons to the pause menu,
 * backdrop and damage overlays, and passes calls on to the race-end dialogs. Start finds the sound
 * controller, builds the animators and then hides what begins out of view. The Show and Hide pairs
 * go through Slide or Fade, which fall back to plain activation where a part has no animator.
 * Overloads without times fill them in from Conf and call the timed ones. Scene references may be
 * unset, so they are tested before use and a missing part is skipped.
 */
#include "game/race/UIManager.h"

#include "game/race/UIBuyNitro.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/vehicle/controls/RPMMeterCircular.h"

#include <cmath>

#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/race/StartTimer.h"
#include "game/race/UIControllerManager.h"
#include "game/race/UIOvertake.h"
#include "game/race/UIOvertakeCombo.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

namespace
{
using EModeType = GameScenario::EModeType;

// Which counters a race mode shows: time, distance, score.
struct ModeCounters
{
    EModeType Mode;
    bool Time;
    bool Distance;
    bool Score;
};
// Init looks the current mode up here. A mode without a row keeps whatever visibility the three
// counters already have, so a new mode needs its own entry.
constexpr ModeCounters MODE_COUNTERS[] = {{EModeType::eCARRIER, false, true, true},
                                          {EModeType::eINFINITE, false, true, true},
                                          {EModeType::eTIME, true, true, true},
                                          {EModeType::eFREE, false, true, false},
                                          {EModeType::eMULTIPLAYER, false, true, true}};
// Half a widget's size in whole units, as the slide offsets use it.
struct HalfSize
{
    int W = 0;
    int H = 0;
};

// Integer division drops the odd unit, so a width of 101 gives 50. A null widget counts as a point
// of size zero.
HalfSize HalfOf(const UIWidget* aWidget)
{
    return aWidget ? HalfSize{aWidget->Width() / 2, aWidget->Height() / 2} : HalfSize{};
}

// Which way a group leaves the screen.
enum class EExit
{
    ePauseDown,
    eLeft,
    eRight,
    eDown,
    eSelectorLeft,
    eNitroRight
};

// Gives the displacement that takes a group out of view, not a target position, so the axis it
// does not move along stays 0. The root position is measured from the screen's centre, hence the
// half sizes W2 and H2.
Vector3 HideOffset(EExit aExit, const Vector3& aRootPosition, const HalfSize& aHalf)
{
    const float W2 = UIRootUtils::Width() / 2.0f;
    const float H2 = UIRootUtils::Height() / 2.0f;
    const float x = aRootPosition.x;
    const float y = aRootPosition.y;
    const float w = static_cast<float>(aHalf.W);
    const float h = static_cast<float>(aHalf.H);
    switch (aExit)
    {
    case EExit::ePauseDown:
        // With H2 360, a centred panel (y 0) and h 200 this is -(360 - 0 + 200 + 100) = -660,
        // which leaves 100 units of slack beyond the panel's own half height.
        return {0.0f, -(H2 - std::abs(y) + h + 100.0f), 0.0f};
    case EExit::eLeft:
        // abs(x) measures to the nearer side edge, so the group has to rest in the left half. With
        // W2 640, x -500 and w 100 the result is -20 - (640 - 500 + 100) = -260.
        return {-20.0f - (W2 - std::abs(x) + w), 0.0f, 0.0f};
    case EExit::eRight:
        return {W2 - std::abs(x) + w + 20.0f, 0.0f, 0.0f};
    case EExit::eDown:
        // The signed y gives the distance to the bottom edge from either half of the screen. With
        // y -300, H2 360 and h 40 the move is -20 - (-300 + 360 + 40) = -120.
        return {0.0f, -20.0f - (y + H2 + h), 0.0f};
    case EExit::eSelectorLeft:
        // Uses the signed x, unlike eLeft, so the distance to the left edge also holds for a
        // widget resting right of the centre.
        return {-20.0f - (x + W2 + w), 0.0f, 0.0f};
    case EExit::eNitroRight:
        break;
    }
    return {x + W2 + w - 20.0f, 0.0f, 0.0f};
}
} // namespace

// Defaulted in this file, where the animator headers are included, so the types of the owned
// animators are complete when they are destroyed.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

// Without an animator the object is switched at once: duration, delay and ease are ignored, and
// aOnComplete runs before this call returns. Callers must therefore be ready for the action to
// arrive synchronously.
void UIManager::Slide(const Slider& aSlider, const Ref<GameObject>& aObject, bool aShow, float aDuration,
                      float aDelay, int aEase, Action aOnComplete)
{
    if (aSlider)
    {
        if (aShow)
            aSlider->Show(aDuration, aDelay, std::move(aOnComplete), {}, aEase, true);
        else
            aSlider->Hide(aDuration, aDelay, std::move(aOnComplete), {}, aEase, true);
        // The action has been moved into the animator by now; going on would switch the object
        // immediately and cut the slide short.
        return;
    }
    SetActive(aObject, aShow);
    Run(aOnComplete);
}

// Same contract as Slide, for parts that change opacity instead of position: no animator means an
// immediate switch and an immediate aOnComplete.
void UIManager::Fade(const Fader& aFader, const Ref<GameObject>& aObject, bool aShow, float aDuration,
                     float aDelay, Action aOnComplete)
{
    if (aFader)
    {
        if (aShow)
            aFader->Show(aDuration, aDelay, std::move(aOnComplete));
        else
            aFader->Hide(aDuration, aDelay, std::move(aOnComplete));
        return;
    }
    SetActive(aObject, aShow);
    Run(aOnComplete);
}

// Has to run while the groups stand at their scene positions, because each slider's hide offset is
// worked out once from where its widget is now.
void UIManager::BuildAnimators()
{
    // HideOffset reads the root's width and height, so they are calculated before the first slider
    // is made.
    UIRootUtils::Calculate();
    auto fader = [](const Ref<GameObject>& aObject) -> Fader
    {
        GameObject* object = aObject.Get();
        // An unset object or one without a UIRect yields a null fader, which Fade takes as the
        // sign to switch the object directly.
        UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
        return rect ? std::make_unique<FadeAnimatedEnable>(rect, Conf::MenuTranstitionTime,
                                                           Conf::MenuDelayTime, 0.0f)
                    : nullptr;
    };
    auto slider = [](const Ref<GameObject>& aObject, EExit aExit) -> Slider
    {
        GameObject* object = aObject.Get();
        UIWidget* widget = object ? object->GetComponent<UIWidget>() : nullptr;
        if (widget == nullptr)
            return nullptr;
        // The world position is converted to root coordinates first, since HideOffset compares it
        // with the root's half width and height.
        const Vector3 position = UIRootUtils::RootCoordinates(object->GetTransform()->Position());
        return std::make_unique<PositionAnimatedEnable>(widget, HideOffset(aExit, position, HalfOf(widget)));
    };
    mBGSpriteFadeAnimatedEnable = fader(BGSprite);
    mCrackedTextureFadeAnimatedEnable = fader(CrackedTexture);
    mBloodScreenTextureFadeAnimatedEnable = fader(BloodScreenTexture);
    mPauseMenuAnimatedEnable = slider(PauseMenu, EExit::ePauseDown);
    mLeftGaugesAE = slider(LeftGauges, EExit::eLeft);
    mRightGaugesAE = slider(RightGauges, EExit::eRight);
    mDownButtonsWidgetAE = slider(DownButtonsWidget, EExit::eDown);
    mSelectorButtonWidgetAE = slider(SelectorButtonWidget, EExit::eSelectorLeft);
    mN2OButtonWidgetAE = slider(N2OButtonWidget, EExit::eNitroRight);
}

void UIManager::SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}

void UIManager::Run(const Action& aAction)
{
    if (aAction)
        aAction();
}

// The interface pointer is handed out only while mSoundHost holds, which is the same object seen
// as a Component. Callers have to expect null and stay silent then.
IMenuSoundInterface* UIManager::Sound() const
{
    return mSoundHost ? mSound : nullptr;
}

void UIManager::Start()
{
    if (GameObject* sound = SoundControllerObject.Get())
    {
        mSound = sound->GetComponent<IMenuSoundInterface>();
        // The cast gives null when no interface was found or when its implementer is not a
        // Component; in both cases Sound() returns null.
        mSoundHost = dynamic_cast<Component*>(mSound);
    }
    // The race-end dialogs and results screen sound through the same controller.
    IMenuSoundInterface* menuSound = Sound();
    if (UIGameOverContinue* offer = mGameOverContinue.Get())
        offer->SetSoundInterface(menuSound);
    if (UIExtraLife* offer = mExtraLife.Get())
        offer->SetSoundInterface(menuSound);
    if (UIBuyNitro* offer = mBuyNitro.Get())
        offer->SetSoundInterface(menuSound);
    if (UIGameOverManager* menu = mGameOverMenu.Get())
        menu->SetSoundInterface(menuSound);
    if (UIMultiplayerStartMenu* panel = MultiplayerStartMenu.Get())
        panel->SetSoundInterface(menuSound);
    // Comes before the hides below: without animators they would merely deactivate the objects
    // instead of putting them at their hidden offsets.
    BuildAnimators();
    // Everything starts out of view; the down buttons keep the state the scene gives them.
    HidePauseMenu(0.0f, 0.0f, {}, true);
    HideCrackedScreen(0.0f, 0.0f, {});
    Slide(mLeftGaugesAE, LeftGauges, false, 0.0f, 0.0f, EASE_IN, {});
    Slide(mRightGaugesAE, RightGauges, false, 0.0f, 0.0f, EASE_IN, {});
    if (UICarrierMultiplayerGauge* gauge = CarrierMultiplayerGauge.Get())
        gauge->Hide(0.0f, 0.0f);
    mStarted = true;
}

// The mode is read at each call, so the carrier gauge joins in only for carrier and multiplayer
// races. The main gauges slide in for every mode.
void UIManager::ShowGamePlayMenu(bool aIncludeDownButtons, float aDuration, float aDelay, Action aOnComplete)
{
    if (aIncludeDownButtons)
    {
        Slide(mDownButtonsWidgetAE, DownButtonsWidget, true, aDuration, aDelay, EASE_OUT, {});
        Slide(mSelectorButtonWidgetAE, SelectorButtonWidget, true, aDuration, aDelay, EASE_OUT, {});
        Slide(mN2OButtonWidgetAE, N2OButtonWidget, true, aDuration, aDelay, EASE_OUT, {});
    }
    const EModeType mode = GameScenario::Instance().ModeType();
    if (UICarrierMultiplayerGauge* gauge = CarrierMultiplayerGauge.Get();
        gauge && (mode == EModeType::eCARRIER || mode == EModeType::eMULTIPLAYER))
        gauge->Show(aDuration * 1.5f, GAUGE_INTRO_DELAY, GAUGE_INTRO_STAY);
    Slide(mLeftGaugesAE, LeftGauges, true, aDuration, aDelay, EASE_OUT, {});
    // Only this last slide carries the action, so it runs once for the whole group. The other
    // slides share its duration and delay.
    Slide(mRightGaugesAE, RightGauges, true, aDuration, aDelay, EASE_OUT, std::move(aOnComplete));
}

void UIManager::ShowGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete)
{
    ShowGamePlayMenu(aIncludeDownButtons, Conf::MenuTranstitionTime, Conf::MenuDelayTime,
                     std::move(aOnComplete));
}

void UIManager::HideGamePlayMenu(bool aIncludeDownButtons, float aDuration, float aDelay, Action aOnComplete)
{
    Slide(mLeftGaugesAE, LeftGauges, false, aDuration, aDelay, EASE_IN, {});
    Slide(mRightGaugesAE, RightGauges, false, aDuration, aDelay, EASE_IN, {});
    // Hidden without asking the mode, so the gauge goes away whichever mode it was shown in.
    if (UICarrierMultiplayerGauge* gauge = CarrierMultiplayerGauge.Get())
        gauge->Hide(aDuration, aDelay);
    // Without the down buttons nothing completes: the caller's action is not run.
    if (!aIncludeDownButtons)
        return;
    Slide(mDownButtonsWidgetAE, DownButtonsWidget, false, aDuration, aDelay, EASE_IN, {});
    Slide(mSelectorButtonWidgetAE, SelectorButtonWidget, false, aDuration, aDelay, EASE_IN, {});
    Slide(mN2OButtonWidgetAE, N2OButtonWidget, false, aDuration, aDelay, EASE_IN, std::move(aOnComplete));
}

void UIManager::HideGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete)
{
    HideGamePlayMenu(aIncludeDownButtons, Conf::MenuTranstitionTime, Conf::MenuDelayTime,
                     std::move(aOnComplete));
}

void UIManager::ShowPauseMenu(float aDuration, float aDelay, Action aOnComplete)
{
    // Decided on each showing, so the button follows the current mode and cannot linger from an
    // earlier multiplayer race.
    SetActive(AbandonRaceButton, GameScenario::Instance().ModeType() == EModeType::eMULTIPLAYER);
    ShowBackGround(aDuration, aDelay, {});
    // The panel starts 0.35 after the backdrop, so a delay of 0.1 becomes 0.45. The action belongs
    // to the panel's slide, not to the backdrop's fade.
    Slide(mPauseMenuAnimatedEnable, PauseMenu, true, aDuration, aDelay + 0.35f, EASE_IN_OUT,
          std::move(aOnComplete));
}

void UIManager::ShowPauseMenu(Action aOnComplete)
{
    ShowPauseMenu(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

// With aHideBG false the backdrop stays as it is, and whoever asked for that has to hide it later.
// The action follows the panel in either case.
void UIManager::HidePauseMenu(float aDuration, float aDelay, Action aOnComplete, bool aHideBG)
{
    if (aHideBG)
        HideBackGround(aDuration, aDelay, {});
    Slide(mPauseMenuAnimatedEnable, PauseMenu, false, aDuration, aDelay, EASE_IN_OUT, std::move(aOnComplete));
}

void UIManager::HidePauseMenu(Action aOnComplete, bool aHideBG)
{
    HidePauseMenu(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete), aHideBG);
}

// Moves the menu and plays the click; nothing here stops the race itself, so pausing the
// simulation has to be handled elsewhere.
void UIManager::OnPauseButtonClicked()
{
    ShowPauseMenu();
    PlayButtonSound();
}

void UIManager::OnPauseResumeButtonCliced()
{
    HidePauseMenu({}, true);
}

void UIManager::ShowBackGround(float aDuration, float aDelay, Action aOnComplete)
{
    // An unset sprite ends the call without running aOnComplete, whereas HideBackGround runs it at
    // once through Fade's fallback.
    if (!BGSprite)
        return;
    Fade(mBGSpriteFadeAnimatedEnable, BGSprite, true, aDuration, aDelay, std::move(aOnComplete));
}

void UIManager::ShowBackGround(Action aOnComplete)
{
    ShowBackGround(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HideBackGround(float aDuration, float aDelay, Action aOnComplete)
{
    Fade(mBGSpriteFadeAnimatedEnable, BGSprite, false, aDuration, aDelay, std::move(aOnComplete));
}

void UIManager::HideBackGround(Action aOnComplete)
{
    HideBackGround(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::ShowCrackedScreen(bool /*aShowWithBlood*/, float aDuration, float aDelay, Action aOnComplete)
{
    // The action is copied, not moved, because the blood fade below may need it too. With blood
    // switched on each fade carries a copy, so the action must tolerate running twice.
    Fade(mCrackedTextureFadeAnimatedEnable, CrackedTexture, true, aDuration, aDelay, aOnComplete);
    // The setting at this moment decides, whatever the caller passed.
    if (PlayerData::Instance().ShowBlood())
        Fade(mBloodScreenTextureFadeAnimatedEnable, BloodScreenTexture, true, aDuration, aDelay, aOnComplete);
}

void UIManager::ShowCrackedScreen(bool aShowWithBlood, Action aOnComplete)
{
    ShowCrackedScreen(aShowWithBlood, Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HideCrackedScreen(float aDuration, float aDelay, Action aOnComplete)
{
    Fade(mCrackedTextureFadeAnimatedEnable, CrackedTexture, false, aDuration, aDelay, aOnComplete);
    // Does not ask the blood setting, so an overlay shown before the setting was turned off is
    // still removed. This fade also carries its own copy of the action.
    Fade(mBloodScreenTextureFadeAnimatedEnable, BloodScreenTexture, false, aDuration, aDelay, aOnComplete);
}

void UIManager::HideCrackedScreen(Action aOnComplete)
{
    HideCrackedScreen(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

// Visibility depends on the scenario's mode at the time of the call; a later mode change needs
// another Init. In eFREE, for example, distance shows while time and score are switched off.
void UIManager::Init()
{
    const EModeType mode = GameScenario::Instance().ModeType();
    for (const ModeCounters& counters : MODE_COUNTERS)
    {
        if (counters.Mode != mode)
            continue;
        SetActive(TimeWidget, counters.Time);
        SetActive(DistanceWidget, counters.Distance);
        SetActive(ScoreWidget, counters.Score);
    }
}

void UIManager::SetControllerMode(int aMode)
{
    if (UIControllerManager* controllers = ControllerManager.Get())
        controllers->SetControllerMode(aMode);
}

void UIManager::SetGearboxUIController(bool aIsAutomaticGear)
{
    if (UIControllerManager* controllers = ControllerManager.Get())
        controllers->SetGearboxUIController(aIsAutomaticGear);
}

void UIManager::FPSCounterEnabled(bool aEnabled)
{
    SetActive(FPSMeterWidget, aEnabled);
}

// The two gauge sets are exclusive: each call switches one on and the other off, so they never
// need separate handling by the caller.
void UIManager::SetExterriorGaugesActive(bool aActive)
{
    SetActive(ExterriorGauges, aActive);
    SetActive(InterriorGauges, !aActive);
}

void UIManager::SetRightCarrierGaugesActive(bool aActive)
{
    if (UICarrierMultiplayerGauge* gauge = CarrierMultiplayerGauge.Get())
        gauge->SetRightGauges(aActive);
}

// The outside meter takes its limit number from aGaugeMax but its limit from aMaxRPM, so the two
// may differ. The inside meter is given no limit number.
void UIManager::SetGaugeMaxRPM(float aMaxRPM, float aRedLine, float aGaugeMax)
{
    if (RPMMeterCircular* outside = ExterriorRPMMeter.Get())
    {
        outside->SetRMPLimitNumber(aGaugeMax, 5000.0f, 10000.0f, 0.5f, 0.122f);
        outside->SetRMPLimit(aMaxRPM, 5000.0f, 10000.0f, 0.5f, 0.122f);
        outside->SetRedline(aRedLine, 5000.0f, 10000.0f, 1.0f, 0.265f);
    }
    if (RPMMeterCircular* inside = InterriorRPMMeter.Get())
    {
        inside->SetRMPLimit(aMaxRPM, 5000.0f, 10000.0f, 0.5f, 0.122f);
        // Passes 0 and the meter's own maxValue where the outside meter gets 5000 and 10000, so
        // maxValue must be set before this call.
        inside->SetRedline(aRedLine, 0.0f, inside->maxValue, 1.0f, 0.0f);
    }
}

// Packs two things in one vector: x and y become the local position, z the uniform scale. (10, -5,
// 1.2) places the objects at (10, -5, 0) and enlarges them by a fifth; a z of 0 would shrink them
// to nothing.
void UIManager::SetAcceleration(const Vector3& aAcc)
{
    for (const Ref<GameObject>& object : AcceleratedUIs1)
        if (GameObject* live = object.Get())
        {
            live->GetTransform()->SetLocalPosition(Vector3(aAcc.x, aAcc.y, 0.0f));
            live->GetTransform()->SetLocalScale(Vector3(aAcc.z, aAcc.z, aAcc.z));
        }
}

void UIManager::SetAcceleration2(const Vector3& aAcc)
{
    for (const Ref<GameObject>& object : AcceleratedUIs2)
        if (GameObject* live = object.Get())
        {
            live->GetTransform()->SetLocalPosition(Vector3(aAcc.x, aAcc.y, 0.0f));
            live->GetTransform()->SetLocalScale(Vector3(aAcc.z, aAcc.z, aAcc.z));
        }
}

// Meant to be called repeatedly as the clock runs. The sound gets the current state on every call,
// so it is also told when to stop, while the colours change only on a crossing.
void UIManager::HandleLastSecond(float aLastSecond, float aCurrentSecond)
{
    // The comparison is strict: with a limit of 10, a reading of 10.0 is not yet inside and 9.9
    // is.
    const bool last = aCurrentSecond < aLastSecond;
    if (IMenuSoundInterface* sound = Sound())
        sound->PlayLoopedTikTakSound(last, EnvManager::Instance().GetSmoothSoundLevel());
    // The flag remembers that the labels are red, which spares recolouring them on every call. If
    // time is added and the clock climbs from 9 back to 12, the branch below turns them green
    // again.
    if (last && !mChangeTimeLabelColorFlag)
    {
        SetTimeLabelsColor(Config::Menu::RedColor);
        mChangeTimeLabelColorFlag = true;
    }
    else if (!last && mChangeTimeLabelColorFlag)
    {
        SetTimeLabelsColor(Config::Menu::GreenColor);
        mChangeTimeLabelColorFlag = false;
    }
}

void UIManager::SetTimeLabelsColor(const Color& aColor)
{
    for (const Ref<UILabel>& label : {TimeLabel, TimeLabelPF})
        if (UILabel* live = label.Get())
        {
            live->SetColor(aColor);
            live->SetEffectColor(aColor);
        }
}

void UIManager::Overtake(int aPosition, const std::string& aText, int aCombo, ZQVTimer* aTimer)
{
    if (UIOvertake* overtake = mOvertake.Get())
        overtake->Overtake(aPosition, aText);
    if (UIOvertakeCombo* combo = mOvertakeCombo.Get())
        combo->SetCombo(aCombo, aTimer);
}

void UIManager::FollowComboTimer(ZQVTimer* aTimer)
{
    if (UIOvertakeCombo* combo = mOvertakeCombo.Get())
        combo->Follow(aTimer);
}

// Leaves the time labels' colour and its flag alone; the next HandleLastSecond call brings those
// in line with the new clock.
void UIManager::Reset()
{
    if (UIOvertakeCombo* combo = mOvertakeCombo.Get())
        combo->Hide();
    if (UIControllerManager* controllers = ControllerManager.Get())
        controllers->Reset();
}

void UIManager::PlayButtonSound()
{
    if (IMenuSoundInterface* sound = Sound())
        sound->PlayButtonSound();
}

// Only stores the screens. Start is what hands them the sound interface, so this has to be called
// before Start for them to be heard.
void UIManager::SetRaceEndScreens(UIGameOverContinue* aContinue, UIExtraLife* aExtraLife,
                                  UIBuyNitro* aBuyNitro, UIGameOverManager* aGameOverMenu)
{
    mGameOverContinue = aContinue;
    mExtraLife = aExtraLife;
    mBuyNitro = aBuyNitro;
    mGameOverMenu = aGameOverMenu;
}

bool UIManager::IsBuyNitroActive() const
{
    return mBuyNitro && mBuyNitro->IsActive();
}

bool UIManager::IsExtraLifeActive() const
{
    return mExtraLife && mExtraLife->IsActive();
}

bool UIManager::IsGameOverContinueActive() const
{
    return mGameOverContinue && mGameOverContinue->IsActive();
}

// Judged by the main button group rather than the whole screen: while the results are up but that
// group is inactive, the answer is false.
bool UIManager::IsGameOverMenuActive() const
{
    UIGameOverManager* menu = mGameOverMenu.Get();
    return menu && menu->MainButtonGroup && menu->MainButtonGroup->ActiveSelf();
}

// When no dialog is set neither action runs, so a caller must not wait for one of them without
// knowing the dialog exists.
void UIManager::ShowBuyNitroMenu(float aTimeOut, Action aOnAccept, Action aOnTimeOut)
{
    if (UIBuyNitro* offer = mBuyNitro.Get())
        offer->ShowBuyNitroMenu(aTimeOut, std::move(aOnAccept), std::move(aOnTimeOut));
}

void UIManager::HideBuyNitroMenu()
{
    HideBuyNitroMenu(Conf::MenuTranstitionTime, Conf::MenuDelayTime, {});
}

// With no dialog to hide, the action runs immediately so that a chain of steps waiting on it can
// go on.
void UIManager::HideBuyNitroMenu(float aDuration, float aDelay, Action aOnComplete)
{
    if (UIBuyNitro* offer = mBuyNitro.Get())
        offer->HideBuyNitroMenu(aDuration, aDelay, std::move(aOnComplete));
    else
        Run(aOnComplete);
}

// Goes through the dialog's own reject handler, so a rejection from code takes the same path as
// the player's press.
void UIManager::RejectExtraLifeMenu()
{
    if (UIExtraLife* offer = mExtraLife.Get())
        offer->OnRejectButtonClicked();
}

void UIManager::RejectOverContinueMenu()
{
    if (UIGameOverContinue* offer = mGameOverContinue.Get())
        offer->OnRejectButtonClicked();
}

// Answers from the object's active flag, not from a record of Show and Hide calls.
bool UIManager::PauseMenuShown() const
{
    return PauseMenu && PauseMenu.Get()->ActiveSelf();
}

// The left gauges stand for the whole menu because every show and hide slides them, whatever
// aIncludeDownButtons says.
bool UIManager::GamePlayMenuShown() const
{
    return LeftGauges && LeftGauges.Get()->ActiveSelf();
}

} // namespace vel
