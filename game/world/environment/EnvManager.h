#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/animation/ZQVSmoothDamp.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/CoroutineThread.h"

#include <vector>

namespace vel
{

class ILensFlareAdjust;

// The race scene's master level for world sounds (every race sound multiplies its volume by
// it) and the registry of lens-flare adjusters it drives once per frame after the updates.
class EnvManager : public ZQVSingleManager<EnvManager>
{
public:
    // Moves the level to aVal within about aTime unscaled seconds; exactly aVal one frame after
    // aTime + 0.2 s. A new change interrupts a running one and keeps the smoother's motion.
    void SetSoundLevelSmoothly(float aVal, float aTime);
    float GetSmoothSoundLevel() const { return mSmoothSoundVolume; }

    // aAdjuster must also be an ILensFlareAdjust; adding one twice keeps one entry.
    void Add(Behaviour& aAdjuster);
    std::size_t AdjusterCount() const { return mLensFlareList.size(); }
    // The per-frame pass; runs from LateUpdate.
    void AdjustAll();
    void LateUpdate() override { AdjustAll(); }

    static constexpr float END_MARGIN_SECONDS = 0.2f;

private:
    float mSmoothSoundVolume = 0.0f;
    ZQVSmoothDamp mSoundVolumeDamp;
    CoroutineThread mSoundVolumeThread;
    std::vector<Ref<Behaviour>> mLensFlareList;
};

} // namespace vel
