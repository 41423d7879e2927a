/*
 * Builds the screens around a race's end, namely continue, extra life, nitro offer and results,
 * from sprites that are partly drawn here pixel by pixel. A builder puts the screen's component on
 * a panel that stays active, hides the boxes and groups below it, and stores references to them in
 * the component, which can then reveal them one by one. BuildForRace is the full path: it collects
 * the button actions, draws the atlas, builds the screens, and hands them to the UI manager and
 * the race object. Sprites are found by name, so they must be in the atlas before a screen is
 * built with it.
 */
#include "game/scenes/RaceEndScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITypewriterEffect.h"
#include "game/content/GaragePictures.h"
#include "game/localisation/GUILabelTable.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameOverFlow.h"
#include "game/race/RaceFlowHost.h"
#include "game/race/UIBuyNitro.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vel
{

namespace
{
// Panel depths decide what covers what: the results at 30 with their sliding groups at 31, the
// dialogs at 40, and the nitro offer at 45 above them all.
constexpr int DIALOG_DEPTH = 40;
constexpr int RESULTS_DEPTH = 30;
constexpr int NITRO_DEPTH = 45;
// Used both to draw the picture and to size its widget, so one pixel fills one unit.
constexpr int VIDEO_ICON_WIDTH = 48;
constexpr int VIDEO_ICON_HEIGHT = 34;
// The longest result caption ("LEVEL 12 COMPLETED", a bonus line) with room to spare.
constexpr std::size_t RESULT_CAPTION_CHARACTERS = 48;

using namespace Widgets;
using ERow = GUILabelTable::ERow;

// The screens' own sprites: the box is sliced, the rest are pictures.
constexpr std::string_view BOX = "race_box";
constexpr std::string_view RING = "race_ring";
// Equal to the size race_ring is drawn at in AddSprites; change the two together.
constexpr int RING_SIZE = 48;
constexpr int RING_DEPTH = 2;
constexpr int BUTTON_HEIGHT = 56;
constexpr int BUTTON_FONT = 24;
constexpr int BUTTON_DEPTH = 1;
// Order inside a panel: boxes at 0, buttons at 1, rings and icons at 2, labels at 3. A label at a
// button's depth or lower could end up behind it.
constexpr int LABEL_DEPTH = 3;

using Atlas = std::shared_ptr<UIAtlas>;

Vector3 At(float aX, float aY)
{
    return {aX, aY, 0.0f};
}

// Two separate offers, one paid in gold and one for a video, share one component. The gold box
// spans y 25 to 215 and the video box -200 to -80, so both can be open at once. The component sits
// on the panel above them, so hiding either box does not switch it off.
UIGameOverContinue* BuildContinue(const Atlas& aAtlas, Transform& aRoot)
{
    GameObject* panel = Panel("GameOverContinue", &aRoot, DIALOG_DEPTH);
    auto* dialog = panel->AddComponent<UIGameOverContinue>();
    Transform* parent = panel->GetTransform();

    GameObject* gold = Hidden(
        AtlasBox("GameOverContinueWidget", parent, aAtlas, BOX, 460, 190, 0, At(0, 120))->GetGameObject());
    Transform* goldRow = gold->GetTransform();
    RowFreeLabel("Question", goldRow, ERow::eContinue, 28, LABEL_DEPTH, At(0, 55));
    // The price in gold: the number and a coin beside it.
    dialog->CoinPriceLabel = FreeLabel("CoinPriceLabel", goldRow, "1", 34, LABEL_DEPTH, At(-28, 2));
    AtlasPicture("CoinIcon", goldRow, aAtlas, "race_coin", 36, 36, 2, At(16, 2));
    dialog->TimeOutAnimationSprite =
        TimerRing("TimeOutAnimationSprite", goldRow, aAtlas, RING, RING_SIZE, RING_DEPTH, At(170, 55));
    AtlasButton("Accept", goldRow, aAtlas, BOX, LocalizedStringBuilder::Yes(), BUTTON_FONT, 180,
                BUTTON_HEIGHT, BUTTON_DEPTH, At(-100, -55),
                Call(dialog, &UIGameOverContinue::OnAcceptButtonClicked));
    AtlasButton("Reject", goldRow, aAtlas, BOX, LocalizedStringBuilder::No(), BUTTON_FONT, 180, BUTTON_HEIGHT,
                BUTTON_DEPTH, At(100, -55), Call(dialog, &UIGameOverContinue::OnRejectButtonClicked));

    GameObject* video =
        Hidden(AtlasBox("GameOverContinueVideoWidget", parent, aAtlas, BOX, 460, 120, 0, At(0, -140))
                   ->GetGameObject());
    Transform* videoRow = video->GetTransform();
    // The video box has a timer ring of its own, because the gold box's ring disappears with that
    // box.
    dialog->TimeOutAnimationSpriteWatchVideo = TimerRing("TimeOutAnimationSpriteWatchVideo", videoRow, aAtlas,
                                                         RING, RING_SIZE, RING_DEPTH, At(170, 0));
    RowFreeLabel("ContinueForFree", videoRow, ERow::eContinueForFree, 22, LABEL_DEPTH, At(-40, 40));
    // The empty caption leaves room for the icon, which is a child of the button and so moves and
    // hides with it.
    const Button watch =
        AtlasButton("WatchVideo", videoRow, aAtlas, BOX, "", BUTTON_FONT, 260, BUTTON_HEIGHT, BUTTON_DEPTH,
                    At(-40, -10), Call(dialog, &UIGameOverContinue::OnWatchVideoButtonClicked));
    // A picture rather than words: the button reads the same in every language.
    AtlasPicture("WatchVideoIcon", watch.mBack->GetTransform(), aAtlas, "race_video", VIDEO_ICON_WIDTH,
                 VIDEO_ICON_HEIGHT, 2);
    dialog->GameOverContinueWidget = gold;
    dialog->GameOverContinueVideoWidget = video;
    return dialog;
}

// The box has the same place, size and depth as the gold box of the continue dialog, so the two
// would cover each other if shown together.
UIExtraLife* BuildExtraLife(const Atlas& aAtlas, Transform& aRoot)
{
    GameObject* panel = Panel("ExtraLife", &aRoot, DIALOG_DEPTH);
    auto* dialog = panel->AddComponent<UIExtraLife>();
    GameObject* widget =
        Hidden(AtlasBox("ExtraLifeWidget", panel->GetTransform(), aAtlas, BOX, 460, 190, 0, At(0, 120))
                   ->GetGameObject());
    Transform* row = widget->GetTransform();
    RowFreeLabel("Question", row, ERow::eUseExtraLife, 28, LABEL_DEPTH, At(0, 55));
    dialog->TimeOutAnimationSprite =
        TimerRing("TimeOutAnimationSprite", row, aAtlas, RING, RING_SIZE, RING_DEPTH, At(170, 55));
    AtlasButton("Accept", row, aAtlas, BOX, LocalizedStringBuilder::Yes(), BUTTON_FONT, 180, BUTTON_HEIGHT,
                BUTTON_DEPTH, At(-100, -55), Call(dialog, &UIExtraLife::OnAcceptButtonClicked));
    AtlasButton("Reject", row, aAtlas, BOX, LocalizedStringBuilder::No(), BUTTON_FONT, 180, BUTTON_HEIGHT,
                BUTTON_DEPTH, At(100, -55), Call(dialog, &UIExtraLife::OnRejectButtonClicked));
    dialog->ExtraLifeWidget = widget;
    return dialog;
}

// The box spans y 215 to 325 and so ends just where the gold and extra life boxes begin. It can
// appear beside either without hiding their text.
UIBuyNitro* BuildBuyNitro(const Atlas& aAtlas, Transform& aRoot)
{
    GameObject* panel = Panel("BuyNitro", &aRoot, NITRO_DEPTH);
    auto* dialog = panel->AddComponent<UIBuyNitro>();
    GameObject* widget =
        Hidden(AtlasBox("BuyNitroWidget", panel->GetTransform(), aAtlas, BOX, 360, 110, 0, At(0, 270))
                   ->GetGameObject());
    Transform* row = widget->GetTransform();
    dialog->TimeOutAnimationSprite =
        TimerRing("TimeOutAnimationSprite", row, aAtlas, RING, RING_SIZE, RING_DEPTH, At(140, 0));
    // The free wording and the price share one spot. The price alone starts hidden, so the offer
    // reads as free until the two are swapped.
    dialog->FreeNitroWidget =
        FreeLabel("FreeNitroWidget", row, RaceScreenTexts::Text(RaceScreenTexts::FREE_NITRO), 24, LABEL_DEPTH,
                  At(-40, 25))
            ->GetGameObject();
    dialog->NitroPriceWidget =
        Hidden(FreeLabel("NitroPriceWidget", row, "", 24, LABEL_DEPTH, At(-40, 25))->GetGameObject());
    // The button's own text stays empty because its caption is a label table row, added as a child
    // in the middle of the button.
    const Button accept =
        AtlasButton("Accept", row, aAtlas, BOX, "", BUTTON_FONT, 200, BUTTON_HEIGHT, BUTTON_DEPTH,
                    At(-40, -22), Call(dialog, &UIBuyNitro::OnAcceptButtonClicked));
    RowFreeLabel("AcceptCaption", accept.mBack->GetTransform(), ERow::eAccept, 22, LABEL_DEPTH);
    dialog->BuyNitroWidget = widget;
    return dialog;
}

// Direct children of the results panel start hidden, and the component gets a reference to
// whatever has to be revealed or filled in. Positions below the parent are measured from the
// panel's centre, those in a group from the group's. The actions are taken as they are, so one
// left empty reaches its button empty.
UIGameOverManager* BuildResults(const Atlas& aAtlas, Transform& aRoot,
                                const RaceEndScreens::ResultsButtonActions& aActions)
{
    GameObject* panel = Panel("GameOverMenu", &aRoot, RESULTS_DEPTH);
    auto* screen = panel->AddComponent<UIGameOverManager>();
    Transform* parent = panel->GetTransform();

    // Dims the race behind the results, so the driving buttons left below read as inactive.
    UISprite* backdrop = AtlasPicture("Backdrop", parent, aAtlas, "race_dim", 4000, 2000, -10);
    screen->Backdrop = Hidden(backdrop->GetGameObject());

    UILabel* title = FreeLabel("GameOverLabel", parent, "", 48, LABEL_DEPTH, At(0, 290));
    // The effect is kept disabled next to a title that is still empty, so it has to be enabled
    // once the title has its text.
    screen->GameOverTypeWriterEffect = title->GetGameObject()->AddComponent<UITypewriterEffect>();
    screen->GameOverTypeWriterEffect->SetEnabled(false);
    Hidden(title->GetGameObject());
    screen->GameOverLabel = title;

    // The groups that slide as one have their own panel (a rect that draws nothing), drawn over
    // the results panel they belong to.
    GameObject* scores = Hidden(Panel("ScoreLevelGroup", parent, RESULTS_DEPTH + 1, At(0, 215)));
    screen->ScoreLevelGroup = scores;
    Transform* scoreRow = scores->GetTransform();
    RowFreeLabel("GameScore", scoreRow, ERow::eGameScore, 22, LABEL_DEPTH, At(-150, 40));
    screen->ScoreLabel = FreeLabel("ScoreLabel", scoreRow, "0", 34, LABEL_DEPTH, At(-150, 0));
    RowFreeLabel("DriverPoint", scoreRow, ERow::eDriverPoint, 22, LABEL_DEPTH, At(150, 40));
    screen->LevelLabel = FreeLabel("LevelLabel", scoreRow, "0", 34, LABEL_DEPTH, At(150, 0));

    // Centred at x -120 and 640 wide, so the box covers x -440 to 200 of the panel, and what
    // stands beside it has to start beyond 200. The table's columns are captions at -200, values
    // at 40 and money at 220, counted from the box's centre.
    GameObject* money =
        Hidden(AtlasBox("MoneyGroup", parent, aAtlas, BOX, 640, 380, 0, At(-120, 0))->GetGameObject());
    screen->MoneyGroup = money;
    Transform* table = money->GetTransform();
    // One line of the table. The member pointers name the fields that receive the value and money
    // labels, so one loop can fill different fields of the screen.
    struct Row
    {
        const char* Name;
        int LabelRow;
        Ref<UILabel> UIGameOverManager::*Value;
        Ref<UILabel> UIGameOverManager::*Money;
    };
    // The order is the order on screen. The opposite lane must stay fourth, because the unit's
    // column below is placed three steps under the first row.
    const Row rows[] = {
        {"Distance", ERow::eDistance, &UIGameOverManager::DistanceMeterLabel,
         &UIGameOverManager::DistanceMeterMoneyLabel},
        {"Speeding", ERow::eSpeeding, &UIGameOverManager::SpeedingMeterLabel,
         &UIGameOverManager::SpeedingMeterMoneyLabel},
        {"Overtake", ERow::eOvertake, &UIGameOverManager::CloseOvertakeLabel,
         &UIGameOverManager::CloseOvertakeMoneyLabel},
        {"OppositeLane", ERow::eOppositeLane, &UIGameOverManager::OppositeLineLabel,
         &UIGameOverManager::OppositeLineMoneyLabel},
    };
    // Some captions break into two lines: rows leave room for that at the caption size.
    constexpr float FIRST_ROW = 128.0f;
    constexpr float ROW_STEP = 50.0f;
    constexpr int CAPTION_SIZE = 19;
    // Runs through 128, 78, 28 and -22. After the loop it is -72, which the mission row uses, so
    // adding a row moves that row down towards the total at -135.
    float y = FIRST_ROW;
    for (const Row& row : rows)
    {
        RowFreeLabel(std::string(row.Name) + "Caption", table, row.LabelRow, CAPTION_SIZE, LABEL_DEPTH,
                     At(-200, y));
        screen->*row.Value =
            FreeLabel(std::string(row.Name) + "Value", table, "0", 24, LABEL_DEPTH, At(40, y));
        screen->*row.Money =
            FreeLabel(std::string(row.Name) + "Money", table, "0", 24, LABEL_DEPTH, At(220, y));
        y -= ROW_STEP;
    }
    // The seconds' unit follows the value, which the screen moves left of its column to make room:
    // the value ends where it is put and the unit starts just after it, whatever the digits.
    {
        // Gives 128 - 150 = -22, the height of the opposite lane row.
        const float rowY = FIRST_ROW - 3 * ROW_STEP;
        GameObject* column = Node("OppositeLineColumn", table, At(40, rowY));
        UILabel* value = screen->OppositeLineLabel.Get();
        // Once the label hangs under the column, its old position of (40, -22) would be added to
        // the column's own. Setting it to zero puts it back on the column's origin.
        value->GetTransform()->SetParent(column->GetTransform(), false);
        value->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        // With a right pivot the number grows to the left from the origin, while the unit with its
        // left pivot grows to the right. The two therefore stay together for "5" as well as for
        // "125".
        value->SetPivot(EUIPivot::eRight);
        screen->OppositeLineLabelPF =
            FreeLabel("OppositeLineLabelPF", column->GetTransform(), "S", 24, LABEL_DEPTH, At(-4, 0));
        screen->OppositeLineLabelPF->SetPivot(EUIPivot::eLeft);
    }
    // Uses the y left by the loop. The caption starts empty, unlike those of the rows above, as
    // its text depends on the mission.
    screen->MissionCompletedLabelText =
        FreeLabel("MissionCompletedLabelText", table, "", CAPTION_SIZE, LABEL_DEPTH, At(-200, y));
    screen->MissionCompletedLabel =
        FreeLabel("MissionCompletedLabel", table, "--", 24, LABEL_DEPTH, At(40, y));
    screen->MissionCompletedMoneyLabel =
        FreeLabel("MissionCompletedMoneyLabel", table, "0", 24, LABEL_DEPTH, At(220, y));
    RowFreeLabel("TotalMoneyEarnedCaption", table, ERow::eTotalMoneyEarned, 20, LABEL_DEPTH, At(-200, -135));
    screen->TotalMoneyEarnedLabel =
        FreeLabel("TotalMoneyEarnedLabel", table, "0", 36, LABEL_DEPTH, At(220, -135));

    // The steps the total counts through stand beside it, the last next to it: each reads as
    // what the total became, the doubling with its "x2".
    constexpr float STEPS_X = 232.0f;
    // These labels hang from the panel and not from the table, so they are not hidden or moved
    // with the money box. Their x of 232 is 32 units past the box's right edge at 200.
    screen->BonusLabel1 = FreeLabel("BonusLabel1", parent, "", 22, LABEL_DEPTH, At(STEPS_X, -45));
    screen->BonusLabel2 = FreeLabel("BonusLabel2", parent, "", 22, LABEL_DEPTH, At(STEPS_X, -85));
    // Starts 62 units further right than the other steps, which makes room for the "x2" in front
    // of it.
    screen->CashDoublerLabel =
        RowFreeLabel("CashDoublerLabel", parent, ERow::eCashDoubler, 20, LABEL_DEPTH, At(STEPS_X + 62, -135));
    // A left pivot makes the steps start at their x and grow away from the table, so a long bonus
    // line cannot run back over the money column.
    for (UILabel* step :
         {screen->BonusLabel1.Get(), screen->BonusLabel2.Get(), screen->CashDoublerLabel.Get()})
        step->SetPivot(EUIPivot::eLeft);
    // A child of the doubler's caption, so it shows and hides with it and needs no field of its
    // own. It ends 8 units before the caption starts.
    UILabel* times = FreeLabel("CashDoublerTimes", screen->CashDoublerLabel->GetTransform(), "x2", 40,
                               LABEL_DEPTH, At(-8, 0));
    times->SetPivot(EUIPivot::eRight);
    times->SetColor(Theme::HUD_CASH_DOUBLER);
    // Both carrier labels stand on the same spot and would print over each other, so they are
    // meant to be visible one at a time.
    screen->CarrierModeBonusLabel =
        FreeLabel("CarrierModeBonusLabel", parent, "", 36, LABEL_DEPTH, At(420, 160));
    screen->CarrierModeBonusCreditsLabel =
        FreeLabel("CarrierModeBonusCreditsLabel", parent, "", 36, LABEL_DEPTH, At(420, 160));
    for (const Ref<UILabel>& label : {screen->BonusLabel1, screen->BonusLabel2, screen->CashDoublerLabel,
                                      screen->CarrierModeBonusLabel, screen->CarrierModeBonusCreditsLabel})
        Hidden(label->GetGameObject());
    // The captions the race's result writes as the screen opens: room for the longest, so the
    // results lay them out in storage they have.
    for (const Ref<UILabel>& label :
         {screen->GameOverLabel, screen->MissionCompletedLabelText, screen->BonusLabel1, screen->BonusLabel2,
          screen->CarrierModeBonusLabel, screen->CarrierModeBonusCreditsLabel})
        label->ReserveText(RESULT_CAPTION_CHARACTERS);

    // A panel of its own lets the whole button row slide or hide as one object.
    GameObject* buttons = Hidden(Panel("MainButtonGroup", parent, RESULTS_DEPTH + 1, At(0, -290)));
    screen->MainButtonGroup = buttons;
    Transform* row = buttons->GetTransform();
    // Fixes the look the results buttons share and returns the game object, which is what the
    // screen stores to switch a button on or off. It captures by reference, so it must not outlive
    // this function.
    const auto button = [&](const std::string& aName, Transform* aParent, const std::string& aText,
                            int aWidth, const Vector3& aPosition, const std::function<void()>& aOnClick)
    {
        return AtlasButton(aName, aParent, aAtlas, BOX, aText, BUTTON_FONT, aWidth, BUTTON_HEIGHT,
                           BUTTON_DEPTH, aPosition, aOnClick)
            .mBack->GetGameObject();
    };
    screen->HomeButton = button("HomeButton", row, RaceScreenTexts::Text(RaceScreenTexts::MENU), 200,
                                At(-360, 0), aActions.Home);
    screen->RestartButton = button("RestartButton", row, RaceScreenTexts::Text(RaceScreenTexts::RESTART), 200,
                                   At(-120, 0), aActions.Restart);
    // Takes the same place as the home button, so just one of the two can be shown. The others
    // stand at -120, 120 and 360, which leaves gaps of 40 or more between 200 unit buttons.
    screen->CarrierContinueButton =
        button("CarrierContinueButton", row, RaceScreenTexts::Text(RaceScreenTexts::CONTINUE), 200,
               At(-360, 0), aActions.CarrierContinue);
    screen->ShareButton =
        button("ShareButton", row, LocalizedStringBuilder::Share(), 200, At(120, 0), aActions.Share);
    screen->RaceAgainButton = button("RaceAgainButton", row, LocalizedStringBuilder::RaceAgain(), 200,
                                     At(360, 0), aActions.RaceAgain);
    // Hangs from the panel rather than from the button row and is hidden separately, so showing
    // the row does not bring up the video offer.
    screen->GameOverWatchVideoButton = Hidden(
        button("GameOverWatchVideoButton", parent, "x 2 VIDEO", 220, At(420, -200), aActions.WatchVideo));

    // Two columns, the player at x -80 and the opponent at 80. The labels and glows inside are not
    // hidden on their own, so they appear together with this node.
    GameObject* online = Hidden(Node("MultiplayerWidget", parent, At(420, 220)));
    screen->MultiplayerWidget = online;
    Transform* sides = online->GetTransform();
    screen->PlayerNameLabel = FreeLabel("PlayerNameLabel", sides, "", 24, LABEL_DEPTH, At(-80, 40));
    screen->PlayerWinnerLabel = FreeLabel("PlayerWinnerLabel", sides, "", 24, LABEL_DEPTH, At(-80, 0));
    screen->PlayerStatus = FreeLabel("PlayerStatus", sides, "", 20, LABEL_DEPTH, At(-80, -40));
    // At depth 0 the glow lies behind the name, winner and status labels of its column.
    screen->PlayerGlowSprite =
        AtlasPicture("PlayerGlowSprite", sides, aAtlas, "race_glow", 140, 120, 0, At(-80, 0))
            ->GetGameObject();
    screen->OpponentNameLabel = FreeLabel("OpponentNameLabel", sides, "", 24, LABEL_DEPTH, At(80, 40));
    screen->OpponentWinnerLabel = FreeLabel("OpponentWinnerLabel", sides, "", 24, LABEL_DEPTH, At(80, 0));
    screen->OpponentStatus = FreeLabel("OpponentStatus", sides, "", 20, LABEL_DEPTH, At(80, -40));
    screen->OpponentGlowSprite =
        AtlasPicture("OpponentGlowSprite", sides, aAtlas, "race_glow", 140, 120, 0, At(80, 0))
            ->GetGameObject();
    // Each column's picture above its name and its car under its status, as on the pre-race
    // panel; filled when the results open.
    const auto avatar = [&](const char* aName, float aX)
    {
        // The node is hidden by itself, so showing the multiplayer widget does not show a picture
        // that has not been set. The texture is sized here but gets no image.
        GameObject* object = Hidden(Node(aName, sides, At(aX, 88)));
        auto* texture = object->AddComponent<UITexture>();
        texture->SetDimensions(48, 48);
        texture->SetDepth(3);
        return texture;
    };
    screen->PlayerAvatar = avatar("PlayerAvatar", -80);
    screen->OpponentAvatar = avatar("OpponentAvatar", 80);
    const auto car = [&](const char* aName, float aX)
    {
        GameObject* object = Hidden(Node(aName, sides, At(aX, -98)));
        auto* sprite = object->AddComponent<UISprite>();
        sprite->SetType(EUISpriteType::eSimple);
        // Multiplying before dividing keeps the whole-number result near two thirds; 2 / 3 on its
        // own would be 0. No sprite name is set here, so the object stays hidden until it has a
        // car to show.
        sprite->SetDimensions(GaragePictures::CAR_WIDTH * 2 / 3, GaragePictures::CAR_HEIGHT * 2 / 3);
        sprite->SetDepth(3);
        return sprite;
    };
    screen->PlayerVehicleSprite = car("PlayerVehicleSprite", -80);
    screen->OpponentVehicleSprite = car("OpponentVehicleSprite", 80);
    return screen;
}
} // namespace

namespace
{
// A gold coin: a disc with a darker rim, a raised inner ring and a glint at the top left.
std::vector<std::uint8_t> Coin(int aSize)
{
    // Four bytes a pixel, row by row, all starting at zero. Corner pixels outside the disc end
    // with alpha 0.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(aSize * aSize * 4), 0);
    const float half = static_cast<float>(aSize) / 2.0f;
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
        {
            // Measured from the pixel's centre, so the disc is symmetric: at size 48 the offsets
            // run from -23.5 to 23.5.
            const float dx = static_cast<float>(x) + 0.5f - half;
            const float dy = static_cast<float>(y) + 0.5f - half;
            // Distance from the middle as a share of the radius: 0 at the centre and 1 at the
            // edge.
            const float r = std::sqrt(dx * dx + dy * dy) / half;
            // Times the radius, the remaining share becomes a distance in pixels, which fades the
            // last pixel for a smooth edge. Half a pixel inside gives 0.5 and so an alpha of 128.
            const float cover = std::clamp((1.0f - r) * half, 0.0f, 1.0f);
            // Brightness by distance: the outer 18 percent is the dark rim at 0.62, a thin band
            // from 0.66 to 0.74 is the inner ring at 0.78, and the rest is full.
            float shade = r > 0.82f ? 0.62f : (r > 0.66f && r < 0.74f ? 0.78f : 1.0f);
            // Light from the top left.
            shade *= 1.0f + 0.18f * (-dx - dy) / (half * 1.41f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * aSize + x) * 4)];
            // The light can lift the shade to about 1.18, which would make red about 300. The
            // clamp is needed because converting a float beyond the byte's range is undefined.
            p[0] = static_cast<std::uint8_t>(std::clamp(255.0f * shade, 0.0f, 255.0f));
            p[1] = static_cast<std::uint8_t>(std::clamp(196.0f * shade, 0.0f, 255.0f));
            p[2] = static_cast<std::uint8_t>(std::clamp(40.0f * shade, 0.0f, 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
        }
    return rgba;
}

// A video screen: a light rounded frame with a gold play triangle in its middle.
std::vector<std::uint8_t> VideoIcon(int aWidth, int aHeight)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(aWidth * aHeight * 4), 0);
    const float w = static_cast<float>(aWidth);
    const float h = static_cast<float>(aHeight);
    constexpr float RADIUS = 5.0f;
    constexpr float FRAME = 3.0f;
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Signed distance to the rounded rectangle's edge, positive inside, for smooth edges.
            const float qx = std::abs(px - w / 2.0f) - (w / 2.0f - RADIUS);
            // With qx, this tells how far the pixel lies beyond a rectangle shrunk by the radius;
            // a negative value means it is within it on that axis.
            const float qy = std::abs(py - h / 2.0f) - (h / 2.0f - RADIUS);
            // The first term is the distance around a corner, and the second applies when both
            // values are negative, deep inside. At 48 by 34 the leftmost pixel of a middle row has
            // qx 4.5 and qy -11.5, which gives 4.5.
            const float outside =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
            // Turns the result into the depth below the rounded edge: 5 - 4.5 = 0.5 for that
            // pixel, so it is half covered.
            const float inside = RADIUS - outside;
            const float outer = std::clamp(inside, 0.0f, 1.0f);
            // Keeps the band between the edge and 3 pixels in, with a one pixel fade at both
            // sides. A depth of 2 gives 1, and 4 or more gives 0, so the middle of the screen
            // stays transparent.
            const float frame = outer * (1.0f - std::clamp(inside - FRAME, 0.0f, 1.0f));
            // The play triangle, pointing right, centred a little right of the middle.
            const float tx = px - (w / 2.0f - h * 0.16f);
            const float ty = std::abs(py - h / 2.0f);
            // Half the triangle's length from back edge to tip. For a height of 34 it is 8.84, so
            // the triangle is about 17.7 long, and the slope of 1.7 makes it reach about 10.4
            // above and below the middle at its back.
            const float side = h * 0.26f;
            // Inside when right of the back edge and left of both slanted edges.
            const float gold = std::clamp(std::min(tx + side, side - tx - ty * 1.7f), 0.0f, 1.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * aWidth + x) * 4)];
            p[0] = 255;
            // Green and blue move from the light frame colour to gold as coverage rises: 245 to
            // 185 and 230 to 0, with red at 255 throughout.
            p[1] = static_cast<std::uint8_t>(std::lround(245.0f - 60.0f * gold));
            p[2] = static_cast<std::uint8_t>(std::lround(230.0f - 230.0f * gold));
            // The stronger of the two shapes sets the alpha, so a pixel in neither is fully
            // transparent.
            p[3] = static_cast<std::uint8_t>(std::lround(std::max(frame, gold) * 255.0f));
        }
    return rgba;
}
} // namespace

// Adds the race_ sprites that the builders above look up by name. Anyone supplying an atlas to
// Build has to run this on its builder first, and a renamed sprite must be changed in both places.
void RaceEndScreens::AddSprites(UIAtlasBuilder& aBuilder)
{
    constexpr int COIN = 48;
    aBuilder.Add("race_coin", COIN, COIN, Coin(COIN));
    aBuilder.Add("race_video", VIDEO_ICON_WIDTH, VIDEO_ICON_HEIGHT,
                 VideoIcon(VIDEO_ICON_WIDTH, VIDEO_ICON_HEIGHT));
    aBuilder.AddRoundedBox("race_box", 32, 8, 0x101820e0, 0xffb900ff, 2);
    aBuilder.AddCircle("race_ring", 48, 0xffb900ff);
    // One flat colour can be stretched to any shape, so 8 is enough even for the dim sprite that
    // is drawn at 4000 by 2000.
    aBuilder.AddSolid("race_glow", 8, 0x00ff0060);
    aBuilder.AddSolid("race_dim", 8, 0x000000a8);
}

// For callers with a shared atlas, which must already hold the sprites from AddSprites. The
// screens are created under aUIRoot but not connected to a manager or a race object.
RaceEndScreens RaceEndScreens::Build(Transform& aUIRoot, std::shared_ptr<UIAtlas> aAtlas,
                                     const ResultsButtonActions& aActions)
{
    RaceEndScreens screens;
    screens.Continue = BuildContinue(aAtlas, aUIRoot);
    screens.ExtraLife = BuildExtraLife(aAtlas, aUIRoot);
    screens.BuyNitro = BuildBuyNitro(aAtlas, aUIRoot);
    screens.Results = BuildResults(aAtlas, aUIRoot, aActions);
    return screens;
}

// Draws a separate atlas for these screens and then follows the same path as the overload above.
RaceEndScreens RaceEndScreens::Build(Transform& aUIRoot, const ResultsButtonActions& aActions)
{
    UIAtlasBuilder atlas;
    AddSprites(atlas);
    return Build(aUIRoot, atlas.Build(), aActions);
}

// Builds the screens and connects them to a race. The forwarder and the manager are looked up on
// the root's own object and have to be there before this call, because neither is searched for
// again.
RaceEndScreens RaceEndScreens::BuildForRace(Transform& aUIRoot, GameObject& aRaceObject)
{
    ResultsButtonActions actions;
    // Without a forwarder the actions stay empty and the screens are still built.
    if (UIEventForwarder* forwarder = aUIRoot.GetGameObject()->GetComponent<UIEventForwarder>())
    {
        actions.Home = Widgets::Call(forwarder, &UIEventForwarder::OnGameOverMainMenuButtonClicked);
        actions.Restart = Widgets::Call(forwarder, &UIEventForwarder::OnGameOverRestartButtonClicked);
        actions.CarrierContinue =
            Widgets::Call(forwarder, &UIEventForwarder::OnGameOverCarrierContinueButtonClicked);
        actions.Share = Widgets::Call(forwarder, &UIEventForwarder::OnShareButtonClicked);
        actions.RaceAgain = Widgets::Call(forwarder, &UIEventForwarder::OnGameOverRaceAgainButtonClicked);
        actions.WatchVideo = Widgets::Call(forwarder, &UIEventForwarder::OnGameOverWatchVideoButtonClicked);
    }
    RaceEndScreens screens = Build(aUIRoot, actions);
    // The manager is optional too. It receives all four screens, while the race host below gets
    // three, without the nitro offer.
    if (UIManager* manager = aUIRoot.GetGameObject()->GetComponent<UIManager>())
    {
        manager->SetRaceEndScreens(screens.Continue.Get(), screens.ExtraLife.Get(), screens.BuyNitro.Get(),
                                   screens.Results.Get());
    }
    // Added only when missing, so a component already placed on the race object is kept and not
    // doubled.
    if (!aRaceObject.GetComponent<GameOverFlow>())
        aRaceObject.AddComponent<GameOverFlow>();
    if (!aRaceObject.GetComponent<CarrierModeManager>())
        aRaceObject.AddComponent<CarrierModeManager>();
    RaceFlowHost* host = aRaceObject.GetComponent<RaceFlowHost>();
    if (!host)
        host = aRaceObject.AddComponent<RaceFlowHost>();
    // Set whether the host was found or just added, so a host that was already there now points to
    // these new screens.
    host->Continue = screens.Continue;
    host->ExtraLife = screens.ExtraLife;
    host->Results = screens.Results;
    return screens;
}

} // namespace vel
