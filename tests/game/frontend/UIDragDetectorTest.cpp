/*
 * Follows a drag from a touch on a panel, through a drag detector and the Gestures singleton, to
 * the showroom camera. The fixture sets up a camera and a panel that takes touches, and subscribes
 * a handler that records the drags raised. One test sends whole touch sequences and watches the
 * camera's orbit speed; the other calls the detector directly and inspects the recorded gesture.
 */
#include "support/UIFixture.h"

#include "engine/input/Gestures.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/race/UIDragDetector.h"

#include <vector>

namespace vel::test
{
namespace
{

// A drag on a widget that takes touches reaches the showroom camera only through a drag
// detector on that widget.
class UIDragDetectorTest : public UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        Gestures::Instance().Reset();
        GameObject* pivot = GameObject::Create("Pivot");
        mCamera = GameObject::Create("Camera", pivot->GetTransform())->AddComponent<RTSCam>();
        mPanel = Sprite("Panel", nullptr, 0.0f, 0.0f, 600, 400);
        mPanel->SetRaycastTarget(true);
        // The handler captures this fixture, so its id is kept and TearDown removes it; otherwise
        // the singleton would go on calling into a destroyed object.
        mHandler =
            Gestures::Instance().OnDragging.Add([this](const Gesture& aDrag) { mDrags.push_back(aDrag); });
        Step();
    }
    void TearDown() override
    {
        Gestures::Instance().OnDragging.Remove(mHandler);
        Gestures::Instance().Reset();
        UIFixture::TearDown();
    }

    // The finger moves in five steps of 30 across and 10 up, from (-100, 0) to (50, 50), and lifts
    // where the last move left it.
    void DragAcrossThePanel()
    {
        Touch(EUITouchPhase::eBegan, -100.0f, 0.0f);
        for (int i = 1; i <= 5; ++i)
            Touch(EUITouchPhase::eMoved, -100.0f + 30.0f * i, 10.0f * i);
        Touch(EUITouchPhase::eEnded, 50.0f, 50.0f);
    }

    RTSCam* mCamera = nullptr;
    UISprite* mPanel = nullptr;
    std::vector<Gesture> mDrags;
    Event<const Gesture&>::HandlerId mHandler = 0;
};

TEST_F(UIDragDetectorTest, ADragOnTheWidgetTurnsTheCameraOnlyWithADetector)
{
    // The pass without a detector has to come first, because the component stays on the panel once
    // it is added.
    for (const bool detector : {false, true})
    {
        SCOPED_TRACE(detector);
        if (detector)
            mPanel->GetGameObject()->AddComponent<UIDragDetector>();
        // Cleared so that a speed left from the pass before cannot count as this drag's effect.
        mCamera->orbitSpeedY = 0.0f;
        DragAcrossThePanel();
        EXPECT_EQ(mCamera->orbitSpeedY != 0.0f, detector);
        Step(60);
    }
}

TEST_F(UIDragDetectorTest, RaisesAOneFingerDragAtTheTouchAsAShareOfTheScreen)
{
    UIDragDetector* detector = mPanel->GetGameObject()->AddComponent<UIDragDetector>();
    struct Case
    {
        float X, Y;
        float ShareX, ShareY;
    };
    // Root coordinates; the screen is 1280 x 720 with its origin at the bottom left.
    for (const Case c : {Case{0.0f, 0.0f, 0.5f, 0.5f}, Case{-320.0f, 180.0f, 0.25f, 0.75f},
                         Case{280.0f, -190.0f, 920.0f / 1280.0f, 170.0f / 720.0f}})
    {
        // OnDrag is given only the movement, so the touch has to be down first to supply the
        // position. The root's origin is the middle of the screen: x = 280 gives (280 + 640) /
        // 1280 = 920 / 1280, and y = -190 gives (-190 + 360) / 720 = 170 / 720.
        Touch(EUITouchPhase::eBegan, c.X, c.Y);
        // Emptied after the touch begins, so that the count of one below covers the OnDrag call
        // alone.
        mDrags.clear();
        detector->OnDrag(Vector2(12.0f, -3.0f));
        ASSERT_EQ(mDrags.size(), 1u);
        EXPECT_FLOAT_EQ(mDrags[0].mX, c.ShareX);
        EXPECT_FLOAT_EQ(mDrags[0].mY, c.ShareY);
        EXPECT_FLOAT_EQ(mDrags[0].mDeltaX, 12.0f);
        EXPECT_FLOAT_EQ(mDrags[0].mDeltaY, -3.0f);
        EXPECT_EQ(mDrags[0].mFingerCount, 1);
        EXPECT_EQ(mDrags[0].mFingerIndex, 0);
        EXPECT_FALSE(mDrags[0].mIsMouse);
        Touch(EUITouchPhase::eEnded, c.X, c.Y);
    }
}

} // namespace
} // namespace vel::test
