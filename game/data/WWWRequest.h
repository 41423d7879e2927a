#pragma once

#include "game/data/WebRequest.h"

#include <memory>
#include <string>

namespace vel
{

// Waits for one web request for at most a time-out counted in game frame time:
//   co_await Until{[&] { return !request.MoveNext(); }};
class WWWRequest
{
public:
    static constexpr float DEFAULT_TIMEOUT_SECONDS = 30.0f;

    // A null request is logged and reads as done at once.
    explicit WWWRequest(std::shared_ptr<WebRequest> aWwwRequest, float aTimeout = DEFAULT_TIMEOUT_SECONDS);

    // Adds the frame's game time step; false once the request is done or the time-out has passed.
    bool MoveNext();
    // The waitable sequence's element: always none, the routine waits one frame per step.
    std::nullptr_t Current() const { return nullptr; }
    void Reset();

    bool Completed() const;
    bool isDone() const;
    std::string url() const;
    std::string error() const;
    // The answer's text when Completed.
    std::string text() const;

private:
    std::shared_ptr<WebRequest> mWwwRequest;
    float mTimeout = DEFAULT_TIMEOUT_SECONDS;
    float mRequestDuration = 0.0f;
};

} // namespace vel
