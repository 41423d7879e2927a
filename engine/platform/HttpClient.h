#pragma once

#include "engine/platform/IHttpClientInterface.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace vel
{

// HTTP GET over libcurl. Transfers run on one worker thread; Poll() hands finished ones to
// their callbacks on the calling thread. The status is checked: only a 2xx answer has a body.
class HttpClient final : public IHttpClientInterface
{
public:
    HttpClient();
    ~HttpClient() override;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using IHttpClientInterface::Get;
    uint64_t Get(std::string_view aUrl, double aTimeoutSeconds, const HttpRequestOptions& aOptions,
                 HttpCallback aCallback) override;
    void Poll() override;
    void CancelAll() override;
    size_t PendingCount() const override;
    void SetMaxBodyBytes(size_t aBytes) override { mMaxBodyBytes = aBytes; }

private:
    struct Request
    {
        uint64_t id = 0;
        std::string url;
        long timeoutMs = 0;
        size_t maxBodyBytes = 0;
        HttpRequestOptions options;
    };
    struct Transfer;

    void Run();
    void Wake();

    void* mMulti = nullptr; // CURLM, kept opaque so curl stays out of the header
    std::thread mWorker;
    std::atomic<bool> mStop{false};
    std::atomic<size_t> mMaxBodyBytes{DEFAULT_MAX_BODY_BYTES};

    mutable std::mutex mMutex; // guards the three fields below
    std::vector<Request> mIncoming;
    std::vector<std::pair<uint64_t, HttpResult>> mFinished;
    uint64_t mCancelBelow = 0; // the worker drops transfers with a smaller id

    // Main-thread side.
    std::map<uint64_t, HttpCallback> mCallbacks;
    std::atomic<uint64_t> mNextId{1};
    uint64_t mGeneration = 0;
};

} // namespace vel
