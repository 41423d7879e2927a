#include "support/UIFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/UITweenAlpha.h"
#include "engine/ui/UITweenPosition.h"
#include "engine/ui/UITweenScale.h"

#include <gtest/gtest.h>

namespace vel
{

namespace
{

using UITweenerTest = test::UIFixture;

} // namespace

TEST_F(UITweenerTest, ForwardThenReverseWithFinishEachRun)
{
    UISprite* badge = Sprite("badge", nullptr, 0, 0, 50, 50);
    auto* scale = badge->GetGameObject()->AddComponent<UITweenScale>();
    scale->mFrom = {0, 0, 1};
    scale->mTo = {1, 1, 1};
    scale->SetDuration(0.5f);
    int finished = 0;
    scale->OnFinished.Add(
        [&]
        {
            EXPECT_EQ(UITweener::Current(), scale);
            ++finished;
        });
    scale->ResetToBeginning();
    Time::SetTimeScale(0);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 0.5f);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(scale->Enabled());
    scale->PlayReverse();
    Step(3, 0.25);
    EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_EQ(finished, 2);
    Time::SetTimeScale(1);
}

TEST_F(UITweenerTest, DelayPingPongAndAlpha)
{
    UISprite* label = Sprite("label", nullptr, 0, 0, 50, 50);
    auto* move = label->GetGameObject()->AddComponent<UITweenPosition>();
    move->mFrom = {0, 0, 0};
    move->mTo = {0, 100, 0};
    move->SetDuration(1.0f);
    move->SetDelay(0.5f);
    move->SetStyle(EUITweenStyle::ePingPong);
    Step(1, 0.5);
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalPosition().y, 0);
    Step(3, 0.5);
    EXPECT_NEAR(label->GetTransform()->LocalPosition().y, 50, 1e-3f) << "up to 100 and back half way";
    EXPECT_TRUE(move->Enabled());

    auto* fade = label->GetGameObject()->AddComponent<UITweenAlpha>();
    fade->mFrom = 1;
    fade->mTo = 0;
    fade->SetDuration(0.5f);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(label->Alpha(), 0.5f);
}

} // namespace vel
