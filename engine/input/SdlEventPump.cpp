/*
 * Moves SDL's queued events into Input once per call of Pump. Pump first copies the whole queue
 * into gEvents, then Handle turns each event into a Feed call, with the helpers converting key
 * codes, buttons and coordinates. The accelerometer is separate: OpenAccelerometer stores it in
 * gAccelerometer, Pump reads it after the events, and Close lets it go.
 */
#include "engine/input/SdlEventPump.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <vector>

namespace vel
{

namespace
{

// Null while no sensor is open; Pump then skips the reading.
SDL_Sensor* gAccelerometer = nullptr;
// Kept between calls so that clear() can reuse its storage instead of allocating each frame.
std::vector<SDL_Event> gEvents;

// Scancodes name physical key positions, not the letters of the current layout. A key with no
// counterpart gives eNone.
EKeyCode FromScancode(SDL_Scancode aCode)
{
    if (aCode >= SDL_SCANCODE_A && aCode <= SDL_SCANCODE_Z)
        return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eA) + (aCode - SDL_SCANCODE_A));
    // SDL places 0 after 9, while EKeyCode places it before 1, so the run covers 1 to 9 and 0 has
    // its own case below.
    if (aCode >= SDL_SCANCODE_1 && aCode <= SDL_SCANCODE_9)
        return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eAlpha1) + (aCode - SDL_SCANCODE_1));
    if (aCode >= SDL_SCANCODE_F1 && aCode <= SDL_SCANCODE_F12)
        return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eF1) + (aCode - SDL_SCANCODE_F1));
    switch (aCode)
    {
    case SDL_SCANCODE_0:
        return EKeyCode::eAlpha0;
    case SDL_SCANCODE_SPACE:
        return EKeyCode::eSpace;
    case SDL_SCANCODE_RETURN:
        return EKeyCode::eReturn;
    case SDL_SCANCODE_KP_ENTER:
        return EKeyCode::eReturn;
    case SDL_SCANCODE_ESCAPE:
        return EKeyCode::eEscape;
    case SDL_SCANCODE_BACKSPACE:
        return EKeyCode::eBackspace;
    case SDL_SCANCODE_TAB:
        return EKeyCode::eTab;
    case SDL_SCANCODE_DELETE:
        return EKeyCode::eDelete;
    case SDL_SCANCODE_UP:
        return EKeyCode::eUpArrow;
    case SDL_SCANCODE_DOWN:
        return EKeyCode::eDownArrow;
    case SDL_SCANCODE_LEFT:
        return EKeyCode::eLeftArrow;
    case SDL_SCANCODE_RIGHT:
        return EKeyCode::eRightArrow;
    case SDL_SCANCODE_LSHIFT:
        return EKeyCode::eLeftShift;
    case SDL_SCANCODE_RSHIFT:
        return EKeyCode::eRightShift;
    case SDL_SCANCODE_LCTRL:
        return EKeyCode::eLeftControl;
    case SDL_SCANCODE_RCTRL:
        return EKeyCode::eRightControl;
    case SDL_SCANCODE_LALT:
        return EKeyCode::eLeftAlt;
    case SDL_SCANCODE_RALT:
        return EKeyCode::eRightAlt;
    case SDL_SCANCODE_AC_BACK:
        return EKeyCode::eBack;
    default:
        return EKeyCode::eNone;
    }
}

// SDL gives window points from the top-left; Input wants pixels from the bottom-left.
Vector2 FromWindow(int aX, int aY)
{
    // With a scale of 2 and a height of 1200, the point (10, 20) becomes (20, 1160).
    float scale = Screen::PixelScale();
    return Vector2{aX * scale, Screen::Height() - aY * scale};
}

// Finger positions come as fractions of the window, from 0 to 1 with y down. On an 800 by 600
// screen (0.25, 0.25) becomes (200, 450).
Vector2 FromFinger(float aX, float aY)
{
    return Vector2{aX * Screen::Width(), (1.0f - aY) * Screen::Height()};
}

// SDL numbers the buttons left, middle, right, whereas Input has right as 1 and middle as 2, so a
// plain subtraction would swap them. Other buttons give -1.
int ButtonIndex(Uint8 aButton)
{
    switch (aButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void Handle(const SDL_Event& aEvent)
{
    switch (aEvent.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key makes SDL send repeated key-downs; only the real press and release are passed
        // on.
        if (aEvent.key.repeat == 0)
            Input::FeedKey(FromScancode(aEvent.key.keysym.scancode), aEvent.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also invents mouse events from touches. They are dropped here and for motion below,
        // since the same finger already arrives through the finger events and would count twice.
        if (aEvent.button.which != SDL_TOUCH_MOUSEID)
            Input::FeedMouseButton(ButtonIndex(aEvent.button.button), aEvent.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindow(aEvent.button.x, aEvent.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (aEvent.motion.which != SDL_TOUCH_MOUSEID)
            Input::FeedMouseMove(FromWindow(aEvent.motion.x, aEvent.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        ETouchPhase phase = aEvent.type == SDL_FINGERDOWN ? ETouchPhase::eBegan
                            : aEvent.type == SDL_FINGERUP ? ETouchPhase::eEnded
                                                          : ETouchPhase::eMoved;
        Input::FeedTouch(static_cast<long long>(aEvent.tfinger.fingerId), phase,
                         FromFinger(aEvent.tfinger.x, aEvent.tfinger.y));
        break;
    }
    case SDL_TEXTINPUT:
        Input::FeedText(aEvent.text.text);
        break;
    case SDL_WINDOWEVENT:
        switch (aEvent.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // There may be no current window when the event is handled.
            if (Window* window = Window::Current())
                window->Refresh();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Input::FeedPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Input::FeedPause(false);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Input::FeedPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Input::FeedPause(false);
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Input::FeedQuit();
        break;
    default:
        break;
    }
}

} // namespace

void SdlEventPump::Pump()
{
    // Without SDL's event subsystem there is no queue to poll, and the sensor reading is skipped
    // too.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    // Events are taken first and handled after: a display lost while SDL reads them leaves
    // the reading at once.
    std::vector<SDL_Event>& events = gEvents;
    events.clear();
    // The lambda captures nothing and gets the vector through the void pointer. As the vector
    // lives outside the call, events gathered before an early exit are still there for the loop
    // below.
    Window::CallDisplay(
        [](void* aEvents)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0)
                static_cast<std::vector<SDL_Event>*>(aEvents)->push_back(event);
        },
        &events);
    for (const SDL_Event& event : events)
        Handle(event);
    if (gAccelerometer != nullptr)
    {
        float data[3] = {0, 0, 0};
        // SDL reports m/s² and, at rest, the push against gravity. Dividing gives g, and the minus
        // signs turn it round: lying face up, (0, 0, 9.80665) becomes (0, 0, -1). A failed read
        // feeds nothing.
        if (SDL_SensorGetData(gAccelerometer, data, 3) == 0)
            Input::FeedSensor(Vector3{-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
                                      -data[2] / SDL_STANDARD_GRAVITY});
    }
}

bool SdlEventPump::OpenAccelerometer()
{
    // Repeated calls keep the sensor already open.
    if (gAccelerometer != nullptr)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return false;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
        {
            // The first accelerometer found decides the result; if it does not open, no later one
            // is tried.
            gAccelerometer = SDL_SensorOpen(i);
            return gAccelerometer != nullptr;
        }
    return false;
}

void SdlEventPump::Close()
{
    if (gAccelerometer != nullptr)
        SDL_SensorClose(gAccelerometer);
    // Cleared so that a second Close does nothing and a later OpenAccelerometer opens the sensor
    // anew.
    gAccelerometer = nullptr;
}

} // namespace vel
