/*
 * Keeps the process-wide HTTP client behind a mutex and defines the URL check for fetches.
 */
#include "engine/platform/HttpService.h"

#include "engine/platform/ScriptedHttpClient.h"
#include "engine/platform/TextUtils.h"

#include <mutex>

namespace vel
{
namespace
{
std::mutex gMutex;

std::shared_ptr<IHttpClientInterface>& Current()
{
    static std::shared_ptr<IHttpClientInterface> client = std::make_shared<ScriptedHttpClient>();
    return client;
}
} // namespace

IHttpClientInterface& HttpService::Instance()
{
    std::lock_guard lock(gMutex);
    // The lock covers only the lookup. The reference does not keep the client alive, so it must
    // not be held across SetInstance, which may destroy the old one.
    return *Current();
}

void HttpService::SetInstance(std::shared_ptr<IHttpClientInterface> aClient)
{
    std::lock_guard lock(gMutex);
    Current() = aClient ? std::move(aClient) : std::make_shared<ScriptedHttpClient>();
}

bool IHttpClientInterface::IsAllowedUrl(std::string_view aUrl)
{
    // Spaces are rejected along with control characters; bytes from 0x80 up pass.
    for (const char c : aUrl)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return TextUtils::HasUrlScheme(aUrl, "http://") || TextUtils::HasUrlScheme(aUrl, "https://");
}

} // namespace vel
