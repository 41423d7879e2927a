/*
 * Builds what covers the race when it is paused or has ended in a crash: two full-picture
 * overlays, a dimming sheet and a menu panel with four buttons. Each piece hangs directly from the
 * given root, and the parts other code needs are stored in the manager. The buttons keep no link
 * to the manager; a press goes to the event forwarder. Nothing here switches any piece on or off.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/CrashPictures.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

void BuildPauseMenu(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot)
{
    using namespace Widgets;
    // Much larger than the 1280 x 720 layout, so no edge of the sheet shows. Depth 30 puts it over
    // the crash pictures (27 and 28) and under the menu (31 and 32).
    aManager.BGSprite =
        HudSprite("BGSprite", &aRoot, "white", 4000, 2000, Theme::HUD_DIM, 30)->GetGameObject();
    // After a fatal crash: the cracked windscreen, and the blood beneath it for those who want it.
    auto overlay = [&aRoot](const char* aName, const std::shared_ptr<UIImage>& aImage, int aDepth)
    {
        UITexture* picture = Node(aName, &aRoot)->AddComponent<UITexture>();
        picture->SetImage(aImage);
        picture->SetDimensions(1600, 900);
        picture->SetDepth(aDepth);
        return picture->GetGameObject();
    };
    aManager.BloodScreenTexture = overlay("BloodScreenTexture", CrashPictures::Blood(), 27);
    aManager.CrackedTexture = overlay("CrackedTexture", CrashPictures::CrackedGlass(), 28);
    UISprite* menu = HudPanel("PauseMenu", &aRoot, 420, 400, 31);
    aManager.PauseMenu = menu->GetGameObject();
    HudLabel(RaceScreenTexts::Text(RaceScreenTexts::PAUSED), menu->GetTransform(), 44, Color::White(), 32,
             Vector3(0.0f, 150.0f, 0.0f));
    Ref<UIEventForwarder> forwarder(&aForwarder);
    // Turns a forwarder method into a click callback. The reference is copied into each callback
    // and looked up at the press, so a press does nothing once Get returns null.
    auto call = [forwarder](void (UIEventForwarder::*aHandler)())
    {
        return [forwarder, aHandler]
        {
            if (UIEventForwarder* live = forwarder.Get())
                (live->*aHandler)();
        };
    };
    // The four buttons step down by 75 units and are 60 high, which leaves gaps of 15. The last
    // one ends at -185, just inside the panel's lower edge at -200, so a fifth needs a taller
    // panel.
    HudButton(RaceScreenTexts::Text(RaceScreenTexts::CONTINUE), menu->GetTransform(), 300, 60,
              Theme::HUD_MENU_GOLD, 32, Vector3(0.0f, 70.0f, 0.0f),
              call(&UIEventForwarder::OnPauseContinueButtonClicked));
    HudButton(RaceScreenTexts::Text(RaceScreenTexts::RESTART), menu->GetTransform(), 300, 60,
              Theme::HUD_MENU_LIGHT, 32, Vector3(0.0f, -5.0f, 0.0f),
              call(&UIEventForwarder::OnPauseRestartButtonClicked));
    HudButton(RaceScreenTexts::Text(RaceScreenTexts::MENU), menu->GetTransform(), 300, 60,
              Theme::HUD_MENU_LIGHT, 32, Vector3(0.0f, -80.0f, 0.0f),
              call(&UIEventForwarder::OnPauseMenuButtonClicked));
    aManager.AbandonRaceButton =
        HudButton(RaceScreenTexts::Text(RaceScreenTexts::ABANDON), menu->GetTransform(), 300, 60,
                  Theme::HUD_WARNING, 32, Vector3(0.0f, -155.0f, 0.0f),
                  call(&UIEventForwarder::OnPauseAbandonMultiplayerButtonClicked))
            ->GetGameObject();
}

} // namespace vel::RaceScreens
