#pragma once

#include "engine/platform/IHttpClientInterface.h"

#include <memory>

namespace vel
{

// The HTTP client the game uses. Until the app installs the curl one it is a scripted client
// with no answers, so a headless run never reaches the network and sees every request fail.
class HttpService
{
public:
    static IHttpClientInterface& Instance();
    static void SetInstance(std::shared_ptr<IHttpClientInterface> aClient);
};

} // namespace vel
