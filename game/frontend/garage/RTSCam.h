#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/GestureRecognizer.h"

#include <memory>
#include <string>

namespace vel
{

// The showroom's orbit camera. It sits on the camera object, the child of a pivot at the car:
// dragging turns the pivot (yaw and pitch) and the camera's local z is its distance. Left alone
// it turns slowly by itself; a drag fades that turning out and it comes back a while later.
class RTSCam : public Behaviour
{
public:
    static constexpr float START_DISTANCE = -5.8f;
    static constexpr float START_UP = 0.3f;
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr float STOP_TIME = 1.5f;
    static constexpr float RESTART_DELAY = 5.0f;
    static constexpr float RESTART_TIME = 0.5f;

    // Set by the scene.
    float ConstantRotationSpeed = 0.05f;
    float rotXSpeedModifier = 0.25f;
    float rotYSpeedModifier = 0.25f;
    float minRotX = -20.0f;
    float maxRotX = 70.0f;
    float panSpeedModifier = 1.0f;
    float zoomSpeedModifier = 5.0f;
    float orbitSpeedX = 0.0f;
    float orbitSpeedY = 0.0f;
    float zoomSpeed = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the camera to the local position (aStrafe, aUp, aDistance) over 0.2 s of real time.
    void SetDistance(float aDistance, float aStrafe, float aUp);
    void SetAutoRotationEnabled(bool aEnabled) { mAutoRotationEnabled = aEnabled; }
    bool AutoRotationEnabled() const { return mAutoRotationEnabled; }
    float CurrentConstantRotationSpeed() const { return mConstantRotationSpeed; }

    void OnDragStart(const Gesture& aGesture);
    void OnDragging(const Gesture& aGesture);
    void OnPinch(float aValue) { zoomSpeed -= zoomSpeedModifier * aValue; }

private:
    void Pan(const Gesture& aGesture, float aDeltaTime);
    void StopConstantSpeed();
    // Tween names of this camera, so two cameras never stop each other's tweens.
    std::string TweenName(const char* aWhat) const;

    float mDistance = START_DISTANCE;
    float mConstantRotationSpeed = 0.0f;
    bool mAutoRotationEnabled = true;
    // A drag that began on a widget taking touches (a button, the paint picker) is the
    // interface's, not the camera's.
    bool mDragOnInterface = false;
    Event<const Gesture&>::HandlerId mDragStartHandler = 0;
    Event<const Gesture&>::HandlerId mDraggingHandler = 0;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

} // namespace vel
