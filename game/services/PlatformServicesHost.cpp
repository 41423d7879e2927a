/*
 * Starts the game-wide services and turns function keys into their screens. Install makes one host
 * object that outlives scene loads and returns the same one afterwards. Awake starts the services,
 * and Update polls the keys and calls the matching service. Opening the cloud save may need a
 * sign-in first, whose callback then comes back to the same method.
 */
#include "game/services/PlatformServicesHost.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServiceScreens.h"
#include "game/services/UISaveLoad.h"
#include "game/services/ZQVGameAnalytics.h"
#include "game/services/ZQVRewardedVideoManager.h"

namespace vel
{

PlatformServicesHost& PlatformServicesHost::Install()
{
    if (PlatformServicesHost* held = mInstance.Get())
        return *held;
    GameObject* object = GameObject::Create("PlatformServicesHost");
    Object::DontDestroyOnLoad(object);
    PlatformServicesHost* host = object->AddComponent<PlatformServicesHost>();
    mInstance = host;
    return *host;
}

void PlatformServicesHost::Awake()
{
    ZQVGameAnalytics::Instance();
    NotificationManager::Instance().Init();
    // A player signed in on an earlier run is signed in again without a screen.
    GameServiceInterface::Instance().SignIn({}, true);
}

void PlatformServicesHost::OpenCloudSave()
{
    GameServiceInterface& services = GameServiceInterface::Instance();
    if (!services.IsSaveLoadAuthenticated())
    {
        // The callback holds a Ref instead of this, so an answer that comes after the host is
        // destroyed does nothing. A successful sign-in enters OpenCloudSave again from the top.
        Ref<PlatformServicesHost> self(this);
        services.SignIn(
            [self](bool aSignedIn)
            {
                if (PlatformServicesHost* host = self.Get(); host && aSignedIn)
                    host->OpenCloudSave();
            },
            false);
        return;
    }
    // The panel is built at first use and reused while the Ref still resolves; a destroyed panel
    // is built anew.
    UISaveLoad* panel = mCloudSave.Get();
    if (!panel)
    {
        panel = ServiceScreens::BuildSaveLoadOverlay();
        mCloudSave = panel;
    }
    if (!panel->IsOpen())
        panel->Show({});
}

void PlatformServicesHost::Update()
{
    // The keys form one chain, so at most one action runs per call, and F5 wins over the others
    // when several go down together.
    GameServiceInterface& services = GameServiceInterface::Instance();
    if (Input::GetKeyDown(EKeyCode::eF5))
        OpenCloudSave();
    else if (Input::GetKeyDown(EKeyCode::eF6))
        services.ShowLeaderboardUI();
    else if (Input::GetKeyDown(EKeyCode::eF7))
        services.ShowAchievementsUI();
    else if (Input::GetKeyDown(EKeyCode::eF9))
        ZQVRewardedVideoManager::Instance().ShowVideo(
            [](bool aWatched)
            {
                ServiceScreens::BuildToast(aWatched
                                               ? "THE VIDEO RAN TO ITS END (NOTHING IS PAID FROM THIS KEY)"
                                               : "NO REWARD: NO VIDEO READY, OR CLOSED EARLY");
            });
    else if (Input::GetKeyDown(EKeyCode::eF8))
    {
        if (services.IsAuthenticated())
            services.SignOut();
        else
            services.SignIn({}, false);
    }
}

} // namespace vel
