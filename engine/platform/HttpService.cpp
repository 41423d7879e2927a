#include "engine/platform/HttpService.h"

#include "engine/platform/ScriptedHttpClient.h"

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
    return *Current();
}

void HttpService::SetInstance(std::shared_ptr<IHttpClientInterface> aClient)
{
    std::lock_guard lock(gMutex);
    Current() = aClient ? std::move(aClient) : std::make_shared<ScriptedHttpClient>();
}

bool IHttpClientInterface::IsAllowedUrl(std::string_view aUrl)
{
    const auto startsWith = [&](std::string_view aScheme)
    {
        if (aUrl.size() <= aScheme.size())
            return false;
        for (size_t i = 0; i < aScheme.size(); ++i)
        {
            char c = aUrl[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != aScheme[i])
                return false;
        }
        return true;
    };
    for (const char c : aUrl)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return startsWith("http://") || startsWith("https://");
}

} // namespace vel
