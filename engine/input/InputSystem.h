#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"

#include <memory>
#include <string>

namespace vel
{

struct InputSetup
{
    // Read SDL's events (a window is open); off for headless runs.
    bool useSdl = true;
    // A script of timed events (--script FILE); empty for none.
    std::string scriptPath;
};

// The engine system that starts each frame's input: clears last frame's edges, drains
// SDL's events, then feeds the script's events due at this frame. Frames count from 0, the
// first frame the engine steps; script times are game seconds at the start of a frame.
// Pause and resume reach the components' OnApplicationPause; a quit event asks the
// engine to stop.
class InputSystem final : public IEngineSystemInterface
{
public:
    static std::shared_ptr<InputSystem> Setup(const InputSetup& aSetup);
    ~InputSystem() override;

    bool LoadScript(const std::string& aPath);
    InputScript& Script() { return mScript; }
    long long Frame() const { return mFrame; }

    void OnBeginFrame() override;
    void OnShutdown() override;

private:
    InputSystem() = default;

    bool mUseSdl = true;
    InputScript mScript;
    long long mFrame = 0;
    int mPauseHandler = 0;
    bool mQuitSent = false;
};

} // namespace vel
