#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frontend/settings/ISettingsMenuManager.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/time/DelayedInvoke.h"

#include <string>
#include <vector>

namespace vel
{

class ToggleOnOff;
class Transform;
class UIPopupList;
class UIRect;
class UISlider;
class UILabel;
class UISprite;

// The settings panel: shows the stored values it is given and raises one event per change;
// the menu's controller stores them. Its switches show the state a click leaves them in, and
// the controller stores exactly that state.
class SettingsMenuManager : public Behaviour, public ISettingsMenuManager
{
public:
    static constexpr int LANGUAGE_COUNT = 8;
    static constexpr float CALIBRATION_TEXT_TIME = 1.0f;
    static constexpr float SAVE_LOAD_DELAY = 0.3f;

    // Set by the scene.
    Ref<Transform> SoundController;
    Ref<UISlider> SoundFxLevelSlider;
    Ref<UISlider> MusicLevelSlider;
    Ref<UISlider> ControllerSensitivity;
    Ref<UISprite> LanguageSprite;
    // The language's own name beside its flag (optional).
    Ref<UILabel> LanguageLabel;
    Ref<ToggleOnOff> AutomaticTransmission;
    Ref<ToggleOnOff> AutomaticThrottle;
    Ref<ToggleOnOff> ShowBlood;
    Ref<ToggleOnOff> ShowFPS;
    Ref<ToggleOnOff> LeftSideTraffic;
    Ref<ToggleOnOff> MirrorsEnabled;
    Ref<ToggleOnOff> FloatingDashboardEnabled;
    Ref<UIPopupList> Units;
    Ref<UIPopupList> ControllerMode;
    std::vector<Ref<UIRect>> Controllers;
    std::vector<Ref<UIRect>> ManualGearButtons;
    std::string PrivacyPolicyLink;

    void Start() override;

    void Initialize(float aMusicLevel, float aSoundEffectLevel, float aSensitivity, int aLanguage,
                    bool aAutomaticGear, bool aAutomaticThrottle, int aControllerMode, int aUnits,
                    bool aShowBlood, bool aShowFPS, bool aLeftSideTraffic, bool aMirrorsEnabled,
                    bool aFloatingDashboard) override;
    void UpdateCotrollerModePopUp(int aControllerMode, bool aAutomaticThrottle) override;

    static int GetControllerMode(int aPopUpIndex, bool aAutomaticThrottle);
    static int GetControllerModePopUpIndex(int aControllerMode, bool aAutomaticThrottle);
    static std::string GetLanguageString(int aIndex);
    // The language's name in itself; "" outside 0..7.
    static std::string LanguageName(int aIndex);

    // Scene-bound handlers.
    void OnMusicLevelChanged();
    void OnSoundFXLevelChanged();
    void OnSensitivityChanged();
    void OnControllerTypeChanged();
    void OnUnitTypeChanged();
    void OnLanguageChanged();
    void OnAutomaticGearClicked();
    void OnAutomaticThrottleClicked();
    void OnShowBloodClicked();
    void OnShowFPSCounterClicked();
    void OnLeftSideTrafficClicked();
    void OnMirrorsEnabledClicked();
    void OnFloatingDahsboardClicked();
    void OnCalibrateButtonClicked();
    void OnSaveLoadButtonClicled();
    void OnReadPrivacyClicked();
    void OnRejectPrivacyClicked();

    // The state a switch shows (false without the switch).
    static bool Shown(const Ref<ToggleOnOff>& aSwitch);
    int LanguageIndex() const { return mLanguageIndex; }
    int ControllerPopupIndex() const { return mControllerPopupIndex; }
    // The steering layout the preview shows.
    int PreviewLayout() const;

private:
    void PlayButtonSound() const { mSound.PlayButtonSound(); }
    void RefreshPreview();
    void ShowLanguage();
    // Flips a switch and answers its new state.
    static bool Flip(const Ref<ToggleOnOff>& aSwitch);

    MenuSoundRef mSound;
    int mControllerPopupIndex = 0;
    int mLanguageIndex = 0;
    bool mFilling = false;
    DelayedInvoke mDelayed;
};

} // namespace vel
