/*
 * Fetches one text of integers over HTTP and turns it into the values the getters serve. Retreive
 * starts the request and a guard coroutine, and whichever ends first closes the run through
 * Finish, which sets the flags and calls the waiting callbacks. The run number rises with each
 * start, so a late answer or an old guard can tell that it is out of date. ApplyText does the
 * parsing and writes only to the Values it is given.
 */
#include "game/data/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpService.h"
#include "game/data/DataText.h"
#include "game/data/ZQVStringKeys.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vel
{
namespace
{
// Dropping empty pieces moves the later ones forward: "100;;5" gives "100" and "5", so 5 is at
// index 1.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view aText, char aSeparator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= aText.size())
    {
        const std::size_t end = aText.find(aSeparator, start);
        const std::string_view piece = aText.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty())
            pieces.push_back(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

// Item aItem of group aGroup as a number, when it is there and reads as one.
std::optional<std::int32_t> Item(const std::vector<std::vector<std::string_view>>& aGroups,
                                 std::size_t aGroup, std::size_t aItem)
{
    // A missing item and an unreadable one both give nullopt, so the callers treat them alike.
    if (aGroup >= aGroups.size() || aItem >= aGroups[aGroup].size())
        return std::nullopt;
    return DataText::ParseInt32(aGroups[aGroup][aItem]);
}
} // namespace

void RemoteConfig::Awake()
{
    if (GameObject* object = GetGameObject();
        object != nullptr && object->GetTransform()->Parent() == nullptr)
        Object::DontDestroyOnLoad(object);
}

bool RemoteConfig::ApplyText(std::string_view aText, Values& aValues)
{
    std::vector<std::vector<std::string_view>> groups;
    for (const std::string_view group : SplitDroppingEmpty(DataText::Trim(aText), ':'))
        groups.push_back(SplitDroppingEmpty(group, ';'));

    // The car switch is taken whenever it reads, even from a text that is refused.
    if (const std::optional<std::int32_t> carSwitch = Item(groups, 3, 0))
        aValues.ToyotaGT86EnabledInMultiplayer = *carSwitch;

    // The required numbers are all read into locals before any of them is stored, so a refusal
    // cannot leave a mix of old and new values.
    std::array<std::optional<std::int32_t>, 5> shares;
    for (std::size_t i = 0; i < shares.size(); ++i)
        shares[i] = Item(groups, 0, i);
    const std::optional<std::int32_t> period = Item(groups, 1, 0);
    const std::optional<std::int32_t> rateUs = Item(groups, 2, 0);
    for (const std::optional<std::int32_t>& value : shares)
        if (!value)
        {
            Log::Warning(
                "RemoteConfig: the text is refused (group 1 needs five numbers); the built-in values stand");
            return false;
        }
    if (!period || !rateUs)
    {
        Log::Warning(
            "RemoteConfig: the text is refused (groups 2 and 3 need a number each); the built-in values "
            "stand");
        return false;
    }
    aValues.AdmobInterstitial = *shares[0];
    aValues.ChartboostInterstitial = *shares[1];
    aValues.AdmobRewarded = *shares[2];
    aValues.ChartboostRewarded = *shares[3];
    aValues.VundraAdsRewarded = *shares[4];
    // The optional numbers fall back when absent or unreadable: "100;0;100;0;0:80:1" is accepted,
    // with this switch 1, server time 0 and the car switch unchanged.
    aValues.VundraAdsEnabled = Item(groups, 0, 5).value_or(1);
    aValues.ShowAdsTimePeriod = *period;
    aValues.RateUsEnabled = *rateUs;
    aValues.UseServerTime = Item(groups, 4, 0).value_or(0);
    return true;
}

void RemoteConfig::Retreive(std::function<void(bool)> aDone, int aTimeOut)
{
    // After the first call, later callers are queued while the answer is pending, or called at
    // once with the stored result.
    if (!mRetrieveOnce)
    {
        if (!mIsFinished)
        {
            if (aDone)
                mOnReady.Add(std::move(aDone));
        }
        else if (aDone)
        {
            aDone(mIsRetreived);
        }
        return;
    }
    mRetrieveOnce = false;
    mValues = Values{};
    // The callback is queued and the flags are reset before the request goes out, so an answer
    // delivered inside Get would still reach it.
    if (aDone)
        mOnReady.Add(std::move(aDone));
    mIsFinished = false;
    mIsRetreived = false;
    const std::uint64_t run = ++mRun;

    const std::string link = ZQVStringKeys::Instance().RmtcfgAndroidLink;
    if (link.empty())
        Log::Info("RemoteConfig: no link is set; the built-in values stand");
    const double timeOut = aTimeOut > 0 ? aTimeOut : IHttpClientInterface::DEFAULT_TIMEOUT_SECONDS;
    // The answer may come after this object is gone, so the callback asks the Ref before using it.
    Ref<RemoteConfig> self(this);
    HttpService::Instance().Get(link, timeOut,
                                [self, run](const HttpResult& aResult)
                                {
                                    if (RemoteConfig* config = self.Get())
                                        config->OnAnswer(run, aResult.ok && !aResult.body.empty(),
                                                         aResult.Text());
                                });
    // The guard waits one second longer than the request's own limit, giving the client the chance
    // to report first: a limit of 10 wakes the guard at 11.
    StartCoroutine(TimeOutGuard(timeOut + 1.0, run));
}

Routine RemoteConfig::TimeOutGuard(double aSeconds, std::uint64_t aRun)
{
    co_await WaitForRealSeconds{aSeconds};
    if (aRun == mRun && !mIsFinished)
    {
        Log::Warning("RemoteConfig: no answer in time; the built-in values stand");
        Finish(false);
    }
}

void RemoteConfig::OnAnswer(std::uint64_t aRun, bool aOk, std::string_view aText)
{
    // The first result of a run wins, since Finish may call the callbacks only once.
    if (aRun != mRun || mIsFinished)
    {
        Log::Info("RemoteConfig: an answer came after the time-out and is dropped");
        return;
    }
    if (!aOk || DataText::Trim(aText).empty())
    {
        Finish(false);
        return;
    }
    Finish(ApplyText(aText, mValues));
}

void RemoteConfig::Finish(bool aRetreived)
{
    // The flags are set before the callbacks run, so one that calls Retreive again is answered at
    // once instead of being queued.
    mIsFinished = true;
    mIsRetreived = aRetreived;
    // Taken over, not copied: the time-out may fall mid-race.
    const Event<bool> waiting = std::move(mOnReady);
    // Cleared before Invoke, so the list is empty by the time a callback could add to it.
    mOnReady.Clear();
    waiting.Invoke(aRetreived);
}

} // namespace vel
