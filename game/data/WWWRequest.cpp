/*
 * Bounds the wait for a WebRequest: a routine calls MoveNext once a frame until it returns false,
 * then asks Completed whether an answer came without error, as a time-out, a failure or a null
 * request also ends the wait.
 */
#include "game/data/WWWRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vel
{

WWWRequest::WWWRequest(std::shared_ptr<WebRequest> aWwwRequest, float aTimeout)
    : mWwwRequest(std::move(aWwwRequest)), mTimeout(aTimeout)
{
    if (!mWwwRequest)
        Log::Warning("WWWRequest: wwwRequest is null");
}

bool WWWRequest::MoveNext()
{
    mRequestDuration += Time::DeltaTime();
    if (!mWwwRequest || mWwwRequest->IsDone())
        return false;
    return mRequestDuration <= mTimeout;
}

void WWWRequest::Reset()
{
    // With the request dropped, MoveNext returns false from here on and error() reports a null
    // request.
    mWwwRequest.reset();
    mTimeout = 0.0f;
    mRequestDuration = 0.0f;
}

bool WWWRequest::Completed() const
{
    return mWwwRequest && mWwwRequest->IsDone() && mWwwRequest->Error().empty();
}

bool WWWRequest::isDone() const
{
    return mWwwRequest && mWwwRequest->IsDone();
}

std::string WWWRequest::url() const
{
    return mWwwRequest ? mWwwRequest->Url() : std::string();
}

std::string WWWRequest::error() const
{
    return mWwwRequest ? mWwwRequest->Error() : std::string("wwwRequest is null");
}

std::string WWWRequest::text() const
{
    return Completed() ? mWwwRequest->Text() : std::string();
}

} // namespace vel
