/*
 * Builds the rate-us and exit dialogs of the menu and hands them to the MenuManager. Both follow
 * the same path: drop the placeholder the view still refers to, make the sheet, add the dialog's
 * component to the sheet's parent, fill its references, wire the buttons to its methods and store
 * it in the view. The exit dialog also carries a promotion for another game, whose picture is
 * computed pixel by pixel here instead of being loaded.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/MenuPictures.h"
#include "game/data/ZQVStringKeys.h"
#include "game/frontend/dialogs/ExitGameManager.h"
#include "game/frontend/dialogs/RateUsMenuManager.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/scenes/MenuPanelScreens.h"
#include "game/scenes/MenuScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <cmath>

namespace vel
{
namespace
{
using namespace Widgets;

// The other game's picture: a dirt road between hills under an evening sky.
std::shared_ptr<UIImage> RallyPicture()
{
    constexpr int W = 240;
    constexpr int H = 140;
    // Four bytes per pixel, rows from the top: 240 x 140 x 4 = 134400 bytes.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(W * H * 4));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const float v = static_cast<float>(y) / H; // 0 at the top row
            // The skyline swings between 0.37 and 0.53 of the height. One wave takes about 140
            // pixels, so roughly 1.7 of them fit across the picture.
            const float hill = 0.45f + 0.08f * std::sin(static_cast<float>(x) * 0.045f);
            // The sky loses red and green and gains blue on the way down; pixels below the skyline
            // replace these values.
            float r = 0.95f - 0.5f * v, g = 0.55f - 0.2f * v, b = 0.35f + 0.3f * v;
            if (v > hill)
            {
                r = 0.35f - 0.1f * v;
                g = 0.42f - 0.15f * v;
                b = 0.2f;
                // Half the road's width as a share of the picture, growing with the distance below
                // the skyline to suggest perspective. At the skyline the road is 0.04 of 240,
                // about 10 pixels wide; where the hill value is 0.45 it would reach about 0.58 of
                // the width at the bottom row.
                const float half = 0.02f + 0.5f * (v - hill);
                if (std::fabs(static_cast<float>(x) / W - 0.5f) < half)
                {
                    r = 0.62f;
                    g = 0.45f;
                    b = 0.28f;
                }
            }
            uint8_t* p = &rgba[static_cast<std::size_t>((y * W + x) * 4)];
            // The mixes above stay between 0.2 and 0.95, so the products fit a byte and need no
            // clamp.
            p[0] = static_cast<uint8_t>(r * 255.0f);
            p[1] = static_cast<uint8_t>(g * 255.0f);
            p[2] = static_cast<uint8_t>(b * 255.0f);
            p[3] = 255;
        }
    return UIImage::Make(W, H, std::move(rgba));
}
} // namespace

void MenuPanelScreens::BuildRateUs(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    // The placeholder has to be found through the view's old reference, before the last line of
    // this function overwrites it.
    if (Component* old = view.mRateUsMenu.Get())
        DropPlaceholder(old->GetTransform());
    UISprite* filter = nullptr;
    Sheet sheet =
        MakeDialog("RateUsMenu", aContext.mOverlayLayer, MenuLabelTable::eRateUs, 760, 380, 30, &filter);
    // The component goes on the panel's parent and gets the panel as MenuRoot, so it does not sit
    // on the object it is given to manage. MakeDialog must therefore return a panel that has a
    // parent.
    auto* rate = sheet.mPanel->GetTransform()->Parent()->GetGameObject()->AddComponent<RateUsMenuManager>();
    rate->MenuRoot = sheet.mPanel;
    rate->FilterSprite = filter;
    rate->SoundController = aContext.mPanels.mSoundController;
    rate->StoreLink = ZQVStringKeys::Instance().VelocitraAndroidLink;
    OnClick(sheet.mClose, Call(rate, &RateUsMenuManager::OnCloseButtonClicked));
    Row("RateUs Text", sheet.mBody, MenuLabelTable::eRatePlease, 24, 680, 80, 33, Vector3(0, 95, 0));
    Row("RateUs Comments", sheet.mBody, MenuLabelTable::eYourComments, 18, 680, 60, 33, Vector3(0, 30, 0))
        ->SetColor(Theme::MENU_TEXT_DIM);
    // The three buttons are 220 wide and 235 apart, which leaves gaps of 15 and spans 690 of the
    // dialog's 760.
    OnClick(TextButton("RateUs Rate", sheet.mBody, MenuLabelTable::eRateUs, MenuPictures::STAR_ICON, 220, 64,
                       Theme::MENU_ACCENT, 33, Vector3(-235, -80, 0)),
            Call(rate, &RateUsMenuManager::OnRateButtonClicked));
    OnClick(TextButton("RateUs Later", sheet.mBody, MenuLabelTable::eLater, "", 220, 64,
                       Theme::MENU_PANEL_LIGHT, 33, Vector3(0, -80, 0)),
            Call(rate, &RateUsMenuManager::OnLaterButtonClicked));
    OnClick(TextButton("RateUs Never", sheet.mBody, MenuLabelTable::eNever, "", 220, 64,
                       Theme::MENU_PANEL_LIGHT, 33, Vector3(235, -80, 0)),
            Call(rate, &RateUsMenuManager::OnNeverButtonClicked));
    view.mRateUsMenu = rate;
}

void MenuPanelScreens::BuildExit(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    if (Component* old = view.mExitGameMenu.Get())
        DropPlaceholder(old->GetTransform());
    UISprite* filter = nullptr;
    Sheet sheet =
        MakeDialog("ExitGameMenu", aContext.mOverlayLayer, MenuLabelTable::eExit, 660, 300, 30, &filter);
    // Raised to make room for the promotion. The 300 high panel then covers -20 to 280 and the
    // promotion -265 to -55, with 35 units between them.
    sheet.mPanel->GetTransform()->SetLocalPosition(Vector3(0, 130, 0));
    GameObject* holder = sheet.mPanel->GetTransform()->Parent()->GetGameObject();
    auto* exit = holder->AddComponent<ExitGameManager>();
    exit->MenuRoot = sheet.mPanel;
    exit->FilterSprite = filter;
    exit->SoundController = aContext.mPanels.mSoundController;
    exit->OtherGameLink = ZQVStringKeys::Instance().TovilaneAndroidLink;
    // The close cross and the cancel button share one handler, so both leave the dialog the same
    // way.
    OnClick(sheet.mClose, Call(exit, &ExitGameManager::OnCancelButtonClicked));
    Row("Exit Question", sheet.mBody, MenuLabelTable::eExitQuestion, 26, 600, 70, 33, Vector3(0, 45, 0));
    OnClick(TextButton("Exit Yes", sheet.mBody, MenuLabelTable::eExit, "", 230, 64, Theme::MENU_RED, 33,
                       Vector3(-130, -55, 0)),
            Call(exit, &ExitGameManager::OnQuitButtonClicked));
    OnClick(TextButton("Exit Cancel", sheet.mBody, MenuLabelTable::eCancel, "", 230, 64,
                       Theme::MENU_PANEL_LIGHT, 33, Vector3(130, -55, 0)),
            Call(exit, &ExitGameManager::OnCancelButtonClicked));

    // The promotion under the question.
    UISprite* promotion = Rounded("OtherGameRoot", holder->GetTransform(), 660, 210, Theme::MENU_SHEET, 31,
                                  Vector3(0, -160, 0));
    // The promotion hangs on the holder, beside the panel and not inside it, so hiding or moving
    // the panel alone does not affect it.
    auto* picture =
        GameObject::Create("OtherGameTexture", promotion->GetTransform())->AddComponent<UITexture>();
    picture->SetImage(RallyPicture());
    picture->SetWidth(260);
    // 260 by 152 keeps very nearly the proportions of the 240 by 140 image, so it is enlarged
    // without visible stretching.
    picture->SetHeight(152);
    picture->SetDepth(32);
    picture->GetTransform()->SetLocalPosition(Vector3(-180, 0, 0));
    Row("OtherGame Question", promotion->GetTransform(), MenuLabelTable::eRally, 30, 320, 60, 32,
        Vector3(140, 40, 0))
        ->SetColor(Theme::MENU_GOLD);
    OnClick(TextButton("OtherGame Download", promotion->GetTransform(), MenuLabelTable::eDownload, "", 260,
                       64, Theme::MENU_GREEN, 32, Vector3(140, -45, 0)),
            Call(exit, &ExitGameManager::OnDownloadButtonClicked));
    // Handed over separately from MenuRoot, which gives the component its own hold on the
    // promotion and its picture.
    exit->OtherGameRoot = promotion;
    exit->OtherGameTexture = picture;
    view.mExitGameMenu = exit;
}

} // namespace vel
