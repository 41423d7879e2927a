#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace vel
{

// One key of a transform animation: an offset from the object's rest pose at a time (the
// position in the parent's axes).
struct AnimationKey
{
    float Time = 0.0f;
    Vector3 Position = Vector3::Zero();
    // Degrees, turned after the rest rotation.
    Vector3 Euler = Vector3::Zero();
    // Multiplies the rest scale.
    Vector3 Scale = Vector3::One();
};

// A looping transform animation: keys in time order over Length seconds, eased linearly
// (or held until the next key with Step), wrapping from the last key back to the first.
class AnimationClip
{
public:
    std::string Name;
    float Length = 1.0f;
    bool Step = false;
    std::vector<AnimationKey> Keys;

    // The pose at a time in seconds, taken round the loop; the rest pose without keys.
    AnimationKey Sample(float aSeconds) const;
};

} // namespace vel
