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
#include "game/shell/UIScrolClickItem.h"
#include "game/shell/UIScrollClickItemManager.h"

#include <algorithm>
#include <string>

namespace vel
{

namespace
{

constexpr int TILE_WIDTH = 150;
constexpr int TILE_HEIGHT = 264;
constexpr float STEP = 162.0f;
// The tiles sit this far above the list's middle, clear of the mission's goal row under them.
constexpr float LIST_RAISE = 14.0f;
constexpr Color TILE{0.09f, 0.11f, 0.16f, 0.94f};
constexpr Color EDGE{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color ACCENT{0.98f, 0.6f, 0.12f, 1.0f};
constexpr Color DONE{0.16f, 0.7f, 0.32f, 1.0f};
constexpr Color TEXT{0.96f, 0.97f, 1.0f, 1.0f};
constexpr Color MUTED{0.66f, 0.71f, 0.8f, 1.0f};

GameObject* Node(const std::string& aName, Transform* aParent, float aX, float aY)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(Vector3(aX, aY, 0.0f));
    return object;
}

UISprite* Sprite(const std::string& aName, Transform* aParent, std::string_view aSprite, float aX, float aY,
                 int aWidth, int aHeight, const Color& aColor, int aDepth)
{
    auto* sprite = Node(aName, aParent, aX, aY)->AddComponent<UISprite>();
    sprite->SetAtlas(InterfaceAtlas::Get());
    sprite->SetSpriteName(std::string(aSprite));
    if (aSprite == InterfaceAtlas::ROUNDED)
        sprite->SetType(EUISpriteType::eSliced);
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetColor(aColor);
    sprite->SetDepth(aDepth);
    return sprite;
}

UILabel* Label(const std::string& aName, Transform* aParent, int aSize, float aX, float aY, int aWidth,
               EUIPivot aPivot, const Color& aColor, int aDepth)
{
    auto* label = Node(aName, aParent, aX, aY)->AddComponent<UILabel>();
    label->SetPivot(aPivot);
    label->SetDimensions(aWidth, aSize + 8);
    label->SetFontSize(aSize);
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    label->SetAlignment(aPivot == EUIPivot::eLeft ? EUITextAlignment::eLeft : EUITextAlignment::eCenter);
    label->SetColor(aColor);
    label->SetDepth(aDepth);
    return label;
}

// A label held between two heights above the tile's bottom edge; the tile moves them as its
// mark changes.
UILabel* BottomAnchored(const std::string& aName, Transform* aTile, int aSize, int aTop, int aBottom,
                        const Color& aColor)
{
    UILabel* label = Label(aName, aTile, aSize, 0.0f, 0.0f, TILE_WIDTH - 12, EUIPivot::eCenter, aColor, 8);
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    label->SetAnchorTarget(aTile);
    label->SetLeftAnchor(0.0f, 6);
    label->SetRightAnchor(1.0f, -6);
    label->SetTopAnchor(0.0f, aTop);
    label->SetBottomAnchor(0.0f, aBottom);
    return label;
}

// One mission tile: name, kind, reward and bonus, the rating or best score, and its marks.
void BuildTile(MenuCarrierManager& aManager, UIScrollClickItemManager& aList, Transform* aParent,
               const PlayerData::CarrierInfo& aMission, int aPosition)
{
    const std::string name = "LEVEL " + std::to_string(aMission.Index);
    UISprite* back = Sprite(name, aParent, InterfaceAtlas::ROUNDED, STEP * aPosition, 0.0f, TILE_WIDTH,
                            TILE_HEIGHT, TILE, 2);
    back->SetRaycastTarget(true);
    GameObject* tile = back->GetGameObject();
    tile->AddComponent<UIDragScrollView>();
    tile->AddComponent<BoxCollider>()->SetSize(Vector3(STEP - 12.0f, static_cast<float>(TILE_HEIGHT), 1.0f));
    Transform* tileT = tile->GetTransform();
    Sprite("Edge", tileT, InterfaceAtlas::ROUNDED, 0.0f, 0.0f, TILE_WIDTH + 2, TILE_HEIGHT + 2, EDGE, 1);
    Transform* main = Node("MainWidget", tileT, 0.0f, 0.0f)->GetTransform();
    const float top = TILE_HEIGHT * 0.5f;
    UILabel* levelName =
        Label("LevelName", main, 19, 0.0f, top - 22.0f, TILE_WIDTH - 16, EUIPivot::eCenter, TEXT, 6);
    UISprite* kind = Sprite("LevelSprite", main, MenuCarrierManager::LevelSpriteName(aMission.Type), 0.0f,
                            top - 80.0f, 112, 70, Color::White(), 5);
    Sprite("PriceSprite", main, MenuPictures::CASH_ICON, -48.0f, top - 128.0f, 26, 26, Color::White(), 6);
    UILabel* price = Label("PriceValue", main, 18, -30.0f, top - 128.0f, 92, EUIPivot::eLeft, TEXT, 6);
    // The bonus line: a gold bonus; its sprite becomes the online coin for a race-coin bonus.
    Sprite("BonusValueSprite", main, MenuPictures::GOLD_ICON, -48.0f, top - 158.0f, 22, 22,
           Color(1, 1, 1, 0.8f), 6);
    UILabel* bonus = Label("BonusValue", main, 15, -30.0f, top - 158.0f, 70, EUIPivot::eLeft, ACCENT, 6);
    UISprite* check = Sprite("ValueCompletedCheck", main, GaragePictures::CHECK, 52.0f, top - 158.0f, 22, 22,
                             Color(0.7f, 1.0f, 0.7f, 1.0f), 7);
    Sprite("Line", main, InterfaceAtlas::WHITE, 0.0f, top - 176.0f, TILE_WIDTH - 24, 2, Color(1, 1, 1, 0.1f),
           5);

    auto* item = tile->AddComponent<MenuCarrierItem>();
    item->mManager = &aManager;
    item->ID = aPosition + 1;
    item->LevelName = levelName;
    item->LevelSprite = kind;
    item->PriceValueLabel = price;
    item->BonusValueLabel = bonus;
    item->PerformanceRatingValue = BottomAnchored("PerformanceRatingValue", tileT, 26, 83, 51, TEXT);
    item->PerformanceRating = BottomAnchored("PerformanceRating", tileT, 13, 50, 0, MUTED);
    // Done: a green band and a tick; locked: a veil and a padlock.
    GameObject* band =
        Sprite("DoneBand", tileT, InterfaceAtlas::ROUNDED, 0.0f, top - 3.0f, TILE_WIDTH, 6, DONE, 9)
            ->GetGameObject();
    GameObject* tick = Sprite("DoneTick", tileT, GaragePictures::CHECK, TILE_WIDTH * 0.5f - 18.0f,
                              top - 22.0f, 28, 28, Color::White(), 10)
                           ->GetGameObject();
    item->EnabledMarkList = {band, tick};
    GameObject* veil = Sprite("LockedVeil", tileT, InterfaceAtlas::ROUNDED, 0.0f, 0.0f, TILE_WIDTH,
                              TILE_HEIGHT, Color(0.02f, 0.03f, 0.05f, 0.62f), 12)
                           ->GetGameObject();
    GameObject* lock =
        Sprite("LockedIcon", tileT, MenuPictures::LOCK, 0.0f, top - 76.0f, 40, 40, Color(1, 1, 1, 0.9f), 13)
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
    if (aPanels.mMenuObject == nullptr || container == nullptr)
        return;
    GameScenario& scenario = GameScenario::Instance();
    if (PlayerData::CarrierInfo::InfoCount() == 0)
        scenario.Init();
    // The tiles fill the list's width in its upper part; the menu puts the mission's goal and
    // rewards under them.
    const UIWidget* area = container->GetGameObject()->GetComponent<UIWidget>();
    const int width = area != nullptr && area->Width() > STEP ? area->Width() : 1040;
    const int height = TILE_HEIGHT + 16;

    auto* manager = aPanels.mMenuObject->AddComponent<MenuCarrierManager>();
    manager->SoundController = aPanels.mSoundController;
    if (UIGarage* garage = aPanels.mMenuObject->GetComponent<UIGarage>())
    {
        Ref<UIGarage> garageRef(garage);
        manager->PerformanceDataProvider = [garageRef]
        {
            if (UIGarage* live = garageRef.Get())
                live->EnsurePerformanceData();
        };
    }

    // The list scrolls sideways; a tile's click centres the list on it and judges the mission.
    const float half = STEP * 0.5f;
    GameObject* anchor =
        Node("CareerListAnchor", container, -static_cast<float>(width) * 0.5f + half + 4.0f, LIST_RAISE);
    GameObject* panelObject = GameObject::Create("CareerList", anchor->GetTransform());
    auto* clip = panelObject->AddComponent<UIPanel>();
    clip->SetDepth(3);
    clip->SetClipping(EUIClipping::eClip);
    clip->SetBaseClipRegion(Vector4(static_cast<float>(width) * 0.5f - half - 4.0f, 0.0f,
                                    static_cast<float>(width) - 8.0f, static_cast<float>(height)));
    auto* view = panelObject->AddComponent<UIScrollView>();
    view->SetMovement(EUIScrollMovement::eHorizontal);
    auto* list = panelObject->AddComponent<UIScrollClickItemManager>();
    list->CurrentActiveSprite = Sprite("Highlight", panelObject->GetTransform(), InterfaceAtlas::ROUNDED,
                                       0.0f, 0.0f, TILE_WIDTH + 10, TILE_HEIGHT + 10, ACCENT, 1);
    manager->CarrierModeSelectorObject = panelObject->GetTransform();
    const std::vector<PlayerData::CarrierInfo*> missions = PlayerData::CarrierInfo::GetCarrierInfoList();
    for (std::size_t i = 0; i < missions.size(); ++i)
        BuildTile(*manager, *list, panelObject->GetTransform(), *missions[i], static_cast<int>(i));
}

} // namespace vel
