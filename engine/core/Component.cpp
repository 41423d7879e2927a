/*
 * Component and Behaviour calls are passed on to the owning game object or to the World, which
 * holds the running routines. A component not yet on an object answers with fallbacks.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
// Name returns a reference, so its fallback must outlive the call.
const std::string kNoName;
}

Transform* Component::GetTransform() const
{
    return mGameObject ? mGameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const
{
    return mGameObject ? mGameObject->Name() : kNoName;
}

void Component::SetName(std::string aName)
{
    if (mGameObject)
        mGameObject->SetName(std::move(aName));
}

void Behaviour::SetEnabled(bool aEnabled)
{
    if (mEnabled == aEnabled)
        return;
    mEnabled = aEnabled;
    // The flag is written first, so the refresh reads the new value.
    if (!IsDestroyed())
        World::Instance().RefreshComponent(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine aRoutine)
{
    return World::Instance().StartRoutine(*this, std::move(aRoutine));
}

void Behaviour::StopCoroutine(RoutineHandle aHandle)
{
    World::Instance().StopRoutine(*this, aHandle);
}

void Behaviour::StopAllCoroutines()
{
    World::Instance().StopRoutines(*this);
}

int Behaviour::RunningCoroutineCount() const
{
    return World::Instance().RoutineCount(*this);
}

} // namespace vel
