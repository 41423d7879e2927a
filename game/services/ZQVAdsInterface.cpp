/*
 * Raises the shared rewarded-video events for the network wrappers and drives their simulated
 * library. A derived wrapper calls MakeNetwork first; from then on the per-frame Update advances
 * that network, whose answers come back through the wrapper's listener.
 */
#include "game/services/ZQVAdsInterface.h"

#include "engine/core/Time.h"
#include "game/data/PlayerData.h"

namespace vel
{

void ZQVAdsInterface::ThrowOnRewardedVideoLoadEvent(bool aSuccess)
{
    if (!OnRewardedVideoLoadEvent.Empty())
        OnRewardedVideoLoadEvent.Invoke(aSuccess);
}

void ZQVAdsInterface::ThrowOnRewardedVideoWatchedEvent(bool aSuccess)
{
    if (!OnRewardedVideoWatchedEvent.Empty())
        OnRewardedVideoWatchedEvent.Invoke(aSuccess);
}

bool ZQVAdsInterface::PrivacyPolicyAccepted() const
{
    return PlayerData::Instance().PrivacyPolicyAccepted();
}

void ZQVAdsInterface::Update()
{
    // No network exists until MakeNetwork has run, so earlier frames do nothing.
    if (mNetwork)
        mNetwork->Advance(Time::UnscaledDeltaTime());
}

void ZQVAdsInterface::MakeNetwork(std::string aName, std::string_view aSection,
                                  SimulatedAdNetwork::Settings aDefaults, bool aWorkerThread)
{
    mNetwork = std::make_unique<SimulatedAdNetwork>(std::move(aName), aSection, aDefaults, aWorkerThread);
}

} // namespace vel
