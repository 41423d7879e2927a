/*
 * Runs the settings panel in two directions: Initialize pushes stored values into the controls,
 * and the scene-bound handlers turn player input into events. Nearly all scene references may be
 * missing, and the helpers then skip the control or answer a default. The steering preview depends
 * on two pieces of state, the pop-up index and the throttle switch, which are packed into one
 * layout number. Calibration, privacy and cloud save do not use the events; they go straight to
 * the player data, the device or the game services.
 */
#include "game/frontend/settings/SettingsMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerData.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/PlatformServicesHost.h"
#include "game/services/UISaveLoad.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UIMessageBox.h"

#include <array>

namespace vel
{
namespace
{
// The position in this table is the language index that is stored and sent out, so the order must
// stay as it is and must match NAMES. For example, index 5 is "brazil" here and "PORTUGUÊS (BR)"
// there. A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, SettingsMenuManager::LANGUAGE_COUNT> FLAGS = {
    "english", "turkish", "german", "french", "spanish", "brazil", "portugal", "russian"};

constexpr std::array<std::string_view, SettingsMenuManager::LANGUAGE_COUNT> NAMES = {
    "ENGLISH", "TÜRKÇE", "DEUTSCH", "FRANÇAIS", "ESPAÑOL", "PORTUGUÊS (BR)", "PORTUGUÊS (PT)", "РУССКИЙ"};

// A missing slider reads as 0, and the level handlers then send that 0 on.
float SliderValue(const Ref<UISlider>& aSlider)
{
    const UISlider* slider = aSlider.Get();
    return slider ? slider->Value() : 0.0f;
}

void SetSlider(const Ref<UISlider>& aSlider, float aValue)
{
    if (UISlider* slider = aSlider.Get())
        slider->SetValue(aValue);
}

void SetSwitch(const Ref<ToggleOnOff>& aSwitch, bool aOn)
{
    if (ToggleOnOff* toggle = aSwitch.Get())
        toggle->SetInitialState(aOn);
}
} // namespace

void SettingsMenuManager::Start()
{
    mSound = MenuSoundRef(SoundController.Get());
}

int SettingsMenuManager::GetControllerMode(int aPopUpIndex, bool aAutomaticThrottle)
{
    // Bit 0 is the throttle switch and the bits above it are the pop-up index. Index 2 gives 4
    // without automatic throttle and 5 with it, so even layouts are manual throttle and odd ones
    // automatic.
    return (aAutomaticThrottle ? 1 : 0) | (aPopUpIndex << 1);
}

int SettingsMenuManager::GetControllerModePopUpIndex(int aControllerMode, bool aAutomaticThrottle)
{
    // Undoes GetControllerMode, but only with the throttle state the mode was packed with. Mode 5
    // with throttle on gives (5 - 1) / 2 = 2; mode 4 with throttle on would give 1 instead of 2,
    // because the integer division drops the remainder.
    return (aControllerMode - (aAutomaticThrottle ? 1 : 0)) / 2;
}

std::string SettingsMenuManager::GetLanguageString(int aIndex)
{
    // The index comes from stored data, so it is checked before the cast to an unsigned type,
    // where a negative value would become a huge position.
    if (aIndex < 0 || aIndex >= LANGUAGE_COUNT)
        return "";
    return std::string(FLAGS[static_cast<std::size_t>(aIndex)]);
}

std::string SettingsMenuManager::LanguageName(int aIndex)
{
    if (aIndex < 0 || aIndex >= LANGUAGE_COUNT)
        return "";
    return std::string(NAMES[static_cast<std::size_t>(aIndex)]);
}

void SettingsMenuManager::ShowLanguage()
{
    if (UISprite* flag = LanguageSprite.Get())
        flag->SetSpriteName(GetLanguageString(mLanguageIndex));
    if (UILabel* name = LanguageLabel.Get())
        name->SetText(LanguageName(mLanguageIndex));
}

bool SettingsMenuManager::Shown(const Ref<ToggleOnOff>& aSwitch)
{
    const ToggleOnOff* toggle = aSwitch.Get();
    return toggle && toggle->Checked;
}

bool SettingsMenuManager::Flip(const Ref<ToggleOnOff>& aSwitch)
{
    // A missing switch answers false, the same as one just turned off. The click handlers ignore
    // the answer and raise their event in both cases.
    ToggleOnOff* toggle = aSwitch.Get();
    if (!toggle)
        return false;
    // The switch fades to its new face; it shows, and is stored, in that state from the click on.
    const bool on = !toggle->Checked;
    toggle->SetState(on);
    // Set within the click, so that Shown and the preview read the new state straight away.
    toggle->Checked = on;
    return on;
}

void SettingsMenuManager::Initialize(float aMusicLevel, float aSoundEffectLevel, float aSensitivity,
                                     int aLanguage, bool aAutomaticGear, bool aAutomaticThrottle,
                                     int aControllerMode, int aUnits, bool aShowBlood, bool aShowFPS,
                                     bool aLeftSideTraffic, bool aMirrorsEnabled, bool aFloatingDashboard)
{
    // Filling the controls raises their change notifications; those are not the player's.
    mFilling = true;
    // The slider, pop-up and unit handlers test mFilling and stay silent until it is cleared at
    // the end. Without that, the first slider filled could send a value back to the listener while
    // the other controls still hold old ones.
    SetSlider(SoundFxLevelSlider, aSoundEffectLevel);
    SetSlider(MusicLevelSlider, aMusicLevel);
    SetSlider(ControllerSensitivity, aSensitivity);
    SetSwitch(AutomaticTransmission, aAutomaticGear);
    SetSwitch(AutomaticThrottle, aAutomaticThrottle);
    SetSwitch(ShowBlood, aShowBlood);
    SetSwitch(ShowFPS, aShowFPS);
    SetSwitch(LeftSideTraffic, aLeftSideTraffic);
    SetSwitch(MirrorsEnabled, aMirrorsEnabled);
    SetSwitch(FloatingDashboardEnabled, aFloatingDashboard);
    if (UIPopupList* units = Units.Get())
        units->SetIndex(aUnits, false);
    // Kept even when outside 0..7: flag and name are then empty, and the next language click
    // starts again at 0.
    mLanguageIndex = aLanguage;
    ShowLanguage();
    // Has to come before RefreshPreview, which builds the layout from the index set here and the
    // throttle switch filled above.
    UpdateCotrollerModePopUp(aControllerMode, aAutomaticThrottle);
    RefreshPreview();
    mFilling = false;
}

void SettingsMenuManager::UpdateCotrollerModePopUp(int aControllerMode, bool aAutomaticThrottle)
{
    mControllerPopupIndex = GetControllerModePopUpIndex(aControllerMode, aAutomaticThrottle);
    if (UIPopupList* popup = ControllerMode.Get())
        popup->SetIndex(mControllerPopupIndex, false);
}

int SettingsMenuManager::PreviewLayout() const
{
    // Built from what the panel shows, not from the stored mode: index 1 with the throttle switch
    // on gives layout 3.
    return GetControllerMode(mControllerPopupIndex, Shown(AutomaticThrottle));
}

void SettingsMenuManager::RefreshPreview()
{
    const int layout = PreviewLayout();
    // The position in Controllers is the layout number, so the scene must list the previews in
    // packed order: index 0 manual, index 0 automatic, index 1 manual and so on. A layout past the
    // end leaves no preview active.
    for (std::size_t i = 0; i < Controllers.size(); ++i)
        if (UIRect* preview = Controllers[i].Get())
            preview->GetGameObject()->SetActive(static_cast<int>(i) == layout);
    // A missing transmission switch counts as off, so the manual gear buttons are shown.
    const bool manual = !Shown(AutomaticTransmission);
    for (const Ref<UIRect>& gears : ManualGearButtons)
        if (UIRect* rect = gears.Get())
            rect->GetGameObject()->SetActive(manual);
}

void SettingsMenuManager::OnMusicLevelChanged()
{
    if (!mFilling)
        OnMusicLevelChangedEvent.Invoke(SliderValue(MusicLevelSlider));
}

void SettingsMenuManager::OnSoundFXLevelChanged()
{
    if (!mFilling)
        OnSoundEffectLevelChangedEvent.Invoke(SliderValue(SoundFxLevelSlider));
}

void SettingsMenuManager::OnSensitivityChanged()
{
    if (!mFilling)
        OnSetsitivityChangedEvent.Invoke(SliderValue(ControllerSensitivity));
}

void SettingsMenuManager::OnControllerTypeChanged()
{
    const UIPopupList* popup = ControllerMode.Get();
    if (mFilling || !popup)
        return;
    // The index is stored before the preview is refreshed, since PreviewLayout reads the field and
    // not the pop-up.
    mControllerPopupIndex = popup->Index();
    OnControllerChangedEvent.Invoke(mControllerPopupIndex);
    RefreshPreview();
}

void SettingsMenuManager::OnUnitTypeChanged()
{
    const UIPopupList* popup = Units.Get();
    if (!mFilling && popup)
        OnUnitsChangedEvent.Invoke(popup->Index());
}

void SettingsMenuManager::OnLanguageChanged()
{
    // Steps through the languages in a circle: 3 goes to 4, and 7 goes back to 0. A negative index
    // also goes to 0.
    mLanguageIndex = mLanguageIndex + 1 >= LANGUAGE_COUNT || mLanguageIndex < 0 ? 0 : mLanguageIndex + 1;
    ShowLanguage();
    OnLanguageChangedEvent.Invoke(mLanguageIndex);
    PlayButtonSound();
}

void SettingsMenuManager::OnAutomaticGearClicked()
{
    Flip(AutomaticTransmission);
    OnAutomaticGearEnabledEvent.Invoke();
    RefreshPreview();
}

void SettingsMenuManager::OnAutomaticThrottleClicked()
{
    Flip(AutomaticThrottle);
    OnAutomaticThrottleEnabledEvent.Invoke();
    // The throttle is part of the packed mode, so the mode changes although the index does not:
    // index 1 goes from 2 to 3 when the throttle turns on. The event is raised after the throttle
    // event, so a listener that packs the two can already know the new throttle state.
    OnControllerChangedEvent.Invoke(mControllerPopupIndex);
    RefreshPreview();
}

void SettingsMenuManager::OnShowBloodClicked()
{
    Flip(ShowBlood);
    OnShowBloodEvent.Invoke();
}

void SettingsMenuManager::OnShowFPSCounterClicked()
{
    Flip(ShowFPS);
    OnShowFPSCounterEvent.Invoke();
}

void SettingsMenuManager::OnLeftSideTrafficClicked()
{
    Flip(LeftSideTraffic);
    OnLeftSideTrafficEvent.Invoke();
}

void SettingsMenuManager::OnMirrorsEnabledClicked()
{
    Flip(MirrorsEnabled);
    OnMirrorsEnabledEvent.Invoke();
}

void SettingsMenuManager::OnFloatingDahsboardClicked()
{
    Flip(FloatingDashboardEnabled);
    OnFloatingDahsboardEnabledEvent.Invoke();
}

void SettingsMenuManager::OnCalibrateButtonClicked()
{
    PlayButtonSound();
    const std::string text = LocalizedStringBuilder::CalibrationText();
    const std::string done = LocalizedStringBuilder::CalibrationDone();
    const std::string reset = LocalizedStringBuilder::ResetDone();
    // The message box is shared and does not belong to this panel, so its callbacks hold a Ref and
    // check it before they use the delay timer.
    Ref<SettingsMenuManager> self(this);
    auto answer = [self, text](const std::string& aShown)
    {
        // The confirmation replaces the instructions for one second, then the instructions return.
        // If the panel is gone by the time of the answer, no return is scheduled.
        UIMessageBox::Instance().SetText(aShown);
        if (SettingsMenuManager* live = self.Get())
            live->mDelayed.InvokeLater(*live, CALIBRATION_TEXT_TIME,
                                       [text] { UIMessageBox::Instance().SetText(text); });
    };
    UIMessageBox::Instance().ShowWithTwoButton(
        LocalizedStringBuilder::Calibration(), text, LocalizedStringBuilder::Calibrate(),
        LocalizedStringBuilder::Reset(),
        [answer, done]
        {
            // Stores the tilt at the moment of the tap with its sign turned: a reading of 0.2 is
            // stored as -0.2. Reset stores 0.
            PlayerData::Instance().SetInputCalibration(-Input::Acceleration().x);
            answer(done);
        },
        [answer, reset]
        {
            PlayerData::Instance().SetInputCalibration(0.0f);
            answer(reset);
        },
        {}, true);
}

void SettingsMenuManager::OnSaveLoadButtonClicled()
{
    PlayButtonSound();
    mDelayed.InvokeLater(*this, SAVE_LOAD_DELAY,
                         []
                         {
                             GameServiceInterface& services = GameServiceInterface::Instance();
                             // Checked after the delay rather than at the tap, so the sign-in
                             // state is current. A sign-in started here does not open the save
                             // panel afterwards.
                             if (!services.IsSaveLoadAuthenticated())
                             {
                                 services.SignIn({}, false);
                                 return;
                             }
                             // A save panel in the scene comes first, and one already open is left
                             // alone. The platform's own cloud save opens only when the scene has
                             // no such panel.
                             if (UISaveLoad* panel = Object::FindObjectOfType<UISaveLoad>())
                             {
                                 if (!panel->IsOpen())
                                     panel->Show({});
                             }
                             else
                             {
                                 PlatformServicesHost::Install().OpenCloudSave();
                             }
                         });
}

void SettingsMenuManager::OnReadPrivacyClicked()
{
    // The link is copied into the callback, so opening it does not depend on this panel still
    // existing.
    UIMessageBox::Instance().ShowWithTwoButton(
        "",
        LocalizedStringBuilder::LeaveToReadPrivacy() + "\n\n" + LocalizedStringBuilder::DoYouWantToContinue(),
        LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(),
        [link = PrivacyPolicyLink] { Device::OpenUrl(link); }, {}, {}, false);
}

void SettingsMenuManager::OnRejectPrivacyClicked()
{
    UIMessageBox::Instance().ShowWithTwoButton(
        "",
        LocalizedStringBuilder::WitdhdrawAndQuit() + "\n\n" + LocalizedStringBuilder::DoYouWantToContinue(),
        LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(),
        []
        {
            // The refusal is recorded before quitting, because code after Quit cannot be relied on
            // to run.
            PlayerData::Instance().SetPrivacyPolicyAccepted(false);
            Device::Quit();
        },
        {}, {}, false);
}

} // namespace vel
