/*
 * Builds tween records for moving and scaling an object and hands them to the tween manager. Each
 * public tween method takes the common settings from Record, then adds a begin step that reads the
 * transform and an apply step that blends between two values by the progress it is given. Every
 * step looks the object up again through a Ref, so a destroyed target is skipped rather than
 * written to.
 */
#include "game/shell/TweenMoves.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

#include <memory>

namespace vel
{
namespace
{
// Fills in the parts shared by all the tweens here. The caller must still set mBegin and mApply,
// which decide what the tween reads and writes.
TweenRecord Record(GameObject& aObject, ETweenKind aKind, float aTime, float aDelay, EEase aEase,
                   std::function<void()> aOnStart, std::function<void()> aOnComplete)
{
    TweenRecord record;
    record.mKind = aKind;
    record.mTarget = &aObject;
    Ref<GameObject> object(&aObject);
    // The raw mTarget pointer cannot tell whether the object still exists, so the liveness test
    // goes through the Ref.
    record.mTargetAlive = [object] { return object.Get() != nullptr; };
    record.mSettings.mTime = aTime;
    record.mSettings.mDelay = aDelay;
    record.mSettings.mEase = aEase;
    record.mSettings.mOnStart = std::move(aOnStart);
    record.mSettings.mOnComplete = std::move(aOnComplete);
    return record;
}
} // namespace

void TweenMoves::Place(Transform& aTransform, const Vector3& aPosition, bool aIsLocal)
{
    if (aIsLocal)
        aTransform.SetLocalPosition(aPosition);
    else
        aTransform.SetPosition(aPosition);
}

void TweenMoves::Move(GameObject& aObject, const Vector3& aTo, float aTime, float aDelay, EEase aEase, bool aIsLocal,
                      std::function<void()> aOnStart, std::function<void()> aOnComplete)
{
    TweenRecord record =
        Record(aObject, ETweenKind::eMove, aTime, aDelay, aEase, std::move(aOnStart), std::move(aOnComplete));
    // The begin and apply lambdas each hold their own captures, so the start position lives on the
    // heap where one can write it and the other read it.
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> object(&aObject);
    record.mBegin = [object, from, aIsLocal] {
        if (GameObject* live = object.Get())
            *from = aIsLocal ? live->GetTransform()->LocalPosition() : live->GetTransform()->Position();
    };
    // Linear blend: from x = 10 to x = 30, a progress of 0.25 gives 10 + 20 * 0.25 = 15. Place
    // must get the same aIsLocal as the read above, or the two ends would be in different spaces.
    record.mApply = [object, from, aTo, aIsLocal](float aT) {
        if (GameObject* live = object.Get())
            Place(*live->GetTransform(), *from + (aTo - *from) * aT, aIsLocal);
    };
    TweenManager::Instance().Start(std::move(record));
}

void TweenMoves::ScaleTo(GameObject& aObject, const Vector3& aTo, float aTime, float aDelay, EEase aEase,
                         std::string aName, std::function<void()> aOnStart, std::function<void()> aOnComplete)
{
    TweenRecord record =
        Record(aObject, ETweenKind::eScale, aTime, aDelay, aEase, std::move(aOnStart), std::move(aOnComplete));
    record.mSettings.mName = std::move(aName);
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> object(&aObject);
    record.mBegin = [object, from] {
        if (GameObject* live = object.Get())
            *from = live->GetTransform()->LocalScale();
    };
    record.mApply = [object, from, aTo](float aT) {
        if (GameObject* live = object.Get())
            live->GetTransform()->SetLocalScale(*from + (aTo - *from) * aT);
    };
    TweenManager::Instance().Start(std::move(record));
}

void TweenMoves::ScaleFrom(GameObject& aObject, const Vector3& aFrom, float aTime, float aDelay, EEase aEase,
                           std::string aName, std::function<void()> aOnStart, std::function<void()> aOnComplete)
{
    TweenRecord record =
        Record(aObject, ETweenKind::eScale, aTime, aDelay, aEase, std::move(aOnStart), std::move(aOnComplete));
    record.mSettings.mName = std::move(aName);
    auto to = std::make_shared<Vector3>();
    Ref<GameObject> object(&aObject);
    // The current scale has to be saved before aFrom overwrites it, as it is the value the tween
    // ends on.
    record.mBegin = [object, to, aFrom] {
        if (GameObject* live = object.Get())
        {
            *to = live->GetTransform()->LocalScale();
            live->GetTransform()->SetLocalScale(aFrom);
        }
    };
    // The blend runs from aFrom to the saved scale: from 0 to a saved 2, half progress gives 1.
    record.mApply = [object, to, aFrom](float aT) {
        if (GameObject* live = object.Get())
            live->GetTransform()->SetLocalScale(aFrom + (*to - aFrom) * aT);
    };
    TweenManager::Instance().Start(std::move(record));
}

} // namespace vel
