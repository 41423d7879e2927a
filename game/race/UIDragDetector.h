#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

// Put on a widget that takes touches, so that dragging on it still reaches whoever follows
// the gesture package's drags (the showroom camera): each drag step is raised as a
// one-finger drag at the touch's position as a fraction of the screen.
class UIDragDetector : public Behaviour, public IUIEventHandlerInterface
{
public:
    void OnUIDrag(const Vector2& aPixelDelta) override { OnDrag(aPixelDelta); }
    void OnDrag(const Vector2& aDelta);
};

} // namespace vel
