/*
 * Builds the selection side of the menu: the caption column, the strip that sums up the choices,
 * and the mode, track and career lists. BuildSelection creates the widgets under the context's
 * root and stores those the view works with in MenuManager fields. A click on a mode or track tile
 * goes through Press, which first sets the choice on the connector and then tells the view. The
 * career list gets only its group and the mission row here; its transform goes into the context's
 * mPanels, so the code that fills that list has to run after this.
 */
#include "engine/core/GameObject.h"
#include "game/localisation/MenuLabelTable.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/menu/MenuLogo.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/frontend/menu/MenuPurchaseManager.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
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

// The knob of an option row: an accent frame the chosen option's picture sits in.
UISprite* Knob(const std::string& aName, Transform* aParent, int aWidth, int aHeight, int aDepth)
{
    return Rounded(aName, aParent, aWidth, aHeight, Theme::MENU_ACCENT, aDepth);
}

ToggleAnimation* AddToggle(const Tile& aTile, UISprite* aKnob)
{
    // The toggle lives on the tile's frame object and refers to that tile's picture, but the knob
    // is handed in: the tiles of one list share a single sprite. The knob therefore has to exist
    // before the loop that adds the toggles.
    auto* toggle = aTile.mFrame->GetGameObject()->AddComponent<ToggleAnimation>();
    toggle->Button = aTile.mButton;
    toggle->ToggleSprite = aKnob;
    toggle->ReferenceWidgetTransform = aTile.mPicture;
    return toggle;
}

template <class TView, class TController>
std::function<void()> Press(TView* aView, void (TView::*aPress)(), TController* aController,
                            void (TController::*aSelect)(), EMenuState aAcceptedIn)
{
    // The closure keeps Ref handles instead of the raw pointers and asks them again at each click.
    // A view that is gone ends the click; a connector that is gone only skips the settings, and
    // the press still reaches the view.
    Ref<TView> view(aView);
    Ref<TController> controller(aController);
    // The race settings follow only presses the view takes, so the summary and the settings
    // never part.
    return [view, controller, aPress, aSelect, aAcceptedIn]
    {
        TView* liveView = view.Get();
        if (!liveView)
            return;
        // The state is compared before the view's press runs, because that press may move the menu
        // to another state and the comparison would then fail. In another state the select is
        // skipped but the press is still passed on, so what happens then is up to the view.
        if (TController* liveController = controller.Get();
            liveController && liveView->MenuState() == aAcceptedIn)
            (liveController->*aSelect)();
        (liveView->*aPress)();
    };
}
} // namespace

void MenuScreens::BuildSelection(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    MenuManagerConnector* connector = aContext.mConnector;
    Transform* root = aContext.mRoot;
    // The root's origin is the middle of the screen. A width of 1280 gives halfW 640 and columnX
    // -532, so the 216 wide column covers -640 to -424, flush with the left edge.
    const float halfW = aContext.mWidth / 2.0f;
    const float columnX = -halfW + 108.0f;

    // The caption column.
    // Under everything else: it is also the backdrop of the garage's left panels.
    UISprite* left =
        Solid("LeftMenuBackGround", root, 216, 560, Theme::MENU_COLUMN, 0, Vector3(columnX, 16.0f, 0.0f));
    Solid("Column Edge", left->GetTransform(), 2, 560,
          Color(Theme::MENU_ACCENT.r, Theme::MENU_ACCENT.g, Theme::MENU_ACCENT.b, 0.5f), 1,
          Vector3(107.0f, 0.0f, 0.0f));
    // The logo is optional; without one nothing is attached. The component goes on the logo's own
    // object and takes the column as its HiddenWhile, so the column has to be built first.
    if (aContext.mLogo)
    {
        auto* logo = aContext.mLogo->GetGameObject()->AddComponent<MenuLogo>();
        logo->Logo = aContext.mLogo;
        logo->HiddenWhile = left;
    }
    view.LeftMenuBackGround = left;
    UILabel* scenario =
        Row("ScenarioLabel", root, MenuLabelTable::eScenario, 28, 190, 40, 26, Vector3(columnX, 250.0f, 0));
    scenario->SetColor(Theme::MENU_ACCENT);
    view.ScenarioLabel = scenario;
    view.ScenarioLine =
        Solid("ScenarioLine", root, 180, 3, Theme::MENU_ACCENT, 26, Vector3(columnX, 224.0f, 0));
    // The y of 176 is that of ModeLabel, and depth 24 keeps the highlight behind the captions at
    // 26. The caption rows step down by 60 (176, 116, 56), so a highlight moved to another row has
    // to use the same steps.
    view.SelectedScenarioModeWidget =
        Rounded("SelectedScenarioModeWidget", root, 196, 50,
                Color(Theme::MENU_ACCENT.r, Theme::MENU_ACCENT.g, Theme::MENU_ACCENT.b, 0.35f), 24,
                Vector3(columnX, 176.0f, 0));
    view.ModeLabel =
        Row("ModeLabel", root, MenuLabelTable::eRaceMode, 22, 186, 44, 26, Vector3(columnX, 176.0f, 0));
    view.TrackLabel =
        Row("TrackLabel", root, MenuLabelTable::eTrack, 22, 186, 44, 26, Vector3(columnX, 116.0f, 0));
    // This stands on the very spot of TrackLabel, with the same size and depth. Showing both at
    // once would print one text over the other.
    view.LevelLabel =
        Row("LevelLabel", root, MenuLabelTable::eLevel, 22, 186, 44, 26, Vector3(columnX, 116.0f, 0));
    view.OptionsLabel =
        Row("OptionsLabel", root, MenuLabelTable::eOptions, 22, 186, 44, 26, Vector3(columnX, 56.0f, 0));

    // The summary strip: what is chosen so far, in a clipped window under the header.
    // On a narrow screen the strip shrinks with the lists and keeps to the right edge, so every
    // slot it slides in stays on screen.
    GameObject* windowObject = GameObject::Create("Summary Window", root);
    const float stripScale = ListArea(aContext.mWidth).mScale;
    // Below full scale the window is centred so that its scaled half width, 485, ends 10 units
    // short of the right edge. At full scale it is measured from the left edge instead: on 1280,
    // -640 + 785 = 145, so it covers -340 to 630 and leaves the same 10 units. On a wider root the
    // space at its right grows.
    const float windowX = stripScale < 1.0f ? halfW - 10.0f - 485.0f * stripScale : -halfW + 785.0f;
    windowObject->GetTransform()->SetLocalPosition({windowX, 250.0f, 0.0f});
    windowObject->GetTransform()->SetLocalScale(Vector3(stripScale, stripScale, 1.0f));
    auto* window = windowObject->AddComponent<UIPanel>();
    window->SetDepth(1);
    window->SetClipping(EUIClipping::eClip);
    window->SetBaseClipRegion({0.0f, 0.0f, 970.0f, 100.0f});
    UISprite* strip =
        Group("ScenarioSelectionInfo", windowObject->GetTransform(), 970, 96, Vector3(-110.0f, 0, 0));
    view.ScenarioSelectionInfo = strip;
    // Each slot carries a pointer to the MenuManager field it fills, so one loop builds the
    // pictures and stores each in its own field.
    struct Slot
    {
        const char* mName;
        float mX;
        Ref<UISprite> MenuManager::*mField;
    };
    // The first two slots show the fit. The strip stands at -110, so the car's centre in the
    // window is 630 - 105 - 110 = 415 and its 132 wide frame ends at 481, just inside the clip
    // edge at 485. The mode's centre is 555 and its frame starts at 489, just outside. Changing
    // the spacing, the frame width or the strip's offset on its own breaks this.
    const Slot slots[] = {{"SeletedVehicleSprite", 630.0f, &MenuManager::SeletedVehicleSprite},
                          {"SeletedModeSprite", 770.0f, &MenuManager::SeletedModeSprite},
                          {"SeletedLevelSprite", 910.0f, &MenuManager::SeletedLevelSprite},
                          {"SeletedOptions1Sprite", 1050.0f, &MenuManager::SeletedOptions1Sprite},
                          {"SeletedOptions2Sprite", 1190.0f, &MenuManager::SeletedOptions2Sprite},
                          {"SeletedOptions3Sprite", 1330.0f, &MenuManager::SeletedOptions3Sprite}};
    for (const Slot& slot : slots)
    {
        // At rest only the car shows, at the window's right end; each step slides more in.
        const Vector3 at(slot.mX - 105.0f, 0.0f, 0.0f);
        // The frame under the picture goes with it when a summary is hidden.
        UISprite* picture = Picture(slot.mName, strip->GetTransform(), "", 124, 78, 6, at);
        Rounded(std::string(slot.mName) + " Frame", picture->GetTransform(), 132, 88, Theme::MENU_PANEL_LIGHT,
                5);
        view.*slot.mField = picture;
    }

    // The lists sit right of the caption column, above the bottom bar.
    const float listX = (-halfW + 226.0f + halfW - 14.0f) / 2.0f;
    // halfW cancels out of listX, which is 106 at any width. On 1280 the list is 1040 wide and
    // runs from -414 to 626: 10 units clear of the column and 14 short of the right edge.
    const int listWidth = static_cast<int>(aContext.mWidth) - 240;
    const Vector3 listAt(listX, -40.0f, 0.0f);

    UISprite* modes = Group("ModeSelectionMenu", root, listWidth, 420, listAt);
    view.ModeSelectionMenu = modes;
    // On 1280 a fifth of the usable 1020 is 204, so a tile is 188 wide with 16 between neighbours.
    // From a width of 1285 the cap of 205 holds. modeStep below repeats the same expression, and
    // the two have to change together or the gaps do.
    const int modeTileWidth =
        static_cast<int>(std::min(205.0f, static_cast<float>(listWidth - 20) / 5.0f)) - 16;
    // The picture area keeps 160:100 in whole numbers: 188 - 16 = 172, and 172 * 100 / 160 = 107,
    // fraction dropped. The multiplication has to come first, since 172 / 160 alone would already
    // be cut to 1.
    UISprite* modeKnob = Knob("Mode Knob", modes->GetTransform(), modeTileWidth - 6,
                              (modeTileWidth - 16) * 100 / 160 + 10, 103);
    struct ModeEntry
    {
        std::string_view mKey;
        int mRow;
        void (MenuManager::*mPress)();
        void (MenuManagerConnector::*mSelect)();
    };
    // Each row pairs a view press with the connector's select for the same mode; mixing them up
    // would show one mode and set another. The order here is also the order of view.RaceModes and
    // of the tiles from left to right.
    const ModeEntry modeEntries[] = {
        {MenuManager::CARRIER_MODE, MenuLabelTable::eCareer, &MenuManager::OnCarrierModeClicked,
         &MenuManagerConnector::SelectCarrierMode},
        {MenuManager::ENLESS_MODE, MenuLabelTable::eInfinite, &MenuManager::OnInfiniteModeClicked,
         &MenuManagerConnector::SelectInfiniteMode},
        {MenuManager::AGAINST_TIME, MenuLabelTable::eTimeAgainst, &MenuManager::OnAgainstTimeModeClicked,
         &MenuManagerConnector::SelectTimeMode},
        {MenuManager::FREE_RIDE, MenuLabelTable::eFree, &MenuManager::OnFreeDriveModeClicked,
         &MenuManagerConnector::SelectFreeMode},
        {MenuManager::MULTIPLAYER_MODE, MenuLabelTable::eMultiplayer, &MenuManager::OnMultiplayerModeClicked,
         &MenuManagerConnector::SelectMultiplayerMode}};
    const float modeStep = std::min(205.0f, static_cast<float>(listWidth - 20) / 5.0f);
    // Starting two steps left of the centre puts the third of five tiles in the middle, -408 to
    // 408 on 1280. The factor depends on the number of entries, as does the division by five
    // above.
    float x = -2.0f * modeStep;
    for (const ModeEntry& entry : modeEntries)
    {
        Tile tile =
            OptionTile("Mode " + std::string(entry.mKey), modes->GetTransform(), entry.mKey, entry.mRow,
                       modeTileWidth, (modeTileWidth - 16) * 100 / 160 + 70, 102, Vector3(x, 0, 0));
        view.RaceModes.push_back(AddToggle(tile, modeKnob));
        OnClick(tile.mButton,
                Press(&view, entry.mPress, connector, entry.mSelect, EMenuState::eModeSelecttion));
        x += modeStep;
    }

    const ListFrame trackArea = ListArea(aContext.mWidth);
    UISprite* tracks = Group("TrackSelectionMenu", root, trackArea.mWidth, 420, listAt);
    // Unlike the mode tiles, these have a fixed size: three of 296, set 320 apart, span 936 units.
    // The whole group is scaled to fit instead, knob included.
    tracks->GetTransform()->SetLocalScale(Vector3(trackArea.mScale, trackArea.mScale, 1.0f));
    view.TrackSelectionMenu = tracks;
    UISprite* trackKnob = Knob("Track Knob", tracks->GetTransform(), 290, 180, 103);
    struct TrackEntry
    {
        std::string_view mKey;
        int mRow;
        void (MenuManager::*mPress)();
        void (MenuManagerConnector::*mSelect)();
    };
    const TrackEntry trackEntries[] = {{MenuManager::HIGHWAY_KEY, MenuLabelTable::eHighway,
                                        &MenuManager::OnHighwayClicked, &MenuManagerConnector::SelectHiwghay},
                                       {MenuManager::DESERT_KEY, MenuLabelTable::eDesert,
                                        &MenuManager::OnDesertClicked, &MenuManagerConnector::SelectDesert},
                                       {MenuManager::CITY_KEY, MenuLabelTable::eCity,
                                        &MenuManager::OnCityClicked, &MenuManagerConnector::SelectCity}};
    x = -320.0f;
    std::vector<Tile> trackTiles;
    for (const TrackEntry& entry : trackEntries)
    {
        Tile tile = OptionTile("Track " + std::string(entry.mKey), tracks->GetTransform(), entry.mKey,
                               entry.mRow, 296, 284, 102, Vector3(x, 0, 0));
        view.Levels.push_back(AddToggle(tile, trackKnob));
        OnClick(tile.mButton,
                Press(&view, entry.mPress, connector, entry.mSelect, EMenuState::eTrackSelection));
        trackTiles.push_back(tile);
        x += 320.0f;
    }
    MenuPurchaseManager* purchase = aContext.mPurchase;
    UILabel* desertPrice = nullptr;
    UILabel* cityPrice = nullptr;
    // The badges find their tiles by position in trackEntries: 1 is the desert, 2 the city.
    // Reordering that table without changing these indices would put a lock and its purchase click
    // on the wrong track. The highway gets no badge.
    view.DesertPurchaseWidget = LockBadge("DesertPurchaseWidget", trackTiles[1], 120, &desertPrice,
                                          Call(purchase, &MenuPurchaseManager::OnPurchaseDesertClicked));
    view.CityPurchaseWidget = LockBadge("CityPurchaseWidget", trackTiles[2], 120, &cityPrice,
                                        Call(purchase, &MenuPurchaseManager::OnPurchaseCityClicked));
    view.DesertPriceLabel = desertPrice;
    view.CityPriceLabel = cityPrice;

    // The career level list: the career screen's builder fills its upper part; the mission's
    // goal and rewards sit under it.
    UISprite* career = Group("CarrierSelectionMenu", root, listWidth, 420, listAt);
    view.CarrierSelectionMenu = career;
    aContext.mPanels.mCarrierSelectionMenu = career->GetTransform();
    // One row under the tiles: the goal, the reward, the bonus, the nitro switch.
    const int infoWidth = listWidth - 20;
    UISprite* info = Rounded("CarrierModeInfoMainWidget", career->GetTransform(), infoWidth, 76,
                             Theme::MENU_PANEL, 104, Vector3(0, -172.0f, 0));
    view.CarrierModeInfoMainWidget = info;
    // Laid out from the right edge, where the career panel's nitro switch stands: the bonus,
    // then the reward, and the goal takes what is left, so nothing overlaps on a narrow (4:3)
    // screen and the goal gets the room on a wide one.
    const float rowLeft = -static_cast<float>(infoWidth) / 2.0f;
    const float rowRight = -rowLeft;
    constexpr float NITRO_ZONE = 186.0f;
    constexpr float GAP = 10.0f;
    // On 1280 infoWidth is 1020: the bonus gets 204, the reward 184, bonusLeft is 120, priceLeft
    // -74, and 410 remain for the goal. At a width of 960 infoWidth is 700, a fifth of it is the
    // lower bound of 140, and the goal still gets 218.
    const float bonusWidth = std::clamp(static_cast<float>(infoWidth) * 0.2f, 140.0f, 210.0f);
    const float priceWidth = bonusWidth - 20.0f;
    const float bonusLeft = rowRight - NITRO_ZONE - bonusWidth;
    const float priceLeft = bonusLeft - GAP - priceWidth;
    const float mainWidth = priceLeft - GAP - (rowLeft + 16.0f);
    Transform* row = info->GetTransform();
    UILabel* main = Text("CarrierModeMainLabel", row, "", 20, static_cast<int>(mainWidth), 64, 106,
                         Vector3(rowLeft + 16.0f + mainWidth / 2.0f, 0, 0));
    main->SetAlignment(EUITextAlignment::eLeft);
    view.CarrierModeMainLabel = main;
    UILabel* priceText = Text("CarrierModePriceTextLabel", row, "", 15, static_cast<int>(priceWidth), 24, 106,
                              Vector3(priceLeft + priceWidth / 2.0f, 16, 0));
    priceText->SetColor(Theme::MENU_TEXT_DIM);
    view.CarrierModePriceTextLabel = priceText;
    Picture("CarrierModePriceIcon", row, MenuPictures::CASH_ICON, 28, 28, 107,
            Vector3(priceLeft + 14.0f, -14, 0));
    // The icon takes 28 units and a gap 6, hence 34. Positions are centres, so half the label's
    // width is added to keep its left edge right after the gap.
    const float priceValueWidth = priceWidth - 34.0f;
    UILabel* price = Text("CarrierModePriceLabel", row, "", 22, static_cast<int>(priceValueWidth), 30, 106,
                          Vector3(priceLeft + 34.0f + priceValueWidth / 2.0f, -14, 0));
    price->SetAlignment(EUITextAlignment::eLeft);
    price->SetColor(Theme::MENU_GREEN);
    view.CarrierModePriceLabel = price;
    UILabel* bonusText = Text("CarrierModeBonusTextLabel", row, "", 15, static_cast<int>(bonusWidth), 24, 106,
                              Vector3(bonusLeft + bonusWidth / 2.0f, 16, 0));
    bonusText->SetColor(Theme::MENU_TEXT_DIM);
    view.CarrierModeBonusTextLabel = bonusText;
    view.CarrierModeBonusArrowSprite = Picture("CarrierModeBonusArrowSprite", row, MenuPictures::ARROW_RIGHT,
                                               18, 18, 107, Vector3(bonusLeft + 9.0f, -14, 0));
    view.CarrierModeBonusSprite = Picture("CarrierModeBonusSprite", row, MenuPictures::GOLD_ICON, 28, 28, 107,
                                          Vector3(bonusLeft + 36.0f, -14, 0));
    // The arrow covers the first 18 units and the icon 22 to 50, so with 6 more as a gap the value
    // starts at 56.
    const float bonusValueWidth = bonusWidth - 56.0f;
    UILabel* bonus = Text("CarrierModeBonusLabel", row, "", 22, static_cast<int>(bonusValueWidth), 30, 106,
                          Vector3(bonusLeft + 56.0f + bonusValueWidth / 2.0f, -14, 0));
    bonus->SetAlignment(EUITextAlignment::eLeft);
    bonus->SetColor(Theme::MENU_GOLD);
    view.CarrierModeBonusLabel = bonus;
}

} // namespace vel
