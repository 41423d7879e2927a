/*
 * Runs the input of each frame in a fixed order: Input's new frame, SDL's events, the script, then
 * the quit check. Setup builds and registers the system, and OnShutdown releases what Setup
 * opened.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Device.h"

namespace vel
{

std::shared_ptr<InputSystem> InputSystem::Setup(const InputSetup& aSetup)
{
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<InputSystem> system(new InputSystem());
    system->mUseSdl = aSetup.useSdl;
    Input::Reset();
    if (!aSetup.scriptPath.empty())
        system->LoadScript(aSetup.scriptPath);
    if (aSetup.useSdl)
        SdlEventPump::OpenAccelerometer();
    system->mPauseHandler =
        Input::AddPauseHandler([](bool aPaused) { Engine::Instance().ApplicationPause(aPaused); });
    Engine::Instance().AddSystem(system);
    return system;
}

InputSystem::~InputSystem()
{
    if (mPauseHandler != 0)
        Input::RemovePauseHandler(mPauseHandler);
}

bool InputSystem::LoadScript(const std::string& aPath)
{
    // Parse appends, so a fresh object is needed to drop the old events and cursor. mFrame keeps
    // counting.
    mScript = InputScript{};
    return mScript.Load(aPath);
}

void InputSystem::OnBeginFrame()
{
    Input::BeginFrame();
    if (mUseSdl)
        SdlEventPump::Pump();
    mScript.Poll(mFrame, Time::TimeSinceStartup());
    ++mFrame;
    if (Input::QuitRequested() && !mQuitSent)
    {
        // Latched, so the engine is asked to quit only once.
        mQuitSent = true;
        Engine::Instance().RequestQuit();
        Device::Quit();
    }
}

void InputSystem::OnShutdown()
{
    if (mPauseHandler != 0)
        Input::RemovePauseHandler(mPauseHandler);
    // Zero means no handler, which keeps the destructor from removing it again.
    mPauseHandler = 0;
    if (mUseSdl)
        SdlEventPump::Close();
}

} // namespace vel
