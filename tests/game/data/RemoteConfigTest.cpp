/*
 * Checks how a downloaded line of text becomes ad shares and switches, and how one download
 * answers its callers. The table tests hand text straight to RemoteConfig::ApplyText(). The fetch
 * tests go the whole way: a link in the settings text, Retreive(), an HTTP client that is either
 * real or scripted, and frames stepped by hand until the callback runs. The client, the settings
 * text and the once-only state of the download are global, so the fixture puts them back after
 * each test.
 */
#include "game/data/RemoteConfig.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "game/data/SettingsFile.h"
#include "game/data/ZQVStringKeys.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vel
{
namespace
{
using Values = RemoteConfig::Values;

struct TextCase
{
    const char* Name;
    const char* Text;
    // The expected return value. False does not mean that the values are untouched: refused text
    // can still change the car switch.
    bool Accepted;
    // The complete result, with each field the text does not change at its default.
    Values Expected;
    // Refused text writes exactly one line and accepted text none, even when optional parts of it
    // are unreadable.
    int LogLines;
};

// Starts from the default Values and sets the listed fields through member pointers, so a row
// names just what differs from the defaults.
Values With(std::initializer_list<std::pair<int Values::*, int>> aChanges)
{
    Values values;
    for (const auto& [field, value] : aChanges)
        values.*field = value;
    return values;
}

void ExpectValues(const RemoteConfig& aConfig, const Values& aExpected)
{
    EXPECT_EQ(aConfig.AdmobInterstitial(), aExpected.AdmobInterstitial);
    EXPECT_EQ(aConfig.ChartboostInterstitial(), aExpected.ChartboostInterstitial);
    EXPECT_EQ(aConfig.AdmobRewarded(), aExpected.AdmobRewarded);
    EXPECT_EQ(aConfig.ChartboostRewarded(), aExpected.ChartboostRewarded);
    EXPECT_EQ(aConfig.VundraAdsRewarded(), aExpected.VundraAdsRewarded);
    // Two rules turn the stored numbers into switches. This one and RateUsEnabled are on for any
    // number but 0, while the car switch and UseServerTime are on for exactly 1. A stored 2 would
    // therefore turn on the first pair and leave the second pair off.
    EXPECT_EQ(aConfig.VundraAdsEnabled(), aExpected.VundraAdsEnabled != 0);
    EXPECT_EQ(aConfig.ShowAdsTimePeriod(), static_cast<float>(aExpected.ShowAdsTimePeriod));
    EXPECT_EQ(aConfig.RateUsEnabled(), aExpected.RateUsEnabled != 0);
    EXPECT_EQ(aConfig.ToyotaGT86EnabledInMultiplayer(), aExpected.ToyotaGT86EnabledInMultiplayer == 1);
    EXPECT_EQ(aConfig.UseServerTime(), aExpected.UseServerTime == 1);
}

// The result of "50;50;40;30;30:120:0", shared by several rows. It must stand above the table,
// whose rows copy it during initialisation.
const Values ACCEPTED = With({{&Values::AdmobInterstitial, 50},
                              {&Values::ChartboostInterstitial, 50},
                              {&Values::AdmobRewarded, 40},
                              {&Values::ChartboostRewarded, 30},
                              {&Values::VundraAdsRewarded, 30},
                              {&Values::ShowAdsTimePeriod, 120},
                              {&Values::RateUsEnabled, 0}});

// Groups are split by ':' and items by ';'. The first group holds five shares and an optional
// sixth item for VundraAdsEnabled; then come the time period, the rate-us switch, and two optional
// groups for the car switch and server time. Blanks are trimmed and empty items dropped, so
// "50;;50;40;30;30" still has five shares. Fewer than three groups, fewer than five shares or a
// letter in a share refuses the text, but a readable fourth group still sets the car switch.
// Numbers are not limited to a range: -3 and -5 are stored as they are.
const TextCase TEXT_CASES[] = {
    {"Accepted", "50;50;40;30;30:120:0", true, ACCEPTED, 0},
    {"EmptyItemDropped", "50;;50;40;30;30:120:0", true, ACCEPTED, 0},
    {"BlanksAroundItems", " 50; 50 ;40;30;30 :120:0\n", true, ACCEPTED, 0},
    {"Defaults", "100;0;100;0;0;1:80:1:1:0", true, Values{}, 0},
    {"AllSwitches", "10;20;30;40;30;0:60:1:0:1", true,
     With({{&Values::AdmobInterstitial, 10},
           {&Values::ChartboostInterstitial, 20},
           {&Values::AdmobRewarded, 30},
           {&Values::ChartboostRewarded, 40},
           {&Values::VundraAdsRewarded, 30},
           {&Values::VundraAdsEnabled, 0},
           {&Values::ShowAdsTimePeriod, 60},
           {&Values::ToyotaGT86EnabledInMultiplayer, 0},
           {&Values::UseServerTime, 1}}),
     0},
    {"TwoGroups", "50;50;40;30;30:120", false, Values{}, 1},
    {"FourItems", "50;50;40;30:120:0", false, Values{}, 1},
    {"LetterInAShare", "50;5x;40;30;30:120:0", false, Values{}, 1},
    {"RefusedTakesOnlyTheCarSwitch", "50;50;40;30:120:0:0:1", false,
     With({{&Values::ToyotaGT86EnabledInMultiplayer, 0}}), 1},
    {"GarbageButCarSwitch", "x:x:x:0", false, With({{&Values::ToyotaGT86EnabledInMultiplayer, 0}}), 1},
    {"Garbage", "<html>not found</html>", false, Values{}, 1},
    {"AnyNumberIsTaken", "80;40;100;20;-3:-5:5:2:2", true,
     With({{&Values::AdmobInterstitial, 80},
           {&Values::ChartboostInterstitial, 40},
           {&Values::AdmobRewarded, 100},
           {&Values::ChartboostRewarded, 20},
           {&Values::VundraAdsRewarded, -3},
           {&Values::ShowAdsTimePeriod, -5},
           {&Values::RateUsEnabled, 5},
           {&Values::ToyotaGT86EnabledInMultiplayer, 2},
           {&Values::UseServerTime, 2}}),
     0},
    {"BadOptionalsFallBack", "100;0;100;0;0;x:80;y:1:z:1", true, With({{&Values::UseServerTime, 1}}), 0},
    {"ServerTimeNeedsFiveGroups", "100;0;100;0;0;0:80:1:0", true,
     With({{&Values::VundraAdsEnabled, 0}, {&Values::ToyotaGT86EnabledInMultiplayer, 0}}), 0},
};

class RemoteConfigText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RemoteConfigText, AppliesEveryGoodValue)
{
    test::LogCapture log;
    Values values;
    EXPECT_EQ(RemoteConfig::ApplyText(GetParam().Text, values), GetParam().Accepted);
    const Values& expected = GetParam().Expected;
    EXPECT_EQ(values.AdmobInterstitial, expected.AdmobInterstitial);
    EXPECT_EQ(values.ChartboostInterstitial, expected.ChartboostInterstitial);
    EXPECT_EQ(values.AdmobRewarded, expected.AdmobRewarded);
    EXPECT_EQ(values.ChartboostRewarded, expected.ChartboostRewarded);
    EXPECT_EQ(values.VundraAdsRewarded, expected.VundraAdsRewarded);
    EXPECT_EQ(values.VundraAdsEnabled, expected.VundraAdsEnabled);
    EXPECT_EQ(values.ShowAdsTimePeriod, expected.ShowAdsTimePeriod);
    EXPECT_EQ(values.RateUsEnabled, expected.RateUsEnabled);
    EXPECT_EQ(values.ToyotaGT86EnabledInMultiplayer, expected.ToyotaGT86EnabledInMultiplayer);
    EXPECT_EQ(values.UseServerTime, expected.UseServerTime);
    // Counts all captured lines, so an extra message from ApplyText() fails the row too.
    EXPECT_EQ(static_cast<int>(log.Lines.size()), GetParam().LogLines);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteConfigText, ::testing::ValuesIn(TEXT_CASES),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

class RemoteConfigFetch : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The download runs once per process unless this state is cleared; without it a test would
        // get the result of the one before.
        RemoteConfig::ResetRetrieveOnce();
    }

    void TearDown() override
    {
        // Cancelled while this test's client is still installed. The callbacks hold references to
        // locals of the test body, which no longer exist here, so no request may be left to answer
        // later.
        HttpService::Instance().CancelAll();
        HttpService::SetInstance(nullptr);
        SettingsFile::SetText("");
        RemoteConfig::ResetRetrieveOnce();
        EngineFixture::TearDown();
    }

    void UseLink(const std::string& aLink)
    {
        // The link is looked up in the settings text, so this has to run before Retreive(). An
        // empty link leaves the key present without a value.
        SettingsFile::SetText("[links]\nRmtcfgAndroidLink = " + aLink + "\n");
    }

    std::shared_ptr<ScriptedHttpClient> Scripted()
    {
        auto client = std::make_shared<ScriptedHttpClient>();
        // The service and the test share the client, so answers can be scripted and requests
        // counted after it is installed.
        HttpService::SetInstance(client);
        return client;
    }

    // Steps frames (polling HTTP as the app does) until aDone holds or aFrames have passed.
    void StepUntil(const std::function<bool()>& aDone, int aFrames, bool aRealWait = false)
    {
        // The condition is tested before each frame, so stepping stops as soon as it holds, and
        // aFrames keeps a missing answer from hanging the test.
        for (int i = 0; i < aFrames && !aDone(); ++i)
        {
            HttpService::Instance().Poll();
            Step();
            // A real server needs real time, not just frames: 2000 frames with this pause wait for
            // at least 4 seconds.
            if (aRealWait)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(RemoteConfigFetch, TextFromALocalServerApplies)
{
    test::LocalHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    // The last three groups differ from the defaults 1, 1 and 0, so each switch checked below
    // proves that the text was applied.
    server.AddRoute("/cfg", 200, "50;50;40;30;30:120:0:0:1");
    HttpService::SetInstance(std::make_shared<HttpClient>());
    UseLink(server.Url("/cfg"));
    // A list instead of a single flag, so that a second answer would show up as well.
    std::vector<bool> answers;
    RemoteConfig& config = RemoteConfig::Instance();
    config.Retreive([&](bool aOk) { answers.push_back(aOk); }, 3);
    StepUntil([&] { return !answers.empty(); }, 2000, true);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(config.AdmobRewarded(), 40);
    EXPECT_FALSE(config.RateUsEnabled());
    EXPECT_FALSE(config.ToyotaGT86EnabledInMultiplayer());
    EXPECT_TRUE(config.UseServerTime());
}

TEST_F(RemoteConfigFetch, ErrorStatusKeepsTheDefaults)
{
    test::LocalHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    // The body is well formed and would be accepted by ApplyText(), so the false answer and the
    // defaults come from status 500 alone.
    server.AddRoute("/cfg", 500, "10;0;10;0;0:5:0");
    HttpService::SetInstance(std::make_shared<HttpClient>());
    UseLink(server.Url("/cfg"));
    std::vector<bool> answers;
    RemoteConfig::Instance().Retreive([&](bool aOk) { answers.push_back(aOk); }, 3);
    StepUntil([&] { return !answers.empty(); }, 2000, true);
    ASSERT_EQ(answers, std::vector<bool>{false});
    ExpectValues(RemoteConfig::Instance(), Values{});
}

TEST_F(RemoteConfigFetch, NoLinkMeansDefaultsAndFalse)
{
    Scripted();
    UseLink("");
    std::vector<bool> answers;
    RemoteConfig::Instance().Retreive([&](bool aOk) { answers.push_back(aOk); }, 3);
    // With no link to fetch, the caller must still be answered, and within 10 frames rather than
    // after the time-out.
    StepUntil([&] { return !answers.empty(); }, 10);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ExpectValues(RemoteConfig::Instance(), Values{});
}

TEST_F(RemoteConfigFetch, ValuesStartAtTheirDefaults)
{
    ExpectValues(RemoteConfig::Instance(), Values{});
}

TEST_F(RemoteConfigFetch, OneDownloadEachCallerAnsweredOnce)
{
    auto client = Scripted();
    // The delay of 5 keeps the download under way while the second caller joins it.
    client->SetBody("http://config.test/cfg", "50;50;40;30;30:120:0", 5);
    UseLink("http://config.test/cfg");
    RemoteConfig& config = RemoteConfig::Instance();
    int first = 0;
    int second = 0;
    // Success adds 1 and failure 100, so a total of 1 means exactly one good answer; 2 would be
    // two good ones and 101 one of each.
    config.Retreive([&](bool aOk) { first += aOk ? 1 : 100; }, 10);
    config.Retreive([&](bool aOk) { second += aOk ? 1 : 100; }, 10);
    StepUntil([&] { return config.IsFinished(); }, 100);
    // The condition cannot hold, so this runs 30 further frames to catch a repeated answer.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    int third = 0;
    config.Retreive([&](bool aOk) { third += aOk ? 1 : 100; }, 10);
    // No frame is stepped after the third call, so once the download has finished the answer comes
    // from inside Retreive() itself.
    EXPECT_EQ(third, 1);
    EXPECT_EQ(client->Requests().size(), 1u);
}

TEST_F(RemoteConfigFetch, TimeOutIsTheAnswerAndALateBodyIsDropped)
{
    auto client = Scripted();
    // One second of time-out: the guard fires after two seconds (120 frames).
    client->SetBody("http://config.test/cfg", "10;0;10;0;0:5:0", 200);
    UseLink("http://config.test/cfg");
    RemoteConfig& config = RemoteConfig::Instance();
    std::vector<bool> answers;
    config.Retreive([&](bool aOk) { answers.push_back(aOk); }, 1);
    // 150 frames reach past the guard at 120 but end before the body arrives at 200, so the answer
    // can come from the time-out alone.
    StepUntil([&] { return !answers.empty(); }, 150);
    ASSERT_EQ(answers, std::vector<bool>{false});
    // Capturing starts after the time-out, so the count covers just what the late body causes.
    test::LogCapture log;
    StepUntil([&] { return client->PendingCount() == 0; }, 200);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(log.Count("dropped"), 1);
    // The late text is valid and would have set other shares and a period of 5; the defaults show
    // that it was not applied.
    ExpectValues(config, Values{});
}

TEST_F(RemoteConfigFetch, KeepsItsObjectAcrossSceneLoads)
{
    Scripted();
    RemoteConfig& config = RemoteConfig::Instance();
    Step();
    // No scene is loaded here; the test relies on objects in the persistent scene outliving a
    // load.
    EXPECT_EQ(config.GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

} // namespace
} // namespace vel
