/*
 * Runs two independent jobs: easing the sound level toward a target on a coroutine, and passing
 * the per-frame call on to the registered flare adjusters. The level persists between changes, so
 * each new one starts from wherever the last had got to.
 */
#include "game/world/environment/EnvManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/world/environment/ILensFlareAdjust.h"

#include <algorithm>

namespace vel
{

void EnvManager::SetSoundLevelSmoothly(float aVal, float aTime)
{
    // The old fade must end first, or two steps would pull the level toward different targets.
    mSoundVolumeThread.Cancel();
    mSoundVolumeThread.Tick(
        *this, aTime + END_MARGIN_SECONDS,
        [this, aVal, aTime]
        {
            mSmoothSoundVolume = mSoundVolumeDamp.SmoothDamp(mSmoothSoundVolume, aVal, aTime, Mathf::Infinity,
                                                             Time::UnscaledDeltaTime());
        },
        [this, aVal] { mSmoothSoundVolume = aVal; });
}

void EnvManager::Add(Behaviour& aAdjuster)
{
    if (dynamic_cast<ILensFlareAdjust*>(&aAdjuster) == nullptr)
        return;
    // Entries are compared by object address.
    const bool known = std::any_of(mLensFlareList.begin(), mLensFlareList.end(),
                                   [&](const Ref<Behaviour>& aEntry) { return aEntry.Get() == &aAdjuster; });
    if (!known)
        mLensFlareList.emplace_back(&aAdjuster);
}

void EnvManager::AdjustAll()
{
    // dynamic_cast turns a null pointer into null, so an entry without an object is skipped.
    for (const Ref<Behaviour>& entry : mLensFlareList)
        if (auto* adjuster = dynamic_cast<ILensFlareAdjust*>(entry.Get()))
            adjuster->AdjustBrightness();
}

} // namespace vel
