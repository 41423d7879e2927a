#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace vel
{

// Tweens the object's local position between From and To.
class UITweenPosition : public UITweener
{
public:
    Vector3 mFrom;
    Vector3 mTo;

protected:
    void OnSample(float aEased) override;
};

} // namespace vel
