/*
 * Assembles the first scene in code: the start-up flow, the loader, sound, then the interface from
 * the logo up to the loading overlay. The screens share one UI root and are stacked by depth, and
 * the dialogs also receive the sound controller's transform. Entrence is created early but gets
 * its references in the last lines, when the objects they point to exist.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/menu/SoundController.h"
#include "game/scenes/LoadingOverlayScreen.h"
#include "game/scenes/MessageBoxScreen.h"
#include "game/scenes/PrivacyDialogScreen.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/SoundControllerObject.h"
#include "game/startup/Entrence.h"
#include "game/startup/GameLoader.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{

UIRect* BuildLogo(Transform* aParent, int aDepth)
{
    using namespace Widgets;
    // Larger than the labels on it, so it serves as a plain black backdrop; the labels take the
    // next depth to draw over it.
    UISprite* logo = Solid("ZQVGames", aParent, 2400, 1400, Theme::BLACK, aDepth);
    Label("Title", logo->GetTransform(), "ZQV GAMES", 72, 900, 100, aDepth + 1, Vector3(0.0f, 20.0f, 0.0f));
    Label("Subtitle", logo->GetTransform(), "PRESENTS", 28, 900, 40, aDepth + 1, Vector3(0.0f, -60.0f, 0.0f));
    return logo;
}
} // namespace

void ShellScenes::BuildEntrence(Scene&)
{
    InstallInterface();
    // The flow comes first, so that its first-run language is set before the labels show.
    auto* entrence = GameObject::Create("Entrence")->AddComponent<Entrence>();
    GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    SoundController* sound = BuildSoundController();
    Transform* soundTransform = sound->GetTransform();

    UIRoot* root = Widgets::Root("UI Root");
    Transform* rootTransform = root->GetTransform();
    // The base depths lie far apart to leave each screen room for its own layers: the logo uses 10
    // and 11, well below the privacy dialog at 100, and the loading overlay at 400 lies over the
    // rest.
    UIRect* logo = BuildLogo(rootTransform, 10);
    PrivacyDialog* privacy = BuildPrivacyDialog(rootTransform, soundTransform, 100);
    IosAttDialog* att = BuildIosAttDialog(rootTransform, soundTransform, 200);
    BuildMessageBox(rootTransform, soundTransform, 300);
    UILoadingScene* overlay = BuildLoadingOverlay(rootTransform, 400);

    // The service objects of the platform layer start switched off and are switched on once
    // consent is known.
    GameObject* adverts = GameObject::Create("ZQVAdsManager");
    adverts->SetActive(false);
    GameObject* analytics = GameObject::Create("ZQVAnalytics");
    analytics->SetActive(false);

    // These assignments come after AddComponent, so nothing Entrence does while it is being added
    // can rely on them.
    entrence->LoadingScene = overlay;
    entrence->ZQVGames = logo;
    entrence->AdvertNetworkObject = adverts;
    entrence->AnalyticsObject = analytics;
    entrence->mPrivacyDialog = privacy;
    entrence->mIosAttDialog = att;
}

} // namespace vel
