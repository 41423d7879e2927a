#pragma once

#include "engine/core/BlockPool.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vel
{

class Behaviour;
struct RoutineState;

// A routine is a C++20 coroutine hosted by a Behaviour: it runs up to its first wait inside
// StartCoroutine, then resumes once a frame (after Update) when its wait is over. It ends
// when it returns, or when its host is disabled or destroyed.
class [[nodiscard]] Routine
{
public:
    struct promise_type
    {
        RoutineState* State = nullptr;
        std::coroutine_handle<> Continuation;

        // Frames come from the block pool: routines start and end all through a race.
        static void* operator new(std::size_t aSize) { return BlockPool::Allocate(aSize); }
        static void operator delete(void* aFrame, std::size_t aSize) noexcept
        {
            BlockPool::Release(aFrame, aSize);
        }

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> aHandle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle aHandle) : mHandle(aHandle) {}
    Routine(Routine&& aOther) noexcept : mHandle(std::exchange(aOther.mHandle, {})) {}
    Routine& operator=(Routine&& aOther) noexcept
    {
        if (this != &aOther)
        {
            Destroy();
            mHandle = std::exchange(aOther.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    Handle Release() { return std::exchange(mHandle, {}); }

    // Awaiting a routine runs it at once inside the caller; the caller resumes when it ends.
    struct Awaiter
    {
        Handle Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> aParent) noexcept
        {
            Child.promise().State = aParent.promise().State;
            Child.promise().Continuation = aParent;
            return Child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{mHandle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{mHandle}; }

private:
    void Destroy()
    {
        if (mHandle)
            mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

// What a suspended routine waits for; checked once a frame in the routine phase.
struct RoutineWait
{
    enum class EKind
    {
        eNextFrame,
        eGameTime,
        eRealTime,
        ePredicate
    };
    EKind Kind = EKind::eNextFrame;
    double Until = 0.0;
    std::int64_t Frame = 0;
    std::function<bool()> Predicate;
};

struct RoutineState
{
    static void* operator new(std::size_t aSize) { return BlockPool::Allocate(aSize); }
    static void operator delete(void* aState, std::size_t aSize) noexcept
    {
        BlockPool::Release(aState, aSize);
    }

    std::uint64_t Id = 0;
    Behaviour* Owner = nullptr;
    Routine::Handle Root;
    std::coroutine_handle<> Current;
    RoutineWait Wait;
    bool Done = false;
    bool Stopped = false;
    bool Running = false;
};

// Suspends the routine on the state's current wait; shared by the awaitables below.
void SuspendRoutine(RoutineState* aState, std::coroutine_handle<> aHandle, RoutineWait aWait);

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

// Waits aSeconds of game time (scaled by the time scale).
struct WaitForSeconds
{
    double Seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

// Waits aSeconds of real time, whatever the time scale.
struct WaitForRealSeconds
{
    double Seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked once a frame; returns at once if it holds now).
struct Until
{
    std::function<bool()> Predicate;
    bool await_ready() const { return !Predicate || Predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

// Handle to a started routine, for StopCoroutine.
struct RoutineHandle
{
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

} // namespace vel
