#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UILabel.h"

namespace vel
{

class FadeAnimatedEnable;
class IMenuSoundInterface;
class PositionAnimatedEnable;
class StartTimer;
class UIOvertake;
class UIBuyNitro;
class UIExtraLife;
class UIGameOverContinue;
class UIGameOverManager;
class UIOvertakeCombo;
class UICarrierMultiplayerGauge;
class UIMultiplayerStartMenu;
class UILoadingScene;
class UIControllerManager;
class RPMMeterCircular;
class ZQVTimer;

// The root of a race scene's interface: one operation per visual change the race controller
// asks for (driving display, pause menu, background, cracked glass, dialogs), per-frame calls
// for the last-seconds warning and the floating dashboard, and set-up calls for the mode's
// counters, the control layout, the gear buttons, the frame-rate label and the rev gauges.
class UIManager : public Behaviour
{
public:
    struct Conf
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float MenuDelayTime = 0.0f;
    };
    using Action = Function<void()>;

    // Scene references.
    Ref<GameObject> SoundControllerObject;
    Ref<GameObject> ExterriorGauges;
    Ref<GameObject> InterriorGauges;
    Ref<RPMMeterCircular> ExterriorRPMMeter;
    Ref<RPMMeterCircular> InterriorRPMMeter;
    Ref<UIControllerManager> ControllerManager;
    Ref<GameObject> LeftGauges;
    Ref<GameObject> RightGauges;
    Ref<GameObject> DownButtonsWidget;
    Ref<GameObject> SelectorButtonWidget;
    Ref<GameObject> N2OButtonWidget;
    Ref<GameObject> FPSMeterWidget;
    std::vector<Ref<GameObject>> AcceleratedUIs1;
    std::vector<Ref<GameObject>> AcceleratedUIs2;
    Ref<GameObject> TimeWidget;
    Ref<GameObject> DistanceWidget;
    Ref<GameObject> ScoreWidget;
    Ref<vel::StartTimer> StartTimer;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> AbandonRaceButton;
    Ref<GameObject> BGSprite;
    Ref<GameObject> CrackedTexture;
    Ref<GameObject> BloodScreenTexture;
    // The two labels of the remaining race time, recoloured by the last-seconds warning.
    Ref<UILabel> TimeLabel;
    Ref<UILabel> TimeLabelPF;
    // The career and online progress gauge (shown with the HUD in those modes).
    Ref<UICarrierMultiplayerGauge> CarrierMultiplayerGauge;
    Ref<UIMultiplayerStartMenu> MultiplayerStartMenu;
    // The loading overlay the race controller hands to the scene loader.
    Ref<UILoadingScene> LoadingScene;
    Ref<UIOvertake> mOvertake;
    Ref<UIOvertakeCombo> mOvertakeCombo;

    UIManager();
    ~UIManager() override;
    void Start() override;

    // Driving display and pause menu.
    void ShowGamePlayMenu(bool aIncludeDownButtons, float aDuration, float aDelay, Action aOnComplete);
    void ShowGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete = {});
    void HideGamePlayMenu(bool aIncludeDownButtons, float aDuration, float aDelay, Action aOnComplete);
    void HideGamePlayMenu(bool aIncludeDownButtons, Action aOnComplete = {});
    void ShowPauseMenu(float aDuration, float aDelay, Action aOnComplete);
    void ShowPauseMenu(Action aOnComplete = {});
    void HidePauseMenu(float aDuration, float aDelay, Action aOnComplete, bool aHideBG);
    void HidePauseMenu(Action aOnComplete, bool aHideBG);
    void OnPauseButtonClicked();
    void OnPauseResumeButtonCliced();
    void ShowBackGround(float aDuration, float aDelay, Action aOnComplete);
    void ShowBackGround(Action aOnComplete = {});
    void HideBackGround(float aDuration, float aDelay, Action aOnComplete);
    void HideBackGround(Action aOnComplete = {});
    void ShowCrackedScreen(bool aShowWithBlood, float aDuration, float aDelay, Action aOnComplete);
    void ShowCrackedScreen(bool aShowWithBlood, Action aOnComplete = {});
    void HideCrackedScreen(float aDuration, float aDelay, Action aOnComplete);
    void HideCrackedScreen(Action aOnComplete = {});

    // Set-up.
    void Init();
    void SetControllerMode(int aMode);
    void SetGearboxUIController(bool aIsAutomaticGear);
    void FPSCounterEnabled(bool aEnabled);
    void SetExterriorGaugesActive(bool aActive);
    void SetRightCarrierGaugesActive(bool aActive);
    void SetGaugeMaxRPM(float aMaxRPM, float aRedLine, float aGaugeMax);

    // Per frame.
    void SetAcceleration(const Vector3& aAcc);
    void SetAcceleration2(const Vector3& aAcc);
    void HandleLastSecond(float aLastSecond, float aCurrentSecond);

    void Overtake(int aPosition, const std::string& aText, int aCombo, ZQVTimer* aTimer);
    // The combo display follows the race's combo timer from the race's start.
    void FollowComboTimer(ZQVTimer* aTimer);
    void Reset();
    void PlayButtonSound();

    // Race dialogs: the nitro, spare-life and continue offers and the results screen.
    void SetRaceEndScreens(UIGameOverContinue* aContinue, UIExtraLife* aExtraLife, UIBuyNitro* aBuyNitro,
                           UIGameOverManager* aGameOverMenu);
    bool IsBuyNitroActive() const;
    bool IsExtraLifeActive() const;
    bool IsGameOverContinueActive() const;
    bool IsGameOverMenuActive() const;
    void ShowBuyNitroMenu(float aTimeOut, Action aOnAccept, Action aOnTimeOut);
    void HideBuyNitroMenu();
    void HideBuyNitroMenu(float aDuration, float aDelay, Action aOnComplete);
    void RejectExtraLifeMenu();
    void RejectOverContinueMenu();

    // The last-seconds latch and what the time labels show (tests, the display).
    bool TimeLabelsRed() const { return mChangeTimeLabelColorFlag; }
    bool PauseMenuShown() const;
    bool GamePlayMenuShown() const;
    IMenuSoundInterface* Sound() const;

private:
    using Slider = std::unique_ptr<PositionAnimatedEnable>;
    using Fader = std::unique_ptr<FadeAnimatedEnable>;
    // Ease codes of the slide animator.
    static constexpr int EASE_IN = -1;
    static constexpr int EASE_OUT = 1;
    static constexpr int EASE_IN_OUT = 0;
    // The mission text shows this long after the HUD starts to slide in, and stays this long.
    static constexpr float GAUGE_INTRO_DELAY = 1.7f;
    static constexpr float GAUGE_INTRO_STAY = 1.2f;

    static void SetActive(const Ref<GameObject>& aObject, bool aActive);
    void SetTimeLabelsColor(const Color& aColor);
    static void Run(const Action& aAction);
    void BuildAnimators();
    // A group without a widget (or its animator) switches at once and completes at once.
    static void Slide(const Slider& aSlider, const Ref<GameObject>& aObject, bool aShow, float aDuration,
                      float aDelay, int aEase, Action aOnComplete);
    static void Fade(const Fader& aFader, const Ref<GameObject>& aObject, bool aShow, float aDuration,
                     float aDelay, Action aOnComplete);

    Slider mPauseMenuAnimatedEnable;
    Slider mLeftGaugesAE;
    Slider mRightGaugesAE;
    Slider mDownButtonsWidgetAE;
    Slider mSelectorButtonWidgetAE;
    Slider mN2OButtonWidgetAE;
    Fader mBGSpriteFadeAnimatedEnable;
    Fader mCrackedTextureFadeAnimatedEnable;
    Fader mBloodScreenTextureFadeAnimatedEnable;

    Ref<UIGameOverContinue> mGameOverContinue;
    Ref<UIExtraLife> mExtraLife;
    Ref<UIBuyNitro> mBuyNitro;
    Ref<UIGameOverManager> mGameOverMenu;
    Ref<Component> mSoundHost;
    IMenuSoundInterface* mSound = nullptr;
    bool mChangeTimeLabelColorFlag = false;
    bool mStarted = false;
};

} // namespace vel
