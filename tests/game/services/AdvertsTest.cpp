/*
 * Runs the rewarded video waterfall over three simulated ad networks, from the remote shares to
 * the answer each request gets. Configure() sets the local settings and the remote reply, Start()
 * fixes the draw and waits for the manager to initiate, and then stepping time lets the networks
 * load and play. The first network answers on a worker thread and its events surface in the next
 * frame, so tests call Settle() before they read its state. ShowVideo() takes a callback that
 * receives true for a watched video and false for a refusal or an early close.
 */
#include "ServicesFixture.h"

#include "game/services/UISimulatedVideo.h"
#include "game/services/ZQVAdmob.h"
#include "game/services/ZQVChartboost.h"
#include "game/services/ZQVVundraAds.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vel
{
namespace
{

using EOrder = ZQVRewardedVideoManager::EOrder;

struct OrderCase
{
    int Draw, Admob, Chartboost;
    EOrder Expected;
};

TEST(WaterfallOrder, FollowsTheShares)
{
    // The draw runs from 0 to 99 and is compared with running sums. With 30 and 50, draws below 30
    // pick the first network, those below 80 the second, and the rest the third. Sums above 100 do
    // no harm: with 60 and 60, a draw of 99 is below 120 and picks the second.
    const OrderCase cases[] = {
        {0, 30, 50, EOrder::eAdmobFirst},       {29, 30, 50, EOrder::eAdmobFirst},
        {30, 30, 50, EOrder::eChartboostFirst}, {79, 30, 50, EOrder::eChartboostFirst},
        {80, 30, 50, EOrder::eVundraAdsFirst},  {99, 30, 50, EOrder::eVundraAdsFirst},
        {99, 100, 0, EOrder::eAdmobFirst},      {99, 60, 60, EOrder::eChartboostFirst},
        {0, 0, 0, EOrder::eVundraAdsFirst},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(ZQVRewardedVideoManager::OrderFor(c.Draw, c.Admob, c.Chartboost), c.Expected)
            << c.Draw << " " << c.Admob << " " << c.Chartboost;
}

constexpr const char* CONFIG_LINK = "http://config.test/cfg";

class Adverts : public test::ServicesFixture
{
protected:
    // Each network: its load delay, fill and video length; the remote shares and switch.
    void Configure(const std::string& aNetworks, const std::string& aRemoteText = "100;0;100;0;0;1:80:1:1:0")
    {
        // The tests call this before they touch the manager or a network, so both texts are in
        // place when those are created.
        SettingsFile::SetText("[links]\nRmtcfgAndroidLink = " + std::string(CONFIG_LINK) + "\n" + aNetworks);
        Http->SetBody(CONFIG_LINK, aRemoteText, 2);
    }

    ZQVRewardedVideoManager& Start(int aDraw = 0)
    {
        ZQVRewardedVideoManager& manager = ZQVRewardedVideoManager::Instance();
        // The draw is fixed before the wait, so a list drawn during the start is predictable too.
        // The value is copied into the callback, which outlives this call.
        manager.Draw = [aDraw] { return aDraw; };
        // An EXPECT is needed here because ASSERT macros do not compile in a function that returns
        // a value.
        EXPECT_TRUE(StepUntil([&] { return manager.Initiated(); }, 2.0));
        return manager;
    }

    // Waits for the first network's worker, then one frame for its flags.
    void Settle()
    {
        // Waiting for the first network is enough: the tests read the second one's results right
        // after stepping.
        ZQVAdmob::Instance().Network().WaitIdle();
        Step(1);
    }

    // With a fill rate of 1 each load brings a video, which leaves the delay as the only thing to
    // wait for.
    static std::string AllFilled(float aDelay = 0.5f)
    {
        const std::string d = std::to_string(aDelay);
        return "[ads.admob]\nload_delay=" + d +
               "\nfill_rate=1\nvideo_seconds=2\n[ads.chartboost]\nload_delay=" + d +
               "\nfill_rate=1\nvideo_seconds=2\n[ads.vundra]\nload_delay=" + d +
               "\nfill_rate=1\nvideo_seconds=2\n";
    }

    void WatchToTheEnd()
    {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(UISimulatedVideo::Current(), nullptr);
        // The videos last 2 s, so 2.2 s passes the end and the close counts as watched.
        StepSeconds(2.2);
        ASSERT_TRUE(UISimulatedVideo::Current()->IsCompleted());
        UISimulatedVideo::Current()->OnCloseButtonClicked();
        Settle();
    }
};

TEST_F(Adverts, ListIsDrawnFromTheRemoteShares)
{
    // Fields three to five hold the shares: 30, 50 and 20 put the draws 10, 40 and 90 in the
    // ranges of the first, second and third network.
    Configure(AllFilled(), "100;0;30;50;20;1:80:1:1:0");
    const struct
    {
        int Draw;
        std::vector<ZQVAdsInterface*> Order;
    } cases[] = {
        {10, {&ZQVAdmob::Instance(), &ZQVVundraAds::Instance(), &ZQVChartboost::Instance()}},
        {40, {&ZQVChartboost::Instance(), &ZQVVundraAds::Instance(), &ZQVAdmob::Instance()}},
        {90, {&ZQVVundraAds::Instance(), &ZQVChartboost::Instance(), &ZQVAdmob::Instance()}},
    };
    ZQVRewardedVideoManager& manager = Start();
    for (const auto& c : cases)
    {
        manager.Draw = [draw = c.Draw] { return draw; };
        // Each load draws the list anew, so one manager can serve all the cases.
        manager.LoadVideo();
        ASSERT_EQ(manager.AdsServiceList().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(manager.AdsServiceList()[i].Get(), c.Order[i]) << c.Draw << " entry " << i;
    }
}

TEST_F(Adverts, FallsBackToTheNextNetworkWhenOneHasNoFill)
{
    // The first network never fills and the third is switched off remotely: after 5 s and
    // 5 s more the waterfall asks the second, whose video then shows.
    Configure("[ads.admob]\nload_delay=0.5\nfill_rate=0\n[ads.chartboost]\nload_delay=0.5\nfill_rate=1\n"
              "video_seconds=2\n",
              "100;0;100;0;0;0:80:1:1:0");
    ZQVRewardedVideoManager& manager = Start();
    StepSeconds(1.0);
    Settle();
    // A load that finds no video still counts as answered, which shows that the first network was
    // asked before the others.
    EXPECT_EQ(ZQVAdmob::Instance().Network().LoadsAnswered(), 1);
    EXPECT_EQ(ZQVChartboost::Instance().Network().LoadsAnswered(), 0);
    EXPECT_FALSE(manager.IsVideoAvaliable());
    // Together with the first second this makes 10.5 s: two waits of 5 s and the second network's
    // load delay of 0.5 s.
    StepSeconds(9.5);
    EXPECT_EQ(ZQVChartboost::Instance().Network().LoadsAnswered(), 1);
    ASSERT_TRUE(manager.IsVideoAvaliable());
    bool watched = false;
    manager.ShowVideo([&](bool aWatched) { watched = aWatched; });
    ASSERT_NE(UISimulatedVideo::Current(), nullptr);
    EXPECT_TRUE(ZQVChartboost::Instance().Network().IsShowing());
    WatchToTheEnd();
    EXPECT_TRUE(watched);
}

TEST_F(Adverts, ExactlyOneRewardUnderDoubleTapsAndOverlappingRequests)
{
    Configure(AllFilled());
    ZQVRewardedVideoManager& manager = Start();
    StepSeconds(1.0);
    Settle();
    ASSERT_TRUE(manager.IsVideoAvaliable());
    int rewards = 0, refusals = 0, watchedEvents = 0;
    manager.OnVideoWatchedEvent.Add([&] { ++watchedEvents; });
    auto request = [&](bool aWatched) { aWatched ? ++rewards : ++refusals; };
    manager.ShowVideo(request);
    manager.ShowVideo(request); // a second tap while the first video is on screen
    // The second request is refused at once and does not disturb the first, which is still open.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(rewards, 0);
    StepSeconds(2.2);
    UISimulatedVideo* video = UISimulatedVideo::Current();
    ASSERT_NE(video, nullptr);
    video->OnCloseButtonClicked();
    video->OnCloseButtonClicked(); // a double tap on close
    Settle();
    // One more second leaves room for a late or repeated answer before the counts are compared.
    StepSeconds(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(watchedEvents, 1);
    EXPECT_FALSE(manager.IsShowing());
}

TEST_F(Adverts, EveryRequestIsAnsweredForItsOwnVideo)
{
    Configure(AllFilled());
    ZQVRewardedVideoManager& manager = ZQVRewardedVideoManager::Instance();
    std::vector<bool> answers;
    // The manager has not initiated yet, so the request is answered with false inside the call
    // instead of being kept for later.
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); }); // before the configuration
    EXPECT_EQ(answers, std::vector<bool>{false});

    Start();
    StepSeconds(1.0);
    Settle();
    // Closed early: no reward; and the close of that video never pays the next request.
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); });
    // Half a second is well short of the 2 s video, so this close comes before completion.
    StepSeconds(0.5);
    ASSERT_NE(UISimulatedVideo::Current(), nullptr);
    UISimulatedVideo::Current()->OnCloseButtonClicked();
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // Leaves time for a new video to load, since the closed one has been used up.
    StepSeconds(6.0);
    Settle();
    ASSERT_TRUE(manager.IsVideoAvaliable());
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); });
    WatchToTheEnd();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
}

TEST_F(Adverts, SecondNetworkClosedBeforeItsDisplayedMarkStillAnswers)
{
    // The whole share goes to the second network and the third is switched off, so a draw of 0
    // puts the second one first.
    Configure(AllFilled(), "0;0;0;100;0;0:80:1:1:0");
    ZQVRewardedVideoManager& manager = Start();
    StepSeconds(1.0);
    ASSERT_TRUE(ZQVChartboost::Instance().IsRewardedVideoAdReady());
    std::vector<bool> answers;
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); });
    // Five frames are less than a tenth of a second, so the video has barely opened when it is
    // closed.
    Step(5);
    UISimulatedVideo::Current()->OnCloseButtonClicked();
    Step(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(Adverts, FirstNetworkCallsBackFromItsWorkerAndEventsRunOnTheMainThread)
{
    Configure(AllFilled());
    ZQVAdmob& admob = ZQVAdmob::Instance();
    SimulatedAdNetwork& network = admob.Network();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> eventThreads;
    admob.OnRewardedVideoLoadEvent.Add([&](bool) { eventThreads.push_back(std::this_thread::get_id()); });
    admob.LoadRewardedVideoAd();
    EXPECT_TRUE(admob.RewardedVideoAdRequested());
    ASSERT_TRUE(StepUntil([&] { return network.LoadsAnswered() == 1; }, 1.0));
    // The answer count can change before the worker has finished, so the test waits for it to go
    // idle before looking at the events.
    network.WaitIdle();
    // The worker has set its flag; only the next frame turns it into the event.
    EXPECT_TRUE(eventThreads.empty());
    Step(1);
    ASSERT_EQ(eventThreads.size(), 1u);
    EXPECT_EQ(eventThreads[0], main);
    EXPECT_FALSE(admob.RewardedVideoAdRequested());
    EXPECT_TRUE(admob.IsRewardedVideoAdReady());

    // The library itself answers from another thread.
    std::thread::id listenerThread;
    // This network is declared after listenerThread and so is destroyed before it, which matters
    // because the listener writes to that variable by reference.
    SimulatedAdNetwork own("TEST", "ads.test", {true, 0.0f, 1.0f, 1.0f}, true);
    SimulatedAdNetwork::Listener listener;
    listener.OnLoaded = [&] { listenerThread = std::this_thread::get_id(); };
    own.SetListener(listener);
    own.Load();
    // No manager steps this network, so its time is advanced by hand.
    own.Advance(0.1);
    // The worker writes listenerThread; without this wait the checks below would race with that
    // write.
    own.WaitIdle();
    // A default id belongs to no thread, so this shows that the listener ran at all before the
    // next check compares threads.
    EXPECT_NE(listenerThread, std::thread::id());
    EXPECT_NE(listenerThread, main);
}

TEST_F(Adverts, ServicesOffMeansNothingIsEverReady)
{
    Configure("[services]\nenabled=false\n" + AllFilled());
    ZQVRewardedVideoManager& manager = Start();
    // 15 s is longer than the 10.5 s the waterfall needs to get past two networks, so a late
    // fallback would be caught as well.
    StepSeconds(15.0);
    Settle();
    EXPECT_FALSE(manager.IsVideoAvaliable());
    std::vector<bool> answers;
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(UISimulatedVideo::Current(), nullptr);
}

TEST_F(Adverts, ThirdNetworkReportsItsReadinessEvery201Frames)
{
    Configure(AllFilled());
    ZQVVundraAds& vundra = ZQVVundraAds::Instance();
    std::vector<bool> reports;
    vundra.OnRewardedVideoLoadEvent.Add([&](bool aReady) { reports.push_back(aReady); });
    // 200 frames are over 3 s, far beyond the 0.5 s load delay, so the silence comes from the
    // frame count and not from a missing video.
    Step(200);
    EXPECT_TRUE(reports.empty());
    Step(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // A full period after the first report brings exactly one more, so the count starts again from
    // zero.
    Step(201);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

// A watched report from a network that is not showing our video (a stale one from an earlier
// show, say) neither pays our request nor counts as a watched video; our own network's does.
TEST_F(Adverts, OnlyTheShowingNetworkAnswersTheRequest)
{
    Configure(AllFilled());
    ZQVRewardedVideoManager& manager = Start();
    StepSeconds(1.0);
    Settle();
    ASSERT_TRUE(manager.IsVideoAvaliable());
    std::vector<bool> answers;
    int watchedEvents = 0;
    manager.OnVideoWatchedEvent.Add([&] { ++watchedEvents; });
    manager.ShowVideo([&](bool aWatched) { answers.push_back(aWatched); });
    ASSERT_TRUE(ZQVAdmob::Instance().Network().IsShowing());
    // The events are raised directly on the two idle networks, as the manager would receive them
    // from a real report.
    ZQVChartboost::Instance().OnRewardedVideoWatchedEvent.Invoke(true);
    ZQVVundraAds::Instance().OnRewardedVideoWatchedEvent.Invoke(true);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(watchedEvents, 0);
    WatchToTheEnd();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(watchedEvents, 1);
}

} // namespace
} // namespace vel
