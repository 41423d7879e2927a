/*
 * Gathers key, mouse, touch, tilt, text and pause records through the Feed methods and answers
 * queries from one shared State. BeginFrame has to run before a frame's records are fed, because
 * it clears the one-frame flags and the text and moves touches on to their next phase. Mouse
 * button 0 is also fed as a touch, so touch readers see both. Touch queries go through a view that
 * is rebuilt on the first read after a change.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/FreeIdPool.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace vel
{

namespace
{

constexpr int KEY_COUNT = static_cast<int>(EKeyCode::eCount);
constexpr int BUTTON_COUNT = 3;
// Shares the key space of State::live with the touch sources, so a touch fed with this id would be
// taken for the mouse.
constexpr long long MOUSE_SOURCE = -1;
constexpr float TILT = 0.35f;

// A touch as kept between frames. fresh holds from its creation to the next BeginFrame; ending
// marks one lifted within that time, whose end has to wait a frame. lastPosition is where it was
// when the frame began, or where it went down.
struct TouchState
{
    long long source = 0;
    Touch touch;
    Vector2 lastPosition;
    bool ending = false;
    bool moved = false;
    bool fresh = true;
};

struct State
{
    std::array<bool, KEY_COUNT> held{};
    std::array<bool, KEY_COUNT> down{};
    std::array<bool, KEY_COUNT> up{};
    bool back = false;
    std::array<bool, BUTTON_COUNT> mouseHeld{};
    std::array<bool, BUTTON_COUNT> mouseDown{};
    std::array<bool, BUTTON_COUNT> mouseUp{};
    Vector2 mouse;
    std::vector<TouchState> touches;
    // Live (not ending) touches by source, and the finger ids given back below the next new one,
    // so a touch finds its record and a new finger its id without a scan: a script may hold a
    // hundred thousand fingers down.
    std::unordered_map<long long, std::size_t> live;
    FreeIdPool fingerIds;
    std::vector<Touch> view;
    // Set by whatever changes touches; View clears it after rebuilding.
    bool viewStale = false;
    bool touchesCapped = false;
    // Once set, sensor readings are ignored until Reset.
    bool tiltScripted = false;
    bool sensor = false;
    Vector3 tilt{0, 0, -1};
    std::string text;
    bool textActive = false;
    bool paused = false;
    bool quit = false;
    // Ordered by id, so handlers run in the order they were added.
    std::map<int, std::function<void(bool)>> pauseHandlers;
    int nextHandler = 1;
};

State& S()
{
    static State state;
    return state;
}

int Index(EKeyCode aKey)
{
    int i = static_cast<int>(aKey);
    // 0 stands for no key: codes out of range fall there too, and callers test for it before using
    // the arrays, so slot 0 stays false.
    return i > 0 && i < KEY_COUNT ? i : 0;
}

bool ValidButton(int aButton)
{
    return aButton >= 0 && aButton < BUTTON_COUNT;
}

// The view is built when read, so feeding many touches in one frame stays linear.
const std::vector<Touch>& View()
{
    State& s = S();
    if (s.viewStale)
    {
        s.view.clear();
        for (const TouchState& t : s.touches)
            s.view.push_back(t.touch);
        s.viewStale = false;
    }
    return s.view;
}

} // namespace

bool Input::GetKey(EKeyCode aKey)
{
    return Index(aKey) != 0 && S().held[Index(aKey)];
}

bool Input::GetKeyDown(EKeyCode aKey)
{
    return Index(aKey) != 0 && S().down[Index(aKey)];
}

bool Input::GetKeyUp(EKeyCode aKey)
{
    return Index(aKey) != 0 && S().up[Index(aKey)];
}

bool Input::BackPressed()
{
    return S().back;
}

bool Input::GetMouseButton(int aButton)
{
    return ValidButton(aButton) && S().mouseHeld[aButton];
}

bool Input::GetMouseButtonDown(int aButton)
{
    return ValidButton(aButton) && S().mouseDown[aButton];
}

bool Input::GetMouseButtonUp(int aButton)
{
    return ValidButton(aButton) && S().mouseUp[aButton];
}

Vector2 Input::MousePosition()
{
    return S().mouse;
}

int Input::TouchCount()
{
    return static_cast<int>(View().size());
}

Touch Input::GetTouch(int aIndex)
{
    if (aIndex < 0 || aIndex >= TouchCount())
        return Touch{};
    // View is already fresh here, since TouchCount has just read it.
    return View()[static_cast<std::size_t>(aIndex)];
}

const std::vector<Touch>& Input::Touches()
{
    // The reference is to the shared view, whose contents are replaced by the first read after a
    // later feed or BeginFrame.
    return View();
}

Vector3 Input::Acceleration()
{
    const State& s = S();
    if (s.tiltScripted || s.sensor)
        return s.tilt;
    // Without a script or sensor, keys stand in: L alone gives x 0.35, J alone -0.35, and both
    // together cancel to 0.
    float x = (GetKey(EKeyCode::eL) ? TILT : 0.0f) - (GetKey(EKeyCode::eJ) ? TILT : 0.0f);
    float y = (GetKey(EKeyCode::eI) ? TILT : 0.0f) - (GetKey(EKeyCode::eK) ? TILT : 0.0f);
    return Vector3{x, y, -1.0f};
}

const std::string& Input::InputString()
{
    return S().text;
}

void Input::StartTextInput()
{
    S().textActive = true;
    // The flag above is set even when SDL video is not running, so FeedText works without a
    // window.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StartTextInput();
}

void Input::StopTextInput()
{
    S().textActive = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StopTextInput();
}

bool Input::TextInputActive()
{
    return S().textActive;
}

bool Input::IsPaused()
{
    return S().paused;
}

bool Input::QuitRequested()
{
    return S().quit;
}

int Input::AddPauseHandler(std::function<void(bool)> aHandler)
{
    // Ids start at 1 and are not reused, even across Reset, so a stale id cannot remove someone
    // else's handler.
    int id = S().nextHandler++;
    S().pauseHandlers[id] = std::move(aHandler);
    return id;
}

void Input::RemovePauseHandler(int aId)
{
    S().pauseHandlers.erase(aId);
}

void Input::BeginFrame()
{
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.back = false;
    s.text.clear();
    // Touches that ended last frame go; the others become stationary until they move.
    std::erase_if(s.touches,
                  [&s](const TouchState& t)
                  {
                      const bool gone =
                          t.touch.phase == ETouchPhase::eEnded || t.touch.phase == ETouchPhase::eCanceled;
                      // The id is given back only now, a frame after the end was reported, so no
                      // new finger shares it while the ended touch is still in the view.
                      if (gone)
                          s.fingerIds.GiveBack(t.touch.fingerId);
                      return gone;
                  });
    // Erasing shifted the records, so the stored positions are rebuilt below from the survivors.
    s.live.clear();
    for (TouchState& t : s.touches)
    {
        t.touch.deltaPosition = Vector2{0, 0};
        t.lastPosition = t.touch.position;
        t.moved = false;
        // A touch that went down and up within frame 1 shows eBegan there, eEnded in frame 2 and
        // is gone in frame 3. It stays out of live, so its source may already begin another touch.
        if (t.ending)
            t.touch.phase = ETouchPhase::eEnded;
        else
            t.touch.phase = ETouchPhase::eStationary;
        t.fresh = false;
        if (!t.ending)
            s.live[t.source] = static_cast<std::size_t>(&t - s.touches.data());
    }
    s.viewStale = true;
}

void Input::FeedKey(EKeyCode aKey, bool aDown)
{
    int i = Index(aKey);
    if (i == 0)
        return;
    State& s = S();
    if (aDown)
    {
        // A repeated press of a held key sets nothing new, so down and back fire once per press. A
        // press and release in the same frame leave both down and up set.
        if (!s.held[i])
        {
            s.down[i] = true;
            if (aKey == EKeyCode::eEscape || aKey == EKeyCode::eBack)
                s.back = true;
        }
        s.held[i] = true;
    }
    else
    {
        if (s.held[i])
            s.up[i] = true;
        s.held[i] = false;
    }
}

void Input::FeedMouseButton(int aButton, bool aDown, const Vector2& aPosition)
{
    if (!ValidButton(aButton))
        return;
    State& s = S();
    s.mouse = aPosition;
    if (aDown && !s.mouseHeld[aButton])
        s.mouseDown[aButton] = true;
    if (!aDown && s.mouseHeld[aButton])
        s.mouseUp[aButton] = true;
    s.mouseHeld[aButton] = aDown;
    // Repeats do no harm: FeedTouch ignores a beginning for a live source and an end for one that
    // is not live.
    if (aButton == 0)
        FeedTouch(MOUSE_SOURCE, aDown ? ETouchPhase::eBegan : ETouchPhase::eEnded, aPosition);
}

void Input::FeedMouseMove(const Vector2& aPosition)
{
    S().mouse = aPosition;
    // Movement with button 0 up changes the pointer position but makes no touch.
    if (S().mouseHeld[0])
        FeedTouch(MOUSE_SOURCE, ETouchPhase::eMoved, aPosition);
}

void Input::FeedTouch(long long aSourceId, ETouchPhase aPhase, const Vector2& aPosition)
{
    State& s = S();
    const auto found = s.live.find(aSourceId);
    if (aPhase == ETouchPhase::eBegan)
    {
        if (found != s.live.end())
            return;
        // Only live touches count, so touches may briefly hold more than MAX_TOUCHES while ended
        // ones wait for BeginFrame. Later records of a refused finger find no live entry and are
        // dropped.
        if (s.live.size() >= static_cast<std::size_t>(MAX_TOUCHES))
        {
            if (!s.touchesCapped)
                Log::Warning("Input: more than " + std::to_string(MAX_TOUCHES) +
                             " fingers at once; the extra touches are ignored");
            // Keeps the warning to one until Reset.
            s.touchesCapped = true;
            return;
        }
        TouchState t;
        t.source = aSourceId;
        t.touch.fingerId = s.fingerIds.Take();
        t.touch.position = aPosition;
        t.lastPosition = aPosition;
        t.touch.phase = ETouchPhase::eBegan;
        // Taken before push_back, so the size is the index the new record will get.
        s.live[aSourceId] = s.touches.size();
        s.touches.push_back(t);
    }
    else if (found != s.live.end())
    {
        TouchState& t = s.touches[found->second];
        // Measured from the frame's start, so moves add up: from x 10, moves to 14 and then 20
        // leave a delta of 10, not 6.
        t.touch.deltaPosition = aPosition - t.lastPosition;
        t.touch.position = aPosition;
        if (aPhase == ETouchPhase::eEnded || aPhase == ETouchPhase::eCanceled)
        {
            // A touch that began this frame still reports its beginning; it ends next frame.
            if (t.fresh)
                t.ending = true;
            else
                t.touch.phase = aPhase;
            // Frees the source at once; a new beginning in the same frame gets its own record and
            // another finger id.
            s.live.erase(found);
        }
        else if (!t.fresh)
            t.touch.phase = ETouchPhase::eMoved;
    }
    s.viewStale = true;
}

void Input::FeedTilt(const Vector3& aAcceleration)
{
    S().tiltScripted = true;
    S().tilt = aAcceleration;
}

void Input::FeedSensor(const Vector3& aAcceleration)
{
    // Scripted tilt wins over the device.
    if (S().tiltScripted)
        return;
    S().sensor = true;
    S().tilt = aAcceleration;
}

void Input::FeedText(const std::string& aText)
{
    if (S().textActive)
        S().text += aText;
}

void Input::FeedPause(bool aPaused)
{
    State& s = S();
    // Handlers hear changes only, not repeats of the same state.
    if (s.paused == aPaused)
        return;
    // Set before the handlers run, so IsPaused already gives them the new state.
    s.paused = aPaused;
    // Over a copy: a handler may remove itself.
    auto handlers = s.pauseHandlers;
    for (auto& [id, handler] : handlers)
        if (handler)
            handler(aPaused);
}

void Input::FeedQuit()
{
    S().quit = true;
}

void Input::Reset()
{
    // Handlers and their counter outlive the reset, so ids held by their owners still work and new
    // ones cannot collide with them.
    auto handlers = std::move(S().pauseHandlers);
    int next = S().nextHandler;
    S() = State{};
    S().pauseHandlers = std::move(handlers);
    S().nextHandler = next;
}

} // namespace vel
