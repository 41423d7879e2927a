#pragma once

namespace vel
{

// An object whose lens flares follow their distance to the main camera; the environment
// manager calls AdjustBrightness on every registered one once per frame after the updates.
class ILensFlareAdjust
{
public:
    virtual ~ILensFlareAdjust() = default;
    virtual void AdjustBrightness() = 0;
    virtual bool AdjustmentEnabled() const = 0;
    virtual void SetAdjustmentEnabled(bool aEnabled) = 0;
};

} // namespace vel
