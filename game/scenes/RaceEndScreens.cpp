#include "game/scenes/RaceEndScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITypewriterEffect.h"
#include "game/content/GaragePictures.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameOverFlow.h"
#include "game/race/RaceFlowHost.h"
#include "game/race/UIBuyNitro.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vel
{

namespace
{
constexpr int DIALOG_DEPTH = 40;
constexpr int RESULTS_DEPTH = 30;
constexpr int NITRO_DEPTH = 45;
constexpr int VIDEO_ICON_WIDTH = 48;
constexpr int VIDEO_ICON_HEIGHT = 34;
// The longest result caption ("LEVEL 12 COMPLETED", a bonus line) with room to spare.
constexpr std::size_t RESULT_CAPTION_CHARACTERS = 48;

// Rows of the race scenes' label table.
enum ELabelRow
{
    eBuyNitro = 0,
    eUseExtraLife = 3,
    eContinue = 4,
    eContinueForFree = 5,
    eDriverPoint = 7,
    eGameScore = 8,
    eDistance = 10,
    eSpeeding = 11,
    eOvertake = 12,
    eOppositeLane = 13,
    eTotalMoneyEarned = 15,
    eCashDoubler = 16,
    eDuplicateEarnings = 17,
    eRaceAgain = 30,
    eAccept = 32,
};

// Small declarative helpers for the screens below.
class Builder
{
public:
    explicit Builder(std::shared_ptr<UIAtlas> aAtlas) : mAtlas(std::move(aAtlas)) {}

    GameObject* Node(const std::string& aName, Transform* aParent, float aX, float aY)
    {
        GameObject* object = GameObject::Create(aName, aParent);
        object->GetTransform()->SetLocalPosition({aX, aY, 0.0f});
        return object;
    }

    GameObject* Panel(const std::string& aName, Transform* aParent, int aDepth)
    {
        GameObject* object = Node(aName, aParent, 0.0f, 0.0f);
        object->AddComponent<UIPanel>()->SetDepth(aDepth);
        return object;
    }

    UISprite* Box(const std::string& aName, Transform* aParent, float aX, float aY, int aW, int aH,
                  const std::string& aSprite = "race_box", int aDepth = 0)
    {
        auto* sprite = Node(aName, aParent, aX, aY)->AddComponent<UISprite>();
        sprite->SetAtlas(mAtlas);
        sprite->SetSpriteName(aSprite);
        sprite->SetType(aSprite == "race_box" ? EUISpriteType::eSliced : EUISpriteType::eSimple);
        sprite->SetDimensions(aW, aH);
        sprite->SetDepth(aDepth);
        return sprite;
    }

    // A group that slides as one: its own panel (a rect that draws nothing), drawn over the
    // results panel it belongs to.
    GameObject* Group(const std::string& aName, Transform* aParent, float aX, float aY)
    {
        GameObject* group = Panel(aName, aParent, RESULTS_DEPTH + 1);
        group->GetTransform()->SetLocalPosition({aX, aY, 0.0f});
        return group;
    }

    UISprite* Ring(const std::string& aName, Transform* aParent, float aX, float aY)
    {
        UISprite* ring = Box(aName, aParent, aX, aY, 48, 48, "race_ring", 2);
        ring->SetType(EUISpriteType::eFilled);
        ring->SetFillAmount(1.0f);
        return ring;
    }

    UILabel* Text(const std::string& aName, Transform* aParent, float aX, float aY, int aSize,
                  const std::string& aText = "")
    {
        auto* label = Node(aName, aParent, aX, aY)->AddComponent<UILabel>();
        label->SetDimensions(400, aSize + 8);
        label->SetFontSize(aSize);
        label->SetOverflow(EUILabelOverflow::eResizeFreely);
        label->SetText(aText);
        label->SetDepth(3);
        return label;
    }

    // A caption whose text comes from the label table in the player's language.
    UILabel* Caption(const std::string& aName, Transform* aParent, float aX, float aY, int aSize, int aRow)
    {
        UILabel* label = Text(aName, aParent, aX, aY, aSize);
        // The element registers when it wakes: keep it asleep until it knows its label.
        GameObject* object = label->GetGameObject();
        object->SetActive(false);
        auto* element = object->AddComponent<UILocalizationElement>();
        element->SetID(aRow);
        element->SetLabel(label);
        object->SetActive(true);
        return label;
    }

    GameObject* Button(const std::string& aName, Transform* aParent, float aX, float aY, int aW,
                       const std::string& aText, std::function<void()> aOnClick)
    {
        UISprite* back = Box(aName, aParent, aX, aY, aW, 56, "race_box", 1);
        Text(aName + "Label", back->GetTransform(), 0.0f, 0.0f, 24, aText);
        auto* button = back->GetGameObject()->AddComponent<UIButton>();
        if (aOnClick)
            button->OnClick.Add(std::move(aOnClick));
        return back->GetGameObject();
    }

    static GameObject* Hidden(GameObject* aObject)
    {
        aObject->SetActive(false);
        return aObject;
    }

private:
    std::shared_ptr<UIAtlas> mAtlas;
};

// Calls a handler of a screen that may be gone by the time of the click.
template <class T> std::function<void()> Bind(T* aScreen, void (T::*aHandler)())
{
    return [screen = Ref<T>(aScreen), aHandler]
    {
        if (T* live = screen.Get())
            (live->*aHandler)();
    };
}

UIGameOverContinue* BuildContinue(Builder& aBuild, Transform& aRoot)
{
    GameObject* panel = aBuild.Panel("GameOverContinue", &aRoot, DIALOG_DEPTH);
    auto* dialog = panel->AddComponent<UIGameOverContinue>();
    Transform* parent = panel->GetTransform();

    GameObject* gold =
        Builder::Hidden(aBuild.Box("GameOverContinueWidget", parent, 0, 120, 460, 190)->GetGameObject());
    aBuild.Caption("Question", gold->GetTransform(), 0, 55, 28, eContinue);
    // The price in gold: the number and a coin beside it.
    dialog->CoinPriceLabel = aBuild.Text("CoinPriceLabel", gold->GetTransform(), -28, 2, 34, "1");
    aBuild.Box("CoinIcon", gold->GetTransform(), 16, 2, 36, 36, "race_coin", 2);
    dialog->TimeOutAnimationSprite = aBuild.Ring("TimeOutAnimationSprite", gold->GetTransform(), 170, 55);
    aBuild.Button("Accept", gold->GetTransform(), -100, -55, 180, LocalizedStringBuilder::Yes(),
                  Bind(dialog, &UIGameOverContinue::OnAcceptButtonClicked));
    aBuild.Button("Reject", gold->GetTransform(), 100, -55, 180, LocalizedStringBuilder::No(),
                  Bind(dialog, &UIGameOverContinue::OnRejectButtonClicked));

    GameObject* video = Builder::Hidden(
        aBuild.Box("GameOverContinueVideoWidget", parent, 0, -140, 460, 120)->GetGameObject());
    dialog->TimeOutAnimationSpriteWatchVideo =
        aBuild.Ring("TimeOutAnimationSpriteWatchVideo", video->GetTransform(), 170, 0);
    aBuild.Caption("ContinueForFree", video->GetTransform(), -40, 40, 22, eContinueForFree);
    GameObject* watch = aBuild.Button("WatchVideo", video->GetTransform(), -40, -10, 260, "",
                                      Bind(dialog, &UIGameOverContinue::OnWatchVideoButtonClicked));
    // A picture rather than words: the button reads the same in every language.
    aBuild.Box("WatchVideoIcon", watch->GetTransform(), 0, 0, VIDEO_ICON_WIDTH, VIDEO_ICON_HEIGHT,
               "race_video", 2);
    dialog->GameOverContinueWidget = gold;
    dialog->GameOverContinueVideoWidget = video;
    return dialog;
}

UIExtraLife* BuildExtraLife(Builder& aBuild, Transform& aRoot)
{
    GameObject* panel = aBuild.Panel("ExtraLife", &aRoot, DIALOG_DEPTH);
    auto* dialog = panel->AddComponent<UIExtraLife>();
    GameObject* widget = Builder::Hidden(
        aBuild.Box("ExtraLifeWidget", panel->GetTransform(), 0, 120, 460, 190)->GetGameObject());
    aBuild.Caption("Question", widget->GetTransform(), 0, 55, 28, eUseExtraLife);
    dialog->TimeOutAnimationSprite = aBuild.Ring("TimeOutAnimationSprite", widget->GetTransform(), 170, 55);
    aBuild.Button("Accept", widget->GetTransform(), -100, -55, 180, LocalizedStringBuilder::Yes(),
                  Bind(dialog, &UIExtraLife::OnAcceptButtonClicked));
    aBuild.Button("Reject", widget->GetTransform(), 100, -55, 180, LocalizedStringBuilder::No(),
                  Bind(dialog, &UIExtraLife::OnRejectButtonClicked));
    dialog->ExtraLifeWidget = widget;
    return dialog;
}

UIBuyNitro* BuildBuyNitro(Builder& aBuild, Transform& aRoot)
{
    GameObject* panel = aBuild.Panel("BuyNitro", &aRoot, NITRO_DEPTH);
    auto* dialog = panel->AddComponent<UIBuyNitro>();
    GameObject* widget = Builder::Hidden(
        aBuild.Box("BuyNitroWidget", panel->GetTransform(), 0, 270, 360, 110)->GetGameObject());
    dialog->TimeOutAnimationSprite = aBuild.Ring("TimeOutAnimationSprite", widget->GetTransform(), 140, 0);
    dialog->FreeNitroWidget = aBuild
                                  .Text("FreeNitroWidget", widget->GetTransform(), -40, 25, 24,
                                        RaceScreenTexts::Text(RaceScreenTexts::FREE_NITRO))
                                  ->GetGameObject();
    dialog->NitroPriceWidget = Builder::Hidden(
        aBuild.Text("NitroPriceWidget", widget->GetTransform(), -40, 25, 24)->GetGameObject());
    GameObject* accept = aBuild.Button("Accept", widget->GetTransform(), -40, -22, 200, "",
                                       Bind(dialog, &UIBuyNitro::OnAcceptButtonClicked));
    aBuild.Caption("AcceptCaption", accept->GetTransform(), 0, 0, 22, eAccept);
    dialog->BuyNitroWidget = widget;
    return dialog;
}

UIGameOverManager* BuildResults(Builder& aBuild, Transform& aRoot,
                                const RaceEndScreens::ResultsButtonActions& aActions)
{
    GameObject* panel = aBuild.Panel("GameOverMenu", &aRoot, RESULTS_DEPTH);
    auto* screen = panel->AddComponent<UIGameOverManager>();
    Transform* parent = panel->GetTransform();

    // Dims the race behind the results, so the driving buttons left below read as inactive.
    UISprite* backdrop = aBuild.Box("Backdrop", parent, 0, 0, 4000, 2000, "race_dim", -10);
    screen->Backdrop = Builder::Hidden(backdrop->GetGameObject());

    UILabel* title = aBuild.Text("GameOverLabel", parent, 0, 290, 48);
    screen->GameOverTypeWriterEffect = title->GetGameObject()->AddComponent<UITypewriterEffect>();
    screen->GameOverTypeWriterEffect->SetEnabled(false);
    Builder::Hidden(title->GetGameObject());
    screen->GameOverLabel = title;

    GameObject* scores = Builder::Hidden(aBuild.Group("ScoreLevelGroup", parent, 0, 215));
    screen->ScoreLevelGroup = scores;
    aBuild.Caption("GameScore", scores->GetTransform(), -150, 40, 22, eGameScore);
    screen->ScoreLabel = aBuild.Text("ScoreLabel", scores->GetTransform(), -150, 0, 34, "0");
    aBuild.Caption("DriverPoint", scores->GetTransform(), 150, 40, 22, eDriverPoint);
    screen->LevelLabel = aBuild.Text("LevelLabel", scores->GetTransform(), 150, 0, 34, "0");

    GameObject* money = Builder::Hidden(aBuild.Box("MoneyGroup", parent, -120, 0, 640, 380)->GetGameObject());
    screen->MoneyGroup = money;
    Transform* table = money->GetTransform();
    struct Row
    {
        const char* Name;
        int LabelRow;
        Ref<UILabel> UIGameOverManager::*Value;
        Ref<UILabel> UIGameOverManager::*Money;
    };
    const Row rows[] = {
        {"Distance", eDistance, &UIGameOverManager::DistanceMeterLabel,
         &UIGameOverManager::DistanceMeterMoneyLabel},
        {"Speeding", eSpeeding, &UIGameOverManager::SpeedingMeterLabel,
         &UIGameOverManager::SpeedingMeterMoneyLabel},
        {"Overtake", eOvertake, &UIGameOverManager::CloseOvertakeLabel,
         &UIGameOverManager::CloseOvertakeMoneyLabel},
        {"OppositeLane", eOppositeLane, &UIGameOverManager::OppositeLineLabel,
         &UIGameOverManager::OppositeLineMoneyLabel},
    };
    // Some captions break into two lines: rows leave room for that at the caption size.
    constexpr float FIRST_ROW = 128.0f;
    constexpr float ROW_STEP = 50.0f;
    constexpr int CAPTION_SIZE = 19;
    float y = FIRST_ROW;
    for (const Row& row : rows)
    {
        aBuild.Caption(std::string(row.Name) + "Caption", table, -200, y, CAPTION_SIZE, row.LabelRow);
        screen->*row.Value = aBuild.Text(std::string(row.Name) + "Value", table, 40, y, 24, "0");
        screen->*row.Money = aBuild.Text(std::string(row.Name) + "Money", table, 220, y, 24, "0");
        y -= ROW_STEP;
    }
    // The seconds' unit follows the value, which the screen moves left of its column to make room:
    // the value ends where it is put and the unit starts just after it, whatever the digits.
    {
        const float rowY = FIRST_ROW - 3 * ROW_STEP;
        GameObject* column = aBuild.Node("OppositeLineColumn", table, 40, rowY);
        UILabel* value = screen->OppositeLineLabel.Get();
        value->GetTransform()->SetParent(column->GetTransform(), false);
        value->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        value->SetPivot(EUIPivot::eRight);
        screen->OppositeLineLabelPF =
            aBuild.Text("OppositeLineLabelPF", column->GetTransform(), -4, 0, 24, "S");
        screen->OppositeLineLabelPF->SetPivot(EUIPivot::eLeft);
    }
    screen->MissionCompletedLabelText =
        aBuild.Text("MissionCompletedLabelText", table, -200, y, CAPTION_SIZE);
    screen->MissionCompletedLabel = aBuild.Text("MissionCompletedLabel", table, 40, y, 24, "--");
    screen->MissionCompletedMoneyLabel = aBuild.Text("MissionCompletedMoneyLabel", table, 220, y, 24, "0");
    aBuild.Caption("TotalMoneyEarnedCaption", table, -200, -135, 20, eTotalMoneyEarned);
    screen->TotalMoneyEarnedLabel = aBuild.Text("TotalMoneyEarnedLabel", table, 220, -135, 36, "0");

    // The steps the total counts through stand beside it, the last next to it: each reads as
    // what the total became, the doubling with its "x2".
    constexpr float STEPS_X = 232.0f;
    screen->BonusLabel1 = aBuild.Text("BonusLabel1", parent, STEPS_X, -45, 22);
    screen->BonusLabel2 = aBuild.Text("BonusLabel2", parent, STEPS_X, -85, 22);
    screen->CashDoublerLabel =
        aBuild.Caption("CashDoublerLabel", parent, STEPS_X + 62, -135, 20, eCashDoubler);
    for (UILabel* step :
         {screen->BonusLabel1.Get(), screen->BonusLabel2.Get(), screen->CashDoublerLabel.Get()})
        step->SetPivot(EUIPivot::eLeft);
    UILabel* times =
        aBuild.Text("CashDoublerTimes", screen->CashDoublerLabel->GetTransform(), -8, 0, 40, "x2");
    times->SetPivot(EUIPivot::eRight);
    times->SetColor(Color(1.0f, 0.73f, 0.0f));
    screen->CarrierModeBonusLabel = aBuild.Text("CarrierModeBonusLabel", parent, 420, 160, 36);
    screen->CarrierModeBonusCreditsLabel = aBuild.Text("CarrierModeBonusCreditsLabel", parent, 420, 160, 36);
    for (const Ref<UILabel>& label : {screen->BonusLabel1, screen->BonusLabel2, screen->CashDoublerLabel,
                                      screen->CarrierModeBonusLabel, screen->CarrierModeBonusCreditsLabel})
        Builder::Hidden(label->GetGameObject());
    // The captions the race's result writes as the screen opens: room for the longest, so the
    // results lay them out in storage they have.
    for (const Ref<UILabel>& label :
         {screen->GameOverLabel, screen->MissionCompletedLabelText, screen->BonusLabel1, screen->BonusLabel2,
          screen->CarrierModeBonusLabel, screen->CarrierModeBonusCreditsLabel})
        label->ReserveText(RESULT_CAPTION_CHARACTERS);

    GameObject* buttons = Builder::Hidden(aBuild.Group("MainButtonGroup", parent, 0, -290));
    screen->MainButtonGroup = buttons;
    Transform* row = buttons->GetTransform();
    screen->HomeButton = aBuild.Button("HomeButton", row, -360, 0, 200,
                                       RaceScreenTexts::Text(RaceScreenTexts::MENU), aActions.Home);
    screen->RestartButton = aBuild.Button("RestartButton", row, -120, 0, 200,
                                          RaceScreenTexts::Text(RaceScreenTexts::RESTART), aActions.Restart);
    screen->CarrierContinueButton =
        aBuild.Button("CarrierContinueButton", row, -360, 0, 200,
                      RaceScreenTexts::Text(RaceScreenTexts::CONTINUE), aActions.CarrierContinue);
    screen->ShareButton =
        aBuild.Button("ShareButton", row, 120, 0, 200, LocalizedStringBuilder::Share(), aActions.Share);
    screen->RaceAgainButton = aBuild.Button("RaceAgainButton", row, 360, 0, 200,
                                            LocalizedStringBuilder::RaceAgain(), aActions.RaceAgain);
    screen->GameOverWatchVideoButton = Builder::Hidden(
        aBuild.Button("GameOverWatchVideoButton", parent, 420, -200, 220, "x 2 VIDEO", aActions.WatchVideo));

    GameObject* online = Builder::Hidden(aBuild.Node("MultiplayerWidget", parent, 420, 220));
    screen->MultiplayerWidget = online;
    screen->PlayerNameLabel = aBuild.Text("PlayerNameLabel", online->GetTransform(), -80, 40, 24);
    screen->PlayerWinnerLabel = aBuild.Text("PlayerWinnerLabel", online->GetTransform(), -80, 0, 24);
    screen->PlayerStatus = aBuild.Text("PlayerStatus", online->GetTransform(), -80, -40, 20);
    screen->PlayerGlowSprite =
        aBuild.Box("PlayerGlowSprite", online->GetTransform(), -80, 0, 140, 120, "race_glow")
            ->GetGameObject();
    screen->OpponentNameLabel = aBuild.Text("OpponentNameLabel", online->GetTransform(), 80, 40, 24);
    screen->OpponentWinnerLabel = aBuild.Text("OpponentWinnerLabel", online->GetTransform(), 80, 0, 24);
    screen->OpponentStatus = aBuild.Text("OpponentStatus", online->GetTransform(), 80, -40, 20);
    screen->OpponentGlowSprite =
        aBuild.Box("OpponentGlowSprite", online->GetTransform(), 80, 0, 140, 120, "race_glow")
            ->GetGameObject();
    // Each column's picture above its name and its car under its status, as on the pre-race
    // panel; filled when the results open.
    const auto avatar = [&](const char* aName, float aX)
    {
        GameObject* object = Builder::Hidden(aBuild.Node(aName, online->GetTransform(), aX, 88));
        auto* texture = object->AddComponent<UITexture>();
        texture->SetDimensions(48, 48);
        texture->SetDepth(3);
        return texture;
    };
    screen->PlayerAvatar = avatar("PlayerAvatar", -80);
    screen->OpponentAvatar = avatar("OpponentAvatar", 80);
    const auto car = [&](const char* aName, float aX)
    {
        GameObject* object = Builder::Hidden(aBuild.Node(aName, online->GetTransform(), aX, -98));
        auto* sprite = object->AddComponent<UISprite>();
        sprite->SetType(EUISpriteType::eSimple);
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
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(aSize * aSize * 4), 0);
    const float half = static_cast<float>(aSize) / 2.0f;
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - half;
            const float dy = static_cast<float>(y) + 0.5f - half;
            const float r = std::sqrt(dx * dx + dy * dy) / half;
            const float cover = std::clamp((1.0f - r) * half, 0.0f, 1.0f);
            float shade = r > 0.82f ? 0.62f : (r > 0.66f && r < 0.74f ? 0.78f : 1.0f);
            // Light from the top left.
            shade *= 1.0f + 0.18f * (-dx - dy) / (half * 1.41f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * aSize + x) * 4)];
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
            const float qy = std::abs(py - h / 2.0f) - (h / 2.0f - RADIUS);
            const float outside =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
            const float inside = RADIUS - outside;
            const float outer = std::clamp(inside, 0.0f, 1.0f);
            const float frame = outer * (1.0f - std::clamp(inside - FRAME, 0.0f, 1.0f));
            // The play triangle, pointing right, centred a little right of the middle.
            const float tx = px - (w / 2.0f - h * 0.16f);
            const float ty = std::abs(py - h / 2.0f);
            const float side = h * 0.26f;
            // Inside when right of the back edge and left of both slanted edges.
            const float gold = std::clamp(std::min(tx + side, side - tx - ty * 1.7f), 0.0f, 1.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * aWidth + x) * 4)];
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(std::lround(245.0f - 60.0f * gold));
            p[2] = static_cast<std::uint8_t>(std::lround(230.0f - 230.0f * gold));
            p[3] = static_cast<std::uint8_t>(std::lround(std::max(frame, gold) * 255.0f));
        }
    return rgba;
}
} // namespace

void RaceEndScreens::AddSprites(UIAtlasBuilder& aBuilder)
{
    constexpr int COIN = 48;
    aBuilder.Add("race_coin", COIN, COIN, Coin(COIN));
    aBuilder.Add("race_video", VIDEO_ICON_WIDTH, VIDEO_ICON_HEIGHT,
                 VideoIcon(VIDEO_ICON_WIDTH, VIDEO_ICON_HEIGHT));
    aBuilder.AddRoundedBox("race_box", 32, 8, 0x101820e0, 0xffb900ff, 2);
    aBuilder.AddCircle("race_ring", 48, 0xffb900ff);
    aBuilder.AddSolid("race_glow", 8, 0x00ff0060);
    aBuilder.AddSolid("race_dim", 8, 0x000000a8);
}

RaceEndScreens RaceEndScreens::Build(Transform& aUIRoot, std::shared_ptr<UIAtlas> aAtlas,
                                     const ResultsButtonActions& aActions)
{
    Builder build(std::move(aAtlas));
    RaceEndScreens screens;
    screens.Continue = BuildContinue(build, aUIRoot);
    screens.ExtraLife = BuildExtraLife(build, aUIRoot);
    screens.BuyNitro = BuildBuyNitro(build, aUIRoot);
    screens.Results = BuildResults(build, aUIRoot, aActions);
    return screens;
}

RaceEndScreens RaceEndScreens::Build(Transform& aUIRoot, const ResultsButtonActions& aActions)
{
    UIAtlasBuilder atlas;
    AddSprites(atlas);
    return Build(aUIRoot, atlas.Build(), aActions);
}

RaceEndScreens RaceEndScreens::BuildForRace(Transform& aUIRoot, GameObject& aRaceObject)
{
    ResultsButtonActions actions;
    if (UIEventForwarder* forwarder = aUIRoot.GetGameObject()->GetComponent<UIEventForwarder>())
    {
        actions.Home = Bind(forwarder, &UIEventForwarder::OnGameOverMainMenuButtonClicked);
        actions.Restart = Bind(forwarder, &UIEventForwarder::OnGameOverRestartButtonClicked);
        actions.CarrierContinue = Bind(forwarder, &UIEventForwarder::OnGameOverCarrierContinueButtonClicked);
        actions.Share = Bind(forwarder, &UIEventForwarder::OnShareButtonClicked);
        actions.RaceAgain = Bind(forwarder, &UIEventForwarder::OnGameOverRaceAgainButtonClicked);
        actions.WatchVideo = Bind(forwarder, &UIEventForwarder::OnGameOverWatchVideoButtonClicked);
    }
    RaceEndScreens screens = Build(aUIRoot, actions);
    if (UIManager* manager = aUIRoot.GetGameObject()->GetComponent<UIManager>())
    {
        manager->SetRaceEndScreens(screens.Continue.Get(), screens.ExtraLife.Get(), screens.BuyNitro.Get(),
                                   screens.Results.Get());
    }
    if (!aRaceObject.GetComponent<GameOverFlow>())
        aRaceObject.AddComponent<GameOverFlow>();
    if (!aRaceObject.GetComponent<CarrierModeManager>())
        aRaceObject.AddComponent<CarrierModeManager>();
    RaceFlowHost* host = aRaceObject.GetComponent<RaceFlowHost>();
    if (!host)
        host = aRaceObject.AddComponent<RaceFlowHost>();
    host->Continue = screens.Continue;
    host->ExtraLife = screens.ExtraLife;
    host->Results = screens.Results;
    return screens;
}

} // namespace vel
