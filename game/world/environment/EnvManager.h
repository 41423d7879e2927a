#pragma once

#include "game/shell/ZQVSingleManager.h"

namespace vel
{

// Stand-in for the world sound level until the car subsystem lands: the race reads the level.
class EnvManager : public ZQVSingleManager<EnvManager>
{
public:
    float GetSmoothSoundLevel() const { return mSmoothSoundVolume; }

private:
    float mSmoothSoundVolume = 1.0f;
};

} // namespace vel
