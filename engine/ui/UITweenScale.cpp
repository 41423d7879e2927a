/*
 * Scales the object linearly; from 1 to 2, an eased 0.5 gives 1.5.
 */
#include "engine/ui/UITweenScale.h"

#include "engine/core/Transform.h"

namespace vel
{

void UITweenScale::OnSample(float aEased)
{
    GetTransform()->SetLocalScale(mFrom + (mTo - mFrom) * aEased);
}

} // namespace vel
