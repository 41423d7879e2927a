/*
 * Passes each touch record to the recognizer and invokes the matching event for each gesture that
 * comes back, in order. The recognizer has finished its update before a handler runs, so during
 * OnTap, OnDragEnd or OnSwipe from a lift the finger is already removed.
 */
#include "engine/input/Gestures.h"

namespace vel
{

Gestures& Gestures::Instance()
{
    static Gestures sInstance;
    return sInstance;
}

void Gestures::Began(int aId, float aX, float aY, float aTime, bool aIsMouse, int aButton)
{
    RaiseAll(mRecognizer.Began(aId, aX, aY, aTime, aIsMouse, aButton));
}

void Gestures::Moved(int aId, float aX, float aY, float aTime)
{
    RaiseAll(mRecognizer.Moved(aId, aX, aY, aTime));
}

void Gestures::Ended(int aId, float aX, float aY, float aTime)
{
    RaiseAll(mRecognizer.Ended(aId, aX, aY, aTime));
}

void Gestures::Cancelled(int aId)
{
    RaiseAll(mRecognizer.Cancelled(aId));
}

void Gestures::Reset()
{
    // Drops the fingers without raising their drag ends; the settings and the event subscriptions
    // stay. RaiseAll walks a separate list, so a handler may call this.
    mRecognizer = GestureRecognizer(mRecognizer.Settings());
}

void Gestures::RaiseAll(const std::vector<Gesture>& aGestures)
{
    for (const Gesture& gesture : aGestures)
        Raise(gesture);
}

void Gestures::Raise(const Gesture& aGesture)
{
    switch (aGesture.mType)
    {
    case EGestureType::eTap:
        OnTap.Invoke(aGesture);
        break;
    case EGestureType::eDragStart:
        OnDragStart.Invoke(aGesture);
        break;
    case EGestureType::eDrag:
        OnDragging.Invoke(aGesture);
        break;
    case EGestureType::eDragEnd:
        OnDragEnd.Invoke(aGesture);
        break;
    case EGestureType::eSwipe:
        OnSwipe.Invoke(aGesture);
        break;
    }
}

} // namespace vel
