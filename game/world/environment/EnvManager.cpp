#include "game/world/environment/EnvManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace vel
{

void EnvManager::SetSoundLevelSmoothly(float aVal, float aTime)
{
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

} // namespace vel
