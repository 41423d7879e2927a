/*
 * Drives the shell's UI controls through their public click, press and setter calls, then checks
 * active objects, positions, colours, sounds and raised events. A fixture or test builds the
 * objects inside a ConstructionScope and assigns the control's public fields there, before any
 * frame is stepped. Step and Seconds then advance the scene so that animations can run. Many
 * checks come in pairs, one straight after the call and one after waiting, because several
 * controls change state only when an animation ends. Callbacks append to vectors in the fixture,
 * so the tests can compare both the number and the order of events.
 */
#include "CountingMenuSound.h"
#include "UIFixture.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "game/shell/controls/GUIColorChangeFromInt.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/controls/UIScrolClickItem.h"
#include "game/shell/controls/UIScrollClickItemManager.h"
#include "game/shell/controls/UISliderMinMax.h"
#include "game/shell/controls/UITabControl.h"
#include "game/shell/controls/UITabControlType2.h"
#include "game/shell/controls/ZQVColorPicker.h"

#include <string>
#include <vector>

namespace vel
{
namespace
{

// Page i, button transform i and the handler OnButton(i+1)Clicked belong together, so
// OnButton3Clicked is checked through IsOpen(2) and mPages[2].
class TabControlTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        ConstructionScope scope;
        GameObject* sound = GameObject::Create("sound");
        mSound = sound->AddComponent<test::CountingMenuSound>();
        mTabs = GameObject::Create("tabs")->AddComponent<UITabControl>();
        // The control reaches its sound through a transform. The counting component sits on that
        // same object, so mButtons shows how many button sounds were requested.
        mTabs->SoundController = sound->GetTransform();
        for (int i = 0; i < 4; ++i)
        {
            mPages.push_back(MakeSprite(("page" + std::to_string(i)).c_str()));
            mTabs->Widgets.emplace_back(mPages.back());
            GameObject* button = GameObject::Create("tab" + std::to_string(i));
            // Buttons stand 100 units apart, so the highlight's x tells which tab it marks: index
            // 2 gives 200.
            button->GetTransform()->SetPosition(Vector3(100.0f * i, 300.0f, 0.0f));
            mTabs->ButtonTransforms.emplace_back(button->GetTransform());
        }
        mHighlight = MakeSprite("highlight");
        mTabs->CurrentActiveSprite = mHighlight;
    }

    // 0.3 seconds covers one opening or one closing. Switching tabs runs both in turn and
    // therefore needs two calls.
    void Settle() { Seconds(0.3); }

    UITabControl* mTabs = nullptr;
    test::CountingMenuSound* mSound = nullptr;
    std::vector<UISprite*> mPages;
    UISprite* mHighlight = nullptr;
};

TEST_F(TabControlTest, StartsClosedAndOpensOnePage)
{
    Step();
    for (UISprite* page : mPages)
        EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
    mTabs->OnButton3Clicked();
    // With nothing open the sound comes with the press itself, while IsOpen turns true only once
    // the opening has finished.
    EXPECT_EQ(mSound->mButtons, 1);
    EXPECT_FALSE(mTabs->IsOpen(2));
    Settle();
    EXPECT_TRUE(mTabs->IsOpen(2));
    EXPECT_EQ(mHighlight->GetTransform()->Position(), Vector3(200.0f, 300.0f, 0.0f));
    EXPECT_TRUE(mHighlight->GetGameObject()->ActiveSelf());
    // Pressing the button of the open tab closes it, hides the highlight and plays a second sound.
    mTabs->OnButton3Clicked();
    Settle();
    EXPECT_FALSE(mTabs->IsOpen(2));
    EXPECT_FALSE(mHighlight->GetGameObject()->ActiveSelf());
    EXPECT_EQ(mSound->mButtons, 2);
}

TEST_F(TabControlTest, SwitchingClosesFirstThenOpensWithTheSound)
{
    Step();
    mTabs->OnButton1Clicked();
    Settle();
    // Taken after the first tab has opened, so the difference counts only the sounds of the
    // switch.
    const int before = mSound->mButtons;
    mTabs->OnButton3Clicked();
    // A switch is silent at the press. The sound comes during the next 0.3 seconds, by which time
    // page 0 has closed, and page 2 counts as open only after a further wait.
    EXPECT_EQ(mSound->mButtons, before);
    Settle();
    EXPECT_EQ(mSound->mButtons, before + 1);
    EXPECT_FALSE(mTabs->IsOpen(0));
    Settle();
    EXPECT_TRUE(mTabs->IsOpen(2));
}

TEST_F(TabControlTest, PressesDuringAnimationsChangeNothing)
{
    Step();
    mTabs->OnButton1Clicked();
    Settle();
    mTabs->OnButton1Clicked();
    // Tab 1 is already closing here. Another press of the same button still adds one sound, while
    // a press of button 3 adds none, and neither changes the outcome: both pages end up closed.
    const int sounds = mSound->mButtons;
    mTabs->OnButton1Clicked();
    EXPECT_EQ(mSound->mButtons, sounds + 1);
    mTabs->OnButton3Clicked();
    EXPECT_EQ(mSound->mButtons, sounds + 1);
    // Two waits leave time for a queued opening of page 2 to show itself, so the checks below
    // prove that the press was dropped and not merely delayed.
    Settle();
    Settle();
    EXPECT_FALSE(mTabs->IsOpen(0));
    EXPECT_FALSE(mTabs->IsOpen(2));
    mTabs->OnButton2Clicked();
    // This press arrives while page 1 is opening and is dropped as well, so only the first of the
    // two takes effect.
    mTabs->OnButton4Clicked();
    Settle();
    EXPECT_TRUE(mTabs->IsOpen(1));
    EXPECT_FALSE(mTabs->IsOpen(3));
}

// Unlike the animated control, this one changes pages inside the click handler, so no frames are
// stepped between a click and its checks.
TEST_F(TabControlTest, TypeTwoSwitchesAtOnceAndRecolours)
{
    UITabControlType2* tabs = nullptr;
    std::vector<UIButton*> buttons;
    {
        ConstructionScope scope;
        tabs = GameObject::Create("tabs2")->AddComponent<UITabControlType2>();
        tabs->SoundController = mSound->GetTransform();
        tabs->ActivatedColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
        tabs->DisabledColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
        {
            // These pages are also listed in mTabs, whose start leaves them all inactive. Page 0
            // being active after the first Step therefore comes from the second control.
            tabs->Widgets.emplace_back(mPages[i]);
            buttons.push_back(
                MakeSprite(("b" + std::to_string(i)).c_str())->GetGameObject()->AddComponent<UIButton>());
            tabs->Buttons.emplace_back(buttons.back());
        }
    }
    Step();
    EXPECT_TRUE(mPages[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mPages[1]->GetGameObject()->ActiveSelf());
    const int sounds = mSound->mButtons;
    // Tab 0 is already current, so pressing it again plays nothing.
    tabs->OnButton1Clicked();
    EXPECT_EQ(mSound->mButtons, sounds);
    tabs->OnButton2Clicked();
    EXPECT_TRUE(mPages[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mPages[0]->GetGameObject()->ActiveSelf());
    // The chosen button takes ActivatedColor and the one left behind takes DisabledColor. Checking
    // the default colour on one and the pressed colour on the other shows that more than one
    // button state is recoloured.
    EXPECT_EQ(buttons[1]->DefaultColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(buttons[0]->PressedColor(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    // There are only three widgets, so index 3 has no page. The press still plays a sound and
    // becomes the current index, but page 1 stays visible. The total of two sounds is one for
    // button 2 and one for this press.
    tabs->OnButton4Clicked();
    EXPECT_EQ(mSound->mButtons, sounds + 2);
    EXPECT_TRUE(mPages[1]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tabs->CurrentTabIndex(), 3);
    // Leaving an index that has no page must still work: page 0 opens again from index 3.
    tabs->OnButton1Clicked();
    EXPECT_TRUE(mPages[0]->GetGameObject()->ActiveSelf());
}

// Builds a horizontal scroll panel 500 units wide with three items in it, which report their
// clicks to one shared manager. The names car0 to car2 match the indices in mItems.
class ScrollListTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        ConstructionScope scope;
        GameObject* panelObject = GameObject::Create("panel");
        mPanel = panelObject->AddComponent<UIPanel>();
        mPanel->SetClipping(EUIClipping::eClip);
        mPanel->SetBaseClipRegion(Vector4(0.0f, 0.0f, 500.0f, 200.0f));
        auto* view = panelObject->AddComponent<UIScrollView>();
        view->SetMovement(EUIScrollMovement::eHorizontal);
        mManager = GameObject::Create("manager", panelObject->GetTransform())
                       ->AddComponent<UIScrollClickItemManager>();
        mHighlight = MakeSprite("highlight", panelObject->GetTransform());
        mManager->CurrentActiveSprite = mHighlight;
        for (int i = 0; i < 3; ++i)
        {
            GameObject* object = GameObject::Create("item" + std::to_string(i), panelObject->GetTransform());
            object->GetTransform()->SetLocalPosition(Vector3(200.0f * i, 0.0f, 0.0f));
            // The collider gives an item its width. Items start at x 0, 200 and 400 and are 180
            // wide, so they span from -90 to 490, which is the 580 expected as total length.
            object->AddComponent<BoxCollider>()->SetSize(Vector3(180.0f, 100.0f, 1.0f));
            auto* item = object->AddComponent<UIScrolClickItem>();
            item->mManager = mManager;
            item->ItemName = "car" + std::to_string(i);
            item->ID = i;
            mItems.push_back(item);
        }
        // The handler captures the fixture and records names in the order raised, so repeated
        // names stay visible in the list.
        mManager->OnItemSelected.Add([this](const std::string& aName) { mSelected.push_back(aName); });
    }

    UIPanel* mPanel = nullptr;
    UIScrollClickItemManager* mManager = nullptr;
    UISprite* mHighlight = nullptr;
    std::vector<UIScrolClickItem*> mItems;
    std::vector<std::string> mSelected;
};

TEST_F(ScrollListTest, LengthAndSpringTargets)
{
    Step();
    EXPECT_FLOAT_EQ(mManager->GetTotalItemLength(), 580.0f);
    mItems[2]->OnClick();
    Seconds(2.0);
    // The content is 580 long and the view 500 wide, so the panel moves only 500 - 580 = -80.
    // Centring item 2 would need -400, which would scroll past the end of the list.
    EXPECT_NEAR(mPanel->GetTransform()->LocalPosition().x, -80.0f, 1.0f);
    mItems[0]->OnClick();
    Seconds(2.0);
    // The first item brings the panel back to 0, the other end of its travel.
    EXPECT_NEAR(mPanel->GetTransform()->LocalPosition().x, 0.0f, 1.0f);
    EXPECT_EQ(mSelected, (std::vector<std::string>{"car2", "car0"}));
}

TEST_F(ScrollListTest, HighlightFollowsTheLastClick)
{
    Step();
    // Hidden first, so that the active check near the end proves that clicking shows it again.
    mHighlight->GetGameObject()->SetActive(false);
    mItems[1]->OnClick();
    Seconds(0.3);
    EXPECT_EQ(mHighlight->GetTransform()->LocalPosition(), Vector3(200.0f, 0.0f, 0.0f));
    mItems[0]->OnClick();
    // Two frames are too few for the move to item 0 to finish. The next click therefore interrupts
    // it, and the highlight must end at item 2's x of 400.
    Step(2);
    mItems[2]->OnClick();
    Seconds(0.5);
    EXPECT_EQ(mHighlight->GetTransform()->LocalPosition(), Vector3(400.0f, 0.0f, 0.0f));
    EXPECT_TRUE(mHighlight->GetGameObject()->ActiveSelf());
    // Clicking the item that is already selected still raises the event, which makes four in all:
    // car1, car0, car2, car2.
    mItems[2]->OnClick();
    EXPECT_EQ(mSelected.back(), "car2");
    EXPECT_EQ(mSelected.size(), 4u);
}

TEST_F(ScrollListTest, SelectByNameRaisesNothing)
{
    Step();
    mHighlight->GetGameObject()->SetActive(false);
    // Selecting by name with false places and shows the highlight within the call, with no frame
    // stepped, and raises no event.
    mManager->SelectItem("car1", false);
    EXPECT_EQ(mHighlight->GetTransform()->LocalPosition(), Vector3(200.0f, 0.0f, 0.0f));
    EXPECT_TRUE(mHighlight->GetGameObject()->ActiveSelf());
    // An unknown name raises nothing even with true, and leaves the earlier selection in place.
    mManager->SelectItem("nothing", true);
    EXPECT_TRUE(mSelected.empty());
    EXPECT_EQ(mManager->ActiveItem(), mItems[1]);
}

using ToggleTest = test::UIFixture;

// Three options share one marker sprite, and whether an option is checked is read from the
// marker's position, not from a stored flag. Moving the marker by hand is therefore enough to
// change the answer.
TEST_F(ToggleTest, GroupMarkerRestsOnTheLastInitialOption)
{
    UISprite* marker = MakeSprite("marker");
    std::vector<ToggleAnimation*> options;
    {
        ConstructionScope scope;
        for (int i = 0; i < 3; ++i)
        {
            GameObject* object = GameObject::Create("option" + std::to_string(i));
            object->GetTransform()->SetPosition(Vector3(0.0f, 100.0f * i, 0.0f));
            auto* option = object->AddComponent<ToggleAnimation>();
            option->ToggleSprite = marker;
            option->Checked = i == 1;
            options.push_back(option);
        }
    }
    Step();
    EXPECT_TRUE(options[1]->IsChecked());
    // Setting an unchecked initial state on another option must not pull the shared marker away
    // from option 1.
    options[2]->SetInitialState(false);
    EXPECT_TRUE(options[1]->IsChecked());
    // An offset of 0.1 still counts as resting on the option, while 0.15 does not, so the
    // tolerance lies between them.
    marker->GetTransform()->SetPosition(Vector3(0.1f, 100.0f, 0.0f));
    EXPECT_TRUE(options[1]->IsChecked());
    marker->GetTransform()->SetPosition(Vector3(0.15f, 100.0f, 0.0f));
    EXPECT_FALSE(options[1]->IsChecked());
    options[0]->OnClick();
    // Two frames in, the marker is still on its way to option 0. The click on option 2 takes over
    // and decides where it rests.
    Step(2);
    options[2]->OnClick();
    Seconds(0.3);
    EXPECT_TRUE(options[2]->IsChecked());
    EXPECT_FALSE(options[1]->IsChecked());
}

TEST_F(ToggleTest, OnOffSwapsItsListsWhenTheFadeEnds)
{
    UISprite* marker = MakeSprite("marker");
    UISprite* on = MakeSprite("on");
    UISprite* off = MakeSprite("off");
    ToggleOnOff* toggle = nullptr;
    {
        ConstructionScope scope;
        toggle = GameObject::Create("switch")->AddComponent<ToggleOnOff>();
        toggle->ToggleSprite = marker;
        toggle->EnableList.emplace_back(on);
        toggle->DisableList.emplace_back(off);
    }
    Step();
    EXPECT_FALSE(on->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(off->GetGameObject()->ActiveSelf());
    toggle->SetState(true);
    // Checked and both object lists keep their old state while the fade runs, and change once it
    // has ended.
    EXPECT_FALSE(toggle->Checked);
    Step(2);
    EXPECT_FALSE(on->GetGameObject()->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(toggle->Checked);
    EXPECT_TRUE(on->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(off->GetGameObject()->ActiveSelf());
    // With no transition time the whole change happens inside SetState, so the checks need no
    // frame, and the marker is already at alpha 0 for the off state.
    toggle->TranstitionTime = 0.0f;
    toggle->SetState(false);
    EXPECT_FALSE(toggle->Checked);
    EXPECT_TRUE(off->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(marker->Alpha(), 0.0f);
}

// Provides a 300 by 200 picker over a four-pixel picture. Thumb positions are offsets from the
// centre, so x from -150 to 150 and y from -100 to 100 cover the picture.
class ColorPickerTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // 2 x 2 picture: bottom-left red, bottom-right green, top-left blue, top-right white.
        std::vector<uint8_t> rgba = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
        ConstructionScope scope;
        GameObject* object = GameObject::Create("picker");
        object->AddComponent<UISprite>()->SetDimensions(300, 200);
        mPicker = object->AddComponent<ZQVColorPicker>();
        auto* spectrum = GameObject::Create("spectrum", object->GetTransform())->AddComponent<UITexture>();
        spectrum->SetImage(UIImage::Make(2, 2, rgba));
        mPicker->colorSpectrum = spectrum;
        mPicker->thumb = MakeSprite("thumb", object->GetTransform());
        // The two vectors grow together, so entry i of each belongs to the same event.
        mPicker->OnColorChangeEvent.Add(
            [this](bool aPressed, Color aColor)
            {
                mPressed.push_back(aPressed);
                mColors.push_back(aColor);
            });
    }

    ZQVColorPicker* mPicker = nullptr;
    std::vector<bool> mPressed;
    std::vector<Color> mColors;
};

TEST_F(ColorPickerTest, SamplesUnderTheThumb)
{
    Step();
    // The thumb starts at the centre, where the four pixels blend equally. Red, green, blue and
    // white each contribute a quarter, and each channel is full in two of them, hence 0.5.
    const Color centre = mPicker->GetColor();
    EXPECT_NEAR(centre.r, 0.5f, 0.01f);
    EXPECT_NEAR(centre.g, 0.5f, 0.01f);
    EXPECT_NEAR(centre.b, 0.5f, 0.01f);
    // Half the size to the right and half down is the bottom-right corner. It must give pure
    // green, with nothing mixed in from the neighbouring pixels.
    mPicker->SetThumbPosition(Vector2(150.0f, -100.0f));
    EXPECT_EQ(mPicker->Value(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(mPicker->ThumbPosition(), Vector2(150.0f, -100.0f));
    ASSERT_FALSE(mPressed.empty());
    // Moving the thumb from code also raises the event, but reports it as not pressed.
    EXPECT_FALSE(mPressed.back());
    // The position is kept as given, even though 900 lies far beyond the half width of 150.
    mPicker->SetThumbPosition(Vector2(900.0f, 0.0f));
    EXPECT_EQ(mPicker->ThumbPosition(), Vector2(900.0f, 0.0f));
}

TEST_F(ColorPickerTest, OneEventPerTouchReportsThePress)
{
    Step();
    // Drops whatever was reported during start-up, so that only the touch below is counted.
    mPressed.clear();
    mPicker->OnPress(true);
    mPicker->OnDrag(Vector2(1.0f, 0.0f));
    mPicker->OnDrag(Vector2(1.0f, 0.0f));
    mPicker->OnPress(false);
    // Four calls produce three events, and only the first of them carries true.
    EXPECT_EQ(mPressed, (std::vector<bool>{true, false, false}));
}

using SmallWidgetTest = test::UIFixture;

TEST_F(SmallWidgetTest, SliderMarkersAndLabels)
{
    UISliderMinMax* slider = nullptr;
    UISprite* minMarker = nullptr;
    UISprite* maxMarker = nullptr;
    UILabel* valueLabel = nullptr;
    UILabel* maxLabel = nullptr;
    {
        ConstructionScope scope;
        GameObject* barObject = GameObject::Create("bar");
        auto* bar = barObject->AddComponent<UIProgressBar>();
        UISprite* foreground = MakeSprite("fg", barObject->GetTransform());
        foreground->SetDimensions(400, 20);
        bar->SetForeground(foreground);
        slider = barObject->AddComponent<UISliderMinMax>();
        slider->Slider = bar;
        minMarker = MakeSprite("min", barObject->GetTransform());
        maxMarker = MakeSprite("max", barObject->GetTransform());
        valueLabel = GameObject::Create("value")->AddComponent<UILabel>();
        maxLabel = GameObject::Create("maxLabel")->AddComponent<UILabel>();
        slider->MinSprite = minMarker;
        slider->MaxSprite = maxMarker;
        slider->ValueLabel = valueLabel;
        slider->MaxValueLabel = maxLabel;
    }
    Step();
    // The range is set before the maximum because a maximum above the range would raise the range,
    // as the 300 in 250 case below shows.
    slider->SetRange(700.0f);
    slider->SetMaxValue(500.0f);
    EXPECT_NEAR(maxMarker->GetTransform()->LocalPosition().x, 92.0f, 1e-3f);
    EXPECT_EQ(maxLabel->Text(), "/ 500");
    slider->SetRange(250.0f);
    slider->SetMaxValue(300.0f);
    EXPECT_FLOAT_EQ(slider->Range(), 300.0f);
    EXPECT_NEAR(maxMarker->GetTransform()->LocalPosition().x, 204.0f, 1e-3f);
    // Brings the range back down from 300, so the minimum is measured against 250: 120 / 250 of
    // the 400 wide bar is 192, and the expected marker width is 4 more.
    slider->SetRange(250.0f);
    slider->SetMinValue(120.0f);
    EXPECT_EQ(minMarker->Width(), 196);
    // A negative range is ignored and the previous 250 stays.
    slider->SetRange(-5.0f);
    EXPECT_FLOAT_EQ(slider->Range(), 250.0f);
    slider->SetRange(1.5f);
    // The label shows a whole number, while Value keeps the fraction.
    slider->SetValue(1.25f);
    EXPECT_EQ(valueLabel->Text(), "1");
    EXPECT_NEAR(slider->Value(), 1.25f, 1e-4f);
}

TEST_F(SmallWidgetTest, ColourByIndexOnlyOnChange)
{
    UISprite* sprite = MakeSprite();
    GUIColorChangeFromInt* colours = nullptr;
    {
        ConstructionScope scope;
        colours = sprite->GetGameObject()->AddComponent<GUIColorChangeFromInt>();
        colours->Colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    }
    colours->SetValue(2);
    EXPECT_EQ(sprite->GetColor(), Color(0, 0, 1, 1));
    // White is not among the three colours, so it reveals whether a later SetValue paints the
    // sprite. Repeating index 2 must not.
    sprite->SetColor(Color(1, 1, 1, 1));
    colours->SetValue(2);
    EXPECT_EQ(sprite->GetColor(), Color(1, 1, 1, 1));
    // Index 7 has no colour and paints nothing, yet it is remembered as the last value. That is
    // why going back to 2 counts as a change and paints blue again.
    colours->SetValue(7);
    EXPECT_EQ(sprite->GetColor(), Color(1, 1, 1, 1));
    colours->SetValue(2);
    EXPECT_EQ(sprite->GetColor(), Color(0, 0, 1, 1));
}

} // namespace
} // namespace vel

#include "engine/ui/UITweenAlpha.h"
#include "game/shell/animation/UITweenStarter.h"

namespace vel
{
namespace
{

TEST_F(SmallWidgetTest, TweenStarterReplaysOnEveryShow)
{
    UISprite* sprite = MakeSprite();
    {
        ConstructionScope scope;
        auto* fade = sprite->GetGameObject()->AddComponent<UITweenAlpha>();
        fade->mFrom = 0.0f;
        fade->mTo = 1.0f;
        fade->SetDuration(0.2f);
        sprite->GetGameObject()->AddComponent<UITweenStarter>();
    }
    // Two frames fall well inside the 0.2 second fade, so alpha is still below 1. The later wait
    // of 0.4 seconds outlasts it.
    Step(2);
    EXPECT_LT(sprite->Alpha(), 1.0f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    // Hiding and showing with no frame between must restart the fade from the beginning, although
    // it had already finished.
    sprite->GetGameObject()->SetActive(false);
    sprite->GetGameObject()->SetActive(true);
    Step(2);
    EXPECT_LT(sprite->Alpha(), 1.0f);
}

} // namespace
} // namespace vel
