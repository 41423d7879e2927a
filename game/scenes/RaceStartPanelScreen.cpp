#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "game/content/GaragePictures.h"
#include "game/content/HudPictures.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

namespace
{

constexpr int PANEL_DEPTH = 50;
constexpr int AVATAR_SIZE = 56;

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

void BuildColumn(Transform* aParent, float aX, const Column& aColumn)
{
    using namespace RaceWidgets;
    const Color dim(0.65f, 0.72f, 0.85f);
    // The avatar beside the name, the car's side view under them, its name below it.
    *aColumn.Name = Label("", aParent, aX + 25.0f, 188.0f, 34, PANEL_DEPTH + 2);
    GameObject* avatarObject = Node("Avatar", aParent, aX - 175.0f, 188.0f);
    auto* avatar = avatarObject->AddComponent<UITexture>();
    avatar->SetDimensions(AVATAR_SIZE, AVATAR_SIZE);
    avatar->SetDepth(PANEL_DEPTH + 2);
    *aColumn.Avatar = avatar;
    // A pale plate behind the car keeps a dark paint readable on the dark panel.
    Sprite("VehicleBack", "button", aParent, aX, 116.0f, GaragePictures::CAR_WIDTH + 24,
           GaragePictures::CAR_HEIGHT + 4, Color(0.75f, 0.82f, 0.95f, 0.22f), PANEL_DEPTH + 1);
    UISprite* car = Node("VehicleSprite", aParent, aX, 116.0f)->AddComponent<UISprite>();
    car->SetType(EUISpriteType::eSimple);
    car->SetDimensions(GaragePictures::CAR_WIDTH, GaragePictures::CAR_HEIGHT);
    car->SetDepth(PANEL_DEPTH + 2);
    *aColumn.CarPicture = car;
    *aColumn.Car = Label("", aParent, aX, 52.0f, 20, PANEL_DEPTH + 2, EUIPivot::eCenter, dim);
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
        Label(RaceScreenTexts::Text(*row.Caption), aParent, aX - 150.0f, row.Y, 20, PANEL_DEPTH + 2,
              EUIPivot::eLeft, dim);
        *row.Value = Label("0", aParent, aX + 150.0f, row.Y, 24, PANEL_DEPTH + 2, EUIPivot::eRight);
    }
    // The nitro bottle, as on the race's nitro button: a picture reads in every language.
    Picture(HudPictures::NITRO_BOTTLE_LIGHT, aParent, aX - 40.0f, -62.0f, 30, PANEL_DEPTH + 2);
    *aColumn.Nitro = Sprite("NitroSprite", "disc", aParent, aX + 10.0f, -62.0f, 26, 26,
                            UIMultiplayerStartMenu::NITRO_OFF, PANEL_DEPTH + 2);
    *aColumn.Ready = Label(LocalizedStringBuilder::Waiting(), aParent, aX, -102.0f, 30, PANEL_DEPTH + 2,
                           EUIPivot::eCenter, Color(1.0f, 0.8f, 0.25f));
}

UISprite* Ring(Transform* aParent, float aX, float aY)
{
    UISprite* ring = RaceWidgets::Sprite("TimeOutRing", "disc", aParent, aX, aY, 40, 40,
                                         Color(1.0f, 0.8f, 0.25f, 0.9f), PANEL_DEPTH + 4);
    ring->SetType(EUISpriteType::eFilled);
    ring->SetFillAmount(1.0f);
    return ring;
}

} // namespace

void BuildMultiplayerStartMenu(UIManager& aManager, Transform& aRoot)
{
    using namespace RaceWidgets;
    GameObject* host = Node("MultiplayerStartMenu", &aRoot, 0.0f, 0.0f);
    host->AddComponent<UIPanel>()->SetDepth(PANEL_DEPTH);
    UISprite* main = Panel("MainWidget", host->GetTransform(), 0.0f, 10.0f, 940, 470, PANEL_DEPTH);
    Transform* parent = main->GetTransform();
    // Wired before it wakes: its pop animator takes the main widget at creation.
    GameObject* menuObject = host;
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<UIMultiplayerStartMenu>();
    menu->MainWidget = main->GetGameObject();
    BuildColumn(parent, -235.0f,
                {&menu->PlayerLabel, &menu->PlayerAvatar, &menu->PlayerVehicleSprite,
                 &menu->PlayerVehicleLabel, &menu->PlayerPerformanceRating, &menu->PlayerMultiplayerRaceWins,
                 &menu->PlayerDriverScore, &menu->PlayerNitroSprite, &menu->PlayerReadyLabel});
    BuildColumn(parent, 235.0f,
                {&menu->OpponentLabel, &menu->OpponentAvatar, &menu->OpponentVehicleSprite,
                 &menu->OpponentVehicleLabel, &menu->OpponentPerformanceRating,
                 &menu->OpponentMultiplayerRaceWins, &menu->OpponentDriverScore, &menu->OpponentNitroSprite,
                 &menu->OpponentReadyLabel});
    Sprite("Divider", "white", parent, 0.0f, 40.0f, 2, 300, Color(1.0f, 1.0f, 1.0f, 0.25f), PANEL_DEPTH + 1);
    Label("VS", parent, 0.0f, 175.0f, 40, PANEL_DEPTH + 3, EUIPivot::eCenter, Color(1.0f, 0.8f, 0.25f));
    menu->StartingLabel =
        Label("4", parent, 0.0f, 40.0f, 90, PANEL_DEPTH + 5, EUIPivot::eCenter, Color(1.0f, 0.8f, 0.25f));

    Ref<UIMultiplayerStartMenu> ref(menu);
    auto call = [ref](void (UIMultiplayerStartMenu::*aHandler)())
    {
        return [ref, aHandler]
        {
            if (UIMultiplayerStartMenu* live = ref.Get())
                (live->*aHandler)();
        };
    };
    const Color gold(1.0f, 0.8f, 0.25f);
    const Color light(0.85f, 0.9f, 1.0f);
    UIButton* ready = Button(RaceScreenTexts::Text(READY_BUTTON), parent, -235.0f, -172.0f, 260, 64, gold,
                             call(&UIMultiplayerStartMenu::OnReadyButtonClicked), PANEL_DEPTH + 2);
    menu->ReadyButton = ready->GetGameObject();
    menu->ReadyTimeOutSprite = Ring(parent, -60.0f, -172.0f);
    UIButton* quit = Button(RaceScreenTexts::Text(QUIT), parent, 235.0f, -160.0f, 260, 56, light,
                            call(&UIMultiplayerStartMenu::OnQuitButtonClicked), PANEL_DEPTH + 2);
    menu->QuitTimeOutSprite = Ring(parent, 410.0f, -172.0f);
    menu->PenaltyQuitWidget = Label(RaceScreenTexts::Text(PENALTY), parent, 235.0f, -206.0f, 20,
                                    PANEL_DEPTH + 3, EUIPivot::eCenter, Color(1.0f, 0.5f, 0.45f))
                                  ->GetGameObject();
    menu->FreeToQuitWidget = Label(RaceScreenTexts::Text(NO_PENALTY), parent, 235.0f, -206.0f, 20,
                                   PANEL_DEPTH + 3, EUIPivot::eCenter, Color(0.5f, 1.0f, 0.6f))
                                 ->GetGameObject();
    (void)quit;
    UIButton* nitro = Button(RaceScreenTexts::Text(RaceScreenTexts::FREE_NITRO), parent, 0.0f, -120.0f, 200,
                             48, Color(0.3f, 0.85f, 1.0f),
                             call(&UIMultiplayerStartMenu::OnBuyNitroButtonClicked), PANEL_DEPTH + 2);
    menu->BuyNitroButton = nitro->GetGameObject();
    menu->FreeNitroWidget = nitro->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject();
    aManager.MultiplayerStartMenu = menu;
    // Hidden until an online race shows it.
    main->GetGameObject()->SetActive(false);
    menuObject->SetActive(true);
}

} // namespace vel::RaceScreens
