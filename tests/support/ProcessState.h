#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StorageNotice.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/RemoteConfig.h"
#include "game/data/SettingsFile.h"
#include "game/interfaces/RaceClock.h"
#include "game/multiplayer/PeerMessageWarnings.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/LocalNotificationScheduler.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "game/shell/utils/ZQVFPS.h"

namespace vel::test
{

// Puts back everything a case can change that outlives its objects, so a program run whole
// (in any order) sees every case start as a fresh process would. Call after the engine's
// shutdown.
inline void ResetProcessState()
{
    SceneManager::OnSceneLoaded().Clear();
    SceneManager::OnSceneUnloaded().Clear();
    SceneManager::ClearRegistrations();
    Templates::Clear();
    Time::SetRealtimeSource({});
    Input::Reset();
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            Physics::IgnoreLayerCollision(a, b, false);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    RenderSettings::Reset();
    QualitySettings::SetLevel(1);
    TweenManager::Instance().Clear();
    UISystem::Instance().Reset();
    Random::SetShared(0);
    Device::SetSystemLanguage("");
    Device::ClearQuit();
    Log::SetMinimumLevel(ELogLevel::eInfo);
    PreferenceStore::SetInstance(nullptr);
    StorageNotice::Clear();
    HttpService::SetInstance(nullptr);
    // The game's run-wide objects: the next use builds them from the store it then finds.
    PlayerPrefsCryp::ClearCache();
    GameScenario::DestroyInstance();
    ZQVFPS::DestroyInstance();
    RaceClock::SetDeltaTimeSource({});
    // The platform services and the settings they read.
    SettingsFile::SetText("");
    RemoteConfig::ResetRetrieveOnce();
    ZQVRewardedVideoManager::SetInstance(nullptr);
    GameServiceInterface::SetInstance(nullptr);
    LocalGameServicesPlatform::SetInstance(nullptr);
    LocalNotificationScheduler::SetInstance(nullptr);
    PeerMessageWarnings::Reset();
}

} // namespace vel::test
