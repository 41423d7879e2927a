#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

// One GET through the engine's HTTP client that a routine can wait on. Its answer comes when
// the client is polled (once a frame, on the main thread).
class WebRequest
{
public:
    // aTimeoutSeconds of 0 or less: the client's default (30 s). aMaxBytes of 0: no cap of its
    // own; a longer body is an error.
    static std::shared_ptr<WebRequest> Get(std::string aUrl, double aTimeoutSeconds,
                                           std::size_t aMaxBytes = 0);

    bool IsDone() const { return mDone; }
    const std::string& Url() const { return mUrl; }
    // Empty when the answer came without error.
    const std::string& Error() const { return mError; }
    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
    std::string Text() const { return std::string(mBytes.begin(), mBytes.end()); }

private:
    std::string mUrl;
    std::string mError;
    std::vector<std::uint8_t> mBytes;
    bool mDone = false;
};

} // namespace vel
