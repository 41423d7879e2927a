#include "MenuSceneFixture.h"

#include "engine/ui/UIButton.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/race/UIDragDetector.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vel::test
{
namespace
{

// The showroom camera in the real menu scene: a drag on the screen where no control stands
// turns it, and every control still takes its own touches.
class ShowroomDrag : public MenuSceneFixture
{
protected:
    bool RegisterTracks() const override { return false; }

    static RTSCam* Camera() { return Object::FindObjectOfType<RTSCam>(); }

    // A slow sideways drag in screen pixels (origin at the bottom left), held to the end.
    void DragFrom(const Vector2& aStart)
    {
        UISystem& ui = UISystem::Instance();
        ui.QueueTouch({0, aStart, EUITouchPhase::eBegan, false});
        Step(1, FRAME);
        for (int i = 1; i <= 6; ++i)
        {
            ui.QueueTouch(
                {0, aStart + Vector2(20.0f * static_cast<float>(i), 0.0f), EUITouchPhase::eMoved, false});
            Step(1, FRAME);
        }
    }
    void Release(const Vector2& aAt)
    {
        UISystem::Instance().QueueTouch({0, aAt, EUITouchPhase::eEnded, false});
        Step(1, FRAME);
    }

    // Screen pixels of every active button's centre, by name.
    struct Spot
    {
        std::string mName;
        Transform* mButton;
        Vector2 mCentre;
    };
    static std::vector<Spot> ButtonCentres()
    {
        std::vector<Spot> out;
        const UIRoot* root = Object::FindObjectOfType<UIRoot>();
        for (UIButton* button : Object::FindObjectsOfType<UIButton>())
        {
            GameObject* object = button->GetGameObject();
            if (!object->ActiveInHierarchy() || !button->Enabled())
                continue;
            out.push_back({object->Name(), object->GetTransform(),
                           root->WorldToScreen(object->GetTransform()->Position())});
        }
        return out;
    }
};

// The first point of a coarse grid where the drag catcher is the widget under the finger.
bool FindOpenSpace(Vector2& aOut)
{
    for (float y = 40.0f; y < 720.0f; y += 40.0f)
        for (float x = 40.0f; x < 1280.0f; x += 40.0f)
            if (const UIWidget* hit = UISystem::Instance().HitTest(Vector2(x, y));
                hit && hit->GetComponent<UIDragDetector>() &&
                hit->GetGameObject()->Name() == "ShowroomDragCatcher")
            {
                aOut = Vector2(x, y);
                return true;
            }
    return false;
}

struct ScreenCase
{
    const char* mName;
    std::vector<const char*> mTaps; // from the main menu
    EMenuState mState;
};

void PrintTo(const ScreenCase& aCase, std::ostream* aOut)
{
    *aOut << aCase.mName;
}

std::string ScreenName(const testing::TestParamInfo<ScreenCase>& aInfo)
{
    return aInfo.param.mName;
}

class ShowroomDragOnScreen : public ShowroomDrag, public testing::WithParamInterface<ScreenCase>
{
protected:
    void OpenScreen()
    {
        OpenMenu();
        for (const char* tap : GetParam().mTaps)
        {
            ASSERT_TRUE(Tap(tap)) << tap;
            Step(30, FRAME);
        }
        ASSERT_TRUE(StepUntil(GetParam().mState));
        Step(30, FRAME);
    }
};

TEST_P(ShowroomDragOnScreen, ADragWhereNoControlStandsTurnsTheCamera)
{
    OpenScreen();
    Vector2 open;
    ASSERT_TRUE(FindOpenSpace(open));
    RTSCam* camera = Camera();
    ASSERT_NE(camera, nullptr);
    camera->orbitSpeedY = 0.0f;
    DragFrom(open);
    EXPECT_GT(camera->orbitSpeedY, 0.0f);
    Release(open + Vector2(120.0f, 0.0f));
    Step(10, FRAME);
    EXPECT_EQ(State(), GetParam().mState);
}

TEST_P(ShowroomDragOnScreen, EveryButtonStillTakesItsOwnTouch)
{
    OpenScreen();
    const auto buttons = ButtonCentres();
    ASSERT_FALSE(buttons.empty());
    for (const auto& [name, button, centre] : buttons)
    {
        const UIWidget* hit = UISystem::Instance().HitTest(centre);
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->GetComponent<UIDragDetector>(), nullptr) << name;
        // The button itself or a part of it, as without the catcher.
        EXPECT_TRUE(hit->GetTransform()->IsChildOf(button))
            << name << " is covered by " << hit->GetGameObject()->Name();
    }
    // A drag that starts on a control belongs to the control, not to the camera.
    RTSCam* camera = Camera();
    camera->orbitSpeedY = 0.0f;
    DragFrom(buttons.front().mCentre);
    EXPECT_EQ(camera->orbitSpeedY, 0.0f) << buttons.front().mName;
    UISystem::Instance().QueueTouch({0, buttons.front().mCentre, EUITouchPhase::eCancelled, false});
    Step(1, FRAME);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ShowroomDragOnScreen,
    testing::Values(ScreenCase{"MainMenu", {}, EMenuState::eMainMenu},
                    ScreenCase{"ModeSelection", {"NextButton"}, EMenuState::eModeSelecttion},
                    ScreenCase{
                        "TrackSelection", {"NextButton", "Mode Free Ride"}, EMenuState::eTrackSelection},
                    ScreenCase{"Garage", {"GarageButton"}, EMenuState::eGarage}),
    ScreenName);

// Every press on a button still lands on it with the catcher beneath: the garage's buttons
// act as before.
TEST_F(ShowroomDrag, TheGarageButtonsStillAct)
{
    OpenMenu();
    ASSERT_TRUE(Tap("GarageButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eGarage));
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_TRUE(StepUntil(EMenuState::eMainMenu));
}

} // namespace
} // namespace vel::test
