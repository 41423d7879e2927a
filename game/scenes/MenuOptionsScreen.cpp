/*
 * Builds the race options step of the menu: rows of choice tiles, locks with prices, the traffic
 * slider, nitro switches, best scores and the online search panel. OptionRow, Switch and ScoreLine
 * make the repeated pieces, and BuildOptions places them and stores the results in the
 * MenuManager's fields. A tile click goes to both the MenuManagerConnector and the MenuManager,
 * the slider and switches report to the connector, and the lock badges call the
 * MenuPurchaseManager. The career info panel has to be in the view before BuildOptions runs, or it
 * gets no nitro switch.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/frontend/menu/MenuPurchaseManager.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/frontend/menu/RotateAnimation.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/scenes/MenuScreens.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{
using namespace Widgets;

constexpr int TILE_W = 160;
constexpr int TILE_H = 150;
// Tile width plus a gap of 10; a wider tile needs a larger step or neighbours overlap.
constexpr float TILE_STEP = 170.0f;

// One tile of a row. A click on it calls mSelect on the connector and mPress on the view, so both
// must be set. The key is a view that owns no text, so it has to point at something that outlives
// the build, such as a literal.
struct Option
{
    std::string_view mKey;
    int mRow;
    void (MenuManager::*mPress)();
    void (MenuManagerConnector::*mSelect)();
};

// A row of option tiles sharing one knob; the first tile's centre at aFirstX, each next one
// aStep further.
std::vector<Tile> OptionRow(const std::string& aName, Transform* aParent, std::vector<Option> aOptions,
                            float aFirstX, float aStep, MenuManager& aView, MenuManagerConnector* aConnector,
                            std::vector<Ref<ToggleAnimation>>& aToggles)
{
    // One knob serves the whole row, which is why it is made before the loop. Its height works out
    // as 144 * 100 / 160 + 10 = 100; the multiplication must come first, as 100 / 160 in integers
    // is 0.
    UISprite* knob = Rounded(aName + " Knob", aParent, TILE_W - 6, (TILE_W - 16) * 100 / 160 + 10,
                             Theme::MENU_ACCENT, 103);
    std::vector<Tile> tiles;
    float x = aFirstX;
    for (const Option& option : aOptions)
    {
        Tile tile = OptionTile(aName + " " + std::string(option.mKey), aParent, option.mKey, option.mRow,
                               TILE_W, TILE_H, 102, Vector3(x, 0, 0));
        auto* toggle = tile.mFrame->GetGameObject()->AddComponent<ToggleAnimation>();
        toggle->Button = tile.mButton;
        toggle->ToggleSprite = knob;
        toggle->ReferenceWidgetTransform = tile.mPicture;
        // Toggles are appended in the order of the options, so an index in the view's list matches
        // the tile's place in the row. Nothing is cleared first.
        aToggles.push_back(toggle);
        // The connector's handler is added before the view's; keep that order if more handlers
        // join them.
        OnClick(tile.mButton, Call(aConnector, option.mSelect));
        OnClick(tile.mButton, Call(&aView, option.mPress));
        tiles.push_back(tile);
        x += aStep;
    }
    // Returned in option order, so a caller can pick a tile by index, as the lock badges do.
    return tiles;
}

// An on/off switch whose green face fades in when on.
ToggleOnOff* Switch(const std::string& aName, Transform* aParent, const Vector3& aPosition, int aDepth)
{
    UISprite* back = Rounded(aName, aParent, 96, 44, Theme::MENU_TRACK, aDepth, aPosition);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    // Track, green face and knobs take three depths in a row from aDepth, so whatever is put next
    // to a switch must leave those free.
    UISprite* on = Rounded(aName + " On", back->GetTransform(), 96, 44, Theme::MENU_GREEN, aDepth + 1);
    // The knob sits right when on, left when off.
    UISprite* knobOn = Picture(aName + " KnobOn", back->GetTransform(), InterfaceAtlas::CIRCLE, 34, 34,
                               aDepth + 2, Vector3(24, 0, 0));
    UISprite* knobOff = Picture(aName + " KnobOff", back->GetTransform(), InterfaceAtlas::CIRCLE, 34, 34,
                                aDepth + 2, Vector3(-24, 0, 0));
    knobOff->SetColor(Theme::MENU_TEXT_DIM);
    // The toggle gets the green face to work on, one knob to enable and the other to disable. What
    // a click changes in the game is not bound here: the caller adds that through the toggle's
    // Button.
    auto* toggle = back->GetGameObject()->AddComponent<ToggleOnOff>();
    toggle->Button = button;
    toggle->ToggleSprite = on;
    toggle->ReferenceWidgetTransform = back;
    toggle->EnableList = {knobOn};
    toggle->DisableList = {knobOff};
    return toggle;
}

UILabel* ScoreLine(const std::string& aName, Transform* aParent, int aRow, float aY)
{
    // One row's height, the rows' step: a caption that needs two lines shrinks into it rather
    // than reach into the next row.
    UILabel* caption = Row(aName + " Caption", aParent, aRow, 16, 170, 36, 106, Vector3(-40, aY, 0));
    caption->SetAlignment(EUITextAlignment::eLeft);
    caption->SetColor(Theme::MENU_TEXT_DIM);
    // Starts as a dash until the view has a score to write. The caption covers -125 to 45 and the
    // value 50 to 130, inside a panel that reaches 140 each way.
    UILabel* value = Text(aName, aParent, "-", 22, 80, 36, 106, Vector3(90, aY, 0));
    value->SetAlignment(EUITextAlignment::eRight);
    return value;
}
} // namespace

void MenuScreens::BuildOptions(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    MenuManagerConnector* connector = aContext.mConnector;
    MenuPurchaseManager* purchase = aContext.mPurchase;
    Transform* root = aContext.mRoot;
    const ListFrame area = ListArea(aContext.mWidth);
    const float listX = area.mX;
    const int listWidth = area.mWidth;
    // Half the panel's width in its own units, before the scale below; offsets from the panel's
    // right edge start from it.
    const float halfList = static_cast<float>(listWidth) / 2.0f;

    // The rows' edge anchors are offsets from the panel's own edges, so the panel keeps the room
    // they need and a narrow screen shrinks it whole.
    UISprite* options = Group("ScenerioOptionsMenu", root, listWidth, 420, Vector3(listX, -40.0f, 0));
    options->GetTransform()->SetLocalScale(Vector3(area.mScale, area.mScale, 1.0f));
    view.ScenerioOptionsMenu = options;
    Transform* panel = options->GetTransform();

    // Row one: time of day (edge-anchored from the left), way (right), online opponent (right).
    UISprite* times = Group("TimeOfDayWidget", panel, 630, TILE_H + 10, Vector3(0, 92, 0));
    // With the pivot at the left, children measure x from the group's left edge: the tiles'
    // centres are 80, 250 and 420. The anchors 10 and 640 span the same 630 units as the group's
    // width.
    times->SetPivot(EUIPivot::eLeft);
    times->SetAnchorTarget(panel);
    times->SetLeftAnchor(0.0f, 10);
    times->SetRightAnchor(0.0f, 640);
    view.TimeOfDayWidget = times;
    std::vector<Tile> timeTiles =
        OptionRow("TimeOfDay", times->GetTransform(),
                  {{"Morning", MenuLabelTable::eMorning, &MenuManager::OnMorningClicked,
                    &MenuManagerConnector::SelectMorning},
                   {"Evening", MenuLabelTable::eSunset, &MenuManager::OnEveningClicked,
                    &MenuManagerConnector::SelectEvening},
                   {"Midnight", MenuLabelTable::eNight, &MenuManager::OnMidnightClicked,
                    &MenuManagerConnector::SelectMidnightg}},
                  TILE_W / 2.0f, TILE_STEP, view, connector, view.TimeOfDays);
    UILabel* eveningPrice = nullptr;
    UILabel* nightPrice = nullptr;
    // Indices follow the list above: 1 is evening and 2 midnight, while morning gets no lock.
    // Reordering the options would put the badges and their purchases on the wrong tiles.
    view.EveningPurchaseWidget = LockBadge("EveningPurchaseWidget", timeTiles[1], 120, &eveningPrice,
                                           Call(purchase, &MenuPurchaseManager::OnPurchaseEvenningClicked));
    view.NightPurchaseWidget = LockBadge("NightPurchaseWidget", timeTiles[2], 120, &nightPrice,
                                         Call(purchase, &MenuPurchaseManager::OnPurchaseNightClicked));
    view.EveningPriceLabel = eveningPrice;
    view.NightPriceLabel = nightPrice;

    // Centred pivot, so the two tiles stand at -85 and 85. This group and the opponents' group
    // below cover much of the same space at the right, so showing both at once would stack their
    // tiles.
    UISprite* ways = Group("WayTypeWidget", panel, 350, TILE_H + 10, Vector3(halfList - 190.0f, 92, 0));
    view.WayTypeWidget = ways;
    OptionRow("Way", ways->GetTransform(),
              {{"OneWay", MenuLabelTable::eOneWay, &MenuManager::OnOneWayClicked,
                &MenuManagerConnector::SelectOneWay},
               {"TwoWay", MenuLabelTable::eTwoWay, &MenuManager::OnTwoWayClicked,
                &MenuManagerConnector::SelectTwoWay}},
              -TILE_STEP / 2.0f, TILE_STEP, view, connector, view.WayTypes);

    UISprite* opponents =
        Group("MultiplayerRaceTypeWidget", panel, 405, TILE_H + 10, Vector3(halfList - 98, 92, 0));
    // With the pivot at the right, tile offsets are negative: centres at -250 and -80, so the last
    // tile ends on the group's right edge, 98 units inside the panel's.
    opponents->SetPivot(EUIPivot::eRight);
    opponents->SetAnchorTarget(panel);
    opponents->SetLeftAnchor(1.0f, -503);
    opponents->SetRightAnchor(1.0f, -98);
    view.MultiplayerRaceTypeWidget = opponents;
    OptionRow("Opponent", opponents->GetTransform(),
              {{MenuManager::RANDOM_USER, MenuLabelTable::eQuickRace,
                &MenuManager::OnRandomMultiplayerRaceClicked, &MenuManagerConnector::SelectRandomRace},
               {"FriendUser", MenuLabelTable::eFriendRace, &MenuManager::OnInviteMultiplayerRaceClicked,
                &MenuManagerConnector::SelectFriendRace}},
              -TILE_STEP - TILE_W / 2.0f, TILE_STEP, view, connector, view.MultiplayerRaceTypes);

    // Row two: traffic (free ride only), nitro, best scores.
    UISprite* traffic =
        Rounded("TrafficDensityWidget", panel, 438, 120, Theme::MENU_PANEL, 103, Vector3(0, -110, 0));
    // Left pivot again, so 219, half of the 438 width, is the middle for the caption and the
    // track.
    traffic->SetPivot(EUIPivot::eLeft);
    traffic->SetAnchorTarget(panel);
    traffic->SetLeftAnchor(0.0f, 5);
    traffic->SetRightAnchor(0.0f, 443);
    view.TrafficDensityWidget = traffic;
    Row("Traffic Caption", traffic->GetTransform(), MenuLabelTable::eTrafficDensity, 20, 400, 48, 105,
        Vector3(219, 28, 0));
    UISprite* track = Rounded("TrafficDensitySlider", traffic->GetTransform(), 360, 18, Theme::MENU_TRACK,
                              105, Vector3(219, -26, 0));
    UISprite* fill =
        Rounded("Traffic Fill", track->GetTransform(), 360, 18, Theme::MENU_ACCENT, 106, Vector3(-180, 0, 0));
    // The fill starts at -180, the left end of the 360-unit track, and its left pivot keeps that
    // end still while its width changes.
    fill->SetPivot(EUIPivot::eLeft);
    UISprite* thumb = Rounded("Traffic Thumb", track->GetTransform(), 34, 34, Theme::TEXT, 107);
    auto* slider = track->GetGameObject()->AddComponent<UISlider>();
    slider->SetForeground(fill);
    slider->SetThumb(thumb);
    // The new value is dropped, as SetTraffic takes no argument. The Ref is checked on each
    // change, so nothing is called once the connector is gone.
    slider->OnChange.Add(
        [ref = Ref<MenuManagerConnector>(connector)](float)
        {
            if (MenuManagerConnector* live = ref.Get())
                live->SetTraffic();
        });
    view.TrafficDensitySlider = slider;

    // Spans 470 to 770 from the panel's left edge, just past the traffic box that ends at 443. The
    // scores box starts 290 from the right edge, so the row needs a panel at least 1060 wide.
    UISprite* nitro = Rounded("UseNitroWidget", panel, 300, 120, Theme::MENU_PANEL, 103,
                              Vector3(-halfList + 620.0f, -110, 0));
    view.UseNitroWidget = nitro;
    Picture("Nitro Icon", nitro->GetTransform(), MenuPictures::NITRO_ICON, 56, 56, 105, Vector3(-112, 0, 0));
    Row("Nitro Caption", nitro->GetTransform(), MenuLabelTable::eNitro, 18, 170, 56, 105, Vector3(10, 26, 0));
    ToggleOnOff* nitroSwitch = Switch("OptionsNitroOnOff", nitro->GetTransform(), Vector3(10, -26, 0), 105);
    OnClick(nitroSwitch->Button.Get(), Call(connector, &MenuManagerConnector::SetNitro));
    view.OptionsNitroOnOff = nitroSwitch;

    // Taller than its row's neighbours: four score lines whose captions may take two lines each.
    UISprite* scores = Rounded("MultiplayerModeInfoMainWidget", panel, 280, 196, Theme::MENU_PANEL, 103,
                               Vector3(halfList - 150.0f, -110, 0));
    view.MultiplayerModeInfoMainWidget = scores;
    UILabel* title = Row("HighScore Caption", scores->GetTransform(), MenuLabelTable::eHighScore, 20, 250, 26,
                         106, Vector3(0, 80, 0));
    title->SetColor(Theme::MENU_GOLD);
    // Lines are 38 apart and 36 high. The first reaches up to 64, just under the title's lower
    // edge at 67, and the last down to -86 in a box that ends at -98.
    view.OneWayHighScore = ScoreLine("OneWayHighScore", scores->GetTransform(), MenuLabelTable::eOneWay, 46);
    view.TwoWayHighScore = ScoreLine("TwoWayHighScore", scores->GetTransform(), MenuLabelTable::eTwoWay, 8);
    view.RandomMultiplayerHighScore =
        ScoreLine("RandomMultiplayerHighScore", scores->GetTransform(), MenuLabelTable::eRandom, -30);
    view.InviteMultiplayerHighScore =
        ScoreLine("InviteMultiplayerHighScore", scores->GetTransform(), MenuLabelTable::eInvitation, -68);

    // The career panel's own nitro switch.
    if (UIWidget* info = view.CarrierModeInfoMainWidget.Get())
    {
        // Offsets count from the panel's right edge, taken as half its width from a centred
        // origin. The switch ends 22 units inside that edge, and the icon stands 16 to its left.
        const float right = static_cast<float>(info->Width()) / 2.0f;
        Picture("Carrier Nitro Icon", info->GetTransform(), MenuPictures::NITRO_ICON, 44, 44, 107,
                Vector3(right - 156.0f, 0, 0));
        ToggleOnOff* carrierSwitch =
            Switch("CarrierNitroOnOff", info->GetTransform(), Vector3(right - 70.0f, 0, 0), 107);
        // Both nitro switches call the same SetNitro, so they drive one setting from two panels.
        OnClick(carrierSwitch->Button.Get(), Call(connector, &MenuManagerConnector::SetNitro));
        view.CarrierNitroOnOff = carrierSwitch;
    }

    // The online search: spinner and status.
    UISprite* searching =
        Rounded("MultiplayerSearchingMenu", root, 560, 260, Theme::MENU_PANEL, 103, Vector3(listX, -40, 0));
    // A child of the root, not of the options panel, so it stays visible when that panel is hidden
    // and does not take its scale. It shares the panel's centre.
    view.MultiplayerSearchingMenu = searching;
    UISprite* outer = Picture("MultiplayerSearchAnimation1", searching->GetTransform(),
                              MenuPictures::GEAR_ICON, 90, 90, 105, Vector3(0, 40, 0));
    auto* spinOuter = outer->GetGameObject()->AddComponent<RotateAnimation>();
    spinOuter->Speed = -120.0f;
    view.MultiplayerSearchAnimation1 = spinOuter;
    UISprite* inner = Picture("MultiplayerSearchAnimation2", searching->GetTransform(),
                              MenuPictures::STAR_ICON, 40, 40, 106, Vector3(0, 40, 0));
    auto* spinInner = inner->GetGameObject()->AddComponent<RotateAnimation>();
    // The opposite sign to the gear's speed makes the star turn the other way, over the same
    // centre and one depth higher.
    spinInner->Speed = 200.0f;
    view.MultiplayerSearchAnimation2 = spinInner;
    view.MultiplayerSearchingLabel = Text("MultiplayerSearchingLabel", searching->GetTransform(), "", 24, 520,
                                          60, 105, Vector3(0, -70, 0));
}

} // namespace vel
