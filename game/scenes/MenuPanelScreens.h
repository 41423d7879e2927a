#pragma once

#include <string>

namespace vel
{

struct MenuSceneContext;
class Transform;
class UIButton;
class UISprite;

// The menu's settings, statistics, game-services, daily-bonus, gifts, rate-us and exit panels,
// built over the empty overlays of the menu scene.
namespace MenuPanelScreens
{
// Every panel and the controller that answers them.
void Build(MenuSceneContext& aContext);

void BuildSettings(MenuSceneContext& aContext);
void BuildStats(MenuSceneContext& aContext);
void BuildGameServices(MenuSceneContext& aContext);
void BuildGifts(MenuSceneContext& aContext);
void BuildDailyBonus(MenuSceneContext& aContext);
void BuildRateUs(MenuSceneContext& aContext);
void BuildExit(MenuSceneContext& aContext);

struct Sheet
{
    UISprite* mPanel = nullptr;
    UIButton* mClose = nullptr;
    Transform* mBody = nullptr;
};
// A framed sheet with its title row and a close cross; the body holds its controls.
Sheet MakeSheet(const std::string& aName, Transform* aParent, int aTitleRow, int aWidth, int aHeight,
                int aDepth);
// A sheet over its own dimming backdrop (a dialog); aFilter gets the backdrop.
Sheet MakeDialog(const std::string& aName, Transform* aLayer, int aTitleRow, int aWidth, int aHeight,
                 int aDepth, UISprite** aFilter);
// Destroys the placeholder an overlay was built with.
void DropPlaceholder(Transform* aObject);
} // namespace MenuPanelScreens

} // namespace vel
