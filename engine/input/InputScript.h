#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace vel
{

enum class EScriptAction
{
    eKeyDown,
    eKeyUp,
    eKeyTap,
    eTouchDown,
    eTouchMove,
    eTouchUp,
    eTouchTap,
    eTilt,
    eText,
    ePause,
    eResume,
    eQuit
};

struct ScriptEvent
{
    // Due at this frame (byFrame) or at this many seconds of game time.
    bool byFrame = true;
    long long frame = 0;
    double time = 0;
    EScriptAction action = EScriptAction::eKeyDown;
    EKeyCode key = EKeyCode::eNone;
    int pointer = 0;
    Vector2 position;
    Vector3 tilt;
    std::string text;
    int line = 0;
};

// Timed key, touch and tilt events read from a text file (--script FILE), fed into
// Input as their frame or time comes. The format is in docs/script-format.md. A bad line
// is logged and skipped.
class InputScript
{
public:
    bool Load(const std::string& aPath);
    // Returns the number of lines that could not be read.
    int Parse(const std::string& aText);

    // Feeds every event due at this frame or time, in file order, plus the releases of the
    // last frame's taps. Call once per frame after Input::BeginFrame.
    void Poll(long long aFrame, double aTime);
    bool Finished() const { return mNext >= mEvents.size() && mPendingReleases.empty(); }
    const std::vector<ScriptEvent>& Events() const { return mEvents; }

private:
    void Fire(const ScriptEvent& aEvent);

    std::vector<ScriptEvent> mEvents;
    std::vector<ScriptEvent> mPendingReleases;
    std::size_t mNext = 0;
    std::map<int, Vector2> mLastPositions;
};

} // namespace vel
