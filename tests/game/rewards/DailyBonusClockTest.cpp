/*
 * Plays the daily bonus panel through scripted days and checks which streak day waits, what is
 * paid and when the next tick is due. Visit() builds a new panel, hooks its events into Ready and
 * Paid and starts it; Wait() keeps that panel open and moves the clock and the countdown together.
 * The controller reads Now through a callback, so a test either waits or jumps Now and visits
 * again. The streak is read from PlayerData over an in-memory store and outlasts the panels. Two
 * plain tests check server time parsing and reward amounts without the fixture.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/frontend/panels/MenuPanelsConnector.h"
#include "game/frontend/rewards/DailyBonusController.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vel::test
{
namespace
{
constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t DAY = DailyBonusController::DAILYSECONDS;
// 2026-06-01 00:00:00 UTC, seconds since 2015.
constexpr std::int64_t START = 360201600;

// One menu visit after another over a scripted device clock: each visit is a fresh panel that
// catches up with the stored streak.
class DailyBonusClockTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The cache is cleared after the new store is in place, so a value cached by an earlier
        // test cannot answer for the empty store.
        EngineFixture::SetUp();
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        // The callback reads Now at each call, so changing the field is enough to move the device
        // clock. It captures this and must not outlive the fixture, hence the reset in TearDown().
        DailyBonusController::SetDeviceClock([this] { return Now; });
    }

    void TearDown() override
    {
        DailyBonusController::SetDeviceClock({});
        // The memory store stays installed while the engine shuts down, so whatever is destroyed
        // there still finds it; it is taken out last.
        EngineFixture::TearDown();
        PlayerPrefsCryp::ClearCache();
        PreferenceStore::SetInstance(nullptr);
    }

    // A menu visit at the clock's time.
    DailyBonusController& Visit()
    {
        // The previous panel is destroyed here, so a reference returned by an earlier Visit() must
        // not be used after this call.
        if (mBonus)
            Object::DestroyImmediate(mBonus->GetGameObject());
        GameObject* object = GameObject::Create("DailyBonus");
        mBonus = object->AddComponent<DailyBonusController>();
        // Seven slots, one for each step of the streak, are filled in before the first frame so
        // that the panel starts with complete lists of equal length.
        for (int day = 1; day <= 7; ++day)
        {
            GameObject* slot = GameObject::Create("Slot " + std::to_string(day), object->GetTransform());
            mBonus->TimeLabels.push_back(slot->AddComponent<UILabel>());
            mBonus->GetButtons.push_back(
                GameObject::Create("Get", slot->GetTransform())->AddComponent<UISprite>());
            mBonus->DoneLabels.push_back(
                GameObject::Create("Done", slot->GetTransform())->AddComponent<UISprite>());
        }
        // Both records start empty, so a test sees just the events of the latest visit.
        Ready.clear();
        Paid.clear();
        mBonus->OnDailyBonusReadyEvent.Add([this](bool aReady) { Ready.push_back(aReady); });
        mBonus->OnDailyBonusEvent.Add([this](int aDay) { Paid.push_back(aDay); });
        // One frame passes before the start is asked for. The handlers are already attached,
        // because the catch-up can raise the ready event inside Initialize(): tests read Ready
        // straight after Visit().
        Step(1);
        mBonus->Initialize(false, {});
        return *mBonus;
    }

    // The menu stays open while real time passes (and the device clock with it).
    void Wait(std::int64_t aSeconds)
    {
        // The clock moves first, so a countdown that runs out in the next call reads the new time.
        // Call Visit() beforehand: mBonus is null until then.
        Now += aSeconds;
        mBonus->AdvanceCountdown(static_cast<double>(aSeconds));
    }

    // The day that can be collected now, or -1 when nothing waits.
    static int Waiting() { return PlayerData::Instance().DailyBonusBonusDay(); }
    // The day the next tick will offer: with day 2 waiting it is 3, and after a reset it is 1.
    static int Current() { return PlayerData::Instance().DailyBonusCurrentDay(); }

    std::shared_ptr<MemoryStore> Store;
    std::int64_t Now = START;
    std::vector<bool> Ready;
    std::vector<int> Paid;

private:
    DailyBonusController* mBonus = nullptr;
};

TEST_F(DailyBonusClockTest, FirstRunThenDailyStreak)
{
    // With an empty store the first bonus is due after 120 s instead of a full day.
    DailyBonusController& bonus = Visit();
    EXPECT_TRUE(Ready.empty());
    EXPECT_EQ(bonus.GetNextDailyBonusSeconds(), 120);
    bonus.GetDayBonus();
    EXPECT_TRUE(Paid.empty()) << "nothing waits yet: nothing is paid";

    Wait(120);
    EXPECT_EQ(Ready, std::vector<bool>{true});
    EXPECT_EQ(Waiting(), 1);
    EXPECT_EQ(bonus.GetNextDailyBonusSeconds(), DAY);
    bonus.GetDayBonus();
    bonus.GetDayBonus();
    EXPECT_EQ(Paid, std::vector<int>{1}) << "a second tap pays nothing";
    EXPECT_EQ(Waiting(), -1);

    // Next day, in a later visit: day 2 is ready at once.
    Now += DAY;
    // The clock is now exactly one day past the first tick, which is enough for the next step. The
    // reference named bonus is dead from here on.
    DailyBonusController& next = Visit();
    EXPECT_EQ(Ready, std::vector<bool>{true});
    EXPECT_EQ(Waiting(), 2);
    next.GetDayBonus();
    EXPECT_EQ(Paid, std::vector<int>{2});
}

TEST_F(DailyBonusClockTest, MissedDayResetsTheStreak)
{
    Visit();
    Wait(120);
    ASSERT_EQ(Waiting(), 1);
    // Not collected before the next tick.
    Wait(DAY);
    // The second tick reports false: it withdraws day 1 and offers nothing in its place, so a
    // missed day costs one more day of waiting.
    EXPECT_EQ(Ready, (std::vector<bool>{true, false}));
    EXPECT_EQ(Waiting(), -1);
    EXPECT_EQ(Current(), 1);
    Wait(DAY);
    EXPECT_EQ(Waiting(), 1) << "day 1 again, a day after the reset";
}

TEST_F(DailyBonusClockTest, ReturnsAfterThirtyAndFiftyHours)
{
    struct Case
    {
        std::int64_t mAway;
        int mWaiting;
        int mCurrent;
        int mCountdown;
    };
    // Times count from the day 1 tick. At 30 h one tick has passed, so day 2 waits and the next
    // tick at 48 h is 18 h off. At 50 h two have passed, so the streak is reset, and the tick at
    // 72 h is 22 h off.
    const Case cases[] = {{30 * HOUR, 2, 3, static_cast<int>(18 * HOUR)},
                          {50 * HOUR, -1, 1, static_cast<int>(22 * HOUR)}};
    for (const Case& c : cases)
    {
        // A new store and an empty cache make this case a first run; otherwise it would continue
        // the streak of the case before.
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        Now = START;
        DailyBonusController& first = Visit();
        Wait(120);
        first.GetDayBonus();
        // The stored reference is read back after the first tick, so the time away is measured
        // from the same moment the controller uses.
        const std::int64_t reference = PlayerData::Instance().DailyBonusCurrentTime();
        Now = reference + c.mAway;
        DailyBonusController& back = Visit();
        EXPECT_EQ(Waiting(), c.mWaiting) << c.mAway / HOUR << " h";
        EXPECT_EQ(Current(), c.mCurrent) << c.mAway / HOUR << " h";
        EXPECT_EQ(back.GetNextDailyBonusSeconds(), c.mCountdown) << c.mAway / HOUR << " h";
    }
}

TEST_F(DailyBonusClockTest, ClockMovedBackAndForthEarnsNothing)
{
    DailyBonusController& first = Visit();
    Wait(120);
    first.GetDayBonus();
    const std::int64_t reference = PlayerData::Instance().DailyBonusCurrentTime();
    ASSERT_EQ(Paid, std::vector<int>{1});

    // Back by a day and a half, then forward to where it was, three times over.
    int paid = 0;
    for (int round = 0; round < 3; ++round)
    {
        // This is 35 h before the reference, so the countdown has to cover those hours as well as
        // the full day after it, hence more than DAY.
        Now = reference + HOUR - DAY - DAY / 2;
        DailyBonusController& back = Visit();
        EXPECT_EQ(Waiting(), -1);
        EXPECT_EQ(PlayerData::Instance().DailyBonusCurrentTime(), reference)
            << "the reference never moves back";
        EXPECT_GT(back.GetNextDailyBonusSeconds(), DAY);
        back.GetDayBonus();
        // One hour after the reference is still short of a day, so the return to the true time
        // brings no tick.
        Now = reference + HOUR;
        DailyBonusController& forth = Visit();
        forth.GetDayBonus();
        paid += static_cast<int>(Paid.size());
    }
    EXPECT_EQ(paid, 0);
    // The honest next day still comes.
    Now = reference + DAY + HOUR;
    // 25 h after the reference one full day has passed. Visit() emptied Paid, so the list below
    // holds this payment alone.
    Visit().GetDayBonus();
    EXPECT_EQ(Paid, std::vector<int>{1}) << "the streak restarted at day 1 after the clock went back";
}

TEST_F(DailyBonusClockTest, LastDayRepeatsWhileCollected)
{
    DailyBonusController& bonus = Visit();
    Wait(120);
    // Nine rounds go two past the seventh day. Collecting before each wait keeps the streak alive,
    // so the day stops at 7 and is paid again.
    for (int day = 1; day <= 9; ++day)
    {
        bonus.GetDayBonus();
        Wait(DAY);
    }
    EXPECT_EQ(Paid, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7}));
}

TEST_F(DailyBonusClockTest, ASecondStartWhileWaitingRunsTheCatchUpOnce)
{
    // Two starts before the time answers (a late remote answer): the streak steps once.
    Visit();
    Wait(120);
    DailyBonusController* bonus = nullptr;
    {
        // A fresh visit a day later, started twice.
        Now += DAY;
        GameObject* object = GameObject::Create("Twice");
        bonus = object->AddComponent<DailyBonusController>();
        int ready = 0;
        int done = 0;
        // The handler counts the event whatever its value, so a second catch-up would show up even
        // if it reported false.
        bonus->OnDailyBonusReadyEvent.Add([&ready](bool) { ++ready; });
        Step(1);
        bonus->Initialize(false, [&done] { ++done; });
        bonus->Initialize(false, [&done] { ++done; });
        EXPECT_EQ(ready, 1);
        // Both callers get their completion callback, although the catch-up ran for just one of
        // them.
        EXPECT_EQ(done, 2);
    }
}

TEST_F(DailyBonusClockTest, DayListsOfDifferentLengthsUseTheShortest)
{
    LogCapture log;
    GameObject* object = GameObject::Create("Uneven");
    auto* bonus = object->AddComponent<DailyBonusController>();
    for (int day = 0; day < 5; ++day)
    {
        bonus->TimeLabels.push_back(GameObject::Create("T", object->GetTransform())->AddComponent<UILabel>());
        bonus->GetButtons.push_back(
            GameObject::Create("G", object->GetTransform())->AddComponent<UISprite>());
    }
    // Five labels, five buttons and one done mark leave one usable day, with a single warning in
    // the log.
    bonus->DoneLabels.push_back(GameObject::Create("D", object->GetTransform())->AddComponent<UISprite>());
    Step(1);
    EXPECT_EQ(bonus->DayCount(), 1);
    EXPECT_EQ(log.Count("day lists differ"), 1);
}

TEST(DailyBonusServerTime, ParsesOnlySixInRangeFieldsOfARealDate)
{
    struct Case
    {
        const char* mText;
        std::int64_t mSeconds;
    };
    // Zero is a valid result, the first second of 2015, so callers must compare with -1 to detect
    // failure. Outer white space and leading zeros are accepted: the second row is one day and 5
    // s, 86400 + 5 = 86405.
    const Case cases[] = {{"2015*1*1*0*0*0", 0},
                          {" 2015*01*02*00*00*05\n", 86405},
                          {"2026*6*1*0*0*0", START},
                          {"2024*2*29*23*59*59", 289180799},
                          {"2026*6*1*0*0", -1},             // five fields
                          {"2026*6*1*0*0*0*0", -1},         // seven
                          {"2026*6*1*a*0*0", -1},           // a letter
                          {"2026*6*1*0*-1*0", -1},          // a sign
                          {"2025*2*30*0*0*0", -1},          // 30 February
                          {"2025*2*29*0*0*0", -1},          // not a leap year
                          {"2026*13*1*0*0*0", -1},          // month
                          {"2026*6*1*24*0*0", -1},          // hour
                          {"2026*6*1*0*60*0", -1},          // minute
                          {"2026*6*1*0*0*60", -1},          // second
                          {"2026*6*1*0*0*99999999999", -1}, // overflow
                          {"2026*6**0*0*0", -1},            // empty field
                          {"2014*12*31*23*59*59", -1},      // before the clock's start
                          {"", -1},
                          {"   ", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyBonusController::ParseServerTime(c.mText), c.mSeconds) << '"' << c.mText << '"';
}

TEST(DailyBonusRewards, GrowWithTheStreakDay)
{
    struct Case
    {
        int mDay, mCash, mGold, mCredits;
    };
    // The samples fit 1500 cash for each day after the first, gold of day minus 2 and credits
    // equal to the day, with floors of 1500, 1 and 2. Day 4 gives 3 x 1500 = 4500, 2 and 4.
    const Case cases[] = {
        {1, 1500, 1, 2}, {2, 1500, 1, 2}, {4, 4500, 2, 4}, {7, 9000, 5, 7}, {10, 13500, 8, 10}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(MenuPanelsConnector::DailyCash(c.mDay), c.mCash) << c.mDay;
        EXPECT_EQ(MenuPanelsConnector::DailyGold(c.mDay), c.mGold) << c.mDay;
        EXPECT_EQ(MenuPanelsConnector::DailyCredits(c.mDay), c.mCredits) << c.mDay;
    }
}

// A return a second either side of one day and of two: a day or more steps the streak, two
// days or more start it again.
TEST_F(DailyBonusClockTest, ReturnsAtTheEdgesOfOneAndTwoDays)
{
    struct Case
    {
        std::int64_t mAway;
        int mWaiting;
    };
    const Case cases[] = {{DAY - 1, -1}, {DAY, 2}, {2 * DAY - 1, 2}, {2 * DAY, -1}, {2 * DAY + 1, -1}};
    for (const Case& c : cases)
    {
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        Now = START;
        DailyBonusController& first = Visit();
        Wait(120);
        first.GetDayBonus();
        const std::int64_t reference = PlayerData::Instance().DailyBonusCurrentTime();
        Now = reference + c.mAway;
        Visit();
        EXPECT_EQ(Waiting(), c.mWaiting) << c.mAway << " s away";
        // Nothing waits either just before one day or after two, so -1 alone does not prove a
        // reset; the current day back at 1 does.
        if (c.mAway >= 2 * DAY)
        {
            EXPECT_EQ(Current(), 1) << c.mAway << " s away";
        }
    }
}

} // namespace
} // namespace vel::test
