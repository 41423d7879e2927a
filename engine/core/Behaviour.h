#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vel
{

// A component that can be switched on and off, and can host routines.
class Behaviour : public Component
{
public:
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool aEnabled);
    bool IsActiveAndEnabled() const { return IsLive(); }

    // Runs the routine at once up to its first wait; it then resumes once a frame.
    RoutineHandle StartCoroutine(Routine aRoutine);
    void StopCoroutine(RoutineHandle aHandle);
    void StopAllCoroutines();
    int RunningCoroutineCount() const;

protected:
    bool SelfEnabled() const override { return mEnabled; }

private:
    bool mEnabled = true;
};

} // namespace vel
