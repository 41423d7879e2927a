/*
 * Makes the framed sheets and dialogs that the menu's panels share, and runs the builders of those
 * panels in turn. MakeDialog wraps MakeSheet with a holder and a backdrop, and callers then fill
 * the returned body and bind the close button. Build ends by adding the connector, which is handed
 * the controllers that the panel builders have put in place, so it has to come last.
 */
#include "game/scenes/MenuPanelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/panels/MenuPanelsConnector.h"
#include "game/frontend/rewards/DailyBonusController.h"
#include "game/frontend/rewards/GiftsController.h"
#include "game/frontend/settings/MenuGameServices.h"
#include "game/frontend/settings/SettingsMenuManager.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/scenes/MenuScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>

namespace vel
{
using namespace Widgets;

MenuPanelScreens::Sheet MenuPanelScreens::MakeSheet(const std::string& aName, Transform* aParent,
                                                    int aTitleRow, int aWidth, int aHeight, int aDepth)
{
    Sheet sheet;
    sheet.mPanel = Rounded(aName, aParent, aWidth, aHeight, Theme::MENU_SHEET, aDepth, Vector3(0, -12.0f, 0));
    // A sheet wider than a narrow (4:3) screen shrinks as a whole to fit it with a margin.
    const float fit = std::min(1.0f, (RootWidth() - 40.0f) / static_cast<float>(aWidth));
    // Scaling the panel shrinks everything inside it too, so callers lay out at full size. On a
    // root 960 wide, a sheet of 1140 gets 920 / 1140, about 0.81.
    sheet.mPanel->GetTransform()->SetLocalScale(Vector3(fit, fit, 1.0f));
    const float top = static_cast<float>(aHeight) / 2.0f;
    // For a height of 500, top is 250 and the bar is centred at 215, spanning 188 to 242: 8 below
    // the sheet's edge, as at its sides.
    UISprite* bar = Rounded(aName + " Title Bar", sheet.mPanel->GetTransform(), aWidth - 16, 54,
                            Theme::MENU_ACCENT_DARK, aDepth + 1, Vector3(0, top - 35.0f, 0));
    // BuildGifts finds this title by the path of the bar's and the title's names, so those
    // suffixes must not change on one side alone.
    Row(aName + " Title", bar->GetTransform(), aTitleRow, 28, aWidth - 160, 44, aDepth + 2);
    UISprite* close = Rounded(aName + " Close", bar->GetTransform(), 44, 44, Theme::MENU_RED, aDepth + 2,
                              Vector3(static_cast<float>(aWidth) / 2.0f - 38.0f, 0, 0));
    Text(aName + " Cross", close->GetTransform(), "X", 26, 40, 40, aDepth + 3);
    sheet.mClose = close->GetGameObject()->AddComponent<UIButton>();
    // With a height of 500 the body is 420 high and spans -238 to 182, just under the title bar.
    sheet.mBody =
        Group(aName + " Body", sheet.mPanel->GetTransform(), aWidth - 30, aHeight - 80, Vector3(0, -28.0f, 0))
            ->GetTransform();
    return sheet;
}

MenuPanelScreens::Sheet MenuPanelScreens::MakeDialog(const std::string& aName, Transform* aLayer,
                                                     int aTitleRow, int aWidth, int aHeight, int aDepth,
                                                     UISprite** aFilter)
{
    GameObject* holder = GameObject::Create(aName, aLayer);
    UISprite* filter =
        Solid(aName + " Filter", holder->GetTransform(), 4000, 1400, Theme::MENU_FILTER, aDepth);
    filter->GetGameObject()->AddComponent<UIButton>();
    if (aFilter)
        *aFilter = filter;
    // The sheet is the backdrop's sibling, not its child, so the fit scale leaves the backdrop at
    // full size.
    return MakeSheet(aName + " Panel", holder->GetTransform(), aTitleRow, aWidth, aHeight, aDepth + 1);
}

void MenuPanelScreens::DropPlaceholder(Transform* aObject)
{
    if (aObject)
        Object::DestroyImmediate(aObject->GetGameObject());
}

void MenuPanelScreens::Build(MenuSceneContext& aContext)
{
    BuildSettings(aContext);
    BuildStats(aContext);
    BuildGameServices(aContext);
    BuildGifts(aContext);
    BuildDailyBonus(aContext);
    BuildRateUs(aContext);
    BuildExit(aContext);

    GameObject* menuObject = aContext.mPanels.mMenuObject;
    // Added after the builders because the lookups below take what is already there: BuildGifts,
    // for one, adds its GiftsController to this same object.
    auto* connector = menuObject->AddComponent<MenuPanelsConnector>();
    connector->View = aContext.mView;
    connector->SoundController = aContext.mPanels.mSoundController;
    connector->Settings = menuObject->GetComponent<SettingsMenuManager>();
    connector->Stats = menuObject->GetComponent<StatsMenuManager>();
    connector->Gifts = menuObject->GetComponent<GiftsController>();
    connector->GameServices = Object::FindObjectOfType<MenuGameServices>(true);
    // The view's field holds a general component, so the cast is null for any other type.
    // BuildDailyBonus must have replaced the placeholder first.
    connector->DailyBonus = dynamic_cast<DailyBonusController*>(aContext.mView->mDailyBonusController.Get());
}

} // namespace vel
