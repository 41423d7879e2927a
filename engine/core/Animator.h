#pragma once

#include "engine/core/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vel
{

// Plays one looping transform animation on its object: each frame the clip's pose at the
// play time, as an offset from the pose the object had when playback began. Stopping puts
// the object back at that rest pose. The clip list stands for a controller whose first clip
// is its default state.
class Animator : public Behaviour
{
public:
    std::vector<std::shared_ptr<const AnimationClip>> Clips;

    // Play-time seconds per game second; 0 holds the pose.
    float Speed() const { return mSpeed; }
    void SetSpeed(float aSpeed) { mSpeed = aSpeed; }

    // Starts the named clip at a normalised time (0..1 of its length, taken round the loop).
    // One layer only: any other layer, or an unknown clip, plays nothing and answers false.
    bool Play(std::string_view aClip, int aLayer = 0, float aNormalizedTime = 0.0f);
    void Stop();
    bool IsPlaying() const { return mClip != nullptr; }
    const AnimationClip* CurrentClip() const { return mClip; }
    // Play time as a share of the clip's length, 0..1.
    float NormalizedTime() const;
    // The name of the first clip (the default state), empty without clips.
    std::string_view FirstClipName() const;

    void Update() override;

private:
    void Apply();

    const AnimationClip* mClip = nullptr;
    float mSpeed = 1.0f;
    float mTime = 0.0f;
    Vector3 mRestPosition;
    Quaternion mRestRotation;
    Vector3 mRestScale = Vector3::One();
};

} // namespace vel
