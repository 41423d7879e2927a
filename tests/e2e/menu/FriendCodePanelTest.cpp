/*
 * Drives the friend code panel as a player would: it walks the menus to the panel, feeds text
 * through the interface's queue and steps frames so that it takes effect. Each search the menu
 * asks for is recorded by a listener, which lets the tests check both the code sent and how many
 * times it was sent. The stored code in the player data is checked separately, since typing alone
 * must not change it.
 */
#include "MenuSceneFixture.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "game/frontend/online/MultiplayerFriendsInput.h"
#include "game/localisation/LocalizedStringBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{
namespace
{

// Prefix of the names of the panel's objects, such as its field, labels and buttons.
constexpr const char* PANEL = "MultiplayerFriendsInput";

// The friend race's code panel in the real menu scene: opened by Next on the friend option,
// typed into through the interface's text feed.
class FriendCodePanel : public test::MenuSceneFixture
{
protected:
    // Each tap waits for the state it leads to before the next, because the following button
    // belongs to the next menu.
    void OpenPanel()
    {
        OpenMenu();
        // Only records the code, so a test can simulate the end of a search itself.
        View()->OnSearchMultiplayerGameEvent.Add([this](std::string aCode) { mSearches.push_back(aCode); });
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::MULTIPLAYER_MODE)));
        ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
        ASSERT_TRUE(Tap("Track HighWay"));
        ASSERT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
        ASSERT_TRUE(Tap("Opponent FriendUser"));
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil([] { return Panel() && Panel()->IsOpen(); }));
        // Taps land where the buttons are once the panel has dropped in.
        Step(30, FRAME);
    }

    static MultiplayerFriendsInput* Panel() { return Object::FindObjectOfType<MultiplayerFriendsInput>(); }

    // Queued text reaches the field when the interface next steps, hence the single frame. Several
    // calls therefore arrive as separate pieces of input.
    void Type(const std::string& aText)
    {
        UISystem::Instance().QueueText(aText);
        Step(1, FRAME);
    }

    static std::string Field() { return LabelText(std::string(PANEL) + " InputLabel"); }
    static std::string DoneText() { return LabelText(std::string(PANEL) + " DoneLabel"); }
    // A button that cannot be found counts as disabled.
    static bool DoneEnabled()
    {
        GameObject* done = GameObject::Find(std::string(PANEL) + " Done");
        return done && done->GetComponent<UIButton>()->IsEnabled();
    }

    std::vector<std::string> mSearches;
};

TEST_F(FriendCodePanel, KeepsDigitsAndSeparatorsAndAllowsDoneFromFourCharacters)
{
    struct Case
    {
        std::vector<std::string> mTyped;
        std::string mCode;
        bool mDone;
    };
    // Separators count towards the four characters, dropped letters do not: "12a3" leaves three
    // and keeps Done off, while "1.2,3" has five. In the last case nine digits followed by "0123"
    // stop at ten, so only the 0 is added.
    const Case cases[] = {
        {{"1", "2", "a", "3"}, "123", false},
        {{"1", "2", "a", "3", "4"}, "1234", true},
        {{"1", ".", "2", ",", "3"}, "1.2,3", true},
        // Markup typed by a player is dropped with the other letters, its digits kept.
        {{"[ff0000]", "9"}, "00009", true},
        // Never longer than the room server takes.
        {{"123456789", "0123"}, "1234567890", true},
    };
    OpenPanel();
    ASSERT_TRUE(Tap(std::string(PANEL) + " Field"));
    for (const Case& c : cases)
    {
        std::string typed;
        for (const std::string& piece : c.mTyped)
            typed += piece + " ";
        SCOPED_TRACE(typed);
        // The panel stays open with its field selected for all cases, so the previous text has to
        // be cleared first.
        Panel()->InputField.Get()->SetValue("");
        for (const std::string& piece : c.mTyped)
            Type(piece);
        EXPECT_EQ(Panel()->FriendVariant(), c.mCode);
        // The trailing bar is the caret of the selected field; it is part of the label but not of
        // the code.
        EXPECT_EQ(Field(), c.mCode + "|");
        EXPECT_EQ(DoneEnabled(), c.mDone);
        EXPECT_EQ(DoneText(),
                  c.mDone ? LocalizedStringBuilder::Done() : LocalizedStringBuilder::EnterMin4Digits());
    }
}

TEST_F(FriendCodePanel, DoneStoresTheCodeAndSearchesWithItOnce)
{
    OpenPanel();
    ASSERT_TRUE(Tap(std::string(PANEL) + " Field"));
    Type("4321");
    // A second press while the panel slides away is not a second search.
    ASSERT_TRUE(Tap(std::string(PANEL) + " Done"));
    // The result is not asserted, since the button may already be out of reach; what counts is
    // that no second search follows.
    Tap(std::string(PANEL) + " Done");
    UISystem::Instance().QueueKey(EUIKey::eReturn);
    ASSERT_TRUE(StepUntil([] { return !Panel()->IsOpen(); }));
    // Gives a late second search time to show up before the list is compared.
    Step(30, FRAME);
    EXPECT_EQ(mSearches, std::vector<std::string>{"4321"});
    EXPECT_EQ(PlayerData::Instance().MultiplayerFriendVariant(), "4321");
    EXPECT_EQ(State(), EMenuState::eMultiplayerSearching);
    EXPECT_TRUE(GameObject::Find("MultiplayerSearchingMenu")->ActiveInHierarchy());
}

TEST_F(FriendCodePanel, FirstRunShowsThePromptAsAHintAndWaitsForDigits)
{
    OpenPanel();
    // The stored prompt is not a code: it is shown greyed, and Done waits for four digits.
    EXPECT_EQ(Field(), PlayerData::Instance().MultiplayerFriendVariant());
    EXPECT_EQ(Panel()->FriendVariant(), "");
    EXPECT_FALSE(DoneEnabled());
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse an
    // empty code.
    Panel()->OnDoneButtonClicked();
    Step(30, FRAME);
    EXPECT_TRUE(Panel()->IsOpen());
    EXPECT_TRUE(mSearches.empty());
}

TEST_F(FriendCodePanel, CloseAndTheBackKeyGoBackToTheOptionsKeepingTheStoredCode)
{
    PlayerData::Instance().SetMultiplayerFriendVariant("5555");
    // Both ways out must behave alike, so the whole path is walked again for each of them.
    for (const bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "back key" : "close");
        OpenPanel();
        EXPECT_EQ(Field(), "5555");
        // A stored code of four digits is enough for Done without typing anything.
        EXPECT_TRUE(DoneEnabled());
        ASSERT_TRUE(Tap(std::string(PANEL) + " Field"));
        // Changes the field without confirming, so the stored 5555 has to survive the panel
        // closing.
        Type("9");
        if (backKey)
            BackKey();
        else
            ASSERT_TRUE(Tap(std::string(PANEL) + " Panel Close"));
        EXPECT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
        EXPECT_FALSE(Panel()->IsOpen());
        EXPECT_TRUE(mSearches.empty());
        EXPECT_EQ(PlayerData::Instance().MultiplayerFriendVariant(), "5555");
        mSearches.clear();
    }
}

TEST_F(FriendCodePanel, SearchAgainSendsTheConfirmedCode)
{
    OpenPanel();
    ASSERT_TRUE(Tap(std::string(PANEL) + " Field"));
    Type("2468");
    ASSERT_TRUE(Tap(std::string(PANEL) + " Done"));
    ASSERT_TRUE(StepUntil([] { return !Panel()->IsOpen(); }));
    // The search failed: Next searches again with the same code.
    View()->SetMultiplayerSearching(LocalizedStringBuilder::FailedTryAgain(), false);
    // Next is switched on by hand, as the test plays the part of the failed search.
    View()->SetNextButtonState(true, {});
    ASSERT_TRUE(Tap("NextButton"));
    Step(5, FRAME);
    // The first entry comes from Done and the second from Next, which sends the code without
    // opening the panel for it again.
    EXPECT_EQ(mSearches, (std::vector<std::string>{"2468", "2468"}));
}

} // namespace
} // namespace vel
