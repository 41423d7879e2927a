#pragma once

#include "engine/core/Event.h"
#include "engine/platform/IHttpClientInterface.h"
#include "engine/platform/Image.h"
#include "engine/render/device/Texture.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// Fetches texts and pictures over the engine's HTTP client and checks whether a link answers.
// Every request is answered exactly once: a time-out is the answer and a late body is dropped.
// Pictures have a time-out and a size cap; downloaded pictures are kept as Base64 PNG text in
// the preference store under "12azxc53xz_" + cache key, at most PICTURE_CACHE_CAPACITY of them
// (the least recently stored go first).
class URLLoader : public ZQVSingleManager<URLLoader>
{
public:
    using Picture = std::shared_ptr<Texture>;

    static constexpr std::string_view CACHE_PREFIX = "12azxc53xz_";
    static constexpr std::size_t PICTURE_CACHE_CAPACITY = 16;
    static constexpr double PICTURE_TIMEOUT_SECONDS = 30.0;
    static constexpr std::size_t PICTURE_MAX_BYTES = 4u * 1024u * 1024u;
    static constexpr float CONNECTION_TIMEOUT_SECONDS = 30.0f;

    // The answer's text, or "" on failure or when aTimeOut + 1 s of real time have passed.
    void GetText(const std::string& aUrl, std::function<void(const std::string&)> aOnComplete, int aTimeOut);
    // The downloaded picture as a texture, or null.
    void LoadTexture(const std::string& aUrl, std::function<void(Picture)> aOnComplete);
    // The downloaded picture decoded, or null: for the interface, which draws from pixels.
    void LoadImage(const std::string& aUrl, std::function<void(std::shared_ptr<const Image>)> aOnComplete);
    // A picture whose address a peer sent: fetched only over https from aPictureHost itself, never
    // from a loopback, private or link-local address (also when the name resolves to one), without
    // redirects, under the size cap; anything else answers null with one line.
    void LoadPeerImage(const std::string& aUrl, const std::string& aPictureHost,
                       std::function<void(std::shared_ptr<const Image>)> aOnComplete);
    // Why a peer's picture address is not fetched from aPictureHost; "" when it may be.
    static std::string PeerPictureRefusal(std::string_view aUrl, std::string_view aPictureHost);
    // From the cache when it holds the key (and it is a valid picture), else downloaded and kept.
    void LoadTextureCached(const std::string& aUrl, const std::string& aCacheKey,
                           std::function<void(Picture)> aOnComplete, bool aForceUpdateCache);
    // Whether aWithURL answers without error within 30 s of frame time; callers during a
    // running check share its answer.
    void CheckInternetConnection(const std::string& aWithURL, std::function<void(bool)> aOnComlete);

    // The last started text fetch has ended.
    bool GetTextFinished() const { return mGetTextFinished; }
    bool CheckingConnection() const { return mCheckingConnection; }

    // The cached picture text of a key ("" when none); the cache's index of keys, newest first.
    static std::string CachedPictureText(std::string_view aCacheKey);
    static std::vector<std::string> CachedPictureKeys();
    // A texture of a decoded picture (whose rows run top to bottom).
    static Picture ToTexture(const Image& aPicture);

private:
    Routine TextTimeOut(double aSeconds, std::shared_ptr<bool> aAnswered,
                        std::function<void(const std::string&)> aOnComplete);
    Routine CheckConnection(std::string aUrl);
    void Download(const std::string& aUrl, std::function<void(std::shared_ptr<const Image>)> aOnComplete,
                  const HttpRequestOptions& aOptions = {});
    static void KeepInCache(const std::string& aCacheKey, const Image& aPicture);
    static void DropFromCache(const std::string& aCacheKey);

    bool mCheckingConnection = false;
    bool mGetTextFinished = true;
    Event<bool> onCheckInternetConnectionEvent;
};

} // namespace vel
