/*
 * Makes a widget's scale spring around its resting value, once or several times in a row. The
 * constructor stops other scale tweens on the object, records the resting scale and starts the
 * first step through TweenStep. Each step ends by starting the next or by finishing the
 * transition, and all steps share one State that carries the repeat count and the tween name.
 */
#include "game/shell/TweenedPunchScaleTransition.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace vel
{
namespace
{
// A decaying spring: 0 at both ends.
float Punch(float aT)
{
    // The formula alone leaves about 0.0008 at aT = 1, so the ends are forced to zero and the
    // scale comes to rest exactly.
    if (aT <= 0.0f || aT >= 1.0f)
        return 0.0f;
    constexpr float PERIOD = 0.3f;
    // The first peak is near a quarter period: at aT = 0.075 the sine is 1 and the decay about
    // 0.59, so an amount of 0.2 adds roughly 0.12.
    return std::pow(2.0f, -10.0f * aT) * std::sin(aT * 2.0f * Mathf::PI / PERIOD);
}
} // namespace

TweenedPunchScaleTransition::TweenedPunchScaleTransition(UIRect* aWidget, const Vector3& aAmount, float aTime,
                                                         float aDelay, int aNumRepeat,
                                                         std::function<void()> aOnComplete)
    : mState(std::make_shared<State>())
{
    if (aOnComplete)
        mState->mOnComplete.Add(std::move(aOnComplete));
    mState->mAmount = aAmount;
    mState->mNumRepeat = aNumRepeat;
    mState->mDelay = aDelay;
    mState->mTime = aTime;
    if (!aWidget)
        return;
    GameObject* object = aWidget->GetGameObject();
    TweenManager::Instance().Stop(object, ETweenKind::ePunchScale);
    TweenManager::Instance().Stop(object, ETweenKind::eScale);
    // Read once for all repeats, so the steps swing around the same scale and cannot drift.
    mState->mInitialScale = object->GetTransform()->LocalScale();
    aWidget->SetAlpha(1.0f);
    mState->mWidget = aWidget;
    mState->mId = sId++;
    TweenManager& tweens = TweenManager::Instance();
    if (tweens.Count(ETweenKind::eScale) == 0 && tweens.Count(ETweenKind::ePunchScale) == 0)
        TweenStep(mState);
}

void TweenedPunchScaleTransition::TweenStep(const std::shared_ptr<State>& aState)
{
    UIRect* widget = aState->mWidget.Get();
    if (!widget)
        return;
    aState->mRunning = true;
    GameObject* object = widget->GetGameObject();
    TweenRecord record;
    record.mKind = ETweenKind::ePunchScale;
    record.mTarget = object;
    Ref<GameObject> target(object);
    record.mTargetAlive = [target] { return target.Get() != nullptr; };
    record.mRawProgress = true;
    record.mApply = [target, aState](float aT) {
        if (GameObject* live = target.Get())
            live->GetTransform()->SetLocalScale(aState->mInitialScale + aState->mAmount * Punch(aT));
    };
    record.mSettings.mTime = aState->mTime;
    record.mSettings.mDelay = aState->mDelay;
    record.mSettings.mName = std::to_string(aState->mId);
    // True on the last step. With aNumRepeat = 3 the difference is 3, 2, then 1, giving three
    // punches; values of 1 or less give a single one.
    if (aState->mNumRepeat - aState->mRepeatCount < 2)
        record.mSettings.mOnComplete = [aState] {
            aState->mRunning = false;
            aState->mOnComplete.Invoke();
            if (UIRect* live = aState->mWidget.Get())
                live->GetTransform()->SetLocalScale(aState->mInitialScale);
        };
    else
        record.mSettings.mOnComplete = [aState] {
            ++aState->mRepeatCount;
            // The new step uses the stored settings again, so mDelay is waited before each repeat
            // too.
            TweenStep(aState);
        };
    TweenManager::Instance().Start(std::move(record));
}

void TweenedPunchScaleTransition::Cancel()
{
    // The id does not change between repeats, so the name matches whichever step is current.
    if (mState->mRunning)
        TweenManager::Instance().StopByName(std::to_string(mState->mId));
}

} // namespace vel
