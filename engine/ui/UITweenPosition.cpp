/*
 * Moves the object along a straight line; an eased 1.5 overshoots by half.
 */
#include "engine/ui/UITweenPosition.h"

#include "engine/core/Transform.h"

namespace vel
{

void UITweenPosition::OnSample(float aEased)
{
    GetTransform()->SetLocalPosition(mFrom + (mTo - mFrom) * aEased);
}

} // namespace vel
