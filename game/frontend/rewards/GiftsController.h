#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/shell/time/DelayedInvoke.h"

#include <string>
#include <vector>

namespace vel
{

class ToggleOnOff;
class UIRect;

// The gifts panel: a one-time cash gift per social page opened, and a gift for every rewarded
// video watched from it. It decides and reports the gifts; the menu's controller pays them.
class GiftsController : public Behaviour
{
public:
    static constexpr int SOCIAL_GIFT = 1000;
    static constexpr int VIDEO_CASH_GIFT = 750;
    static constexpr int VIDEO_GOLD_GIFT = 1;
    static constexpr float SOCIAL_GIFT_DELAY = 2.0f;
    static constexpr float APP_LINK_WAIT = 1.0f;
    static constexpr float VIDEO_GIFT_DELAY = 0.7f;

    // Set by the scene.
    Ref<ToggleOnOff> FacebookOnOff;
    Ref<ToggleOnOff> TwitterOnOff;
    Ref<ToggleOnOff> YoutubeOnOff;
    Ref<ToggleOnOff> WatchVideoOnOff;
    std::vector<Ref<UIRect>> WatchVideoGoldRewards;
    std::vector<Ref<UIRect>> WatchVideoCashRewards;
    std::string FACEBOOK_APP_LINK = "https://velocitra.example/social/app";
    std::string FACEBOOK_BROWSER_LINK = "https://velocitra.example/social/page";
    std::string TWITTER_BROWSER_LINK = "https://velocitra.example/social/news";
    std::string YOUTUBE_BROWSER_LINK = "https://velocitra.example/social/videos";

    Event<int> OnCashAdded;
    Event<int> OnGoldAdded;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool aPaused) override;

    void OnFacebookClicked();
    void OnTwitterClicked();
    void OnYoutubeClicked();
    void OnWatchVideoClicked();
    void SetVideoAvailable(bool aAvailable);
    bool IsVideoBonusGold() const { return mIsVideoBonusGold; }

private:
    enum class EPage
    {
        eFacebook,
        eTwitter,
        eYoutube
    };
    bool Paid(EPage aPage) const;
    void PayPage(EPage aPage);
    Routine FacebookVisit();
    void OnVideoWatched();
    void RefreshVideoOffer();

    bool mIsVideoBonusGold = false;
    bool mCheckLeftAppToFacebook = false;
    bool mLeftAppToFacebook = false;
    // A page's gift on its way: a second tap in the 2 s before it is stored pays nothing.
    bool mPending[3] = {};
    Event<>::HandlerId mReadyHandler = 0;
    Event<>::HandlerId mWatchedHandler = 0;
    DelayedInvoke mDelayed;
};

} // namespace vel
