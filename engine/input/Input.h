#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace vel
{

// What the player did, as of this frame. The event pump (SDL), the scripted source and
// tests feed it through the Feed calls; BeginFrame starts a new frame, clearing the
// edges of the last one. Positions are in pixels from the bottom-left, y up.
class Input
{
public:
    // Keys: held, went down this frame, went up this frame.
    static bool GetKey(EKeyCode aKey);
    static bool GetKeyDown(EKeyCode aKey);
    static bool GetKeyUp(EKeyCode aKey);
    // True in the one frame the back key (Escape or Android back) went down.
    static bool BackPressed();

    // Mouse buttons 0 left, 1 right, 2 middle. The left button is also a touch.
    static bool GetMouseButton(int aButton);
    static bool GetMouseButtonDown(int aButton);
    static bool GetMouseButtonUp(int aButton);
    static Vector2 MousePosition();

    static int TouchCount();
    // A default touch when out of range.
    static Touch GetTouch(int aIndex);
    static const std::vector<Touch>& Touches();

    // The accelerometer in g (x right, y up, z out of the screen). Without a sensor the
    // keys J and L tilt sideways, I and K forwards and back; at rest it reads (0, 0, -1).
    static Vector3 Acceleration();

    // Text typed this frame, UTF-8, while text input is on (edit fields switch it).
    static const std::string& InputString();
    static void StartTextInput();
    static void StopTextInput();
    static bool TextInputActive();

    static bool IsPaused();
    static bool QuitRequested();
    // Called with true when the application goes to the background, false when it comes back.
    static int AddPauseHandler(std::function<void(bool)> aHandler);
    static void RemovePauseHandler(int aId);

    // Feeding, by the pump, the script and tests.
    static void BeginFrame();
    static void FeedKey(EKeyCode aKey, bool aDown);
    static void FeedMouseButton(int aButton, bool aDown, const Vector2& aPosition);
    static void FeedMouseMove(const Vector2& aPosition);
    // A screen holds at most this many fingers at once; a touch beyond them is ignored (logged
    // once a run), so a hostile script cannot make every frame's touch handling unbounded.
    static constexpr int MAX_TOUCHES = 20;

    // aSourceId is the pointer's own id (device finger id); fingers get small ids in order.
    static void FeedTouch(long long aSourceId, ETouchPhase aPhase, const Vector2& aPosition);
    static void FeedTilt(const Vector3& aAcceleration);
    static void FeedSensor(const Vector3& aAcceleration);
    static void FeedText(const std::string& aText);
    static void FeedPause(bool aPaused);
    static void FeedQuit();
    // Forgets everything (tests, and a new run).
    static void Reset();
};

} // namespace vel
