#pragma once

#include "engine/core/Event.h"
#include "engine/input/GestureRecognizer.h"

namespace vel
{

// The gesture package: taps, drags and swipes recognised from every touch (the mouse counts as
// a touch). The interface system feeds it; game code subscribes.
class Gestures
{
public:
    static Gestures& Instance();

    Event<const Gesture&> OnTap;
    Event<const Gesture&> OnDragStart;
    Event<const Gesture&> OnDragging;
    Event<const Gesture&> OnDragEnd;
    Event<const Gesture&> OnSwipe;

    // Touch records in screen pixels; aTime in seconds of real time.
    void Began(int aId, float aX, float aY, float aTime, bool aIsMouse = false, int aButton = 0);
    void Moved(int aId, float aX, float aY, float aTime);
    void Ended(int aId, float aX, float aY, float aTime);
    void Cancelled(int aId);

    // Raises a gesture made elsewhere (a drag-detector widget reports its drags here).
    void Raise(const Gesture& aGesture);

    void Reset();
    void SetSettings(const GestureSettings& aSettings) { mRecognizer = GestureRecognizer(aSettings); }

private:
    void RaiseAll(const std::vector<Gesture>& aGestures);

    GestureRecognizer mRecognizer;
};

} // namespace vel
