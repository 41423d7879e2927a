/*
 * Builds the lasting frame of the main menu: header with player and balances, logo, bottom bar,
 * right-hand icon column, and the Next and Back buttons in the corners. BuildMain creates the
 * widgets under the context's root, stores those the MenuManager works with in its fields, and
 * binds clicks to that manager's handlers. Horizontal places are measured from half the context's
 * width, with the origin at the screen's centre, so edge items follow the sides of the screen.
 * Depth numbers decide what covers what.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/scenes/MenuScreens.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>

namespace vel
{
namespace
{
using namespace Widgets;

// A counter: currency icon, value label, on a dark capsule.
UILabel* Counter(const std::string& aName, Transform* aParent, std::string_view aIcon, float aX, float aY)
{
    // The capsule reaches 88 units each side of its centre: the icon covers -82 to -46 and the
    // value -43 to 75, so widening either means moving the other.
    UISprite* back = Rounded(aName, aParent, 176, 46, Theme::MENU_PANEL, 52, Vector3(aX, aY, 0.0f));
    Picture(aName + " Icon", back->GetTransform(), aIcon, 36, 36, 54, Vector3(-64.0f, 0.0f, 0.0f));
    UILabel* value =
        Text(aName + " Value", back->GetTransform(), "0", 26, 118, 38, 54, Vector3(16.0f, 0.0f, 0.0f));
    value->SetAlignment(EUITextAlignment::eRight);
    return value;
}
} // namespace

void MenuScreens::BuildMain(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    Transform* root = aContext.mRoot;
    const float halfW = aContext.mWidth / 2.0f;

    // Behind everything in the scenario selection: a dimming sheet over the showroom.
    UISprite* dim = Solid("ScenarioSelectionBackGround", root, 4000, 1400, Theme::MENU_BACKDROP, 15);
    // Depth 15 puts the sheet over the logo at 12 but under the bottom bar at 30 and the header at
    // 50.
    view.ScenarioSelectionBackGround = dim;

    // Header: player on the left, balances on the right.
    UISprite* header = Solid("Header", root, 4000, 64, Theme::MENU_HEADER, 50, Vector3(0, 328, 0));
    Solid("Header Line", header->GetTransform(), 4000, 2,
          Color(Theme::MENU_ACCENT.r, Theme::MENU_ACCENT.g, Theme::MENU_ACCENT.b, 0.7f), 51,
          Vector3(0, -32, 0));
    GameObject* avatarObject = GameObject::Create("PlayerAvatarTexture", root);
    avatarObject->GetTransform()->SetLocalPosition({-halfW + 40.0f, 328.0f, 0.0f});
    Picture("Avatar Frame", avatarObject->GetTransform(), MenuPictures::AVATAR_GUEST, 50, 50, 52);
    // The 46-unit texture lies one depth above the 50-unit frame picture, which leaves a 2-unit
    // rim of the frame visible around it.
    auto* avatar = avatarObject->AddComponent<UITexture>();
    avatar->SetDimensions(46, 46);
    avatar->SetDepth(53);
    view.PlayerAvatarTexture = avatar;
    UILabel* name =
        Text("PlayerNameLabel", root, "", 24, 320, 40, 53, Vector3(-halfW + 240.0f, 328.0f, 0.0f));
    name->SetAlignment(EUITextAlignment::eLeft);
    view.PlayerNameLabel = name;
    // Counters are 176 wide with centres 186 apart, which leaves 10 between them; the rightmost
    // ends 16 short of the screen's edge.
    view.CreditsLabel = Counter("Credits", root, MenuPictures::ONLINE_COIN, halfW - 104.0f, 328.0f);
    view.CoinLabel = Counter("Gold", root, MenuPictures::GOLD_ICON, halfW - 290.0f, 328.0f);
    view.CashLabel = Counter("Cash", root, MenuPictures::CASH_ICON, halfW - 476.0f, 328.0f);

    // The game's name over the showroom on the main screen.
    UILabel* logo = Text("Logo", root, "VELOCITRA", 64, 520, 80, 12, Vector3(-halfW + 300.0f, 230.0f, 0.0f));
    logo->SetColor(Theme::MENU_ACCENT);
    logo->SetAlignment(EUITextAlignment::eLeft);
    aContext.mLogo = logo;

    // Bottom bar.
    UISprite* bar = Solid("MainDownMenu", root, 4000, 96, Theme::MENU_BOTTOM_BAR, 30, Vector3(0, -312, 0));
    Solid("Bar Line", bar->GetTransform(), 4000, 2,
          Color(Theme::MENU_ACCENT.r, Theme::MENU_ACCENT.g, Theme::MENU_ACCENT.b, 0.7f), 31,
          Vector3(0, 48, 0));
    view.MainDownMenu = bar;
    // The row starts right of Back and shrinks, when the screen is narrow (4:3), to end left of
    // Next: both corner buttons stay clear of it at every width.
    constexpr float ROW_WIDTH = 760.0f;
    // Back is 150 wide with its centre 93 from the edge, so it ends at 168 and 176 leaves 8 units
    // free; Next mirrors it. If those buttons change, this has to follow.
    constexpr float CORNER_CLEAR = 176.0f;
    // On a 960-unit root halfW is 480 and the scale is 2 * 304 / 760 = 0.8; on 1280 the quotient
    // is about 1.22 and min holds it at 1.
    const float rowScale = std::min(1.0f, (2.0f * (halfW - CORNER_CLEAR)) / ROW_WIDTH);
    // The group is placed by its centre, so half the scaled width is added to keep its left end at
    // -halfW + 176: x is 0 at width 960 and -84 at 1280.
    UISprite* buttons = Group("MainDownMenuButtons", bar->GetTransform(), static_cast<int>(ROW_WIDTH), 80,
                              Vector3(-halfW + CORNER_CLEAR + ROW_WIDTH * rowScale / 2.0f, 0, 0));
    buttons->GetTransform()->SetLocalScale(Vector3(rowScale, rowScale, 1.0f));
    view.MainDownMenuButtons = buttons;
    struct BarButton
    {
        const char* mName;
        int mRow;
        std::string_view mIcon;
        void (MenuManager::*mHandler)();
    };
    // A null handler marks the garage button: the loop below gives such an entry a lambda that
    // calls OnGarageButtonClicked, so any other entry left null would open the garage too.
    const BarButton barButtons[] = {
        {"GarageButton", MenuLabelTable::eGarage, MenuPictures::GARAGE_ICON, nullptr},
        {"SettingsButton", MenuLabelTable::eSettings, MenuPictures::GEAR_ICON,
         &MenuManager::OnSettingsButtonClicked},
        {"StatsButton", MenuLabelTable::eDriverStats, MenuPictures::STATS_ICON,
         &MenuManager::OnStatsButtonClicked},
        {"GameServicesButton", MenuLabelTable::eGameServices, MenuPictures::TROPHY_ICON,
         &MenuManager::OnGameServicesButtonClicked},
    };
    // Four buttons 184 wide at a step of 192 run from -380 to 380, exactly ROW_WIDTH; a fifth
    // needs a wider row and a new first centre.
    float x = -288.0f;
    for (const BarButton& entry : barButtons)
    {
        UIButton* button = TextButton(entry.mName, buttons->GetTransform(), entry.mRow, entry.mIcon, 184, 64,
                                      Theme::MENU_PANEL_LIGHT, 34, Vector3(x, 0, 0));
        if (entry.mHandler)
            OnClick(button, Call(&view, entry.mHandler));
        else
            OnClick(button,
                    [ref = Ref<MenuManager>(&view)]
                    {
                        if (MenuManager* live = ref.Get())
                            live->OnGarageButtonClicked();
                    });
        x += 192.0f;
    }

    // Right column.
    UISprite* column = Group("MainRightMenu", root, 110, 500, Vector3(halfW - 70.0f, 50.0f, 0.0f));
    // The column's buttons are 100 high and 110 apart, at offsets 140, 30, -80 and -190 from its
    // centre.
    view.MainRightMenu = column;
    UIButton* daily = IconButton("DailyBonusButton", column->GetTransform(), MenuPictures::CALENDAR_ICON,
                                 MenuLabelTable::eDailyBonus, 100, 34, Vector3(0, 140, 0));
    OnClick(daily, Call(&view, &MenuManager::OnDailyBonusButtonCliced));
    UIButton* gifts = IconButton("GiftsButton", column->GetTransform(), MenuPictures::GIFT_ICON, -1, 100, 34,
                                 Vector3(0, 30, 0));
    OnClick(gifts, Call(&view, &MenuManager::OnGiftsButtonClicked));
    UIButton* share = IconButton("ShareButton", column->GetTransform(), MenuPictures::SHARE_ICON, -1, 100, 34,
                                 Vector3(0, -80, 0));
    OnClick(share, Call(&view, &MenuManager::OnShareButtonClicked));
    UIButton* moreGames = IconButton("MoreGamesButton", column->GetTransform(), MenuPictures::GRID_ICON,
                                     MenuLabelTable::eMoreGames, 100, 34, Vector3(0, -190, 0));
    OnClick(moreGames, Call(&view, &MenuManager::OnMoreGamesButtonClicked));
    // Hangs on the root, not on the column, so hiding or moving the column leaves it alone. Its y
    // of 190 matches the daily bonus button, which is 140 above a column centred at 50.
    UIButton* rateUs = IconButton("RateUsButton", root, MenuPictures::STAR_ICON, MenuLabelTable::eRateUs, 100,
                                  34, Vector3(halfW - 180.0f, 190.0f, 0.0f));
    OnClick(rateUs, Call(&view, &MenuManager::OnRateUsButtonClicked));
    view.RateUsButton = rateUs->GetGameObject()->GetComponent<UISprite>();

    // Next: race on from any step; its faces say where it leads.
    // In the garage only the bottom corners are free: both buttons fit in 150 units.
    UISprite* next =
        Rounded("NextButton", root, 150, 74, Theme::MENU_ACCENT, 60, Vector3(halfW - 93.0f, -312.0f, 0.0f));
    UIButton* nextButton = next->GetGameObject()->AddComponent<UIButton>();
    OnClick(nextButton, Call(&view, &MenuManager::OnNextButtonClicked));
    view.NextButton = next;
    // The two captions share one place and depth, and so do the two icons below. The view gets all
    // four, since showing both of a pair would draw one over the other.
    UILabel* nextLabel = Row("NextButtonNextLabel", next->GetTransform(), MenuLabelTable::eNext, 26, 96, 50,
                             62, Vector3(-18.0f, 0, 0));
    view.NextButtonNextLabel = nextLabel;
    UILabel* raceLabel = Row("NextButtonRaceLabel", next->GetTransform(), MenuLabelTable::eRace, 26, 96, 50,
                             62, Vector3(-18.0f, 0, 0));
    view.NextButtonRaceLabel = raceLabel;
    view.NextButtonRaceIcon = Picture("NextButtonRaceIcon", next->GetTransform(), MenuPictures::ARROW_RIGHT,
                                      32, 32, 62, Vector3(50, 0, 0));
    view.NextButtonCreditsIcon = Picture("NextButtonCreditsIcon", next->GetTransform(),
                                         MenuPictures::ONLINE_COIN, 32, 32, 62, Vector3(50, 0, 0));

    UISprite* back = Rounded("BackButton", root, 150, 74, Theme::MENU_PANEL_LIGHT, 60,
                             Vector3(-halfW + 93.0f, -312.0f, 0.0f));
    UIButton* backButton = back->GetGameObject()->AddComponent<UIButton>();
    OnClick(backButton, Call(&view, &MenuManager::OnBackButtonClicked));
    // The garage puts an unpaid preview back when Back leaves it.
    OnClick(backButton,
            [object = Ref<GameObject>(view.GetGameObject())]
            {
                // This second click handler is added after the view's own. The garage component is
                // looked up at the click, not now, so it may be added to the view's object after
                // this function has run; without one the click does nothing more.
                if (GameObject* live = object.Get())
                    if (GarageManager* garage = live->GetComponent<GarageManager>())
                        garage->OnBackButtonClicked();
            });
    Picture("Back Icon", back->GetTransform(), MenuPictures::ARROW_LEFT, 32, 32, 62, Vector3(-50, 0, 0));
    Row("Back Label", back->GetTransform(), MenuLabelTable::eBack, 26, 96, 50, 62, Vector3(18, 0, 0));
    view.BackButton = back;
}

} // namespace vel
