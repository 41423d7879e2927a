/*
 * Moves a transform by a looping clip, relative to a stored rest pose. Play sets the clip and the
 * time, Update advances the time, and Apply writes the rest pose combined with the sampled offset;
 * Stop writes the rest pose back. Because Apply starts from the rest pose and not from the current
 * one, offsets do not build up over frames.
 */
#include "engine/core/Animator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace vel
{

bool Animator::Play(std::string_view aClip, int aLayer, float aNormalizedTime)
{
    if (aLayer != 0)
        return false;
    const AnimationClip* found = nullptr;
    for (const auto& clip : Clips)
        if (clip && clip->Name == aClip)
        {
            found = clip.get();
            break;
        }
    if (found == nullptr)
        return false;
    // A clip that replaces another keeps the first one's rest pose.
    if (mClip == nullptr)
        if (Transform* transform = GetTransform())
        {
            mRestPosition = transform->LocalPosition();
            mRestRotation = transform->LocalRotation();
            mRestScale = transform->LocalScale();
        }
    // A plain pointer to a clip owned through Clips: the clip must stay alive while it plays,
    // since Update reads it again.
    mClip = found;
    // Only the fraction counts: 1.25 on a 2 second clip starts at 0.5 seconds.
    mTime = Mathf::Repeat(aNormalizedTime, 1.0f) * found->Length;
    // Shows the starting pose at once instead of at the next Update.
    Apply();
    return true;
}

void Animator::Stop()
{
    if (mClip == nullptr)
        return;
    mClip = nullptr;
    mTime = 0.0f;
    if (Transform* transform = GetTransform())
    {
        transform->SetLocalPositionAndRotation(mRestPosition, mRestRotation);
        transform->SetLocalScale(mRestScale);
    }
}

float Animator::NormalizedTime() const
{
    return mClip != nullptr && mClip->Length > 0.0f ? mTime / mClip->Length : 0.0f;
}

std::string_view Animator::FirstClipName() const
{
    return Clips.empty() || !Clips.front() ? std::string_view() : std::string_view(Clips.front()->Name);
}

void Animator::Update()
{
    if (mClip == nullptr)
        return;
    // A clip of zero length has nothing to wrap by, so its time stays at 0.
    mTime = mClip->Length > 0.0f ? Mathf::Repeat(mTime + Time::DeltaTime() * mSpeed, mClip->Length) : 0.0f;
    Apply();
}

void Animator::Apply()
{
    Transform* transform = GetTransform();
    if (mClip == nullptr || transform == nullptr)
        return;
    const AnimationKey pose = mClip->Sample(mTime);
    transform->SetLocalPositionAndRotation(mRestPosition + pose.Position,
                                           mRestRotation * Quaternion::Euler(pose.Euler));
    transform->SetLocalScale(Vector3::Scale(mRestScale, pose.Scale));
}

} // namespace vel
