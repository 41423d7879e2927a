/*
 * Builds the career list by laying out one tile per mission along a row inside a clipped, sideways
 * scrolling panel. Mission data comes from PlayerData::CarrierInfo, which GameScenario fills first
 * if it is still empty. Each tile gets two components: a MenuCarrierItem, which holds the labels
 * and mark objects and points to the career manager, and a UIScrolClickItem, which points to the
 * scroll list. The builder creates the texts empty and leaves their content to the item.
 */
#include "game/scenes/MenuCareerScreen.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/content/GaragePictures.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/frontend/career/MenuCarrierItem.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/scenes/MenuScenePanels.h"
#include "game/shell/controls/UIScrolClickItem.h"
#include "game/shell/controls/UIScrollClickItemManager.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>
#include <string>

namespace vel
{

namespace
{
using namespace Widgets;

constexpr int TILE_WIDTH = 150;
constexpr int TILE_HEIGHT = 264;
// Tile width plus a 12 unit gap, so it has to change together with TILE_WIDTH.
constexpr float STEP = 162.0f;
// The tiles sit this far above the list's middle, clear of the mission's goal row under them.
constexpr float LIST_RAISE = 14.0f;
// A label held between two heights above the tile's bottom edge; the tile moves them as its
// mark changes.
UILabel* BottomAnchored(const std::string& aName, Transform* aTile, int aSize, int aTop, int aBottom,
                        const Color& aColor)
{
    // The width of 138 matches the side anchors below, which leave 6 units free at each side of a
    // 150 wide tile.
    UILabel* label =
        Caption(aName, aTile, "", aSize, TILE_WIDTH - 12, aColor, 8, Vector3::Zero(), EUIPivot::eCenter);
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    label->SetAnchorTarget(aTile);
    label->SetLeftAnchor(0.0f, 6);
    label->SetRightAnchor(1.0f, -6);
    // Top and bottom are both measured from the tile's lower edge. The rating value's 83 and 51
    // make a strip 32 high, and the caption under it takes 50 down to 0.
    label->SetTopAnchor(0.0f, aTop);
    label->SetBottomAnchor(0.0f, aBottom);
    return label;
}

// One mission tile: name, kind, reward and bonus, the rating or best score, and its marks.
void BuildTile(MenuCarrierManager& aManager, UIScrollClickItemManager& aList, Transform* aParent,
               const PlayerData::CarrierInfo& aMission, int aPosition)
{
    // Also used as the click item's ItemName below, so the object and its click entry carry the
    // same name.
    const std::string name = "LEVEL " + std::to_string(aMission.Index);
    UISprite* back = Sprite(name, aParent, InterfaceAtlas::ROUNDED, TILE_WIDTH, TILE_HEIGHT,
                            Theme::CAREER_TILE, 2, Vector3(STEP * aPosition, 0.0f, 0.0f));
    back->SetRaycastTarget(true);
    GameObject* tile = back->GetGameObject();
    tile->AddComponent<UIDragScrollView>();
    // The collider comes out 150 wide, as wide as the tile, so the gaps between tiles belong to no
    // tile.
    tile->AddComponent<BoxCollider>()->SetSize(Vector3(STEP - 12.0f, static_cast<float>(TILE_HEIGHT), 1.0f));
    Transform* tileT = tile->GetTransform();
    // Two units larger than the tile and one depth below it, so only a rim one unit wide shows
    // around it.
    Sprite("Edge", tileT, InterfaceAtlas::ROUNDED, TILE_WIDTH + 2, TILE_HEIGHT + 2, Theme::CAREER_TILE_EDGE,
           1);
    Transform* main = Node("MainWidget", tileT)->GetTransform();
    // Heights are counted down from the tile's upper edge at 132. The dividing line at 176 below
    // it lands on -44, just above the rating value, whose anchored strip reaches up to 83 - 132 =
    // -49.
    const float top = TILE_HEIGHT * 0.5f;
    UILabel* levelName = Caption("LevelName", main, "", 19, TILE_WIDTH - 16, Theme::GARAGE_TEXT, 6,
                                 Vector3(0.0f, top - 22.0f, 0.0f), EUIPivot::eCenter);
    UISprite* kind = Sprite("LevelSprite", main, MenuCarrierManager::LevelSpriteName(aMission.Type), 112, 70,
                            Color::White(), 5, Vector3(0.0f, top - 80.0f, 0.0f));
    Sprite("PriceSprite", main, MenuPictures::CASH_ICON, 26, 26, Color::White(), 6,
           Vector3(-48.0f, top - 128.0f, 0.0f));
    UILabel* price =
        Caption("PriceValue", main, "", 18, 92, Theme::GARAGE_TEXT, 6, Vector3(-30.0f, top - 128.0f, 0.0f));
    // The bonus line: a gold bonus; its sprite becomes the online coin for a race-coin bonus.
    Sprite("BonusValueSprite", main, MenuPictures::GOLD_ICON, 22, 22, Theme::CAREER_BONUS_ICON, 6,
           Vector3(-48.0f, top - 158.0f, 0.0f));
    UILabel* bonus =
        Caption("BonusValue", main, "", 15, 70, Theme::GARAGE_ACCENT, 6, Vector3(-30.0f, top - 158.0f, 0.0f));
    // Not drawn as a fixed part of the bonus line: it goes into Enabled2MarkList below, apart from
    // the done and locked marks, so the item can switch it by itself.
    UISprite* check = Sprite("ValueCompletedCheck", main, GaragePictures::CHECK, 22, 22, Theme::CAREER_CHECK,
                             7, Vector3(52.0f, top - 158.0f, 0.0f));
    Sprite("Line", main, InterfaceAtlas::WHITE, TILE_WIDTH - 24, 2, Theme::CAREER_LINE, 5,
           Vector3(0.0f, top - 176.0f, 0.0f));

    auto* item = tile->AddComponent<MenuCarrierItem>();
    item->mManager = &aManager;
    // Counts from 1, while the click item's ID below counts from 0. Both come from the place in
    // the list, not from the mission's Index.
    item->ID = aPosition + 1;
    item->LevelName = levelName;
    item->LevelSprite = kind;
    item->PriceValueLabel = price;
    item->BonusValueLabel = bonus;
    item->PerformanceRatingValue =
        BottomAnchored("PerformanceRatingValue", tileT, 26, 83, 51, Theme::GARAGE_TEXT);
    item->PerformanceRating = BottomAnchored("PerformanceRating", tileT, 13, 50, 0, Theme::GARAGE_MUTED);
    // Done: a green band and a tick; locked: a veil and a padlock.
    GameObject* band = Sprite("DoneBand", tileT, InterfaceAtlas::ROUNDED, TILE_WIDTH, 6, Theme::GARAGE_GOOD,
                              9, Vector3(0.0f, top - 3.0f, 0.0f))
                           ->GetGameObject();
    GameObject* tick = Sprite("DoneTick", tileT, GaragePictures::CHECK, 28, 28, Color::White(), 10,
                              Vector3(TILE_WIDTH * 0.5f - 18.0f, top - 22.0f, 0.0f))
                           ->GetGameObject();
    // The marks are grouped in lists so that the item can switch a band and its tick, or a veil
    // and its padlock, together.
    item->EnabledMarkList = {band, tick};
    // Depth 12 puts the veil over the tile's contents, which go up to 10 with the tick; the
    // padlock at 13 stays clear above it.
    GameObject* veil = Sprite("LockedVeil", tileT, InterfaceAtlas::ROUNDED, TILE_WIDTH, TILE_HEIGHT,
                              Theme::CAREER_LOCK_VEIL, 12)
                           ->GetGameObject();
    GameObject* lock = Sprite("LockedIcon", tileT, MenuPictures::LOCK, 40, 40, Theme::CAREER_LOCK, 13,
                              Vector3(0.0f, top - 76.0f, 0.0f))
                           ->GetGameObject();
    item->DisabledMarkList = {veil, lock};
    item->Enabled2MarkList = {check->GetGameObject()};

    auto* click = tile->AddComponent<UIScrolClickItem>();
    click->mManager = &aList;
    click->ItemName = name;
    click->ID = aPosition;
}

} // namespace

void BuildMenuCareerScreen(const MenuScenePanels& aPanels)
{
    Transform* container = aPanels.mCarrierSelectionMenu;
    // Without the menu object or the container there is nowhere to attach the list, so nothing is
    // built.
    if (aPanels.mMenuObject == nullptr || container == nullptr)
        return;
    GameScenario& scenario = GameScenario::Instance();
    // Init runs only while no missions are loaded, so a list that is already filled is left alone.
    // If it is still empty afterwards, the loop at the end simply makes no tiles.
    if (PlayerData::CarrierInfo::InfoCount() == 0)
        scenario.Init();
    // The tiles fill the list's width in its upper part; the menu puts the mission's goal and
    // rewards under them.
    const UIWidget* area = container->GetGameObject()->GetComponent<UIWidget>();
    // An area that is missing or no wider than one step cannot hold a usable list, so a fixed
    // width stands in.
    const int width = area != nullptr && area->Width() > STEP ? area->Width() : 1040;
    // Leaves 8 units above and below the tiles. The highlight is 10 higher than a tile, 274
    // against 280, so the clip does not cut it.
    const int height = TILE_HEIGHT + 16;

    auto* manager = aPanels.mMenuObject->AddComponent<MenuCarrierManager>();
    manager->SoundController = aPanels.mSoundController;
    if (UIGarage* garage = aPanels.mMenuObject->GetComponent<UIGarage>())
    {
        // The lambda holds a Ref instead of the plain pointer and looks it up at each call, so it
        // does nothing once the garage is gone. Without a garage the provider stays unset.
        Ref<UIGarage> garageRef(garage);
        manager->PerformanceDataProvider = [garageRef]
        {
            if (UIGarage* live = garageRef.Get())
                live->EnsurePerformanceData();
        };
    }

    // The list scrolls sideways; a tile's click centres the list on it and judges the mission.
    const float half = STEP * 0.5f;
    // Puts the middle of the first tile half a step plus 4 units in from the left edge. With a
    // width of 1040 that is -520 + 81 + 4 = -435, so the tile covers -510 to -360.
    GameObject* anchor = Node("CareerListAnchor", container,
                              Vector3(-static_cast<float>(width) * 0.5f + half + 4.0f, LIST_RAISE, 0.0f));
    GameObject* panelObject = GameObject::Create("CareerList", anchor->GetTransform());
    auto* clip = panelObject->AddComponent<UIPanel>();
    clip->SetDepth(3);
    clip->SetClipping(EUIClipping::eClip);
    // The clip centre undoes the anchor's shift. At width 1040 it is 520 - 81 - 4 = 435, which
    // brings the window back to the container's middle, and its 1032 units run from -516 to 516.
    // Change this offset and the anchor's together, or the window slides off the area.
    clip->SetBaseClipRegion(Vector4(static_cast<float>(width) * 0.5f - half - 4.0f, 0.0f,
                                    static_cast<float>(width) - 8.0f, static_cast<float>(height)));
    auto* view = panelObject->AddComponent<UIScrollView>();
    view->SetMovement(EUIScrollMovement::eHorizontal);
    auto* list = panelObject->AddComponent<UIScrollClickItemManager>();
    // At depth 1 it lies behind the tiles, so the part seen is the 5 units that stick out on each
    // side.
    list->CurrentActiveSprite = Sprite("Highlight", panelObject->GetTransform(), InterfaceAtlas::ROUNDED,
                                       TILE_WIDTH + 10, TILE_HEIGHT + 10, Theme::GARAGE_ACCENT, 1);
    manager->CarrierModeSelectorObject = panelObject->GetTransform();
    const std::vector<PlayerData::CarrierInfo*> missions = PlayerData::CarrierInfo::GetCarrierInfoList();
    // The list position sets a tile's place, so the order of GetCarrierInfoList is the order on
    // screen.
    for (std::size_t i = 0; i < missions.size(); ++i)
        BuildTile(*manager, *list, panelObject->GetTransform(), *missions[i], static_cast<int>(i));
}

} // namespace vel
