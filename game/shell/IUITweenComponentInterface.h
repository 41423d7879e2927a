#pragma once

namespace vel
{

// A tween component on an interface object that can be replayed from its beginning.
class IUITweenComponentInterface
{
public:
    virtual ~IUITweenComponentInterface() = default;
    virtual void ResetToBeginning() = 0;
    virtual void PlayForward() = 0;
};

} // namespace vel
