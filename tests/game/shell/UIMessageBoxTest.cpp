/*
 * Drives one message box through its public button handlers and checks the text shown, the queue
 * and the order of the callbacks. A request shows at once if the box is free and otherwise waits;
 * closing slides the panel out, runs the chosen action and lets the next request in. Tests
 * therefore step 0.3 s after each show or click, which outlasts a slide. Actions write to a shared
 * log, so both their order and their absence can be checked.
 */
#include "CountingMenuSound.h"
#include "UIFixture.h"

#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/scenes/MessageBoxScreen.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/uikit/Widgets.h"

#include <string>
#include <vector>

namespace vel
{
namespace
{

class UIMessageBoxTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        {
            // The scope ends before the first step, so the whole tree of root, sound and box is
            // built before a frame runs.
            ConstructionScope scope;
            UIRoot* root = Widgets::Root("UI Root");
            GameObject* soundObject = GameObject::Create("Sound");
            mSound = soundObject->AddComponent<test::CountingMenuSound>();
            mBox = BuildMessageBox(root->GetTransform(), soundObject->GetTransform(), 100);
        }
        Step();
    }

    std::string Message() const { return mBox->MessageLabel->Text(); }
    // Tells whether the panel is active in the scene, which is checked apart from the box's own
    // Showing() state.
    bool PanelVisible() const { return mBox->RootWidget->GetGameObject()->ActiveInHierarchy(); }

    UIMessageBox* mBox = nullptr;
    test::CountingMenuSound* mSound = nullptr;
    std::vector<std::string> mLog;
};

TEST_F(UIMessageBoxTest, HiddenAboveTheScreenAtTheStart)
{
    EXPECT_FALSE(PanelVisible());
    EXPECT_FALSE(mBox->Showing());
    // 0 + 720 / 2 + 420 / 2 + 20 above the shown place.
    mBox->ShowWithOneButton("", "text", "OK", {}, {}, false);
    // Read before any frame has passed, so this is the place the slide starts from.
    EXPECT_EQ(mBox->RootWidget->GetTransform()->LocalPosition(), Vector3(0.0f, 590.0f, 0.0f));
    Seconds(0.3);
    EXPECT_EQ(mBox->RootWidget->GetTransform()->LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(UIMessageBoxTest, WaitingRequestsShowInTheOrderTheyCame)
{
    mBox->ShowWithOneButton("1", "first", "OK", {}, {}, false);
    mBox->ShowWithTwoButton("2", "second", "YES", "NO", {}, {}, {}, false);
    mBox->ShowWithOneButton("3", "third", "OK", {}, {}, false);
    EXPECT_EQ(Message(), "first");
    // The box on screen is not counted, so three requests leave two waiting.
    EXPECT_EQ(mBox->QueuedCount(), 2);
    Seconds(0.3);
    mBox->OnDoneButtonClicked();
    Seconds(0.3);
    EXPECT_EQ(Message(), "second");
    EXPECT_EQ(mBox->Type(), UIMessageBox::MessageBoxType::TWO_BUTTON);
    EXPECT_EQ(mBox->QueuedCount(), 1);
    mBox->OnCloseButtonClicked();
    Seconds(0.3);
    EXPECT_EQ(Message(), "third");
    EXPECT_EQ(mBox->QueuedCount(), 0);
    // The done and the close click each made one button sound; showing a waiting box makes none.
    EXPECT_EQ(mSound->mButtons, 2);
}

// Closing a two-button box counts as the cancel answer, so its separate close action stays unused.
// A one-button box has no cancel and runs the close action.
TEST_F(UIMessageBoxTest, ClosingRunsCancelForTwoButtonsAndCloseForOne)
{
    mBox->ShowWithTwoButton(
        "", "two", "YES", "NO", [&] { mLog.push_back("accept"); }, [&] { mLog.push_back("cancel"); },
        [&] { mLog.push_back("close"); }, false);
    Seconds(0.3);
    mBox->OnCloseButtonClicked();
    Seconds(0.3);
    mBox->ShowWithOneButton(
        "", "one", "OK", [&] { mLog.push_back("done"); }, [&] { mLog.push_back("close"); }, false);
    Seconds(0.3);
    mBox->CloseWidget();
    Seconds(0.3);
    EXPECT_EQ(mLog, (std::vector<std::string>{"cancel", "close"}));
    EXPECT_FALSE(mBox->Showing());
}

TEST_F(UIMessageBoxTest, CloseOnlyBoxKeepsItsButtonsWorkingUntilClosed)
{
    // The last argument makes this a box that only closing can end: its two buttons run their
    // actions at once, with no slide, and can be used again.
    mBox->ShowWithTwoButton(
        "", "calibrate", "SET", "RESET", [&] { mBox->SetText("set"); }, [&] { mBox->SetText("reset"); },
        [&] { mLog.push_back("close"); }, true);
    Seconds(0.3);
    mBox->OnOkButtonClicked();
    EXPECT_EQ(Message(), "set");
    mBox->OnCancelButtonClicked();
    EXPECT_EQ(Message(), "reset");
    Seconds(0.3);
    EXPECT_TRUE(PanelVisible());
    mBox->OnCloseButtonClicked();
    Seconds(0.3);
    EXPECT_FALSE(PanelVisible());
    // Closing such a box runs no action at all, not even the close action it was given.
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mSound->mButtons, 3);
}

TEST_F(UIMessageBoxTest, ALaterBoxHasNoneOfTheEarlierActions)
{
    mBox->ShowWithTwoButton(
        "", "two", "YES", "NO", [&] { mLog.push_back("accept"); }, [&] { mLog.push_back("cancel"); }, {},
        false);
    Seconds(0.3);
    mBox->OnOkButtonClicked();
    Seconds(0.3);
    mBox->ShowWithOneButton("", "one", "OK", {}, {}, false);
    Seconds(0.3);
    // The second box was given no actions, so a click that still reached the first box's accept or
    // cancel would add to the log.
    mBox->OnOkButtonClicked();
    mBox->OnCancelButtonClicked();
    Seconds(0.3);
    EXPECT_EQ(mLog, (std::vector<std::string>{"accept"}));
}

TEST_F(UIMessageBoxTest, CloseWithNoBoxShowingCompletesAtOnce)
{
    mBox->CloseWidget();
    EXPECT_FALSE(mBox->Showing());
    EXPECT_TRUE(mLog.empty());
}

TEST_F(UIMessageBoxTest, AcceptRunsOnlyAfterTheBoxHasSlidOut)
{
    mBox->ShowWithTwoButton(
        "", "leave?", "YES", "NO", [&] { mLog.push_back("accept"); }, {}, {}, false);
    Seconds(0.3);
    mBox->OnOkButtonClicked();
    // The slide out ends between 11 frames (0.18 s) and 14 frames (0.23 s). Until then the action
    // must wait and the box still counts as showing.
    Step(11);
    EXPECT_TRUE(mLog.empty());
    EXPECT_TRUE(mBox->Showing());
    Step(3);
    EXPECT_EQ(mLog, (std::vector<std::string>{"accept"}));
    EXPECT_FALSE(mBox->Showing());
}

// The action asks for a new box while the old one is being closed. The end of that closing must
// not hide the new box or lose its request.
TEST_F(UIMessageBoxTest, RequestFromInsideAnActionShowsAfterTheBoxHasGone)
{
    mBox->ShowWithOneButton(
        "", "first", "OK", [&] { mBox->ShowWithOneButton("", "next", "OK", {}, {}, false); }, {}, false);
    Seconds(0.3);
    mBox->OnDoneButtonClicked();
    Seconds(0.3);
    EXPECT_EQ(Message(), "next");
    EXPECT_TRUE(PanelVisible());
}

} // namespace
} // namespace vel
