#include "engine/core/GameObject.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/race/UIKMtoMIL.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

namespace
{
using namespace RaceWidgets;

const Color CAPTION(0.35f, 0.8f, 1.0f);
const Color ADDED(0.45f, 1.0f, 0.45f);
// Rows of the interface label table.
constexpr int OVERTAKE_ROW = 12;
constexpr int TIME_ADDED_ROW = 29;
constexpr int POINT_REMAINING_ROW = 31;
// Enough marks for the longest checkpoint mission.
constexpr int MARKS = 6;

// A caption in the player's language; the element registers when it wakes, so it sleeps until
// it knows its label.
UILabel* Caption(int aRow, Transform* aParent, float aX, float aY, int aSize, EUIPivot aPivot)
{
    UILabel* label = Label("", aParent, aX, aY, aSize, 4, aPivot, CAPTION);
    GameObject* object = label->GetGameObject();
    object->SetActive(false);
    auto* element = object->AddComponent<UILocalizationElement>();
    element->SetID(aRow);
    element->SetLabel(label);
    object->SetActive(true);
    return label;
}

GameObject* Group(const std::string& aName, Transform* aParent)
{
    GameObject* group = Node(aName, aParent, 0.0f, 0.0f);
    group->SetActive(false);
    return group;
}

// One set of progress groups in a panel of the given width: the clock on the left, the goal's
// count on the right, the checkpoint bar or the online map below.
UISprite* BuildProgress(UICarrierMultiplayerGauge& aGauge, Transform* aParent, float aX, float aY, int aWidth)
{
    const float half = static_cast<float>(aWidth) / 2.0f;
    // The narrow twin takes smaller figures.
    const bool narrow = aWidth < 400;
    const int big = narrow ? 28 : 40;
    const int figure = narrow ? 24 : 34;
    UISprite* panel = Panel("RaceProgressWidget", aParent, aX, aY, aWidth, 100, 1);
    Transform* inside = panel->GetTransform();
    aGauge.RaceProgressWidget = panel->GetGameObject();

    GameObject* time = Group("TimeRace", inside);
    aGauge.TimeRace = time;
    aGauge.TimeRaceRemainingTime =
        Label("0:00.0", time->GetTransform(), -half + 16.0f, 16.0f, big, 4, EUIPivot::eLeft);
    aGauge.TimeRaceRemainingDistance =
        Label("00.00", time->GetTransform(), half - 50.0f, 16.0f, figure, 4, EUIPivot::eRight);
    UILabel* unit = Label("KM", time->GetTransform(), half - 44.0f, 10.0f, 16, 4, EUIPivot::eLeft, CAPTION);
    unit->GetGameObject()->AddComponent<UIKMtoMIL>()->label = unit;

    GameObject* checkpoints = Group("CheckPointRace", inside);
    aGauge.CheckPointRace = checkpoints;
    const int barWidth = aWidth - 40;
    UISprite* track = Sprite("DistanceSprite", "white", checkpoints->GetTransform(), -half + 20.0f, -26.0f,
                             barWidth, 12, Color(0.1f, 0.1f, 0.12f, 0.9f), 2);
    track->SetPivot(EUIPivot::eLeft);
    aGauge.DistanceSprite = track;
    UISprite* fill = Sprite("PlayerCarSprite", "white", checkpoints->GetTransform(), -half + 20.0f, -26.0f, 0,
                            12, Color(1.0f, 0.8f, 0.2f), 3);
    fill->SetPivot(EUIPivot::eLeft);
    aGauge.PlayerCarSprite = fill;
    for (int i = 0; i < MARKS; ++i)
    {
        UISprite* mark = Sprite("Mark", "white", checkpoints->GetTransform(), -half + 20.0f, -26.0f, 4, 24,
                                Color::White(), 4);
        mark->GetGameObject()->SetActive(false);
        aGauge.MarkSprites.push_back(mark->GetGameObject());
    }
    aGauge.BarWidth = static_cast<float>(barWidth);

    GameObject* overtakes = Group("OvertakeRace", inside);
    aGauge.OvertakeRace = overtakes;
    aGauge.OvertakeRaceRemainingTime =
        Label("0:00.0", overtakes->GetTransform(), -half + 16.0f, 0.0f, big, 4, EUIPivot::eLeft);
    Caption(OVERTAKE_ROW, overtakes->GetTransform(), half - 16.0f, 28.0f, 18, EUIPivot::eRight);
    aGauge.OvertakeRaceRemainingOvertake =
        Label("0", overtakes->GetTransform(), half - 16.0f, -12.0f, big, 4, EUIPivot::eRight);

    GameObject* points = Group("PointBasedRace", inside);
    aGauge.PointBasedRace = points;
    aGauge.PointBasedRaceRemainingTime =
        Label("0:00.0", points->GetTransform(), -half + 16.0f, 0.0f, big, 4, EUIPivot::eLeft);
    Caption(POINT_REMAINING_ROW, points->GetTransform(), half - 16.0f, 26.0f, 16, EUIPivot::eRight);
    aGauge.PointBasedRaceRemainingPoint =
        Label("0", points->GetTransform(), half - 16.0f, -18.0f, figure, 4, EUIPivot::eRight);

    GameObject* online = Group("MultiplayerRace", inside);
    aGauge.MultiplayerRace = online;
    const int mapWidth = aWidth - 40;
    Sprite("Map", "white", online->GetTransform(), 0.0f, 0.0f, mapWidth, 40, Color(0.1f, 0.1f, 0.12f, 0.9f),
           2);
    aGauge.MultiplayerRaceWidth = static_cast<float>(mapWidth);
    aGauge.MultiplayerRaceHeight = 40.0f;
    aGauge.PlayerVehicle = Sprite("PlayerVehicle", "disc", online->GetTransform(), 0.0f, 0.0f, 16, 16,
                                  Color(1.0f, 0.8f, 0.2f), 4)
                               ->GetGameObject();
    aGauge.OpponentVehicle = Sprite("OpponentVehicle", "disc", online->GetTransform(), 0.0f, 0.0f, 16, 16,
                                    Color(1.0f, 0.3f, 0.3f), 4)
                                 ->GetGameObject();

    return panel;
}

// The added-time pop-up below a progress panel.
void BuildTimeAdded(UICarrierMultiplayerGauge& aGauge, Transform* aParent, float aX, float aY)
{
    UISprite* popup = Panel("TimeAdded", aParent, aX, aY, 150, 70, 5);
    aGauge.TimeAdded = popup->GetGameObject();
    Caption(TIME_ADDED_ROW, popup->GetTransform(), 0.0f, 18.0f, 16, EUIPivot::eCenter);
    aGauge.TimeAddedText = Label("+0", popup->GetTransform(), 0.0f, -10.0f, 34, 6, EUIPivot::eCenter, ADDED);
}
} // namespace

void BuildCarrierGauge(UIManager& aManager, Transform& aRoot)
{
    GameObject* host = Node("CarrierMultiplayerGauge", &aRoot, 0.0f, 0.0f);
    UICarrierMultiplayerGauge* gauge = host->AddComponent<UICarrierMultiplayerGauge>();
    aManager.CarrierMultiplayerGauge = gauge;

    // The mission text at the start of the race.
    UISprite* info = Panel("RaceInfoWidget", host->GetTransform(), 0.0f, 150.0f, 700, 90, 6);
    gauge->RaceInfoWidget = info->GetGameObject();
    gauge->RaceInfoText = Label("", info->GetTransform(), 0.0f, 0.0f, 30, 7, EUIPivot::eCenter);

    GameObject* centre = Node("CenterGaugesParent", host->GetTransform(), 0.0f, 0.0f);
    gauge->CenterGaugesParent = centre;
    BuildProgress(*gauge, centre->GetTransform(), 0.0f, 300.0f, 420);
    BuildTimeAdded(*gauge, centre->GetTransform(), 290.0f, 300.0f);

    // The twin beside the right cluster, for the overhead camera.
    GameObject* right = Node("RightGaugesParent", host->GetTransform(), 0.0f, 0.0f);
    gauge->RightGaugesParent = right;
    GameObject* twinHost = Node("CarrierMultiplayerGauge2", right->GetTransform(), 0.0f, 0.0f);
    UICarrierMultiplayerGauge* twin = twinHost->AddComponent<UICarrierMultiplayerGauge>();
    gauge->RightGauges = twin;
    BuildProgress(*twin, twinHost->GetTransform(), 500.0f, 90.0f, 260);
    BuildTimeAdded(*twin, twinHost->GetTransform(), 500.0f, 0.0f);
    right->SetActive(false);
}

} // namespace vel::RaceScreens
