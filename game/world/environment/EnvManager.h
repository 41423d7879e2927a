#pragma once

#include "engine/core/Behaviour.h"
#include "game/shell/CoroutineThread.h"
#include "game/shell/ZQVSingleManager.h"
#include "game/shell/ZQVSmoothDamp.h"

namespace vel
{

// The race scene's master level for world sounds: every race sound multiplies its volume by it.
class EnvManager : public ZQVSingleManager<EnvManager>
{
public:
    // Moves the level to aVal within about aTime unscaled seconds; exactly aVal one frame after
    // aTime + 0.2 s. A new change interrupts a running one and keeps the smoother's motion.
    void SetSoundLevelSmoothly(float aVal, float aTime);
    float GetSmoothSoundLevel() const { return mSmoothSoundVolume; }

    static constexpr float END_MARGIN_SECONDS = 0.2f;

private:
    float mSmoothSoundVolume = 0.0f;
    ZQVSmoothDamp mSoundVolumeDamp;
    CoroutineThread mSoundVolumeThread;
};

} // namespace vel
