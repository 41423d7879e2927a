/*
 * Builds the mission progress display of a race: a mission text panel, a centre progress panel
 * with its added-time pop-up, and a narrower second pair for another camera. Two helpers make the
 * progress panel and the pop-up, and each runs twice with a different gauge component, parent,
 * place and size. What they create is stored in that component's fields, so later code reaches the
 * widgets through the gauge and not by searching for names. The second gauge is reached through
 * the first one's RightGauges, and its whole branch is switched off at the end.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/localisation/GUILabelTable.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/race/UIKMtoMIL.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

namespace
{
using namespace Widgets;

using ERow = GUILabelTable::ERow;

// Enough marks for the longest checkpoint mission.
constexpr int MARKS = 6;

// One set of progress groups in a panel of the given width: the clock on the left, the goal's
// count on the right, the checkpoint bar or the online map below.
UISprite* BuildProgress(UICarrierMultiplayerGauge& aGauge, Transform* aParent, float aX, float aY, int aWidth)
{
    // Positions inside the panel count from its middle, so -half is the left edge and half the
    // right. The clock sits at -194 in the 420 panel and at -114 in the 260 one.
    const float half = static_cast<float>(aWidth) / 2.0f;
    // The narrow twin takes smaller figures.
    const bool narrow = aWidth < 400;
    const int big = narrow ? 28 : 40;
    const int figure = narrow ? 24 : 34;
    UISprite* panel = HudPanel("RaceProgressWidget", aParent, aWidth, 100, 1, Vector3(aX, aY, 0.0f));
    Transform* inside = panel->GetTransform();
    aGauge.RaceProgressWidget = panel->GetGameObject();

    // The four race groups share the same panel area, so each one starts hidden; two shown
    // together would draw over each other.
    GameObject* time = Hidden(Node("TimeRace", inside));
    aGauge.TimeRace = time;
    aGauge.TimeRaceRemainingTime = HudLabel("0:00.0", time->GetTransform(), big, Color::White(), 4,
                                            Vector3(-half + 16.0f, 16.0f, 0.0f), EUIPivot::eLeft);
    aGauge.TimeRaceRemainingDistance = HudLabel("00.00", time->GetTransform(), figure, Color::White(), 4,
                                                Vector3(half - 50.0f, 16.0f, 0.0f), EUIPivot::eRight);
    // The distance ends at half - 50 and grows leftwards, while the unit starts at half - 44 and
    // grows rightwards. The gap of 6 stays the same however many digits the figure has.
    UILabel* unit = HudLabel("KM", time->GetTransform(), 16, Theme::HUD_CYAN, 4,
                             Vector3(half - 44.0f, 10.0f, 0.0f), EUIPivot::eLeft);
    unit->GetGameObject()->AddComponent<UIKMtoMIL>()->label = unit;

    GameObject* checkpoints = Hidden(Node("CheckPointRace", inside));
    aGauge.CheckPointRace = checkpoints;
    // The bar keeps 20 free at each end: 380 wide in the 420 panel, from -190 to 190, and 220 wide
    // in the 260 panel.
    const int barWidth = aWidth - 40;
    UISprite* track = HudSprite("DistanceSprite", checkpoints->GetTransform(), "white", barWidth, 12,
                                Theme::HUD_GAUGE_TRACK, 2, Vector3(-half + 20.0f, -26.0f, 0.0f));
    track->SetPivot(EUIPivot::eLeft);
    aGauge.DistanceSprite = track;
    // Starts with no width at the track's left end. Because of the left pivot, widening it moves
    // the right end alone, so it stays lined up with the track.
    UISprite* fill = HudSprite("PlayerCarSprite", checkpoints->GetTransform(), "white", 0, 12,
                               Theme::HUD_GOLD, 3, Vector3(-half + 20.0f, -26.0f, 0.0f));
    fill->SetPivot(EUIPivot::eLeft);
    aGauge.PlayerCarSprite = fill;
    // The marks form a fixed pool, stacked at the start of the track and inactive. Whoever uses
    // them has to place and activate the ones a mission needs; valid indexes in MarkSprites are 0
    // to MARKS - 1.
    for (int i = 0; i < MARKS; ++i)
    {
        UISprite* mark = HudSprite("Mark", checkpoints->GetTransform(), "white", 4, 24, Color::White(), 4,
                                   Vector3(-half + 20.0f, -26.0f, 0.0f));
        mark->GetGameObject()->SetActive(false);
        aGauge.MarkSprites.push_back(mark->GetGameObject());
    }
    // Must equal the track's width, or positions worked out from it miss the drawn bar: halfway
    // along the 380 bar is 190 from its left end.
    aGauge.BarWidth = static_cast<float>(barWidth);

    GameObject* overtakes = Hidden(Node("OvertakeRace", inside));
    aGauge.OvertakeRace = overtakes;
    aGauge.OvertakeRaceRemainingTime = HudLabel("0:00.0", overtakes->GetTransform(), big, Color::White(), 4,
                                                Vector3(-half + 16.0f, 0.0f, 0.0f), EUIPivot::eLeft);
    HudRowLabel(ERow::eOvertake, overtakes->GetTransform(), 18, Theme::HUD_CYAN, 4,
                Vector3(half - 16.0f, 28.0f, 0.0f), EUIPivot::eRight);
    aGauge.OvertakeRaceRemainingOvertake = HudLabel("0", overtakes->GetTransform(), big, Color::White(), 4,
                                                    Vector3(half - 16.0f, -12.0f, 0.0f), EUIPivot::eRight);

    GameObject* points = Hidden(Node("PointBasedRace", inside));
    aGauge.PointBasedRace = points;
    aGauge.PointBasedRaceRemainingTime = HudLabel("0:00.0", points->GetTransform(), big, Color::White(), 4,
                                                  Vector3(-half + 16.0f, 0.0f, 0.0f), EUIPivot::eLeft);
    HudRowLabel(ERow::ePointRemaining, points->GetTransform(), 16, Theme::HUD_CYAN, 4,
                Vector3(half - 16.0f, 26.0f, 0.0f), EUIPivot::eRight);
    aGauge.PointBasedRaceRemainingPoint = HudLabel("0", points->GetTransform(), figure, Color::White(), 4,
                                                   Vector3(half - 16.0f, -18.0f, 0.0f), EUIPivot::eRight);

    GameObject* online = Hidden(Node("MultiplayerRace", inside));
    aGauge.MultiplayerRace = online;
    // The stored width and height repeat the size of the map sprite, so a change to the 40 has to
    // be made in both places.
    const int mapWidth = aWidth - 40;
    HudSprite("Map", online->GetTransform(), "white", mapWidth, 40, Theme::HUD_GAUGE_TRACK, 2);
    aGauge.MultiplayerRaceWidth = static_cast<float>(mapWidth);
    aGauge.MultiplayerRaceHeight = 40.0f;
    aGauge.PlayerVehicle =
        HudSprite("PlayerVehicle", online->GetTransform(), "disc", 16, 16, Theme::HUD_GOLD, 4)
            ->GetGameObject();
    aGauge.OpponentVehicle =
        HudSprite("OpponentVehicle", online->GetTransform(), "disc", 16, 16, Theme::HUD_OPPONENT, 4)
            ->GetGameObject();

    return panel;
}

// The added-time pop-up below a progress panel.
void BuildTimeAdded(UICarrierMultiplayerGauge& aGauge, Transform* aParent, float aX, float aY)
{
    // The pop-up is a sibling of the progress panel, not its child, so hiding the panel alone
    // leaves the pop-up as it was.
    UISprite* popup = HudPanel("TimeAdded", aParent, 150, 70, 5, Vector3(aX, aY, 0.0f));
    aGauge.TimeAdded = popup->GetGameObject();
    HudRowLabel(ERow::eTimeAdded, popup->GetTransform(), 16, Theme::HUD_CYAN, 4, Vector3(0.0f, 18.0f, 0.0f),
                EUIPivot::eCenter);
    aGauge.TimeAddedText =
        HudLabel("+0", popup->GetTransform(), 34, Theme::HUD_TIME_ADDED, 6, Vector3(0.0f, -10.0f, 0.0f));
}
} // namespace

// The manager is given the main gauge only. The mission text, CenterGaugesParent and RightGauges
// are set on that one alone, so code that handles either gauge must not count on them being filled
// in the twin.
void BuildCarrierGauge(UIManager& aManager, Transform& aRoot)
{
    GameObject* host = Node("CarrierMultiplayerGauge", &aRoot);
    UICarrierMultiplayerGauge* gauge = host->AddComponent<UICarrierMultiplayerGauge>();
    aManager.CarrierMultiplayerGauge = gauge;

    // The mission text at the start of the race.
    UISprite* info =
        HudPanel("RaceInfoWidget", host->GetTransform(), 700, 90, 6, Vector3(0.0f, 150.0f, 0.0f));
    gauge->RaceInfoWidget = info->GetGameObject();
    gauge->RaceInfoText = HudLabel("", info->GetTransform(), 30, Color::White(), 7);

    GameObject* centre = Node("CenterGaugesParent", host->GetTransform());
    gauge->CenterGaugesParent = centre;
    BuildProgress(*gauge, centre->GetTransform(), 0.0f, 300.0f, 420);
    // The wide panel ends at x 210 and this 150 wide pop-up starts at 290 - 75 = 215, so it stands
    // beside the panel with a gap of 5.
    BuildTimeAdded(*gauge, centre->GetTransform(), 290.0f, 300.0f);

    // The twin beside the right cluster, for the overhead camera.
    GameObject* right = Node("RightGaugesParent", host->GetTransform());
    gauge->RightGaugesParent = right;
    GameObject* twinHost = Node("CarrierMultiplayerGauge2", right->GetTransform());
    UICarrierMultiplayerGauge* twin = twinHost->AddComponent<UICarrierMultiplayerGauge>();
    gauge->RightGauges = twin;
    BuildProgress(*twin, twinHost->GetTransform(), 500.0f, 90.0f, 260);
    // Here the pop-up goes underneath: the panel's lower edge is at 90 - 50 = 40 and the pop-up's
    // upper edge at 35.
    BuildTimeAdded(*twin, twinHost->GetTransform(), 500.0f, 0.0f);
    // Switching off the parent hides the twin's panel and pop-up together, and activating this one
    // object brings the branch back.
    right->SetActive(false);
}

} // namespace vel::RaceScreens
