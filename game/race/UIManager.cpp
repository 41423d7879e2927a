#include "game/race/UIManager.h"

#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/race/StartTimer.h"
#include "game/race/UIControllerManager.h"
#include "game/race/UIOvertake.h"
#include "game/race/UIOvertakeCombo.h"
#include "game/shell/IMenuSoundInterface.h"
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
constexpr ModeCounters MODE_COUNTERS[] = {{EModeType::eCARRIER, false, true, true},
                                          {EModeType::eINFINITE, false, true, true},
                                          {EModeType::eTIME, true, true, true},
                                          {EModeType::eFREE, false, true, false},
                                          {EModeType::eMULTIPLAYER, false, true, true}};
} // namespace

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

IMenuSoundInterface* UIManager::Sound() const { return mSoundHost ? mSound : nullptr; }

void UIManager::Start()
{
    if (GameObject* sound = SoundControllerObject.Get())
    {
        mSound = sound->GetComponent<IMenuSoundInterface>();
        mSoundHost = dynamic_cast<Component*>(mSound);
    }
    // Everything starts out of view; the down buttons keep the state the scene gives them.
    HidePauseMenu(0.0f, 0.0f, {}, true);
    HideCrackedScreen(0.0f, 0.0f, {});
    SetActive(LeftGauges, false);
    SetActive(RightGauges, false);
    mStarted = true;
}

void UIManager::ShowGamePlayMenu(bool aIncludeDownButtons, float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    if (aIncludeDownButtons)
    {
        SetActive(DownButtonsWidget, true);
        SetActive(SelectorButtonWidget, true);
        SetActive(N2OButtonWidget, true);
    }
    SetActive(LeftGauges, true);
    SetActive(RightGauges, true);
    Run(aOnComplete);
}

void UIManager::ShowGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete)
{
    ShowGamePlayMenu(aIncludeDownButtons, Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HideGamePlayMenu(bool aIncludeDownButtons, float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    SetActive(LeftGauges, false);
    SetActive(RightGauges, false);
    if (!aIncludeDownButtons)
        return;
    SetActive(DownButtonsWidget, false);
    SetActive(SelectorButtonWidget, false);
    SetActive(N2OButtonWidget, false);
    Run(aOnComplete);
}

void UIManager::HideGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete)
{
    HideGamePlayMenu(aIncludeDownButtons, Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::ShowPauseMenu(float aDuration, float aDelay, Action aOnComplete)
{
    SetActive(AbandonRaceButton, GameScenario::Instance().ModeType() == EModeType::eMULTIPLAYER);
    ShowBackGround(aDuration, aDelay, {});
    SetActive(PauseMenu, true);
    Run(aOnComplete);
}

void UIManager::ShowPauseMenu(Action aOnComplete)
{
    ShowPauseMenu(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HidePauseMenu(float aDuration, float aDelay, Action aOnComplete, bool aHideBG)
{
    if (aHideBG)
        HideBackGround(aDuration, aDelay, {});
    SetActive(PauseMenu, false);
    Run(aOnComplete);
}

void UIManager::HidePauseMenu(Action aOnComplete, bool aHideBG)
{
    HidePauseMenu(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete), aHideBG);
}

void UIManager::OnPauseButtonClicked()
{
    ShowPauseMenu();
    PlayButtonSound();
}

void UIManager::OnPauseResumeButtonCliced() { HidePauseMenu({}, true); }

void UIManager::ShowBackGround(float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    if (!BGSprite)
        return;
    SetActive(BGSprite, true);
    Run(aOnComplete);
}

void UIManager::ShowBackGround(Action aOnComplete)
{
    ShowBackGround(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HideBackGround(float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    SetActive(BGSprite, false);
    Run(aOnComplete);
}

void UIManager::HideBackGround(Action aOnComplete)
{
    HideBackGround(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::ShowCrackedScreen(bool /*aShowWithBlood*/, float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    SetActive(CrackedTexture, true);
    // The setting at this moment decides, whatever the caller passed.
    if (PlayerData::Instance().ShowBlood())
        SetActive(BloodScreenTexture, true);
    Run(aOnComplete);
}

void UIManager::ShowCrackedScreen(bool aShowWithBlood, Action aOnComplete)
{
    ShowCrackedScreen(aShowWithBlood, Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

void UIManager::HideCrackedScreen(float /*aDuration*/, float /*aDelay*/, Action aOnComplete)
{
    SetActive(CrackedTexture, false);
    SetActive(BloodScreenTexture, false);
    Run(aOnComplete);
}

void UIManager::HideCrackedScreen(Action aOnComplete)
{
    HideCrackedScreen(Conf::MenuTranstitionTime, Conf::MenuDelayTime, std::move(aOnComplete));
}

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

void UIManager::FPSCounterEnabled(bool aEnabled) { SetActive(FPSMeterWidget, aEnabled); }

void UIManager::SetExterriorGaugesActive(bool aActive)
{
    SetActive(ExterriorGauges, aActive);
    SetActive(InterriorGauges, !aActive);
}

void UIManager::SetRightCarrierGaugesActive(bool /*aActive*/) {}

void UIManager::SetGaugeMaxRPM(float /*aMaxRPM*/, float /*aRedLine*/, float /*aGaugeMax*/) {}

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

void UIManager::HandleLastSecond(float aLastSecond, float aCurrentSecond)
{
    const bool last = aCurrentSecond < aLastSecond;
    if (IMenuSoundInterface* sound = Sound())
        sound->PlayLoopedTikTakSound(last, EnvManager::Instance().GetSmoothSoundLevel());
    if (last && !mChangeTimeLabelColorFlag)
        mChangeTimeLabelColorFlag = true;
    else if (!last && mChangeTimeLabelColorFlag)
        mChangeTimeLabelColorFlag = false;
}

void UIManager::Overtake(int aPosition, const std::string& aText, int aCombo, ZQVTimer* aTimer)
{
    if (UIOvertake* overtake = mOvertake.Get())
        overtake->Overtake(aPosition, aText);
    if (UIOvertakeCombo* combo = mOvertakeCombo.Get())
        combo->SetCombo(aCombo, aTimer);
}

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

void UIManager::ShowBuyNitroMenu(float /*aTimeOut*/, Action /*aOnAccept*/, Action /*aOnTimeOut*/) {}

void UIManager::HideBuyNitroMenu(float /*aDuration*/, float /*aDelay*/, Action aOnComplete) { Run(aOnComplete); }

bool UIManager::PauseMenuShown() const { return PauseMenu && PauseMenu.Get()->ActiveSelf(); }

bool UIManager::GamePlayMenuShown() const { return LeftGauges && LeftGauges.Get()->ActiveSelf(); }

} // namespace vel
