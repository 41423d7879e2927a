#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/SimulatedAdNetwork.h"

#include <functional>
#include <memory>
#include <string_view>

namespace vel
{

// One advertising network behind the operations every network shares: load, readiness and
// show of a rewarded video, and the two events of a finished load and a finished video.
// Interstitials are part of the face but nothing shows them. Each wrapper owns its simulated
// library (SimulatedAdNetwork) and lives for the whole run.
class ZQVAdsInterface : public Behaviour
{
public:
    Event<bool> OnRewardedVideoLoadEvent;
    Event<bool> OnRewardedVideoWatchedEvent;

    void ThrowOnRewardedVideoLoadEvent(bool aSuccess);
    void ThrowOnRewardedVideoWatchedEvent(bool aSuccess);
    bool PrivacyPolicyAccepted() const;
    void Log(std::string_view /*aMessage*/) {}

    virtual void LoadInterstitialAd(std::function<void(bool)> aOnLoad) = 0;
    virtual void ShowInterstitialAd(std::function<void()> aOnShow, std::function<void()> aOnDismiss) = 0;
    virtual bool IsInterstialAdReady() const = 0;
    virtual void LoadRewardedVideoAd() = 0;
    virtual void ShowRewardedVideoAd() = 0;
    virtual bool IsRewardedVideoAdReady() const = 0;

    // The simulated library (tests tune it and wait for its worker).
    SimulatedAdNetwork& Network() { return *mNetwork; }

protected:
    void Update() override;
    void MakeNetwork(std::string aName, std::string_view aSection, SimulatedAdNetwork::Settings aDefaults,
                     bool aWorkerThread);

    // Declared last of the base, so it (and its worker thread) goes before anything else.
    std::unique_ptr<SimulatedAdNetwork> mNetwork;
};

// The wrappers' Instance: the held one while it lives, else the first in the loaded scenes,
// else a new object carrying a TMade named aObjectName; kept across scene loads. aTaken tells
// whether it had to be found or made.
template <class TBase, class TMade>
TBase& FindOrMakeAdsWrapper(Ref<TBase>& aHeld, const char* aObjectName, bool& aTaken)
{
    aTaken = false;
    if (TBase* held = aHeld.Get())
        return *held;
    aTaken = true;
    TBase* found = Object::FindObjectOfType<TBase>();
    if (!found)
        found = GameObject::Create(aObjectName)->AddComponent<TMade>();
    Object::DontDestroyOnLoad(found->GetGameObject());
    aHeld = found;
    return *found;
}

} // namespace vel
