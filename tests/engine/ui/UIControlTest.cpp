#include "support/UIFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITypewriterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{

namespace
{

class UIControlTest : public test::UIFixture
{
protected:
    UIButton* Button(float aX, float aY, int aW = 100, int aH = 40)
    {
        UISprite* sprite = Sprite("button", nullptr, aX, aY, aW, aH);
        return sprite->GetGameObject()->AddComponent<UIButton>();
    }
};

} // namespace

TEST_F(UIControlTest, ButtonClickRunsEveryHandlerWithCurrentSet)
{
    UIButton* button = Button(0, 0);
    std::vector<std::string> calls;
    button->OnClick.Add([&] { calls.push_back(UIButton::Current() == button ? "first" : "wrong"); });
    button->OnClick.Add([&] { calls.push_back("second"); });
    button->OnPress.Add([&] { calls.push_back("press"); });
    button->OnRelease.Add([&] { calls.push_back("release"); });
    Tap(10, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "first", "second"}));
    EXPECT_EQ(UIButton::Current(), nullptr);
}

TEST_F(UIControlTest, ButtonClickNeedsReleaseOnItWithoutDragging)
{
    UIButton* button = Button(0, 0);
    int clicks = 0;
    std::vector<Vector2> drags;
    button->OnClick.Add([&] { ++clicks; });
    button->OnDrag.Add([&](const Vector2& aDelta) { drags.push_back(aDelta); });

    Touch(EUITouchPhase::eBegan, 0, 0);
    Touch(EUITouchPhase::eMoved, 30, 0);
    Touch(EUITouchPhase::eMoved, 35, 0);
    Touch(EUITouchPhase::eEnded, 35, 0);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], Vector2(30, 0));
    EXPECT_EQ(drags[1], Vector2(5, 0));

    Touch(EUITouchPhase::eBegan, 0, 0);
    Touch(EUITouchPhase::eEnded, 300, 0);
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    button->SetIsEnabled(false);
    Tap(0, 0);
    EXPECT_EQ(clicks, 0) << "disabled";
    button->SetIsEnabled(true);
    Tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIControlTest, ButtonStateColours)
{
    UIButton* button = Button(0, 0);
    button->SetDuration(0);
    button->SetDefaultColor(Color::White());
    button->SetHoverColor(Color::Yellow());
    button->SetPressedColor(Color::Red());
    button->SetDisabledColor(Color::Grey());
    UIWidget* target = button->TweenTarget();
    Touch(EUITouchPhase::eHover, 0, 0, 0, true);
    EXPECT_EQ(target->GetColor().g, Color::Yellow().g);
    Touch(EUITouchPhase::eBegan, 0, 0, 0, true);
    EXPECT_EQ(target->GetColor().g, 0.0f);
    Touch(EUITouchPhase::eEnded, 0, 0, 0, true);
    EXPECT_EQ(target->GetColor().g, Color::Yellow().g);
    button->SetIsEnabled(false);
    EXPECT_EQ(target->GetColor().r, 0.5f);
}

TEST_F(UIControlTest, ToggleGroupKeepsOneOn)
{
    std::vector<UIToggle*> toggles;
    for (int i = 0; i < 3; ++i)
    {
        UISprite* sprite = Sprite("toggle", nullptr, static_cast<float>(i * 100), 0, 80, 40);
        auto* toggle = sprite->GetGameObject()->AddComponent<UIToggle>();
        toggle->SetGroup(7);
        toggles.push_back(toggle);
    }
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
        toggles[i]->OnChange.Add(
            [&, i](bool aOn)
            {
                changes.push_back(std::to_string(i) + (aOn ? "on" : "off") +
                                  (UIToggle::Current() == toggles[i] ? "" : "!"));
            });
    Tap(0, 0);
    Tap(100, 0);
    Tap(100, 0); // the one that is on stays on
    EXPECT_EQ(changes, (std::vector<std::string>{"0on", "0off", "1on"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(7), toggles[1]);
}

TEST_F(UIControlTest, SliderFollowsPressAndDragWithSteps)
{
    UISprite* back = Sprite("slider", nullptr, 0, 0, 200, 20);
    UISprite* fore = Sprite("fill", back->GetTransform(), -100, 0, 200, 20);
    fore->SetPivot(EUIPivot::eLeft);
    fore->GetTransform()->SetLocalPosition({-100, 0, 0});
    auto* slider = back->GetGameObject()->AddComponent<UISlider>();
    slider->SetForeground(fore);
    std::vector<float> values;
    slider->OnChange.Add(
        [&](float aValue)
        {
            EXPECT_EQ(UIProgressBar::Current(), slider);
            values.push_back(aValue);
        });
    Touch(EUITouchPhase::eBegan, -50, 0);
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    EXPECT_EQ(fore->Width(), 200) << "the rect stays; the drawn part shrinks";
    EXPECT_NEAR(fore->DrawRect().width, 50, 1e-3f);
    EXPECT_FLOAT_EQ(fore->DrawRect().x, 0);
    Touch(EUITouchPhase::eMoved, 60, 0);
    Touch(EUITouchPhase::eMoved, 400, 0);
    Touch(EUITouchPhase::eEnded, 400, 0);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    slider->SetNumberOfSteps(5);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_GE(values.size(), 3u);
}

TEST_F(UIControlTest, ScrollViewDragMovesContentsUnderAFixedWindow)
{
    UIPanel* panel = Panel("list", nullptr, 1);
    panel->SetClipping(EUIClipping::eClip);
    panel->SetBaseClipRegion({0, 0, 300, 100});
    auto* view = panel->GetGameObject()->AddComponent<UIScrollView>();
    view->SetMomentum(0);
    for (int i = 0; i < 6; ++i)
    {
        UISprite* item = Sprite("item", panel->GetTransform(), -105 + i * 100.0f, 0, 90, 80);
        item->GetGameObject()->AddComponent<UIDragScrollView>();
    }
    Touch(EUITouchPhase::eBegan, 0, 0);
    Touch(EUITouchPhase::eMoved, -20, 0);
    Touch(EUITouchPhase::eMoved, -120, 10);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, -120);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().y, 0) << "horizontal only";
    EXPECT_FLOAT_EQ(panel->ClipOffset().x, 120);
    // The window stays put on screen.
    const Rect window = panel->RectIn(*RootTransform());
    EXPECT_FLOAT_EQ(window.x, -150);
    Touch(EUITouchPhase::eEnded, -120, 10);

    // Dragged past the start: springs back until the first item is at the window's edge.
    Touch(EUITouchPhase::eBegan, 0, 0);
    Touch(EUITouchPhase::eMoved, 400, 0);
    Touch(EUITouchPhase::eEnded, 400, 0);
    Step(120);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 0);
}

TEST_F(UIControlTest, SpringPanelReachesItsTargetAndReports)
{
    UIPanel* panel = Panel("list", nullptr, 1);
    panel->SetClipping(EUIClipping::eClip);
    int finished = 0;
    UISpringPanel* spring = UISpringPanel::Begin(panel->GetGameObject(), {-80, 0, 0}, 6);
    spring->OnFinished.Add([&] { ++finished; });
    Step(10);
    const float partway = panel->GetTransform()->LocalPosition().x;
    EXPECT_LT(partway, 0);
    EXPECT_GT(partway, -80);
    Step(200);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, -80);
    EXPECT_FLOAT_EQ(panel->ClipOffset().x, 80);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIControlTest, InputTypesEscapesAndSubmits)
{
    UISprite* field = Sprite("field", nullptr, 0, 0, 300, 40);
    GameObject* text = GameObject::Create("text", field->GetTransform());
    auto* label = text->AddComponent<UILabel>();
    auto* input = field->GetGameObject()->AddComponent<UIInput>();
    input->SetDefaultText("Name");
    input->SetCharacterLimit(12);
    EXPECT_EQ(label->Text(), "Name");
    std::vector<std::string> submitted;
    input->OnSubmit.Add([&] { submitted.push_back(UIInput::Current()->Value()); });

    Tap(0, 0);
    EXPECT_TRUE(input->IsSelected());
    UISystem::Instance().QueueText("Işık[ff0000]");
    UISystem::Instance().QueueKey(EUIKey::eBackspace);
    UISystem::Instance().ProcessInput();
    EXPECT_EQ(input->Value(), "Işık[ff0000"); // trimmed to 12 characters, then one erased
    EXPECT_EQ(label->Text(), "Işık[[ff0000|");
    UISystem::Instance().QueueKey(EUIKey::eReturn);
    UISystem::Instance().ProcessInput();
    EXPECT_EQ(submitted, std::vector<std::string>{"Işık[ff0000"});

    Tap(500, 0); // elsewhere: deselects
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(label->Text(), "Işık[[ff0000");
}

TEST_F(UIControlTest, PopupListOpensAndChooses)
{
    UISprite* box = Sprite("popup", nullptr, 0, 0, 200, 40);
    GameObject* text = GameObject::Create("text", box->GetTransform());
    auto* label = text->AddComponent<UILabel>();
    auto* popup = box->GetGameObject()->AddComponent<UIPopupList>();
    popup->SetAtlas(mAtlas, "box", "white");
    popup->SetFontSize(20);
    for (const char* item : {"TILT", "BUTTONS", "WHEEL"})
        popup->AddItem(item);
    popup->SetIndex(0, false);
    std::vector<std::string> changes;
    popup->OnChange.Add(
        [&](const std::string& aValue)
        {
            EXPECT_EQ(UIPopupList::Current(), popup);
            changes.push_back(aValue);
        });
    Tap(0, 0);
    ASSERT_TRUE(popup->IsOpen());
    // Every item's text shows, not only the chosen one's (whose highlight is the only one lit).
    std::vector<std::string> shown;
    GameObject* list = GameObject::Find("Popup List");
    ASSERT_NE(list, nullptr);
    for (UILabel* itemLabel : list->GetComponentsInChildren<UILabel>())
        if (itemLabel->FinalAlpha() > 0.5f)
            shown.push_back(itemLabel->Text());
    EXPECT_EQ(shown, (std::vector<std::string>{"TILT", "BUTTONS", "WHEEL"}));
    // The list hangs under the box: items of 30 units after a 6-unit margin.
    Tap(0, -20 - 6 - 30 - 15);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(changes, std::vector<std::string>{"BUTTONS"});
    EXPECT_EQ(popup->Index(), 1);
    EXPECT_EQ(label->Text(), "BUTTONS");

    Tap(0, 0);
    EXPECT_TRUE(popup->IsOpen());
    Tap(600, 300);
    EXPECT_FALSE(popup->IsOpen()) << "a press elsewhere closes it";
}

// A popup on a sheet shrunk to fit the screen opens a list shrunk alike: as wide as its box on
// screen, never over the sheet's next column.
TEST_F(UIControlTest, APopupListIsScaledAsItsBoxIs)
{
    GameObject* sheet = GameObject::Create("sheet", RootTransform());
    sheet->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    UISprite* box = Sprite("popup", sheet->GetTransform(), 0, 0, 200, 40);
    auto* popup = box->GetGameObject()->AddComponent<UIPopupList>();
    popup->SetAtlas(mAtlas, "box", "white");
    popup->SetFontSize(20);
    for (const char* item : {"TILT", "BUTTONS", "WHEEL"})
        popup->AddItem(item);
    popup->SetIndex(0, false);
    Tap(0, 0);
    ASSERT_TRUE(popup->IsOpen());
    GameObject* list = GameObject::Find("Popup List");
    ASSERT_NE(list, nullptr);
    const UISprite* back =
        list->GetTransform()->Find("Background")->GetGameObject()->GetComponent<UISprite>();
    const auto corners = back->WorldCorners();
    const auto boxCorners = box->WorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, boxCorners[2].x - boxCorners[0].x, 0.01f);
    // The second item, a quarter of the way down its scaled line, still chooses it.
    Tap(0, (-20 - 6 - 30 - 15) * 0.5f);
    EXPECT_EQ(popup->Index(), 1);
}

TEST_F(UIControlTest, TypewriterRevealsInRealTimeAndFinishesOnce)
{
    GameObject* object = GameObject::Create("title", RootTransform());
    auto* label = object->AddComponent<UILabel>();
    label->SetOverflow(EUILabelOverflow::eResizeFreely);
    label->SetText("[ff0000]WIN[-]NER");
    auto* typewriter = object->AddComponent<UITypewriterEffect>();
    typewriter->SetCharsPerSecond(10);
    int finished = 0;
    typewriter->OnFinished.Add([&] { ++finished; });
    Time::SetTimeScale(0); // paused game: the reveal goes on
    Step(1, 0.25);
    EXPECT_EQ(label->VisibleCharacters(), 2);
    Step(1, 0.25);
    EXPECT_EQ(label->VisibleCharacters(), 5);
    Step(4, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->VisibleCharacters(), -1);
    Time::SetTimeScale(1);
}

} // namespace vel

#include "engine/input/Gestures.h"

namespace vel
{

TEST_F(UIControlTest, TouchesAlsoFeedTheGesturePackage)
{
    std::vector<std::string> seen;
    const auto tap = Gestures::Instance().OnTap.Add([&](const Gesture&) { seen.push_back("tap"); });
    const auto drag = Gestures::Instance().OnDragging.Add(
        [&](const Gesture& aGesture)
        { seen.push_back("drag " + std::to_string(static_cast<int>(aGesture.mDeltaX))); });
    Tap(0, 0);
    Touch(EUITouchPhase::eBegan, 0, 0, 3);
    Touch(EUITouchPhase::eMoved, 40, 0, 3);
    Touch(EUITouchPhase::eCancelled, 40, 0, 3);
    Gestures::Instance().OnTap.Remove(tap);
    Gestures::Instance().OnDragging.Remove(drag);
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "drag 40"}));
}

} // namespace vel

#include "engine/input/Input.h"

namespace vel
{

TEST_F(UIControlTest, EngineInputReachesButtonsThroughTheLoop)
{
    Input::Reset();
    UIButton* button = Button(0, 0);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // (650, 370) is 10 pixels right of and above the screen centre.
    Input::FeedMouseButton(0, true, {650, 370});
    Step();
    EXPECT_EQ(button->State(), EUIButtonState::ePressed);
    Input::BeginFrame();
    Input::FeedMouseButton(0, false, {650, 370});
    Step();
    EXPECT_EQ(clicks, 1);
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {650, 100}); // below the button
    Step();
    Input::BeginFrame();
    Input::FeedMouseButton(0, false, {650, 100});
    Step();
    EXPECT_EQ(clicks, 1);
    Input::Reset();
}

} // namespace vel

#include "engine/ui/UIEventListener.h"

namespace vel
{

TEST_F(UIControlTest, EventListenerReportsAnyWidget)
{
    UISprite* area = Sprite("drag area", nullptr, 0, 0, 200, 200);
    std::vector<std::string> seen;
    UIEventListener* listener = UIEventListener::Get(area->GetGameObject());
    ASSERT_EQ(UIEventListener::Get(area->GetGameObject()), listener) << "one per object";
    listener->OnPress.Add([&](bool aDown) { seen.push_back(aDown ? "down" : "up"); });
    listener->OnDrag.Add([&](const Vector2& aDelta)
                         { seen.push_back("drag " + std::to_string(int(aDelta.y))); });
    listener->OnClick.Add([&] { seen.push_back("click"); });
    Touch(EUITouchPhase::eBegan, 0, 0);
    Touch(EUITouchPhase::eMoved, 0, 30);
    Touch(EUITouchPhase::eEnded, 0, 30);
    Tap(10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag 30", "up", "down", "up", "click"}));
}

} // namespace vel
