#include "support/UIFixture.h"

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISoftwareCanvas.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace vel
{

namespace
{

using UIWidgetTest = test::UIFixture;

// Pixels whose red channel is bright: how much of a white drawing reached the canvas.
int LitPixels(const UISoftwareCanvas& aCanvas)
{
    int lit = 0;
    for (std::size_t i = 0; i < aCanvas.Pixels().size(); i += 4)
        lit += aCanvas.Pixels()[i] > 128 ? 1 : 0;
    return lit;
}

} // namespace

TEST_F(UIWidgetTest, RootConvertsBetweenScreenRootAndWidgetSpace)
{
    UISystem::Instance().SetScreenSize(1920, 1080);
    EXPECT_EQ(mRoot->Width(), 1280);
    EXPECT_EQ(mRoot->Height(), 720);
    EXPECT_FLOAT_EQ(mRoot->PixelSizeAdjustment(), 720.0f / 1080.0f);
    GameObject* child = GameObject::Create("child", RootTransform());
    child->GetTransform()->SetLocalPosition({100, 50, 0});
    const Vector3 local = mRoot->ScreenToLocal({960 + 150, 540 + 75}, *child->GetTransform());
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_EQ(mRoot->WorldToScreen(child->GetTransform()->Position()), Vector2(960 + 150, 540 + 75));
}

TEST_F(UIWidgetTest, AnchorTable)
{
    UISprite* parent = Sprite("parent", nullptr, 100, 100, 400, 200);
    struct Case
    {
        const char* mName;
        bool mToParent;
        float mRelL, mRelB, mRelR, mRelT;
        int mAbsL, mAbsB, mAbsR, mAbsT;
        EUIPivot mPivot;
        float mX, mY; // local position after anchoring
        int mW, mH;
    };
    const Case cases[] = {
        {"stretched over the screen with insets", false, 0, 0, 1, 1, 10, 20, -10, -20, EUIPivot::eCenter, 0,
         0, 1260, 680},
        {"bottom-left corner of the screen", false, 0, 0, 0, 0, 16, 16, 116, 66, EUIPivot::eBottomLeft, -624,
         -344, 100, 50},
        {"top strip of the parent", true, 0, 1, 1, 1, 0, -40, 0, 0, EUIPivot::eTop, 100, 200, 400, 40},
        {"right half of the parent, pivot kept", true, 0.5f, 0, 1, 1, 0, 0, 0, 0, EUIPivot::eLeft, 100, 100,
         200, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        UISprite* w = Sprite("w", c.mToParent ? RootTransform() : nullptr, 0, 0, 10, 10);
        w->SetPivot(c.mPivot);
        w->SetAnchorTarget(c.mToParent ? parent->GetTransform() : RootTransform());
        w->SetLeftAnchor(c.mRelL, c.mAbsL);
        w->SetBottomAnchor(c.mRelB, c.mAbsB);
        w->SetRightAnchor(c.mRelR, c.mAbsR);
        w->SetTopAnchor(c.mRelT, c.mAbsT);
        w->UpdateAnchors();
        EXPECT_EQ(w->Width(), c.mW);
        EXPECT_EQ(w->Height(), c.mH);
        EXPECT_FLOAT_EQ(w->GetTransform()->LocalPosition().x, c.mX);
        EXPECT_FLOAT_EQ(w->GetTransform()->LocalPosition().y, c.mY);
        Object::DestroyImmediate(w->GetGameObject());
    }
}

TEST_F(UIWidgetTest, AnchorBroadcastFollowsTheScreen)
{
    UISprite* bar = Sprite("bar", nullptr, 0, 0, 10, 10);
    bar->SetAnchorsStretched(RootTransform(), 0, 0, 0, 0);
    bar->SetBottomAnchor(1, -60);
    Step();
    EXPECT_EQ(bar->Width(), 1280);
    UISystem::Instance().SetScreenSize(1440, 720); // a wider phone
    mRoot->BroadcastUpdateAnchors();
    EXPECT_EQ(bar->Width(), 1440);
    EXPECT_EQ(bar->Height(), 60);
    EXPECT_FLOAT_EQ(bar->GetTransform()->LocalPosition().y, 330);
}

TEST_F(UIWidgetTest, AlphaMultipliesDownTheTree)
{
    UIPanel* panel = Panel("panel", nullptr, 0);
    panel->SetAlpha(0.5f);
    UISprite* outer = Sprite("outer", panel->GetTransform(), 0, 0, 10, 10);
    outer->SetAlpha(0.5f);
    UISprite* inner = Sprite("inner", outer->GetTransform(), 0, 0, 10, 10);
    inner->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.2f);
    panel->SetEnabled(false); // a disabled rect no longer dims its children
    EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.4f);
}

TEST_F(UIWidgetTest, HitTestOrderByDepthAndPanel)
{
    UIPanel* low = Panel("low", nullptr, 0);
    UIPanel* high = Panel("high", nullptr, 5);
    UISprite* a = Sprite("a", low->GetTransform(), 0, 0, 100, 100, 10);
    UISprite* b = Sprite("b", low->GetTransform(), 20, 0, 100, 100, 3);
    UISprite* c = Sprite("c", high->GetTransform(), 40, 0, 100, 100, 0);
    UISprite* plain = Sprite("decoration", high->GetTransform(), 0, 0, 300, 300, 50);
    for (UISprite* s : {a, b, c})
        s->SetRaycastTarget(true);
    struct Case
    {
        const char* mName;
        float mX;
        UIWidget* mExpected;
    };
    const Case cases[] = {
        {"higher widget depth wins inside a panel", -25, a},
        {"higher panel depth beats any widget depth", 45, c},
        {"outside every target", 200, nullptr},
    };
    (void)plain;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(UISystem::Instance().HitTest(test::UIFixture::Px(c.mX, 0)), c.mExpected);
    }
    c->GetGameObject()->SetActive(false);
    EXPECT_EQ(UISystem::Instance().HitTest(Px(45, 0)), a) << "inactive widgets take no touches";
    a->SetEnabled(false);
    EXPECT_EQ(UISystem::Instance().HitTest(Px(45, 0)), b) << "disabled widgets take no touches";
}

TEST_F(UIWidgetTest, ClippingPanelHidesTouchesOutsideItsWindow)
{
    UIPanel* panel = Panel("clip", nullptr, 1);
    panel->SetClipping(EUIClipping::eClip);
    panel->SetBaseClipRegion({0, 0, 100, 100});
    UISprite* wide = Sprite("wide", panel->GetTransform(), 0, 0, 400, 50);
    wide->SetRaycastTarget(true);
    EXPECT_EQ(UISystem::Instance().HitTest(Px(40, 0)), wide);
    EXPECT_EQ(UISystem::Instance().HitTest(Px(150, 0)), nullptr);
}

TEST_F(UIWidgetTest, DrawBatchesByAtlasAndPanel)
{
    for (int i = 0; i < 10; ++i)
        Sprite("s", nullptr, static_cast<float>(i * 20), 0, 10, 10, i);
    UISoftwareCanvas canvas;
    UISystem::Instance().Render(canvas);
    EXPECT_EQ(UISystem::Instance().LastFrameStats().mDrawCalls, 1);
    EXPECT_EQ(UISystem::Instance().LastFrameStats().mWidgets, 10);

    UIPanel* panel = Panel("over", nullptr, 1);
    Sprite("in panel", panel->GetTransform(), 0, 100, 10, 10);
    GameObject* text = GameObject::Create("label", RootTransform());
    auto* label = text->AddComponent<UILabel>();
    label->SetText("Hi");
    label->SetDepth(100);
    UISystem::Instance().Render(canvas);
    EXPECT_EQ(UISystem::Instance().LastFrameStats().mDrawCalls, 3); // sprites, label, other panel
    label->SetDepth(5); // between the sprites: the atlas batch splits around the font
    UISystem::Instance().Render(canvas);
    EXPECT_EQ(UISystem::Instance().LastFrameStats().mDrawCalls, 4);
}

// A text page's picture goes once a sink holds it; a new sink (a new device) gets the same
// picture baked again, and the text draws as before.
TEST_F(UIWidgetTest, TextPageComesBackForANewSink)
{
    UISystem::Instance().SetScreenSize(640, 360);
    GameObject* text = GameObject::Create("label", RootTransform());
    auto* label = text->AddComponent<UILabel>();
    label->SetFontSize(40);
    label->SetDimensions(300, 60);
    label->SetText("Hello 42");
    UISoftwareCanvas first;
    UISystem::Instance().Render(first);
    const UITextureSource page = label->Texture();
    ASSERT_NE(page.mPage, nullptr);
    EXPECT_TRUE(page.mPage->mAlpha.empty()) << "no copy once the sink has it";
    UISoftwareCanvas second;
    UISystem::Instance().Render(second);
    EXPECT_TRUE(second.HasTexture(page.mKey));
    EXPECT_TRUE(page.mPage->mAlpha.empty());
    EXPECT_EQ(second.Pixels(), first.Pixels());
    EXPECT_GT(LitPixels(first), 50) << "the text is drawn";
}

// An atlas with a recipe keeps no pixels once a sink holds it; a new sink gets it painted again.
TEST_F(UIWidgetTest, AtlasWithARecipeComesBackForANewSink)
{
    UISystem::Instance().SetScreenSize(640, 360);
    auto paint = []
    {
        UIAtlasBuilder builder;
        builder.AddCircle("disc", 64);
        return builder.Build();
    };
    std::shared_ptr<UIAtlas> atlas = paint();
    int painted = 0;
    atlas->SetRemake(
        [&]
        {
            ++painted;
            return paint();
        });
    GameObject* object = GameObject::Create("disc", RootTransform());
    auto* sprite = object->AddComponent<UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("disc");
    sprite->SetDimensions(200, 200);
    UISoftwareCanvas first;
    UISystem::Instance().Render(first);
    EXPECT_TRUE(atlas->HeldPixels().empty()) << "no copy once the sink has it";
    UISystem::Instance().Render(first);
    EXPECT_EQ(painted, 0) << "the sink that holds it never asks again";
    UISoftwareCanvas second;
    UISystem::Instance().Render(second);
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(atlas->HeldPixels().empty());
    EXPECT_EQ(second.Pixels(), first.Pixels());
    EXPECT_GT(LitPixels(first), 1000) << "the disc is drawn";
}

TEST_F(UIWidgetTest, LabelOverflowTable)
{
    GameObject* object = GameObject::Create("label", RootTransform());
    auto* label = object->AddComponent<UILabel>();
    label->SetFontSize(30);
    label->SetDimensions(200, 40);
    label->SetText("A rather long line of text that cannot fit");

    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    EXPECT_LT(label->PrintedPixelSize(), 30);
    EXPECT_LE(label->PrintedSize().x, 200.5f);
    EXPECT_LE(label->PrintedSize().y, 40.5f);

    label->SetOverflow(EUILabelOverflow::eClampContent);
    EXPECT_EQ(label->PrintedPixelSize(), 30);
    EXPECT_LE(label->PrintedSize().y, 40.5f);

    label->SetOverflow(EUILabelOverflow::eResizeHeight);
    label->ProcessText();
    EXPECT_EQ(label->Width(), 200);
    EXPECT_GT(label->Height(), 80);

    label->SetOverflow(EUILabelOverflow::eResizeFreely);
    label->ProcessText();
    EXPECT_GT(label->Width(), 400);
    EXPECT_LT(label->Height(), 45);

    // Room for two lines, one word too wide for one: it shrinks whole rather than split.
    label->SetDimensions(120, 80);
    label->SetText("LEADERBOARDS");
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    EXPECT_LT(label->PrintedPixelSize(), 30);
    EXPECT_LE(label->PrintedSize().x, 120.5f);
    EXPECT_LT(label->PrintedSize().y, 40.0f);
}

} // namespace vel

#include "engine/core/BindRegistry.h"

namespace vel
{

TEST_F(UIWidgetTest, BindableMembersDriveWidgetsByName)
{
    GameObject* object = GameObject::Create("speed", RootTransform());
    auto* label = object->AddComponent<UILabel>();
    Component* found = BindRegistry::FindComponent(*object, "UILabel");
    ASSERT_EQ(found, label);
    const BoundMember* text = BindRegistry::FindProperty("UILabel", "text");
    ASSERT_NE(text, nullptr);
    text->Invoke(*found, BindValue{std::string("123 km/h")});
    EXPECT_EQ(label->Text(), "123 km/h");
}

} // namespace vel

namespace vel
{

TEST_F(UIWidgetTest, EdgeOffsetsMoveOneEdgeAndKeepItsRelativePosition)
{
    UISprite* parent = Sprite("tile", nullptr, 0, 0, 200, 200);
    UISprite* caption = Sprite("caption", parent->GetTransform(), 0, 0, 10, 10);
    caption->SetAnchorTarget(parent->GetTransform());
    caption->SetLeftAnchor(0, 0);
    caption->SetRightAnchor(1, 0);
    caption->SetBottomAnchor(0, 0);
    caption->SetTopAnchor(0, 50);
    caption->UpdateAnchors();
    EXPECT_EQ(caption->Height(), 50);
    caption->SetBottomOffset(46);
    caption->SetTopOffset(96);
    caption->UpdateAnchors();
    EXPECT_EQ(caption->Height(), 50);
    EXPECT_FLOAT_EQ(caption->RectIn(*parent->GetTransform()).y, -100 + 46);
}

TEST_F(UIWidgetTest, DisabledButtonLetsTouchesThrough)
{
    UISprite* below = Sprite("below", nullptr, 0, 0, 300, 300, 0);
    below->SetRaycastTarget(true);
    UISprite* top = Sprite("button", nullptr, 0, 0, 100, 40, 5);
    auto* button = top->GetGameObject()->AddComponent<UIButton>();
    EXPECT_EQ(UISystem::Instance().HitTest(Px(0, 0)), top);
    button->SetIsEnabled(false);
    EXPECT_EQ(UISystem::Instance().HitTest(Px(0, 0)), below);
}

} // namespace vel
