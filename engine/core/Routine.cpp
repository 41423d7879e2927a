/*
 * Connects coroutines to the World that resumes them. Each awaitable describes its wait in a
 * RoutineWait and hands it, with the routine's shared state, through SuspendRoutine to
 * World::Suspend. An awaited child borrows its parent's state, so a wait deep in a chain suspends
 * the whole chain.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vel
{

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> aHandle) noexcept
{
    promise_type& promise = aHandle.promise();
    // A child has ended. Current moves back to the parent, and returning the parent's handle
    // resumes it without deepening the stack.
    if (promise.Continuation)
    {
        if (promise.State)
            promise.State->Current = promise.Continuation;
        return promise.Continuation;
    }
    // Only a routine that nobody awaits gets here, so Done means the whole chain has ended.
    if (promise.State)
        promise.State->Done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    try
    {
        // Rethrown to sort it by type. The routine then reaches its final suspend, so a waiting
        // parent still resumes.
        throw;
    }
    catch (const std::exception& aError)
    {
        Log::Error(std::string("Routine: ended by an exception: ") + aError.what());
    }
    catch (...)
    {
        Log::Error("Routine: ended by an unknown exception");
    }
}

void SuspendRoutine(RoutineState* aState, std::coroutine_handle<> aHandle, RoutineWait aWait)
{
    if (aState == nullptr)
    {
        Log::Error("Routine: awaited outside a started routine; it will never resume");
        return;
    }
    World::Instance().Suspend(aState, aHandle, std::move(aWait));
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle)
{
    SuspendRoutine(aHandle.promise().State, aHandle, RoutineWait{});
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle)
{
    RoutineWait wait;
    wait.Kind = RoutineWait::EKind::eGameTime;
    // A fixed deadline: 2.5 seconds asked at time 10 gives 12.5.
    wait.Until = Time::TimeSinceStartup() + Seconds;
    SuspendRoutine(aHandle.promise().State, aHandle, std::move(wait));
}

void WaitForRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle)
{
    RoutineWait wait;
    wait.Kind = RoutineWait::EKind::eRealTime;
    wait.Until = Time::RealtimeSinceStartup() + Seconds;
    SuspendRoutine(aHandle.promise().State, aHandle, std::move(wait));
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle)
{
    RoutineWait wait;
    wait.Kind = RoutineWait::EKind::ePredicate;
    // Not empty here, since await_ready answers true for an empty predicate.
    wait.Predicate = Predicate;
    SuspendRoutine(aHandle.promise().State, aHandle, std::move(wait));
}

} // namespace vel
