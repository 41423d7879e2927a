/*
 * Feeds speed, distance and combo values to the achievement manager through a stub car and a stub
 * race, then compares the set of unlocked rows. Run() hands over both stubs and makes the first
 * check at once; later checks come from direct Check() calls or from stepping game time. A check
 * unlocks at most one row, so the number of checks matters as much as the values. Progress is kept
 * in PlayerData, and an unlock that the platform has not taken stays pending until sign-in.
 */
#include "ServicesFixture.h"

#include "../race/VehicleControlStub.h"

#include "game/data/PlayerData.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/services/ZQVAchievementManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{
namespace
{

using EIndex = EACHIEVEMENTINDEX;

// The fields are read at each call, so a test can change the measured values without building a
// new car.
class MeasuredCar : public test::VehicleControlStub
{
public:
    float GetSpeed() const override { return Speed; }
    int GetDistanceMeters() const override { return Meters; }
    float Speed = 0.0f;
    int Meters = 0;
};

// Only the combo carries a value here; the other queries return zero, and the event is there
// because the interface returns it by reference.
class ComboRace : public IGameManagerInterface
{
public:
    Event<int>& OnScoreMultiplied() override { return mEvent; }
    void ChangeCamera() override {}
    float RemainingRaceTime() const override { return 0.0f; }
    float RaceTime() const override { return 0.0f; }
    int RaceMode() const override { return 0; }
    int Score() const override { return 0; }
    int OvertakeCombo() const override { return Combo; }
    int Combo = 0;

private:
    Event<int> mEvent;
};

class Achievements : public test::ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        mCar = GameObject::Create("Car")->AddComponent<MeasuredCar>();
    }

    ZQVAchievementManager& Manager() { return ZQVAchievementManager::Instance(); }

    // CheckForUnlock() is true while a row can still be unlocked, so the rows that answer false
    // are collected. They come in the order of the manager's own container, and the expected lists
    // follow it.
    std::vector<EIndex> Unlocked()
    {
        std::vector<EIndex> unlocked;
        for (const auto& [index, achievement] : Manager().Achievements())
            if (!achievement.CheckForUnlock())
                unlocked.push_back(index);
        return unlocked;
    }

    MeasuredCar* mCar = nullptr;
    ComboRace mRace;
};

struct CheckCase
{
    const char* Name;
    float Speed;
    int Meters;
    int Combo;
    // Total number of checks, including the one Run() makes itself.
    int Checks;
    std::vector<EIndex> Expected;
};

TEST_F(Achievements, EachCheckUnlocksAtMostTheFirstUnlockable)
{
    // Thresholds are strict: 200 gives nothing and 200.5 the first row. At 380 all seven speed
    // rows qualify, yet two checks give two of them. Nine checks take the seven speed rows and
    // then the two distance rows.
    const CheckCase cases[] = {
        {"SpeedExactly200", 200.0f, 0, 0, 3, {}},
        {"SpeedAbove200", 200.5f, 0, 0, 1, {EIndex::ePEICE_OF_CAKE}},
        {"OnePerCheck", 380.0f, 0, 0, 2, {EIndex::ePEICE_OF_CAKE, EIndex::eFAST_ENOUGH}},
        {"Distance", 0.0f, 10001, 0, 2, {EIndex::eWELL_THAT_WAS_EASY}},
        {"AllSpeedsThenDistance",
         380.0f,
         25001,
         0,
         9,
         {EIndex::ePEICE_OF_CAKE, EIndex::eFAST_ENOUGH, EIndex::eSPEEDY, EIndex::ePROFESSOR_OF_SPEED,
          EIndex::eBENCHMARKER, EIndex::eTRAFFIC_MONSTER, EIndex::eWHAT_ARE_YOU_TRYING_TO_PROVE,
          EIndex::eWELL_THAT_WAS_EASY, EIndex::eFAST_LEARNER}},
        {"Combo", 0.0f, 0, 26, 2, {EIndex::eWARM_CHOCOLATE}},
    };
    for (const CheckCase& c : cases)
    {
        // Stored progress is cleared before the restart, and the old manager is destroyed so that
        // the next Manager() call cannot return one with rows already unlocked.
        Store->Values.clear();
        Restart();
        if (ZQVAchievementManager* old = Object::FindObjectOfType<ZQVAchievementManager>())
            Object::DestroyImmediate(old->GetGameObject());
        mCar->Speed = c.Speed;
        mCar->Meters = c.Meters;
        mRace.Combo = c.Combo;
        Manager().Init();
        Manager().Run(mRace, *mCar); // the first check runs at once
        for (int i = 1; i < c.Checks; ++i)
            Manager().Check();
        EXPECT_EQ(Unlocked(), c.Expected) << c.Name;
    }
}

TEST_F(Achievements, ChecksEvery027SecondsOfGameTimeAndStoredOnesAreSkipped)
{
    // Stored before this test first asks for the manager, as if the row had been earned in an
    // earlier race.
    PlayerData::Instance().SetAchievementPercentage("vach00", 100.0f);
    mCar->Speed = 380.0f;
    Manager().Run(mRace, *mCar);
    // The check at once takes the second speed row: the first was unlocked in an earlier race.
    EXPECT_EQ(Unlocked(), (std::vector<EIndex>{EIndex::ePEICE_OF_CAKE, EIndex::eFAST_ENOUGH}));
    Time::SetTimeScale(1.2f);
    // 0.27 s of game time is 0.225 s of real time at 1.2: 14 frames of 1/60 s.
    Step(12);
    EXPECT_EQ(Unlocked().size(), 2u);
    Step(3);
    EXPECT_EQ(Unlocked().size(), 3u);
}

TEST_F(Achievements, RefusedUnlockStaysPendingAndIsOfferedAtSignIn)
{
    mCar->Speed = 210.0f;
    Manager().Run(mRace, *mCar);
    const std::string id(ZQVAchievement::TABLE[0].ID);
    // Nobody is signed in yet, so the progress is complete locally while the platform has no
    // record of it.
    EXPECT_EQ(PlayerData::Instance().GetAchievementPercentage("vach00"), 100.0f);
    EXPECT_TRUE(ZQVAchievement::IsPending("vach00"));
    EXPECT_FALSE(LocalGameServicesPlatform::Instance().IsAchievementUnlocked(id));

    GameServiceInterface::Instance().SignIn({}, false);
    Step(1);
    ASSERT_TRUE(Click("SignIn"));
    EXPECT_TRUE(GameServiceInterface::Instance().IsAuthenticated());
    EXPECT_TRUE(LocalGameServicesPlatform::Instance().IsAchievementUnlocked(id));
    EXPECT_FALSE(ZQVAchievement::IsPending("vach00"));
}

TEST_F(Achievements, TableIdsGiveTheirProgressKeys)
{
    for (const ZQVAchievement::TableRow& row : ZQVAchievement::TABLE)
    {
        // The progress key is the last six characters of the ID, so 12 + 6 must make 18. The
        // length is asserted first because substr() throws when the start lies past the end.
        ASSERT_EQ(row.ID.size(), 18u);
        ZQVAchievement achievement(row.ID, row.Index, row.Type, row.Threshold);
        EXPECT_EQ(achievement.PlayerDataKey(), std::string(row.ID.substr(12)));
    }
}

// The overtake rows unlock strictly above their combo: 25 gives nothing, 26 the first row only,
// 51 the first two, one per check.
TEST_F(Achievements, ComboRowsUnlockOnlyAboveTheirThreshold)
{
    struct Case
    {
        int Combo;
        std::vector<EIndex> Expected;
    };
    const Case cases[] = {{25, {}},
                          {26, {EIndex::eWARM_CHOCOLATE}},
                          {50, {EIndex::eWARM_CHOCOLATE}},
                          {51, {EIndex::eWARM_CHOCOLATE, EIndex::eNEED_SOME_LUBRICATION}}};
    for (const Case& c : cases)
    {
        Store->Values.clear();
        Restart();
        if (ZQVAchievementManager* old = Object::FindObjectOfType<ZQVAchievementManager>())
            Object::DestroyImmediate(old->GetGameObject());
        mCar->Speed = 0.0f;
        mCar->Meters = 0;
        mRace.Combo = c.Combo;
        Manager().Init();
        Manager().Run(mRace, *mCar);
        // Four checks are more than two rows need, so a row unlocked too early would appear in the
        // list.
        for (int i = 1; i < 4; ++i)
            Manager().Check();
        EXPECT_EQ(Unlocked(), c.Expected) << "combo " << c.Combo;
    }
}

} // namespace
} // namespace vel
