/*
 * Sets the object's alpha between two values at each sample; without a UIRect nothing happens.
 */
#include "engine/ui/UITweenAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace vel
{

void UITweenAlpha::OnSample(float aEased)
{
    if (UIRect* rect = GetGameObject()->GetComponent<UIRect>())
        rect->SetAlpha(mFrom + (mTo - mFrom) * aEased);
}

} // namespace vel
