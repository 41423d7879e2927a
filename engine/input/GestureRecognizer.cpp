/*
 * Turns touch records into lists of gestures, in the order they are to be raised. Began enters a
 * finger in mFingers, Moved updates it and may turn it into a drag, and Ended or Cancelled reports
 * what is left and removes it. Records for an id that has no entry yield nothing. Make reads the
 * finger and the size of the map, so it has to run before Remove.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace vel
{

GestureRecognizer::Finger* GestureRecognizer::Find(int aId)
{
    const auto it = mFingers.find(aId);
    return it == mFingers.end() ? nullptr : &it->second;
}

void GestureRecognizer::Remove(int aId)
{
    const auto it = mFingers.find(aId);
    if (it == mFingers.end())
        return;
    mIndices.GiveBack(it->second.mIndex);
    mFingers.erase(it);
}

Gesture GestureRecognizer::Make(EGestureType aType, const Finger& aFinger) const
{
    Gesture gesture;
    gesture.mType = aType;
    gesture.mX = aFinger.mLastX;
    gesture.mY = aFinger.mLastY;
    gesture.mFingerCount = static_cast<int>(mFingers.size());
    gesture.mFingerIndex = aFinger.mIndex;
    gesture.mIsMouse = aFinger.mIsMouse;
    gesture.mMouseButton = aFinger.mButton;
    return gesture;
}

std::vector<Gesture> GestureRecognizer::Began(int aId, float aX, float aY, float aTime, bool aIsMouse,
                                              int aButton)
{
    std::vector<Gesture> out;
    // A second Began for a held id closes the old finger first: its drag gets an end, and emplace,
    // which keeps an existing entry, finds the id vacant.
    if (Find(aId))
        out = Cancelled(aId);
    const int index = mIndices.Take();
    mFingers.emplace(aId, Finger{aId, index, aX, aY, aTime, aX, aY, false, aIsMouse, aButton});
    return out;
}

std::vector<Gesture> GestureRecognizer::Moved(int aId, float aX, float aY, float /*aTime*/)
{
    std::vector<Gesture> out;
    Finger* finger = Find(aId);
    if (!finger)
        return out;
    if (!finger->mDragging)
    {
        const float dx = aX - finger->mStartX, dy = aY - finger->mStartY;
        if (std::sqrt(dx * dx + dy * dy) < mSettings.mDragThreshold)
            return out;
        finger->mDragging = true;
        // The drag starts where the finger went down, so no travel is lost: with a threshold of
        // 10, a move from x 0 to 12 gives eDragStart at 0, then eDrag with a delta of 12.
        finger->mLastX = finger->mStartX;
        finger->mLastY = finger->mStartY;
        out.push_back(Make(EGestureType::eDragStart, *finger));
    }
    Gesture drag = Make(EGestureType::eDrag, *finger);
    drag.mX = aX;
    drag.mY = aY;
    drag.mDeltaX = aX - finger->mLastX;
    drag.mDeltaY = aY - finger->mLastY;
    finger->mLastX = aX;
    finger->mLastY = aY;
    if (drag.mDeltaX != 0 || drag.mDeltaY != 0)
        out.push_back(drag);
    return out;
}

std::vector<Gesture> GestureRecognizer::Ended(int aId, float aX, float aY, float aTime)
{
    // The lift position counts as a last move, so it can still start a drag or add a final eDrag
    // before the end.
    std::vector<Gesture> out = Moved(aId, aX, aY, aTime);
    Finger* finger = Find(aId);
    if (!finger)
        return out;
    const float dx = aX - finger->mStartX, dy = aY - finger->mStartY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float duration = aTime - finger->mStartTime;
    finger->mLastX = aX;
    finger->mLastY = aY;
    if (finger->mDragging)
        out.push_back(Make(EGestureType::eDragEnd, *finger));
    else if (duration <= mSettings.mTapMaxTime)
        out.push_back(Make(EGestureType::eTap, *finger));
    // Tested apart from the drag: with the default settings, 80 pixels in 0.2 seconds gives
    // eDragEnd and then eSwipe at 400 pixels per second.
    if (distance >= mSettings.mSwipeMinDistance && duration <= mSettings.mSwipeMaxTime)
    {
        Gesture swipe = Make(EGestureType::eSwipe, *finger);
        swipe.mDeltaX = dx;
        swipe.mDeltaY = dy;
        // The floor of a millisecond keeps a zero duration from dividing by zero.
        swipe.mVelocity = distance / std::max(duration, 1e-3f);
        if (std::abs(dx) >= std::abs(dy))
            swipe.mDirection = dx < 0 ? ESwipeDirection::eLeft : ESwipeDirection::eRight;
        else
            swipe.mDirection = dy > 0 ? ESwipeDirection::eUp : ESwipeDirection::eDown;
        out.push_back(swipe);
    }
    Remove(aId);
    return out;
}

std::vector<Gesture> GestureRecognizer::Cancelled(int aId)
{
    std::vector<Gesture> out;
    Finger* finger = Find(aId);
    if (!finger)
        return out;
    if (finger->mDragging)
        out.push_back(Make(EGestureType::eDragEnd, *finger));
    Remove(aId);
    return out;
}

} // namespace vel
