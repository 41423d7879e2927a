#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/data/ELanguage.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/dialogs/IosAttDialog.h"
#include "game/shell/dialogs/PrivacyDialog.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/startup/MenuPreparation.h"

#include <memory>
#include <string>
#include <string_view>

namespace vel
{

// The first scene's flow: the maker logo, the first-run language, the privacy consent once,
// the service objects, then the menu through the scene loader.
class Entrence : public Behaviour
{
public:
    static constexpr float LOGO_SHOW_DELAY = 0.25f;
    static constexpr float LOGO_FADE_TIME = 0.2f;
    static constexpr float LOGO_HOLD_TIME = 3.5f;
    static constexpr float CONSENT_DELAY = 0.1f;
    // The logo stands still from its fade-in's end: the menu's preparation runs then.
    static constexpr float MENU_PREPARATION_TIME = 1.0f;
    static constexpr float DIALOG_TIME = 0.2f;
    static constexpr int FIRST_RUN_VERSION = 99999;
    // Used when neither the scene nor velocitra.ini gives the privacy-policy address.
    static constexpr std::string_view DEFAULT_PRIVACY_POLICY_LINK = "https://velocitra.game/privacy";

    // Set by the scene.
    Ref<UILoadingScene> LoadingScene;
    Ref<UIRect> ZQVGames;
    Ref<GameObject> AdvertNetworkObject;
    Ref<GameObject> AnalyticsObject;
    Ref<PrivacyDialog> mPrivacyDialog;
    Ref<IosAttDialog> mIosAttDialog;
    // Empty: [links] PrivacyPolicyLink of velocitra.ini, else the built-in address.
    std::string PrivacyPolicyLink;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The interface language for a system language code ("pt" gives Portugal's Portuguese).
    static ELanguage LanguageForSystem(std::string_view aCode);
    // Seconds the game took to open its window before this scene's first frame: they count
    // towards the logo's lead-in (up to LOGO_SHOW_DELAY), so the logo keeps its times from the
    // game's start and its whole time on screen. Used by the next Start only.
    static void SetOpeningTime(float aSeconds) { mOpeningTime = aSeconds; }

private:
    void PrivacyDialogStage();
    void ActivateServicesAndLoadMenu();
    void ReadPrivacyPolicy();

    std::unique_ptr<FadeAnimatedEnable> mZQVGamesAE;
    std::unique_ptr<MenuPreparation> mMenuPreparation = std::make_unique<MenuPreparation>();
    // The logo's clock: the real time its lead-in began.
    double mLogoStart = 0.0;
    static inline float mOpeningTime = 0.0f;
};

} // namespace vel
