/*
 * Drives sign-in, scores and achievements through GameServiceInterface, the side the game calls,
 * and checks what arrives in LocalGameServicesPlatform, which keeps the profiles and boards. Tests
 * act through Services() and use Platform() to inspect the result or to complete a sign-in without
 * the screen. Both are process-wide instances that the fixture replaces for each test, so no
 * profile or score carries over from one test to the next.
 */
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

class GameServices : public test::ServicesFixture
{
protected:
    LocalGameServicesPlatform& Platform() { return LocalGameServicesPlatform::Instance(); }
    GameServiceInterface& Services() { return GameServiceInterface::Instance(); }
    // Turns a board key into the id the platform files scores under. The key must be in
    // LeaderBoardIDs(), since the found entry is read directly.
    std::string Board(const char* aKey) { return Services().LeaderBoardIDs().find(aKey)->second; }
};

TEST_F(GameServices, ScoresAndAchievementsAreKeptPerProfile)
{
    ASSERT_TRUE(Platform().CompleteSignIn("ALEX"));
    Services().ReportScore("DISTANCE", 4200);
    Services().ReportScore("DISTANCE", 3000); // a lower score keeps the best
    Services().UnlockAchievement("CgkI7vlctrEQvach00", {});
    ASSERT_TRUE(Platform().CompleteSignIn("SAM"));
    Services().ReportScore("DISTANCE", 5100);
    // The unlock was made under ALEX and SAM is now signed in, so the query answers for the
    // current profile.
    EXPECT_FALSE(Platform().IsAchievementUnlocked("CgkI7vlctrEQvach00"));

    // ALEX's two posts collapse into one entry of 4200, so the board holds two rows, sorted from
    // the highest score down.
    const std::vector<LocalGameServicesPlatform::ScoreEntry> scores = Platform().Scores(Board("DISTANCE"));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Player, "SAM");
    EXPECT_EQ(scores[0].Score, 5100);
    EXPECT_EQ(scores[1].Player, "ALEX");
    EXPECT_EQ(scores[1].Score, 4200);
    EXPECT_EQ(Platform().PlayerBest(Board("DISTANCE")), 5100);
    EXPECT_EQ(Services().PlayerName(), "SAM");
    EXPECT_EQ(Services().PlayerID(), "local-sam");
}

TEST_F(GameServices, SignedOutPostsKeepOnlyTheDeviceBestAndUnknownBoardsNothing)
{
    // Starts as true so that only a callback answering false can satisfy the check.
    bool answer = true;
    Services().UnlockAchievement("CgkI7vlctrEQvach00", [&](bool aOk) { answer = aOk; });
    EXPECT_FALSE(answer);
    Services().ReportScore("COMBO", 7);
    Services().ReportScore("NOT_A_BOARD", 99);
    // A signed-out post is kept as the device's best but does not reach the platform's board. A
    // key that names no board stores nothing and reads back as -1.
    EXPECT_EQ(Services().LocalBestScore("COMBO"), 7);
    EXPECT_EQ(Services().LocalBestScore("NOT_A_BOARD"), -1);
    EXPECT_TRUE(Platform().Scores(Board("COMBO")).empty());
}

TEST_F(GameServices, SignInAnswersAndSignOutAlwaysRaisesFalse)
{
    std::vector<bool> events;
    Services().AddAuthenticatedHandler([&](bool aState) { events.push_back(aState); });
    std::vector<bool> answers;
    // With true as the last argument the call answers without a dialog. With false it waits for a
    // button, so those calls need a frame and a click.
    Services().SignIn([&](bool aState) { answers.push_back(aState); }, true); // nobody signed in before
    Services().SignOut();
    Services().SignIn([&](bool aState) { answers.push_back(aState); }, false);
    Step(1);
    ASSERT_TRUE(Click("Cancel"));
    Services().SignIn([&](bool aState) { answers.push_back(aState); }, false);
    Step(1);
    ASSERT_TRUE(Click("SignIn"));
    Services().SignIn([&](bool aState) { answers.push_back(aState); }, true); // remembered
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    // The handler hears all five steps in order: silent failure, sign-out, cancel, sign-in,
    // remembered sign-in. SignOut adds the one entry that is missing from the answers.
    EXPECT_EQ(events, (std::vector<bool>{false, false, false, true, true}));
    // SignIn was clicked with no name typed, which gives the profile the name PLAYER.
    EXPECT_EQ(Services().PlayerName(), "PLAYER");

    const struct
    {
        const char* Typed;
        bool SignsIn;
    } names[] = {{"  ", false}, {"A NAME FAR TOO LONG FOR IT", false}, {" ROBIN ", true}};
    // Blanks alone and a name of 26 characters are refused, while the spaces around ROBIN are
    // trimmed. The accepted name comes last, so the check below reads its profile.
    for (const auto& name : names)
        EXPECT_EQ(Platform().CompleteSignIn(name.Typed), name.SignsIn) << name.Typed;
    EXPECT_EQ(Services().PlayerName(), "ROBIN");
}

} // namespace
} // namespace vel
