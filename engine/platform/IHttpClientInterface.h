#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The answer to one GET. ok only for a 2xx status; otherwise body is empty and error says why.
struct HttpResult
{
    bool ok = false;
    int status = 0; // 0 when no HTTP answer arrived (refused, time-out, connection failure)
    std::vector<uint8_t> body;
    std::string error;

    std::string Text() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResult&)>;

// Limits of one request, for addresses that come from a stranger.
struct HttpRequestOptions
{
    // Never connects to a loopback, private, link-local or reserved address, whatever the name
    // resolves to, and never through a proxy.
    bool PublicAddressesOnly = false;
    bool HttpsOnly = false;
    bool FollowRedirects = true;
};

// HTTP GET with a time-out. Completions are delivered only from Poll(), on the thread that
// calls it (the main thread, once a frame), each callback at most once.
class IHttpClientInterface
{
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30.0;
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 32u * 1024u * 1024u;

    virtual ~IHttpClientInterface() = default;

    // Only http and https URLs are fetched; anything else completes with an error.
    // A time-out of 0 or less means DEFAULT_TIMEOUT_SECONDS. Answers the request's id.
    uint64_t Get(std::string_view aUrl, double aTimeoutSeconds, HttpCallback aCallback)
    {
        return Get(aUrl, aTimeoutSeconds, HttpRequestOptions{}, std::move(aCallback));
    }
    virtual uint64_t Get(std::string_view aUrl, double aTimeoutSeconds, const HttpRequestOptions& aOptions,
                         HttpCallback aCallback) = 0;
    virtual void Poll() = 0;
    // Drops every request in flight; none of their callbacks will run.
    virtual void CancelAll() = 0;
    virtual size_t PendingCount() const = 0;
    // A body larger than this is an error, never a truncated body.
    virtual void SetMaxBodyBytes(size_t aBytes) = 0;

    static bool IsAllowedUrl(std::string_view aUrl);
};

} // namespace vel
