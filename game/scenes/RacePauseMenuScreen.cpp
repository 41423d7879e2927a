#include "engine/core/GameObject.h"
#include "engine/ui/UITexture.h"
#include "game/content/CrashPictures.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

void BuildPauseMenu(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot)
{
    using namespace RaceWidgets;
    aManager.BGSprite =
        Sprite("BGSprite", "white", &aRoot, 0.0f, 0.0f, 4000, 2000, Color(0.0f, 0.0f, 0.0f, 0.55f), 30)
            ->GetGameObject();
    // After a fatal crash: the cracked windscreen, and the blood beneath it for those who want it.
    auto overlay = [&aRoot](const char* aName, const std::shared_ptr<UIImage>& aImage, int aDepth)
    {
        UITexture* picture = Node(aName, &aRoot, 0.0f, 0.0f)->AddComponent<UITexture>();
        picture->SetImage(aImage);
        picture->SetDimensions(1600, 900);
        picture->SetDepth(aDepth);
        return picture->GetGameObject();
    };
    aManager.BloodScreenTexture = overlay("BloodScreenTexture", CrashPictures::Blood(), 27);
    aManager.CrackedTexture = overlay("CrackedTexture", CrashPictures::CrackedGlass(), 28);
    UISprite* menu = Panel("PauseMenu", &aRoot, 0.0f, 0.0f, 420, 400, 31);
    aManager.PauseMenu = menu->GetGameObject();
    Label(RaceScreenTexts::Text(RaceScreenTexts::PAUSED), menu->GetTransform(), 0.0f, 150.0f, 44, 32);
    Ref<UIEventForwarder> forwarder(&aForwarder);
    auto call = [forwarder](void (UIEventForwarder::*aHandler)())
    {
        return [forwarder, aHandler]
        {
            if (UIEventForwarder* live = forwarder.Get())
                (live->*aHandler)();
        };
    };
    const Color gold(1.0f, 0.8f, 0.25f);
    const Color light(0.85f, 0.9f, 1.0f);
    Button(RaceScreenTexts::Text(RaceScreenTexts::CONTINUE), menu->GetTransform(), 0.0f, 70.0f, 300, 60, gold,
           call(&UIEventForwarder::OnPauseContinueButtonClicked), 32);
    Button(RaceScreenTexts::Text(RaceScreenTexts::RESTART), menu->GetTransform(), 0.0f, -5.0f, 300, 60, light,
           call(&UIEventForwarder::OnPauseRestartButtonClicked), 32);
    Button(RaceScreenTexts::Text(RaceScreenTexts::MENU), menu->GetTransform(), 0.0f, -80.0f, 300, 60, light,
           call(&UIEventForwarder::OnPauseMenuButtonClicked), 32);
    aManager.AbandonRaceButton =
        Button(RaceScreenTexts::Text(RaceScreenTexts::ABANDON), menu->GetTransform(), 0.0f, -155.0f, 300, 60,
               Color(1.0f, 0.5f, 0.45f), call(&UIEventForwarder::OnPauseAbandonMultiplayerButtonClicked), 32)
            ->GetGameObject();
}

} // namespace vel::RaceScreens
