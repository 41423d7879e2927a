#include "engine/core/AnimationClip.h"

#include "engine/math/Mathf.h"

namespace vel
{

AnimationKey AnimationClip::Sample(float aSeconds) const
{
    if (Keys.empty())
        return {};
    if (Keys.size() == 1 || Length <= 0.0f)
        return Keys.front();
    const float t = Mathf::Repeat(aSeconds, Length);
    std::size_t next = 0;
    while (next < Keys.size() && Keys[next].Time <= t)
        ++next;
    // Before the first key or past the last one the pose eases from the last key round to
    // the first, one loop later.
    const AnimationKey& a = Keys[next == 0 ? Keys.size() - 1 : next - 1];
    const AnimationKey& b = Keys[next == Keys.size() ? 0 : next];
    if (Step)
        return a;
    float span = b.Time - a.Time;
    float into = t - a.Time;
    if (span <= 0.0f)
        span += Length;
    if (into < 0.0f)
        into += Length;
    const float s = span > 0.0f ? Mathf::Clamp01(into / span) : 0.0f;
    AnimationKey pose;
    pose.Time = t;
    pose.Position = Vector3::LerpUnclamped(a.Position, b.Position, s);
    pose.Euler = Vector3::LerpUnclamped(a.Euler, b.Euler, s);
    pose.Scale = Vector3::LerpUnclamped(a.Scale, b.Scale, s);
    return pose;
}

} // namespace vel
