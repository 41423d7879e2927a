/*
 * Builds tween records for numbers, positions and scales and hands them to the TweenManager, which
 * runs them. Each record carries closures: mBegin, where set, reads the start value once the delay
 * has passed, and mApply writes the value for the current progress. The closures hold a Ref to the
 * transform and look it up on each call, so they do nothing once it is gone. The stop and count
 * calls forward to the same manager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <memory>

namespace vel
{

namespace
{

// Fills in what all the tween kinds share. mTarget serves for matching in stop and count, while
// mTargetAlive lets the manager drop the tween when the object is gone. With no object there is no
// such test, and the tween counts as alive until it ends or is stopped.
TweenRecord Record(GameObject* aObject, ETweenKind aKind, const TweenSettings& aSettings)
{
    TweenRecord record;
    record.mKind = aKind;
    record.mTarget = aObject;
    record.mSettings = aSettings;
    if (aObject)
    {
        Ref<GameObject> ref(aObject);
        record.mTargetAlive = [ref] { return ref.Get() != nullptr; };
    }
    return record;
}

Vector3 Lerp(const Vector3& aA, const Vector3& aB, float aT)
{
    return aA + (aB - aA) * aT;
}

} // namespace

// A sine of two and a half periods under an exponential decay: 0.1 gives about 0.67 and 0.3 about
// -0.30. The ends return exactly 0, so a punched scale finishes on its base without a rounding
// remainder.
float Tween::Punch(float aT)
{
    if (aT <= 0.0f || aT >= 1.0f)
        return 0.0f;
    constexpr float PI = 3.14159265358979f;
    return std::exp(-4.0f * aT) * std::sin(aT * PI * 5.0f);
}

uint64_t Tween::Value(GameObject* aOwner, float aFrom, float aTo, const TweenSettings& aSettings,
                      Function<void(float)> aOnUpdate)
{
    TweenRecord record = Record(aOwner, ETweenKind::eValue, aSettings);
    record.mApply = [aFrom, aTo, update = std::move(aOnUpdate)](const TweenRecord&, float aT)
    {
        // Progress is not clamped here, so a curve may carry the number past aTo: eBackOut from 0
        // to 10 reports about 10.88 at half time.
        if (update)
            update(aFrom + (aTo - aFrom) * aT);
    };
    return TweenManager::Instance().Start(std::move(record));
}

uint64_t Tween::MoveTo(GameObject* aObject, const Vector3& aTarget, const TweenSettings& aSettings,
                       bool aLocal)
{
    if (!aObject)
        return 0;
    TweenRecord record = Record(aObject, ETweenKind::eMove, aSettings);
    Ref<Transform> transform(aObject->GetTransform());
    // Reading the start here rather than at the call means that movement during the delay is taken
    // into account. It must use the same space as mApply, hence aLocal in both.
    record.mBegin = [transform, aLocal](TweenRecord& aRecord)
    {
        if (Transform* t = transform.Get())
            aRecord.mFrom = aLocal ? t->LocalPosition() : t->Position();
    };
    record.mApply = [transform, aTarget, aLocal](const TweenRecord& aRecord, float aT)
    {
        Transform* t = transform.Get();
        if (!t)
            return;
        // The end uses aTarget itself, since the interpolation could miss it by a rounding error.
        const Vector3 p = aT >= 1.0f ? aTarget : Lerp(aRecord.mFrom, aTarget, aT);
        if (aLocal)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return TweenManager::Instance().Start(std::move(record));
}

uint64_t Tween::ScaleTo(GameObject* aObject, const Vector3& aTarget, const TweenSettings& aSettings)
{
    if (!aObject)
        return 0;
    TweenRecord record = Record(aObject, ETweenKind::eScale, aSettings);
    Ref<Transform> transform(aObject->GetTransform());
    record.mBegin = [transform](TweenRecord& aRecord)
    {
        if (Transform* t = transform.Get())
            aRecord.mFrom = t->LocalScale();
    };
    record.mApply = [transform, aTarget](const TweenRecord& aRecord, float aT)
    {
        if (Transform* t = transform.Get())
            t->SetLocalScale(aT >= 1.0f ? aTarget : Lerp(aRecord.mFrom, aTarget, aT));
    };
    return TweenManager::Instance().Start(std::move(record));
}

uint64_t Tween::ScaleFrom(GameObject* aObject, const Vector3& aFrom, const TweenSettings& aSettings)
{
    if (!aObject)
        return 0;
    Transform* t = aObject->GetTransform();
    // The scale to return to must be read before the next line overwrites it.
    const Vector3 to = t->LocalScale();
    t->SetLocalScale(aFrom);
    TweenRecord record = Record(aObject, ETweenKind::eScale, aSettings);
    Ref<Transform> transform(t);
    // Both ends are fixed at the call, so there is no mBegin. During a delay the object stays at
    // aFrom, as this runs only after it.
    record.mApply = [transform, aFrom, to](const TweenRecord&, float aT)
    {
        if (Transform* tr = transform.Get())
            tr->SetLocalScale(aT >= 1.0f ? to : Lerp(aFrom, to, aT));
    };
    return TweenManager::Instance().Start(std::move(record));
}

uint64_t Tween::PunchScale(GameObject* aObject, const Vector3& aAmount, const TweenSettings& aSettings)
{
    if (!aObject)
        return 0;
    TweenRecord record = Record(aObject, ETweenKind::ePunchScale, aSettings);
    // Punch needs the plain elapsed fraction, so the ease in the settings has no effect on this
    // tween.
    record.mRawProgress = true;
    Ref<Transform> transform(aObject->GetTransform());
    record.mFrom = aObject->GetTransform()->LocalScale();
    record.mBegin = [transform](TweenRecord& aRecord)
    {
        if (Transform* t = transform.Get())
            aRecord.mFrom = t->LocalScale();
    };
    record.mApply = [transform, aAmount](const TweenRecord& aRecord, float aT)
    {
        // The offset is added to the starting scale, not to the current one, so it does not build
        // up from frame to frame.
        if (Transform* t = transform.Get())
            t->SetLocalScale(aRecord.mFrom + aAmount * Punch(aT));
    };
    return TweenManager::Instance().Start(std::move(record));
}

int Tween::StopByName(const std::string& aName)
{
    return TweenManager::Instance().StopByName(aName);
}

// Matches on both object and kind. Null matches the tweens started without an owner, as Value
// allows.
int Tween::Stop(GameObject* aObject, ETweenKind aKind)
{
    return TweenManager::Instance().Stop(aObject, aKind);
}

int Tween::StopAll(GameObject* aObject)
{
    return TweenManager::Instance().StopAll(aObject);
}

int Tween::Count(GameObject* aObject, ETweenKind aKind)
{
    return TweenManager::Instance().Count(aObject, aKind);
}

int Tween::Count(ETweenKind aKind)
{
    return TweenManager::Instance().Count(aKind);
}

} // namespace vel
