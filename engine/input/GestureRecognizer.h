#pragma once

#include "engine/input/FreeIdPool.h"

#include <unordered_map>
#include <vector>

namespace vel
{

enum class EGestureType
{
    eTap,
    eDragStart,
    eDrag,
    eDragEnd,
    eSwipe
};

enum class ESwipeDirection
{
    eNone,
    eLeft,
    eRight,
    eUp,
    eDown
};

// A recognised gesture. Positions and deltas are screen pixels (origin bottom-left, +y up).
struct Gesture
{
    EGestureType mType = EGestureType::eTap;
    float mX = 0, mY = 0;           // where the finger is (a swipe: where it lifted)
    float mDeltaX = 0, mDeltaY = 0; // drag: movement since the last report; swipe: start to end
    float mVelocity = 0;            // swipe: pixels per second
    ESwipeDirection mDirection = ESwipeDirection::eNone;
    int mFingerCount = 1;
    int mFingerIndex = 0;
    bool mIsMouse = false;
    int mMouseButton = 0;
};

struct GestureSettings
{
    float mDragThreshold = 10.0f;    // pixels before a touch counts as a drag
    float mTapMaxTime = 0.35f;       // seconds
    float mSwipeMinDistance = 60.0f; // pixels
    float mSwipeMaxTime = 0.5f;      // seconds
};

// Turns touch records (touches or the mouse as a touch) into taps, drags and swipes.
// Pure: it keeps per-finger state and answers the gestures each record completes.
class GestureRecognizer
{
public:
    explicit GestureRecognizer(GestureSettings aSettings = {}) : mSettings(aSettings) {}

    std::vector<Gesture> Began(int aId, float aX, float aY, float aTime, bool aIsMouse = false,
                               int aButton = 0);
    std::vector<Gesture> Moved(int aId, float aX, float aY, float aTime);
    std::vector<Gesture> Ended(int aId, float aX, float aY, float aTime);
    // A cancelled touch ends a drag but makes no tap or swipe.
    std::vector<Gesture> Cancelled(int aId);

    int ActiveFingers() const { return static_cast<int>(mFingers.size()); }
    const GestureSettings& Settings() const { return mSettings; }

private:
    struct Finger
    {
        int mId;
        int mIndex;
        float mStartX, mStartY, mStartTime;
        float mLastX, mLastY;
        bool mDragging;
        bool mIsMouse;
        int mButton;
    };
    Finger* Find(int aId);
    Gesture Make(EGestureType aType, const Finger& aFinger) const;
    void Remove(int aId);

    GestureSettings mSettings;
    // By id, with the indices given back below the next new one, so that a finger is found and
    // a new one indexed without a scan, however many are down.
    std::unordered_map<int, Finger> mFingers;
    FreeIdPool mIndices;
};

} // namespace vel
