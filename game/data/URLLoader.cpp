/*
 * Fetches texts and pictures over HTTP for the game and keeps downloaded pictures in the
 * preference store. Picture requests meet in Download, which caps the size and decodes, and the
 * callers then turn the image into a texture, cache it or pass it on. The cache is one Base64 PNG
 * entry for each picture plus an index entry that lists their keys, newest first; the two must be
 * changed together. Callbacks from the network hold a Ref to the loader and do nothing once it is
 * gone. Failures reach the caller as a null picture or an empty text.
 */
#include "game/data/URLLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Base64.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/NetAddressScope.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TextUtils.h"
#include "game/data/WWWRequest.h"
#include "game/data/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

namespace vel
{
namespace
{
// The store entry that holds the list of cached keys. A picture must not be stored under this
// name, which LoadTextureCached checks.
constexpr std::string_view INDEX_KEY = "12azxc53xz_#index";

std::string EntryKey(std::string_view aCacheKey)
{
    return std::string(URLLoader::CACHE_PREFIX) + std::string(aCacheKey);
}

// Writes one key a line in the order given, which is also the eviction order. The line break is
// the separator, so a key must not contain one.
void StoreIndex(const std::vector<std::string>& aKeys)
{
    std::string text;
    for (const std::string& key : aKeys)
    {
        text += key;
        text += '\n';
    }
    PreferenceStore::Instance().SetString(INDEX_KEY, text);
}

// Gives null for empty or undecodable bytes, so callers have a single failure value to test.
std::shared_ptr<const Image> Decode(std::span<const std::uint8_t> aBytes)
{
    auto image = std::make_shared<Image>();
    if (aBytes.empty() || !image->Decode(aBytes))
        return nullptr;
    return image;
}
} // namespace

// Reads the index back in stored order; a store without an index gives an empty list.
std::vector<std::string> URLLoader::CachedPictureKeys()
{
    std::vector<std::string> keys;
    const std::string text = PreferenceStore::Instance().GetString(INDEX_KEY).value_or("");
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        // The last key may lack its line break and then runs to the end of the text. Empty lines
        // are skipped: "a\n\nb" gives "a" and "b".
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            keys.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return keys;
}

std::string URLLoader::CachedPictureText(std::string_view aCacheKey)
{
    return PreferenceStore::Instance().GetString(EntryKey(aCacheKey)).value_or("");
}

// Copies the rows in reverse order, as the texture is given its pixels bottom row first. In a
// picture three rows high, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
URLLoader::Picture URLLoader::ToTexture(const Image& aPicture)
{
    if (aPicture.IsEmpty())
        return nullptr;
    // Four bytes a pixel, widened before the multiplication so that a large picture does not
    // overflow int.
    const std::size_t row = static_cast<std::size_t>(aPicture.Width()) * 4;
    std::vector<std::uint8_t> bottomUp(aPicture.Pixels().size());
    for (int y = 0; y < aPicture.Height(); ++y)
    {
        const auto source =
            aPicture.Pixels().begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        std::copy(source, source + static_cast<std::ptrdiff_t>(row),
                  bottomUp.begin() +
                      static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(aPicture.Height() - 1 - y)));
    }
    return Texture::FromRgba(aPicture.Width(), aPicture.Height(), bottomUp.data());
}

// Starts the request and a timer side by side; whichever finishes first answers the caller, and
// the other finds the shared flag set and stays silent.
void URLLoader::GetText(const std::string& aUrl, std::function<void(const std::string&)> aOnComplete,
                        int aTimeOut)
{
    mGetTextFinished = false;
    // Shared between the HTTP callback and the coroutine, both of which outlive this call.
    auto answered = std::make_shared<bool>(false);
    // Zero or a negative time means the HTTP client's default, not an immediate timeout.
    const double timeOut = aTimeOut > 0 ? aTimeOut : IHttpClientInterface::DEFAULT_TIMEOUT_SECONDS;
    Ref<URLLoader> self(this);
    HttpService::Instance().Get(aUrl, timeOut,
                                [self, answered, aOnComplete](const HttpResult& aResult)
                                {
                                    // A loader gone with its scene calls nothing back.
                                    URLLoader* loader = self.Get();
                                    if (loader == nullptr)
                                        return;
                                    loader->mGetTextFinished = true;
                                    // The timer has already answered with an empty text, so a late
                                    // reply must not call the caller a second time.
                                    if (*answered)
                                        return;
                                    *answered = true;
                                    // A failed request and an empty body look the same to the
                                    // caller: an empty text.
                                    if (aOnComplete)
                                        aOnComplete(aResult.ok && !aResult.body.empty() ? aResult.Text()
                                                                                        : std::string());
                                });
    // One second longer than the request's own limit, so the HTTP client can report its timeout
    // first; a limit of 10 makes this timer fire after 11. The callback may be moved here because
    // the lambda above holds its own copy.
    StartCoroutine(TextTimeOut(timeOut + 1.0, answered, std::move(aOnComplete)));
}

// Takes its arguments by value because the coroutine goes on after GetText has returned.
Routine URLLoader::TextTimeOut(double aSeconds, std::shared_ptr<bool> aAnswered,
                               std::function<void(const std::string&)> aOnComplete)
{
    co_await WaitForRealSeconds{aSeconds};
    if (*aAnswered)
        co_return;
    *aAnswered = true;
    Log::Info("URLLoader: a text request timed out");
    if (aOnComplete)
        aOnComplete(std::string());
}

void URLLoader::LoadTexture(const std::string& aUrl, std::function<void(Picture)> aOnComplete)
{
    // Without a callback the picture would have no receiver, so nothing is downloaded.
    if (!aOnComplete)
        return;
    Download(aUrl, [aOnComplete](std::shared_ptr<const Image> aImage)
             { aOnComplete(aImage ? ToTexture(*aImage) : nullptr); });
}

void URLLoader::LoadImage(const std::string& aUrl,
                          std::function<void(std::shared_ptr<const Image>)> aOnComplete)
{
    if (aOnComplete)
        Download(aUrl, std::move(aOnComplete));
}

// Returns the reason a picture address from another player is refused, or an empty text when it
// may be fetched. The tests run from general to specific, since the later ones cut the address up
// on the strength of the earlier ones.
std::string URLLoader::PeerPictureRefusal(std::string_view aUrl, std::string_view aPictureHost)
{
    constexpr std::string_view SCHEME = "https://";
    if (aPictureHost.empty())
        return "no picture host is set";
    if (!IHttpClientInterface::IsAllowedUrl(aUrl) || aUrl.size() > 2048)
        return "it is not an address";
    if (!TextUtils::HasUrlScheme(aUrl, SCHEME))
        return "it is not https";
    const std::string_view rest = aUrl.substr(SCHEME.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return "it carries a user name";
    std::string_view host = authority;
    const std::size_t close = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    // A colon inside brackets belongs to an IPv6 address. In "[::1]:443" the last colon follows
    // the bracket and starts a port; in "[::1]" it comes before the bracket and does not.
    if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close))
    {
        // Compared as text, so "443" is the one accepted spelling; an empty port or "0443" is
        // refused.
        if (authority.substr(colon + 1) != "443")
            return "it names a port of its own";
        host = authority.substr(0, colon);
    }
    // Applies when the host is written as a numeric address. A public one goes on to the
    // comparison below and must still equal the picture host.
    if (const std::optional<EAddressScope> scope = NetAddressScope::OfText(host);
        scope && *scope != EAddressScope::ePublic)
        return std::string("it names a ") + NetAddressScope::Name(*scope) + " address";
    // The whole host has to match, so a subdomain of the picture host is refused. The lengths are
    // compared first because std::equal reads as many characters of the second text as the first
    // one has.
    if (host.size() != aPictureHost.size() ||
        !std::equal(host.begin(), host.end(), aPictureHost.begin(),
                    [](char aA, char aB) {
                        // The cast is needed because std::tolower is undefined for negative
                        // values, which a plain char above 0x7F can have.
                        return std::tolower(static_cast<unsigned char>(aA)) ==
                               std::tolower(static_cast<unsigned char>(aB));
                    }))
        return "its host is not the picture host";
    return {};
}

void URLLoader::LoadPeerImage(const std::string& aUrl, const std::string& aPictureHost,
                              std::function<void(std::shared_ptr<const Image>)> aOnComplete)
{
    if (!aOnComplete)
        return;
    if (const std::string refusal = PeerPictureRefusal(aUrl, aPictureHost); !refusal.empty())
    {
        Log::Warning("URLLoader: the picture address " + Log::Quote(aUrl) + " is not fetched: " + refusal);
        // A refusal answers at once, before this call returns, so callers must be ready for the
        // callback at that point.
        aOnComplete(nullptr);
        return;
    }
    // The refusal test saw this one address, so redirects are turned off: following one would lead
    // to an address that was not tested.
    HttpRequestOptions options;
    options.PublicAddressesOnly = true;
    options.HttpsOnly = true;
    options.FollowRedirects = false;
    Download(aUrl, std::move(aOnComplete), options);
}

void URLLoader::Download(const std::string& aUrl,
                         std::function<void(std::shared_ptr<const Image>)> aOnComplete,
                         const HttpRequestOptions& aOptions)
{
    Ref<URLLoader> self(this);
    HttpService::Instance().Get(aUrl, PICTURE_TIMEOUT_SECONDS, aOptions,
                                [self, aOnComplete](const HttpResult& aResult)
                                {
                                    // Tested at completion, as the loader may have been destroyed
                                    // while the request was running.
                                    if (!aOnComplete || !self)
                                        return;
                                    if (!aResult.ok || aResult.body.size() > PICTURE_MAX_BYTES)
                                    {
                                        // A failed request also ends here, but only a successful
                                        // one that is too large gets this warning.
                                        if (aResult.ok)
                                            Log::Warning(
                                                "URLLoader: a picture larger than the cap was refused");
                                        aOnComplete(nullptr);
                                        return;
                                    }
                                    aOnComplete(Decode(aResult.body));
                                });
}

// Tries the cache first unless an update is forced, and otherwise downloads and stores the result.
// A cache hit calls back before this returns; a download calls back later.
void URLLoader::LoadTextureCached(const std::string& aUrl, const std::string& aCacheKey,
                                  std::function<void(Picture)> aOnComplete, bool aForceUpdateCache)
{
    // A key whose entry name equals the index's would overwrite the list of cached keys with a
    // picture.
    if (aCacheKey.empty() || aUrl.empty() || EntryKey(aCacheKey) == INDEX_KEY)
    {
        if (aOnComplete)
            aOnComplete(nullptr);
        return;
    }
    if (!aForceUpdateCache && PreferenceStore::Instance().HasKey(EntryKey(aCacheKey)))
    {
        std::vector<std::uint8_t> bytes;
        const std::shared_ptr<const Image> cached =
            Base64::Decode(CachedPictureText(aCacheKey), bytes) ? Decode(bytes) : nullptr;
        if (cached)
        {
            if (aOnComplete)
                aOnComplete(ToTexture(*cached));
            return;
        }
        Log::Warning("URLLoader: the cached picture " + Log::Quote(aCacheKey) +
                     " is not a valid picture; it is dropped");
        // Removed before the download, so the broken entry is gone even if the request fails.
        // Control then falls through to fetch the picture anew.
        DropFromCache(aCacheKey);
    }
    Download(aUrl,
             [aCacheKey, aOnComplete](std::shared_ptr<const Image> aImage)
             {
                 // A failed download leaves the cache as it was, so a forced update without a
                 // network keeps the earlier picture stored, though this caller receives null.
                 if (aImage)
                     KeepInCache(aCacheKey, *aImage);
                 if (aOnComplete)
                     aOnComplete(aImage ? ToTexture(*aImage) : nullptr);
             });
}

// Stores the decoded picture as PNG, whatever format it arrived in, and moves its key to the front
// of the index. The order is that of storing, not of use, as a cache hit does not touch the index.
void URLLoader::KeepInCache(const std::string& aCacheKey, const Image& aPicture)
{
    std::vector<std::uint8_t> png;
    if (!aPicture.EncodePng(png))
        return;
    // The picture goes in before the index, so a failed write does not leave the index naming a
    // picture that was not stored.
    if (!PreferenceStore::Instance().SetString(EntryKey(aCacheKey), Base64::Encode(png)))
        return;
    std::vector<std::string> keys = CachedPictureKeys();
    // Removing the old position first keeps a key from appearing twice, which would use up a place
    // and later evict a picture still listed.
    keys.erase(std::remove(keys.begin(), keys.end(), aCacheKey), keys.end());
    keys.insert(keys.begin(), aCacheKey);
    // Drops the oldest entries together with their keys. With the cache full, one new picture
    // pushes out one old one, while storing a key already listed evicts nothing.
    while (keys.size() > PICTURE_CACHE_CAPACITY)
    {
        PreferenceStore::Instance().DeleteKey(EntryKey(keys.back()));
        keys.pop_back();
    }
    StoreIndex(keys);
}

void URLLoader::DropFromCache(const std::string& aCacheKey)
{
    PreferenceStore::Instance().DeleteKey(EntryKey(aCacheKey));
    std::vector<std::string> keys = CachedPictureKeys();
    keys.erase(std::remove(keys.begin(), keys.end(), aCacheKey), keys.end());
    StoreIndex(keys);
}

// Callers that arrive during a check join it and share its result; their own address is not used.
// The callback is added before the test so that a joining caller is registered too.
void URLLoader::CheckInternetConnection(const std::string& aWithURL, std::function<void(bool)> aOnComlete)
{
    if (aOnComlete)
        onCheckInternetConnectionEvent.Add(std::move(aOnComlete));
    if (mCheckingConnection)
        return;
    // Set before the coroutine starts, because the coroutine clears it when it finishes.
    mCheckingConnection = true;
    StartCoroutine(CheckConnection(aWithURL));
}

// Takes the address by value, as the caller's string may be gone before the request ends.
Routine URLLoader::CheckConnection(std::string aUrl)
{
    WWWRequest request(WebRequest::Get(aUrl, CONNECTION_TIMEOUT_SECONDS), CONNECTION_TIMEOUT_SECONDS);
    co_await Until{[&request] { return !request.MoveNext(); }};
    const bool result = request.Completed();
    // The waiting callbacks are copied out, the list emptied and the flag reset before any of them
    // runs. A callback may then ask for another check: it joins a fresh list and starts a new
    // request, where clearing afterwards would lose it.
    const Event<bool> waiting = onCheckInternetConnectionEvent;
    onCheckInternetConnectionEvent.Clear();
    mCheckingConnection = false;
    waiting.Invoke(result);
}

} // namespace vel
