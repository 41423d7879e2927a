/*
 * Packs a fade of one rect into a tween record and starts it; the callbacks reach the rect through
 * a Ref, so one destroyed in mid-fade ends the tween.
 */
#include "engine/ui/UIAlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

#include <utility>

namespace vel
{

uint64_t UIAlphaTween::AlphaTo(UIRect* aRect, float aTo, const TweenSettings& aSettings)
{
    if (!aRect)
        return 0;
    TweenRecord record;
    record.mKind = ETweenKind::eAlpha;
    record.mTarget = aRect->GetGameObject();
    record.mSettings = aSettings;
    Ref<UIRect> rect(aRect);
    record.mFrom.x = aRect->Alpha();
    record.mTargetAlive = [rect] { return rect.Get() != nullptr; };
    record.mBegin = [rect](TweenRecord& aRecord)
    {
        if (UIRect* r = rect.Get())
            aRecord.mFrom.x = r->Alpha();
    };
    record.mApply = [rect, aTo](const TweenRecord& aRecord, float aT)
    {
        // The end value is set exactly, free of rounding; from 1 to 0.2, an aT of 0.5 gives 0.6.
        if (UIRect* r = rect.Get())
            r->SetAlpha(aT >= 1.0f ? aTo : aRecord.mFrom.x + (aTo - aRecord.mFrom.x) * aT);
    };
    return TweenManager::Instance().Start(std::move(record));
}

} // namespace vel
