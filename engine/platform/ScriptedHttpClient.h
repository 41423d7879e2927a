#pragma once

#include "engine/platform/IHttpClientInterface.h"

#include <deque>
#include <map>

namespace vel
{

// Canned answers by exact URL for tests and headless runs; a URL with no answer fails
// like an unreachable host. An answer may wait a number of polled frames.
class ScriptedHttpClient final : public IHttpClientInterface
{
public:
    void SetResponse(std::string aUrl, HttpResult aResult, int aDelayFrames = 0);
    // Shorthands: a 200 with the body, or a bare status (a non-2xx one is an error).
    void SetBody(std::string aUrl, std::string_view aBody, int aDelayFrames = 0);
    void SetStatus(std::string aUrl, int aStatus, int aDelayFrames = 0);
    void ClearResponses() { mResponses.clear(); }
    // Every URL asked for, in order.
    const std::vector<std::string>& Requests() const { return mRequests; }

    // The options of every request, in the order of Requests().
    const std::vector<HttpRequestOptions>& RequestOptions() const { return mRequestOptions; }

    using IHttpClientInterface::Get;
    uint64_t Get(std::string_view aUrl, double aTimeoutSeconds, const HttpRequestOptions& aOptions,
                 HttpCallback aCallback) override;
    void Poll() override;
    void CancelAll() override;
    size_t PendingCount() const override { return mPending.size(); }
    void SetMaxBodyBytes(size_t aBytes) override { mMaxBodyBytes = aBytes; }

private:
    struct Canned
    {
        HttpResult result;
        int delayFrames = 0;
    };
    struct Pending
    {
        uint64_t id = 0;
        int framesLeft = 0;
        HttpResult result;
        HttpCallback callback;
    };

    std::map<std::string, Canned, std::less<>> mResponses;
    std::vector<std::string> mRequests;
    std::vector<HttpRequestOptions> mRequestOptions;
    std::deque<Pending> mPending;
    uint64_t mNextId = 1;
    uint64_t mGeneration = 0;
    size_t mMaxBodyBytes = DEFAULT_MAX_BODY_BYTES;
};

} // namespace vel
