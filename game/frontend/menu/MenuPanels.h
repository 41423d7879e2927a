#pragma once

#include "game/frontend/menu/IMenuManager.h"

#include <memory>

namespace vel
{

class MenuManager;

// The menu's panels on screen: one slide animator per panel, built once when the view first
// runs, and the moves that bring each panel in and out (duration, delay, completion). A panel
// the scene lacks completes its move at once, so no screen change stalls on it. The garage's
// panels keep whether they are up and which of the buy and tuning panels the shown car needs.
class MenuPanels
{
public:
    using Action = IMenuManager::Action;

    // The captions of the scenario column that a mode's choice slides on their own.
    enum class ECaption
    {
        eTrack,
        eLevel,
        eOptions
    };

    explicit MenuPanels(MenuManager& aView);
    ~MenuPanels();

    // Builds the animators from the panels' places and hides every secondary panel at once.
    void Build();
    bool Built() const { return mAnimators != nullptr; }

    void ShowModeSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideModeSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowCarrierLevelSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideCarrierLevelSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMultiplayerSearchingMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMultiplayerSearchingMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMainDownMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMainDownMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMainDownMenuButtons(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMainDownMenuButtons(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowRightMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideRightMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowNextButton(float aDuration, float aDelay, Action aOnComplete = {});
    void HideNextButton(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowBackButton(float aDuration, float aDelay, Action aOnComplete = {});
    void HideBackButton(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowLeftMenuBackGround(float aDuration, float aDelay, Action aOnComplete = {});
    void HideLeftMenuBackGround(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowScanarioSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideScanerioSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowSettingsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideSettingsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGameServicesMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGameServicesMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowStatsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideStatsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowNotEnoughCashMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideNotEnoughCashMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGiftsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGiftsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGarageMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGarageMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowRateUsButton(float aDuration, float aDelay);
    void HideRateUsButton(float aDuration, float aDelay);

    void FadeScenarioBackgroundIn(float aDuration, float aDelay);
    // The summary strip slides in (ease out).
    void ShowScenarioStrip(float aDuration, float aDelay);
    void SlideCaption(ECaption aCaption, bool aShow, float aDuration, float aDelay);

    // The car the garage shows: owned or not; in the garage the buy and tuning panels swap,
    // then aOnHide runs (at once outside the garage).
    void SetLoadedVehicle(bool aOwned, Action aOnHide);
    bool GarageEnabled() const { return mGarageEnabled; }
    void SetChangeCarButtons(bool aPrevEnabled, bool aNextEnabled);

private:
    struct Animators;

    MenuManager& mView;
    std::unique_ptr<Animators> mAnimators;
    bool mOwnedVehicleLoaded = false;
    bool mGarageEnabled = false;
};

} // namespace vel
