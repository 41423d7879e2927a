#include "game/data/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpService.h"
#include "game/data/DataText.h"
#include "game/data/ZQVStringKeys.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vel
{
namespace
{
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

// One value of the text: where it stands, its range, and whether the text must hold it.
struct Slot
{
    std::size_t Group;
    std::size_t Item;
    const char* Name;
    int RemoteConfig::Values::*Field;
    int Min;
    int Max;
    bool Required;
};

using V = RemoteConfig::Values;

constexpr std::array<Slot, 10> SLOTS = {{
    {0, 0, "admob interstitial share", &V::AdmobInterstitial, 0, 100, true},
    {0, 1, "chartboost interstitial share", &V::ChartboostInterstitial, 0, 100, true},
    {0, 2, "admob rewarded share", &V::AdmobRewarded, 0, 100, true},
    {0, 3, "chartboost rewarded share", &V::ChartboostRewarded, 0, 100, true},
    {0, 4, "vundra rewarded share", &V::VundraAdsRewarded, 0, 100, true},
    {0, 5, "vundra switch", &V::VundraAdsEnabled, 0, 1, false},
    {1, 0, "interstitial period", &V::ShowAdsTimePeriod, 0, RemoteConfig::MAX_TIME_PERIOD, true},
    {2, 0, "rate-us switch", &V::RateUsEnabled, 0, 1, true},
    {3, 0, "car switch", &V::ToyotaGT86EnabledInMultiplayer, 0, 1, false},
    {4, 0, "server-time switch", &V::UseServerTime, 0, 1, false},
}};

void Note(std::string& aProblems, std::string_view aWhat, std::string_view aWhy)
{
    aProblems += aProblems.empty() ? "" : ", ";
    aProblems += aWhat;
    aProblems += " (";
    aProblems += aWhy;
    aProblems += ")";
}

// Two shares of one order that together pass 100 both keep their previous values.
bool SharesFit(V& aCandidate, const V& aPrevious, int V::*aFirst, int V::*aSecond, const char* aOrder,
               std::string& aProblems)
{
    if (aCandidate.*aFirst + aCandidate.*aSecond <= 100)
        return true;
    Note(aProblems, std::string(aOrder) + " shares", "more than 100 together");
    aCandidate.*aFirst = aPrevious.*aFirst;
    aCandidate.*aSecond = aPrevious.*aSecond;
    return false;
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
    const std::string_view text = DataText::Trim(aText);
    std::vector<std::vector<std::string_view>> groups;
    for (const std::string_view group : SplitDroppingEmpty(text, ':'))
        groups.push_back(SplitDroppingEmpty(group, ';'));

    Values candidate = aValues;
    bool whole = true;
    std::string problems;
    for (const Slot& slot : SLOTS)
    {
        if (slot.Group >= groups.size() || slot.Item >= groups[slot.Group].size())
        {
            if (slot.Required)
            {
                Note(problems, slot.Name, "missing");
                whole = false;
            }
            continue;
        }
        const std::optional<std::int32_t> number = DataText::ParseInt32(groups[slot.Group][slot.Item]);
        if (!number)
        {
            Note(problems, slot.Name, "not a number");
            whole = false;
            continue;
        }
        if (*number < slot.Min || *number > slot.Max)
        {
            Note(problems, slot.Name, "out of range");
            whole = false;
            continue;
        }
        candidate.*slot.Field = *number;
    }
    whole = SharesFit(candidate, aValues, &V::AdmobInterstitial, &V::ChartboostInterstitial, "interstitial",
                      problems) &&
            whole;
    whole = SharesFit(candidate, aValues, &V::AdmobRewarded, &V::ChartboostRewarded, "rewarded", problems) &&
            whole;
    if (!problems.empty())
        Log::Warning("RemoteConfig: these values keep their defaults: " + problems);
    aValues = candidate;
    return whole;
}

void RemoteConfig::Retreive(std::function<void(bool)> aDone, int aTimeOut)
{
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
    if (aDone)
        mOnReady.Add(std::move(aDone));
    mIsFinished = false;
    mIsRetreived = false;
    const std::uint64_t run = ++mRun;

    const std::string link = ZQVStringKeys::Instance().RmtcfgAndroidLink;
    if (link.empty())
        Log::Info("RemoteConfig: no link is set; the built-in values stand");
    const double timeOut = aTimeOut > 0 ? aTimeOut : IHttpClientInterface::DEFAULT_TIMEOUT_SECONDS;
    Ref<RemoteConfig> self(this);
    HttpService::Instance().Get(link, timeOut,
                                [self, run](const HttpResult& aResult)
                                {
                                    if (RemoteConfig* config = self.Get())
                                        config->OnAnswer(run, aResult.ok && !aResult.body.empty(),
                                                         aResult.Text());
                                });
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
    mIsFinished = true;
    mIsRetreived = aRetreived;
    const Event<bool> waiting = mOnReady;
    mOnReady.Clear();
    waiting.Invoke(aRetreived);
}

} // namespace vel
