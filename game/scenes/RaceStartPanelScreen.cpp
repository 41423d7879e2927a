/*
 * Builds the panel two online players see before a race: a column of facts for each, a countdown
 * between them, and the ready, quit and nitro buttons below. One column builder serves both sides;
 * it writes the widgets it creates straight into the menu component through pointers to that
 * component's fields. The component is added while its host is inactive, then filled, and the host
 * is switched on last. Button presses go to the component's own handlers.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/GaragePictures.h"
#include "game/content/HudPictures.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

namespace
{

// Base for every depth in the panel. The parts add 1 to 5 to it, so changing this one number moves
// the whole panel and keeps its inner order.
constexpr int PANEL_DEPTH = 50;
constexpr int AVATAR_SIZE = 56;

// The eight entries are matched to languages by position: English, Turkish, German, French,
// Spanish, two Portuguese variants, Russian. Every row here keeps that order, and a text in the
// wrong place would still compile.
constexpr LocalizedRow RATING = {"RATING",      "PERFORMANS", "LEISTUNG",   "PERFORMANCE",
                                 "RENDIMIENTO", "DESEMPENHO", "DESEMPENHO", "РЕЙТИНГ"};
constexpr LocalizedRow ONLINE_WINS = {"ONLINE WINS",     "GALİBİYET",        "ONLINE-SIEGE",
                                      "VICTOIRES",       "VICTORIAS ONLINE", "VITÓRIAS ONLINE",
                                      "VITÓRIAS ONLINE", "ПОБЕДЫ ОНЛАЙН"};
constexpr LocalizedRow DRIVER_SCORE = {"DRIVER SCORE",     "SÜRÜCÜ PUANI",     "FAHRERPUNKTE",
                                       "POINTS PILOTE",    "PUNTOS DE PILOTO", "PONTOS DE PILOTO",
                                       "PONTOS DE PILOTO", "ОЧКИ ГОНЩИКА"};
constexpr LocalizedRow QUIT = {"QUIT", "ÇIK", "BEENDEN", "QUITTER", "SALIR", "SAIR", "SAIR", "ВЫЙТИ"};
constexpr LocalizedRow PENALTY = {"-500 PENALTY",      "-500 CEZA",       "-500 STRAFE",      "-500 PÉNALITÉ",
                                  "-500 PENALIZACIÓN", "-500 PENALIDADE", "-500 PENALIZAÇÃO", "ШТРАФ -500"};
constexpr LocalizedRow NO_PENALTY = {"NO PENALTY",       "CEZASIZ",        "OHNE STRAFE",     "SANS PÉNALITÉ",
                                     "SIN PENALIZACIÓN", "SEM PENALIDADE", "SEM PENALIZAÇÃO", "БЕЗ ШТРАФА"};
constexpr LocalizedRow READY_BUTTON = {"READY", "HAZIR",  "BEREIT", "PRÊT",
                                       "LISTO", "PRONTO", "PRONTO", "ГОТОВ"};

// Addresses of the menu fields that one column must fill. BuildColumn writes through all of them
// without a null check, so each has to be set. Callers fill the struct by position, and many
// members share a type, so swapping Wins and Score, for instance, would compile and put the values
// in the wrong rows.
struct Column
{
    Ref<UILabel>* Name;
    Ref<UITexture>* Avatar;
    Ref<UISprite>* CarPicture;
    Ref<UILabel>* Car;
    Ref<UILabel>* Rating;
    Ref<UILabel>* Wins;
    Ref<UILabel>* Score;
    Ref<UISprite>* Nitro;
    Ref<UILabel>* Ready;
};

// Lays out one player's side around the centre line aX. Every x below is an offset from it, so
// both sides get the same arrangement, shifted rather than mirrored. Names start empty and numbers
// start at "0" until real values are written through the stored references.
void BuildColumn(Transform* aParent, float aX, const Column& aColumn)
{
    using namespace Widgets;
    // The avatar beside the name, the car's side view under them, its name below it.
    *aColumn.Name =
        HudLabel("", aParent, 34, Color::White(), PANEL_DEPTH + 2, Vector3(aX + 25.0f, 188.0f, 0.0f));
    // With aX at -235 the avatar is centred at -410 and reaches -438, still inside the panel's
    // left edge at -470.
    GameObject* avatarObject = Node("Avatar", aParent, Vector3(aX - 175.0f, 188.0f, 0.0f));
    auto* avatar = avatarObject->AddComponent<UITexture>();
    avatar->SetDimensions(AVATAR_SIZE, AVATAR_SIZE);
    avatar->SetDepth(PANEL_DEPTH + 2);
    *aColumn.Avatar = avatar;
    // A pale plate behind the car keeps a dark paint readable on the dark panel.
    HudSprite("VehicleBack", aParent, "button", GaragePictures::CAR_WIDTH + 24,
              GaragePictures::CAR_HEIGHT + 4, Theme::HUD_START_CAR_BACK, PANEL_DEPTH + 1,
              Vector3(aX, 116.0f, 0.0f));
    UISprite* car = Node("VehicleSprite", aParent, Vector3(aX, 116.0f, 0.0f))->AddComponent<UISprite>();
    // Simple type stretches the whole picture to the given size. No atlas or sprite name is set
    // here, so the car picture has to be supplied later through CarPicture.
    car->SetType(EUISpriteType::eSimple);
    car->SetDimensions(GaragePictures::CAR_WIDTH, GaragePictures::CAR_HEIGHT);
    car->SetDepth(PANEL_DEPTH + 2);
    *aColumn.CarPicture = car;
    *aColumn.Car = HudLabel("", aParent, 20, Theme::HUD_MENU_DIM, PANEL_DEPTH + 2, Vector3(aX, 52.0f, 0.0f));
    // One entry per statistics line, 26 units apart. A new line needs an entry here and a field in
    // Column, and the nitro row at -62 leaves little space below the last one.
    const struct
    {
        const LocalizedRow* Caption;
        Ref<UILabel>* Value;
        float Y;
    } rows[] = {{&RATING, aColumn.Rating, 22.0f},
                {&ONLINE_WINS, aColumn.Wins, -4.0f},
                {&DRIVER_SCORE, aColumn.Score, -30.0f}};
    for (const auto& row : rows)
    {
        // The caption grows right from aX - 150 and the value grows left from aX + 150, so both
        // share a 300-unit line. For the left column that is -385 to -85. A long translation eats
        // into the space left for the number.
        HudLabel(RaceScreenTexts::Text(*row.Caption), aParent, 20, Theme::HUD_MENU_DIM, PANEL_DEPTH + 2,
                 Vector3(aX - 150.0f, row.Y, 0.0f), EUIPivot::eLeft);
        *row.Value = HudLabel("0", aParent, 24, Color::White(), PANEL_DEPTH + 2,
                              Vector3(aX + 150.0f, row.Y, 0.0f), EUIPivot::eRight);
    }
    // The nitro bottle, as on the race's nitro button: a picture reads in every language.
    HudPicture(HudPictures::NITRO_BOTTLE_LIGHT, aParent, 30, PANEL_DEPTH + 2,
               Vector3(aX - 40.0f, -62.0f, 0.0f));
    *aColumn.Nitro = HudSprite("NitroSprite", aParent, "disc", 26, 26, UIMultiplayerStartMenu::NITRO_OFF,
                               PANEL_DEPTH + 2, Vector3(aX + 10.0f, -62.0f, 0.0f));
    *aColumn.Ready = HudLabel(LocalizedStringBuilder::Waiting(), aParent, 30, Theme::HUD_MENU_GOLD,
                              PANEL_DEPTH + 2, Vector3(aX, -102.0f, 0.0f));
}

// Makes a time-out disc that starts full. The filled type is what makes the fill amount count, so
// 0.5 would draw half of it. Depth +4 keeps it above the buttons.
UISprite* Ring(Transform* aParent, float aX, float aY)
{
    UISprite* ring = Widgets::HudSprite("TimeOutRing", aParent, "disc", 40, 40, Theme::HUD_START_RING,
                                        PANEL_DEPTH + 4, Vector3(aX, aY, 0.0f));
    ring->SetType(EUISpriteType::eFilled);
    ring->SetFillAmount(1.0f);
    return ring;
}

} // namespace

void BuildMultiplayerStartMenu(UIManager& aManager, Transform& aRoot)
{
    using namespace Widgets;
    GameObject* host = Node("MultiplayerStartMenu", &aRoot);
    host->AddComponent<UIPanel>()->SetDepth(PANEL_DEPTH);
    // Centred 10 units up and 940 x 470 in size; all positions below are relative to its centre,
    // so x runs from -470 to 470 and y from -235 to 235.
    UISprite* main =
        HudPanel("MainWidget", host->GetTransform(), 940, 470, PANEL_DEPTH, Vector3(0.0f, 10.0f, 0.0f));
    Transform* parent = main->GetTransform();
    // Wired before it wakes: its pop animator takes the main widget at creation.
    GameObject* menuObject = host;
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<UIMultiplayerStartMenu>();
    menu->MainWidget = main->GetGameObject();
    // The list must follow the member order of Column exactly. The opponent's list below repeats
    // it field for field.
    BuildColumn(parent, -235.0f,
                {&menu->PlayerLabel, &menu->PlayerAvatar, &menu->PlayerVehicleSprite,
                 &menu->PlayerVehicleLabel, &menu->PlayerPerformanceRating, &menu->PlayerMultiplayerRaceWins,
                 &menu->PlayerDriverScore, &menu->PlayerNitroSprite, &menu->PlayerReadyLabel});
    BuildColumn(parent, 235.0f,
                {&menu->OpponentLabel, &menu->OpponentAvatar, &menu->OpponentVehicleSprite,
                 &menu->OpponentVehicleLabel, &menu->OpponentPerformanceRating,
                 &menu->OpponentMultiplayerRaceWins, &menu->OpponentDriverScore, &menu->OpponentNitroSprite,
                 &menu->OpponentReadyLabel});
    // Runs from y -110 to 190 along the middle, behind both "VS" and the countdown number, which
    // have higher depths.
    HudSprite("Divider", parent, "white", 2, 300, Theme::HUD_START_DIVIDER, PANEL_DEPTH + 1,
              Vector3(0.0f, 40.0f, 0.0f));
    HudLabel("VS", parent, 40, Theme::HUD_MENU_GOLD, PANEL_DEPTH + 3, Vector3(0.0f, 175.0f, 0.0f));
    menu->StartingLabel =
        HudLabel("4", parent, 90, Theme::HUD_MENU_GOLD, PANEL_DEPTH + 5, Vector3(0.0f, 40.0f, 0.0f));

    // The callbacks hold this reference instead of the raw pointer and look it up at each press,
    // so nothing is called when Get returns null.
    Ref<UIMultiplayerStartMenu> ref(menu);
    auto call = [ref](void (UIMultiplayerStartMenu::*aHandler)())
    {
        return [ref, aHandler]
        {
            if (UIMultiplayerStartMenu* live = ref.Get())
                (live->*aHandler)();
        };
    };
    UIButton* ready =
        HudButton(RaceScreenTexts::Text(READY_BUTTON), parent, 260, 64, Theme::HUD_MENU_GOLD, PANEL_DEPTH + 2,
                  Vector3(-235.0f, -172.0f, 0.0f), call(&UIMultiplayerStartMenu::OnReadyButtonClicked));
    menu->ReadyButton = ready->GetGameObject();
    // Stands just right of the ready button: the button ends at x -105 and the disc starts at -80.
    menu->ReadyTimeOutSprite = Ring(parent, -60.0f, -172.0f);
    UIButton* quit =
        HudButton(RaceScreenTexts::Text(QUIT), parent, 260, 56, Theme::HUD_MENU_LIGHT, PANEL_DEPTH + 2,
                  Vector3(235.0f, -160.0f, 0.0f), call(&UIMultiplayerStartMenu::OnQuitButtonClicked));
    menu->QuitTimeOutSprite = Ring(parent, 410.0f, -172.0f);
    // This text and the one after it sit at the same spot, so they would print over each other if
    // both were shown. Each has its own object in the menu so that they can be switched
    // separately.
    menu->PenaltyQuitWidget = HudLabel(RaceScreenTexts::Text(PENALTY), parent, 20, Theme::HUD_WARNING,
                                       PANEL_DEPTH + 3, Vector3(235.0f, -206.0f, 0.0f))
                                  ->GetGameObject();
    menu->FreeToQuitWidget = HudLabel(RaceScreenTexts::Text(NO_PENALTY), parent, 20, Theme::HUD_START_READY,
                                      PANEL_DEPTH + 3, Vector3(235.0f, -206.0f, 0.0f))
                                 ->GetGameObject();
    (void)quit;
    UIButton* nitro = HudButton(RaceScreenTexts::Text(RaceScreenTexts::FREE_NITRO), parent, 200, 48,
                                Theme::HUD_START_BUTTON, PANEL_DEPTH + 2, Vector3(0.0f, -120.0f, 0.0f),
                                call(&UIMultiplayerStartMenu::OnBuyNitroButtonClicked));
    menu->BuyNitroButton = nitro->GetGameObject();
    // Takes the button's first child, so this depends on the order in which HudButton adds
    // children. Putting another child first would make the field point to the wrong object.
    menu->FreeNitroWidget = nitro->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject();
    aManager.MultiplayerStartMenu = menu;
    // Hidden until an online race shows it.
    main->GetGameObject()->SetActive(false);
    // Must stay last: by now all the fields are filled and the main widget is hidden, so switching
    // the host on does not flash the panel. The host itself stays active.
    menuObject->SetActive(true);
}

} // namespace vel::RaceScreens
