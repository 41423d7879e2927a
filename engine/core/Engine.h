#pragma once

#include <memory>
#include <vector>

namespace vel
{

// A service the loop drives each frame: input (begin), physics (fixed step), renderer and
// interface (render), audio (end).
class IEngineSystemInterface
{
public:
    virtual ~IEngineSystemInterface() = default;
    virtual void OnBeginFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
    virtual void OnShutdown() {}
};

// The frame loop: begin-frame systems, time, fixed steps (components, then systems), scene
// loads, Start and Update, routines, LateUpdate, render systems, end-frame systems, and the
// deferred destroys.
class Engine
{
public:
    static Engine& Instance();

    void AddSystem(std::shared_ptr<IEngineSystemInterface> aSystem);
    void RemoveSystem(const IEngineSystemInterface* aSystem);
    template <class T> T* GetSystem() const
    {
        for (const auto& system : mSystems)
            if (auto* typed = dynamic_cast<T*>(system.get()))
                return typed;
        return nullptr;
    }

    // One frame of aUnscaledDelta seconds.
    void Step(double aUnscaledDelta);

    void RequestQuit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

    // The app was sent to the background (true) or brought back (false).
    void ApplicationPause(bool aPaused);

    // Ends every system and object and returns to a fresh state (tests, exit).
    void Shutdown();

private:
    std::vector<std::shared_ptr<IEngineSystemInterface>> mSystems;
    std::vector<std::shared_ptr<IEngineSystemInterface>> mFrameSystems;
    bool mStepping = false;
    double mFixedAccumulator = 0.0;
    bool mQuitRequested = false;
};

} // namespace vel
