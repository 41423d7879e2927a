/*
 * Declares the contract between the settings panel and its listener: Initialize hands over all
 * stored values at once, and changes come back through the events. Slider and list events carry
 * the new value, while switch events carry nothing, so a listener has to work out the new state
 * itself.
 */
#pragma once

#include "engine/core/Event.h"

namespace vel
{

// The settings panel as the menu's controller sees it: the stored values go in, one event
// comes out per change.
class ISettingsMenuManager
{
public:
    virtual ~ISettingsMenuManager() = default;

    Event<float> OnMusicLevelChangedEvent;
    Event<float> OnSoundEffectLevelChangedEvent;
    Event<> OnAutomaticGearEnabledEvent;
    Event<int> OnLanguageChangedEvent;
    Event<> OnAutomaticThrottleEnabledEvent;
    Event<float> OnSetsitivityChangedEvent;
    // Carries the pop-up index without the throttle bit, unlike the packed mode that
    // UpdateCotrollerModePopUp takes.
    Event<int> OnControllerChangedEvent;
    Event<int> OnUnitsChangedEvent;
    Event<> OnShowBloodEvent;
    Event<> OnShowFPSCounterEvent;
    Event<> OnLeftSideTrafficEvent;
    Event<> OnMirrorsEnabledEvent;
    Event<> OnFloatingDahsboardEnabledEvent;

    virtual void Initialize(float aMusicLevel, float aSoundEffectLevel, float aSensitivity, int aLanguage,
                            bool aAutomaticGear, bool aAutomaticThrottle, int aControllerMode, int aUnits,
                            bool aShowBlood, bool aShowFPS, bool aLeftSideTraffic, bool aMirrorsEnabled,
                            bool aFloatingDashboard) = 0;
    virtual void UpdateCotrollerModePopUp(int aControllerMode, bool aAutomaticThrottle) = 0;
};

} // namespace vel
