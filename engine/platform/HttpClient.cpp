/*
 * Fetches URLs on one worker thread and delivers the results on the thread that calls Poll. Get
 * files the callback under a new id and queues a request; Run turns it into a curl transfer and
 * pushes the outcome to mFinished, where Poll picks it up and matches the id to its callback. The
 * mutex guards the two queues and the cancel mark, while the callback map belongs to the calling
 * side and has no lock. Get, Poll and CancelAll must therefore be called from the same thread.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/platform/NetAddressScope.h"
#include "engine/platform/TextUtils.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sys/socket.h>

namespace vel
{
namespace
{
constexpr int POLL_WAIT_MS = 100;
constexpr long MAX_REDIRECTS = 5;

void InitialiseCurl()
{
    // The global set-up must run once before other curl use, however many clients are created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* aHandle)
{
    return static_cast<CURLM*>(aHandle);
}
} // namespace

// State of one running transfer. Curl holds raw pointers to it for its callbacks and error buffer,
// so it lives on the heap and must not move or die while its handle is in the multi handle.
struct HttpClient::Transfer
{
    uint64_t id = 0;
    std::string url;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    size_t maxBodyBytes = 0;
    bool publicOnly = false;
    bool refusedAddress = false;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl_easy_cleanup(easy); }

    static size_t Write(char* aData, size_t aSize, size_t aCount, void* aContext)
    {
        auto* transfer = static_cast<Transfer*>(aContext);
        const size_t bytes = aSize * aCount;
        // Counts bytes as they arrive, which also covers answers that announce no length. With a
        // limit of 10 and 8 held, 2 more fit and 3 stop the transfer.
        if (transfer->body.size() + bytes > transfer->maxBodyBytes)
        {
            transfer->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        transfer->body.insert(transfer->body.end(), aData, aData + bytes);
        return bytes;
    }

    // Every connection, redirects included, passes here with the address it is about to reach.
    static curl_socket_t OpenSocket(void* aContext, curlsocktype, curl_sockaddr* aAddress)
    {
        auto* transfer = static_cast<Transfer*>(aContext);
        if (transfer->publicOnly &&
            NetAddressScope::OfSocketAddress(&aAddress->addr) != EAddressScope::ePublic)
        {
            // The flag lets Run report the real cause, since curl itself only sees a socket that
            // could not be opened.
            transfer->refusedAddress = true;
            return CURL_SOCKET_BAD;
        }
        return ::socket(aAddress->family, aAddress->socktype | SOCK_CLOEXEC, aAddress->protocol);
    }
};

HttpClient::HttpClient()
{
    InitialiseCurl();
    mMulti = curl_multi_init();
    if (!mMulti)
    {
        Log::Error("HttpClient: curl could not start; every request will fail");
        return;
    }
    // Started last, when mMulti and the other members are ready for Run to use.
    mWorker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient()
{
    // The order matters: set the flag, wake the worker out of its wait, join it, and only then
    // free the multi handle it was using.
    mStop = true;
    Wake();
    if (mWorker.joinable())
        mWorker.join();
    if (mMulti)
        curl_multi_cleanup(Multi(mMulti));
}

void HttpClient::Wake()
{
    if (mMulti)
        curl_multi_wakeup(Multi(mMulti));
}

uint64_t HttpClient::Get(std::string_view aUrl, double aTimeoutSeconds, const HttpRequestOptions& aOptions,
                         HttpCallback aCallback)
{
    const uint64_t id = mNextId++;
    // Stored before the request is queued. Refused requests keep their callback too and complete
    // through Poll like the rest, so a callback never runs inside Get.
    mCallbacks[id] = std::move(aCallback);
    std::string refusal;
    if (!IsAllowedUrl(aUrl))
        refusal = "only http and https URLs are fetched";
    else if (aOptions.HttpsOnly && !TextUtils::HasUrlScheme(aUrl, "https://"))
        refusal = "only https URLs are fetched here";
    else if (!mMulti)
        refusal = "curl is not available";
    std::lock_guard lock(mMutex);
    if (!refusal.empty())
    {
        HttpResult result;
        result.error = refusal;
        mFinished.emplace_back(id, std::move(result));
        return id;
    }
    const double seconds = aTimeoutSeconds > 0.0 ? aTimeoutSeconds : DEFAULT_TIMEOUT_SECONDS;
    // Rounds up to whole milliseconds and keeps the result between 1 ms and one day. 0.0004 s
    // becomes 1 ms rather than 0, which curl would take as no time-out.
    const long timeoutMs = static_cast<long>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 86400000.0));
    mIncoming.push_back(Request{id, std::string(aUrl), timeoutMs, mMaxBodyBytes.load(), aOptions});
    Wake();
    return id;
}

void HttpClient::Poll()
{
    std::vector<std::pair<uint64_t, HttpResult>> finished;
    {
        std::lock_guard lock(mMutex);
        // Taking the whole list under the lock lets callbacks run without it; one that calls Get
        // or CancelAll would otherwise block on the mutex its own thread holds.
        finished.swap(mFinished);
    }
    // A callback may start requests or cancel the rest.
    const uint64_t generation = mGeneration;
    for (auto& [id, result] : finished)
    {
        // CancelAll inside a callback changes the generation, and the rest of this batch is
        // dropped.
        if (mGeneration != generation)
            return;
        const auto it = mCallbacks.find(id);
        if (it == mCallbacks.end())
            continue; // cancelled
        // Moved out and erased before the call, because the callback may change the map;
        // PendingCount then no longer counts this request either.
        HttpCallback callback = std::move(it->second);
        mCallbacks.erase(it);
        if (callback)
            callback(result);
    }
}

void HttpClient::CancelAll()
{
    ++mGeneration;
    mCallbacks.clear();
    std::lock_guard lock(mMutex);
    mIncoming.clear();
    mFinished.clear();
    // Marks every id handed out so far. After ids 1 to 4 the mark is 5, so those are dropped while
    // a request made next, with id 5, goes through.
    mCancelBelow = mNextId.load();
    Wake();
}

size_t HttpClient::PendingCount() const
{
    return mCallbacks.size();
}

void HttpClient::Run()
{
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    while (!mStop)
    {
        std::vector<Request> incoming;
        uint64_t cancelBelow = 0;
        {
            std::lock_guard lock(mMutex);
            // The queue and the mark are read under one lock. Requests taken here just before a
            // CancelAll are started, then removed on the next pass by the new mark.
            incoming.swap(mIncoming);
            cancelBelow = mCancelBelow;
        }
        for (auto it = active.begin(); it != active.end();)
        {
            if (it->second->id >= cancelBelow)
            {
                ++it;
                continue;
            }
            // A handle has to leave the multi handle before erasing the entry destroys the
            // Transfer and cleans the handle up.
            curl_multi_remove_handle(Multi(mMulti), it->first);
            it = active.erase(it);
        }
        for (Request& request : incoming)
        {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = request.id;
            transfer->url = request.url;
            transfer->maxBodyBytes = request.maxBodyBytes;
            transfer->publicOnly = request.options.PublicAddressesOnly;
            transfer->easy = curl_easy_init();
            CURL* easy = transfer->easy;
            if (!easy)
            {
                std::lock_guard lock(mMutex);
                mFinished.emplace_back(request.id,
                                       HttpResult{false, 0, {}, "curl could not start a transfer"});
                continue;
            }
            curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            const char* protocols = request.options.HttpsOnly ? "https" : "http,https";
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
            // Redirects get the same protocol list, so an https-only request cannot be sent on to
            // plain http.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.options.FollowRedirects ? 1L : 0L);
            if (request.options.PublicAddressesOnly)
            {
                // A proxy would make the connection for us, to an address we never see.
                curl_easy_setopt(easy, CURLOPT_PROXY, "");
                curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OpenSocket);
                curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer.get());
            }
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
            // Keeps curl from using signals for time-outs, which is unsuitable in a process with
            // several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velocitra/0.1");
            // Stops early when the server announces too large a size; Transfer::Write enforces the
            // limit on what actually arrives.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            curl_multi_add_handle(Multi(mMulti), easy);
            active.emplace(easy, std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(Multi(mMulti), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(mMulti), &queued))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto it = active.find(message->easy_handle);
            if (it == active.end())
                continue;
            Transfer& transfer = *it->second;
            HttpResult result;
            // Copied now because the message is no longer valid once its handle is removed below.
            const CURLcode code = message->data.result;
            if (code == CURLE_OK)
            {
                long status = 0;
                curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
                result.status = static_cast<int>(status);
                result.ok = status >= 200 && status < 300;
                if (result.ok)
                    result.body = std::move(transfer.body);
                else
                    result.error = "HTTP status " + std::to_string(status);
            }
            else if (transfer.refusedAddress)
                result.error = "the address is not a public one; not connected";
            else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "body exceeds " + std::to_string(transfer.maxBodyBytes) + " bytes";
            else
                result.error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
            if (!result.ok)
                Log::Warning("HttpClient: GET " + Log::Escape(transfer.url, 200) +
                             " failed: " + result.error);
            curl_multi_remove_handle(Multi(mMulti), message->easy_handle);
            const uint64_t id = transfer.id;
            active.erase(it);
            std::lock_guard lock(mMutex);
            // Checked again under the lock, since CancelAll may have run while this transfer was
            // finishing.
            if (id >= mCancelBelow)
                mFinished.emplace_back(id, std::move(result));
        }
        // Waits for network activity or Wake, at most POLL_WAIT_MS, before the loop looks at mStop
        // and the queue again.
        curl_multi_poll(Multi(mMulti), nullptr, 0, POLL_WAIT_MS, nullptr);
    }
    for (auto& [easy, transfer] : active)
        curl_multi_remove_handle(Multi(mMulti), easy);
}

} // namespace vel
