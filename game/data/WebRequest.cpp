/*
 * Starts a GET and hands back an object that the HTTP callback fills later. The callback sets the
 * done flag and then either an error text or the bytes, so an empty Error() on a done request
 * means the body was accepted.
 */
#include "game/data/WebRequest.h"

#include "engine/platform/HttpService.h"

namespace vel
{

std::shared_ptr<WebRequest> WebRequest::Get(std::string aUrl, double aTimeoutSeconds, std::size_t aMaxBytes)
{
    auto request = std::make_shared<WebRequest>();
    request->mUrl = std::move(aUrl);
    // The callback holds a weak pointer, so a caller can drop the request early; the late answer
    // then finds no owner and is discarded.
    std::weak_ptr<WebRequest> weak = request;
    HttpService::Instance().Get(request->mUrl, aTimeoutSeconds,
                                [weak, aMaxBytes](const HttpResult& aResult)
                                {
                                    const std::shared_ptr<WebRequest> owner = weak.lock();
                                    if (!owner)
                                        return;
                                    owner->mDone = true;
                                    if (!aResult.ok)
                                    {
                                        // The text must not be empty, as WWWRequest::Completed
                                        // takes an empty error for success.
                                        owner->mError =
                                            aResult.error.empty() ? "request failed" : aResult.error;
                                        return;
                                    }
                                    // A body of exactly aMaxBytes still passes.
                                    if (aMaxBytes > 0 && aResult.body.size() > aMaxBytes)
                                    {
                                        owner->mError =
                                            "answer larger than " + std::to_string(aMaxBytes) + " bytes";
                                        return;
                                    }
                                    owner->mBytes = aResult.body;
                                });
    return request;
}

} // namespace vel
