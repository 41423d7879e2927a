#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace vel
{

// The ears of the scene: sources are heard from this object's position and orientation (the
// first live listener counts). Pause and volume are global, as every source hears them; a source
// may ignore either.
class AudioListener : public Behaviour
{
public:
    ~AudioListener() override;

    static bool Pause();
    static void SetPause(bool aPause);
    static float Volume();
    // 0..1.
    static void SetVolume(float aVolume);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool mRegistered = false;
    bool mHasLastPosition = false;
    Vector3 mLastPosition;
    Vector3 mVelocity;
};

} // namespace vel
