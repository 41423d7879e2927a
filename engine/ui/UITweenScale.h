#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace vel
{

// Tweens the object's local scale between From and To.
class UITweenScale : public UITweener
{
public:
    Vector3 mFrom = Vector3::One();
    Vector3 mTo = Vector3::One();

protected:
    void OnSample(float aEased) override;
};

} // namespace vel
