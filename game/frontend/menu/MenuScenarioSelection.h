#pragma once

#include "engine/math/Vector3.h"
#include "game/frontend/menu/IMenuManager.h"

#include <string>

namespace vel
{

class MenuManager;
class UISprite;

// The race the player is choosing, as the menu shows it: the mode and track steps, the option
// rows, the summary strip and its sprites, the marker beside the column's captions and the
// career information panel. The shown choice lives in the summary sprites and the rows' knobs.
class MenuScenarioSelection
{
public:
    using Action = IMenuManager::Action;

    explicit MenuScenarioSelection(MenuManager& aView) : mView(aView) {}

    // Where the strip and the track caption rest when the view first runs.
    void KeepRestPositions();
    const Vector3& MarkerTrackPosition() const { return mTargetSelectedScenarioModeWidgetTrackLabelPosition; }
    void SetAuthenticatedAndInternetConnectionOK(bool aOk) { mIsAuthenticatedAndInternetConnectionOk = aOk; }

    // The option keys the summary shows; "" when the sprite is missing.
    std::string ShownMode() const;
    std::string ShownLevel() const;
    bool IsMultiplayerShown() const;

    // A mode or track press (or Next on its step with ""), acting after aDelay.
    void OnCommonRaceModeClicked(std::string aKey, float aDelay);
    void OnCommonLevelClicked(std::string aKey, float aDelay);
    // An option row's press by the option's place in its row.
    void OnTimeOfDayClicked(int aIndex);
    void OnWayClicked(int aIndex);
    void OnOpponentClicked(int aIndex);

    void InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType, int aRaceMode,
                           int aMultiplayerType, int aLevel, float aTrafficDens);
    void SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType, int aLevel,
                         bool aWithAnimation, Action aOnSet);
    void SetCarrierRaceInfo(std::string aMainText, std::string aPriceText, std::string aPrice,
                            std::string aBonusText, std::string aBonus, bool aBonusIsOnlineCredit);

    // The strip to its rest position plus aOffsetX.
    void MoveStrip(float aOffsetX, float aTime, float aDelay, int aType, Action aOnComplete = {});
    void MoveMarkerTo(const Vector3& aLocal, float aTime, float aDelay);

private:
    void RaceModeMove(std::string aKey);
    void LevelMove(std::string aKey);
    void ApplyOptionsLayout();
    void SwapOption(UISprite* aSummary, const std::string& aKey, float aOutX, float aBackX, float aTime);

    MenuManager& mView;
    bool mIsAuthenticatedAndInternetConnectionOk = false;
    Vector3 mScenarioSelectionInfoStartPosition;
    Vector3 mTargetSelectedScenarioModeWidgetTrackLabelPosition;
};

} // namespace vel
