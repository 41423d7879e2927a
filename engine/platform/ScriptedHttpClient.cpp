/*
 * Answers HTTP requests from a table of prepared results, without a network. Get records the
 * request, settles its result at once and queues it; the callback runs later, from Poll, even for
 * a refused URL. Changing the table therefore does not affect requests already queued.
 */
#include "engine/platform/ScriptedHttpClient.h"

#include "engine/platform/TextUtils.h"

namespace vel
{

void ScriptedHttpClient::SetResponse(std::string aUrl, HttpResult aResult, int aDelayFrames)
{
    // A failed result carries no body, whichever setter it came through.
    if (!aResult.ok)
        aResult.body.clear();
    mResponses[std::move(aUrl)] = Canned{std::move(aResult), aDelayFrames < 0 ? 0 : aDelayFrames};
}

void ScriptedHttpClient::SetBody(std::string aUrl, std::string_view aBody, int aDelayFrames)
{
    HttpResult result;
    result.ok = true;
    result.status = 200;
    result.body.assign(aBody.begin(), aBody.end());
    SetResponse(std::move(aUrl), std::move(result), aDelayFrames);
}

void ScriptedHttpClient::SetStatus(std::string aUrl, int aStatus, int aDelayFrames)
{
    HttpResult result;
    result.status = aStatus;
    result.ok = aStatus >= 200 && aStatus < 300;
    if (!result.ok)
        result.error = "HTTP status " + std::to_string(aStatus);
    SetResponse(std::move(aUrl), std::move(result), aDelayFrames);
}

uint64_t ScriptedHttpClient::Get(std::string_view aUrl, double, const HttpRequestOptions& aOptions,
                                 HttpCallback aCallback)
{
    mRequests.emplace_back(aUrl);
    mRequestOptions.push_back(aOptions);
    Pending pending;
    pending.id = mNextId++;
    pending.callback = std::move(aCallback);
    const auto it = mResponses.find(aUrl);
    // The URL rules come before the table, so a scripted answer cannot make a forbidden URL
    // succeed.
    if (!IsAllowedUrl(aUrl))
        pending.result.error = "only http and https URLs are fetched";
    else if (aOptions.HttpsOnly && !TextUtils::HasUrlScheme(aUrl, "https://"))
        pending.result.error = "only https URLs are fetched here";
    else if (it == mResponses.end())
        pending.result.error = "could not connect: no scripted answer for " + std::string(aUrl);
    else
    {
        pending.result = it->second.result;
        pending.framesLeft = it->second.delayFrames;
        // An oversized body turns the answer into an error that keeps the status but drops the
        // body.
        if (pending.result.ok && pending.result.body.size() > mMaxBodyBytes)
            pending.result = HttpResult{
                false, pending.result.status, {}, "body exceeds " + std::to_string(mMaxBodyBytes) + " bytes"};
    }
    mPending.push_back(std::move(pending));
    return mPending.back().id;
}

void ScriptedHttpClient::Poll()
{
    // Due requests leave the queue before a callback runs, because a callback may add to or clear
    // mPending and so invalidate the iterator.
    std::vector<Pending> ready;
    for (auto it = mPending.begin(); it != mPending.end();)
    {
        // A delay of 0 is delivered by the next Poll; a delay of 2 is passed over twice and
        // delivered by the third.
        if (it->framesLeft-- > 0)
        {
            ++it;
            continue;
        }
        ready.push_back(std::move(*it));
        it = mPending.erase(it);
    }
    // A callback may start requests or cancel the rest.
    const uint64_t generation = mGeneration;
    for (Pending& pending : ready)
    {
        // CancelAll cannot reach the local list, so a changed generation is what stops its
        // remaining callbacks.
        if (mGeneration != generation)
            return;
        if (pending.callback)
            pending.callback(pending.result);
    }
}

void ScriptedHttpClient::CancelAll()
{
    mPending.clear();
    ++mGeneration;
}

} // namespace vel
