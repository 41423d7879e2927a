/*
 * Checks how three dashboard gauges move towards a value and how the rev counter places its limit
 * marks. A gauge moves only when SetValue is called, by an amount that depends on the current
 * frame time. The fixture steps one frame of 1/60 s and no test steps again, so each SetValue call
 * counts as one such frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/vehicle/controls/AnalogGauge.h"
#include "game/vehicle/controls/RPMMeterCircular.h"
#include "game/vehicle/controls/RPMMeterLinear.h"
#include "support/EngineFixture.h"

namespace vel::test
{
namespace
{

class GaugesTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Step(1, 1.0 / 60.0);
    }

    // Builds a gauge with a child needle but does not connect them: the caller assigns the needle,
    // or leaves it out to test a gauge without one.
    template <class T> T* Make(Transform*& aNeedle)
    {
        GameObject* object = GameObject::Create("Gauge");
        aNeedle = GameObject::Create("Needle", object->GetTransform())->GetTransform();
        return object->AddComponent<T>();
    }

    UISprite* Sprite() { return GameObject::Create("Sprite")->AddComponent<UISprite>(); }
};

TEST_F(GaugesTest, CircularMeterEasesAndStopsFivePercentPastTheTop)
{
    Transform* needle = nullptr;
    auto* meter = Make<RPMMeterCircular>(needle);
    meter->needle = needle;
    meter->maxValue = 8000.0f;
    meter->minAngle = 135.0f;
    meter->maxAngle = -135.0f;
    meter->SetValue(1000.0f);
    // The step is measured from here, so the test does not depend on how the first call reaches
    // its value.
    const float first = meter->Value();
    meter->SetValue(7000.0f);
    // 8000 x 1.2 x 1/60 s a frame.
    EXPECT_NEAR(meter->Value() - first, 160.0f, 0.5f);
    // At 160 a call, 200 calls could cover 32000, so it is the stop at 8000 x 1.05 that ends the
    // movement.
    for (int i = 0; i < 200; ++i)
        meter->SetValue(20000.0f);
    EXPECT_FLOAT_EQ(meter->Value(), 8400.0f);
}

TEST_F(GaugesTest, CircularMeterLimitMarks)
{
    Transform* needle = nullptr;
    auto* meter = Make<RPMMeterCircular>(needle);
    meter->needle = needle;
    meter->maxValue = 10000.0f;
    UISprite* number = Sprite();
    UISprite* redLine = Sprite();
    UISprite* limit = Sprite();
    meter->NumberSprite = number;
    meter->RedLineSprite = redLine;
    meter->MaxRPMSprites = {limit};
    struct Case
    {
        float rpm;
        float n;
    };
    // Thousands round half to even: 8500 reads 8, 9500 reads 10.
    for (const Case c : {Case{8500.0f, 8.0f}, Case{9500.0f, 10.0f}})
    {
        meter->SetRMPLimitNumber(c.rpm, 5000.0f, 10000.0f, 0.5f, 0.122f);
        // For 8500 this is 0.5 + 0.378 x (8500 - 5000) / 5000 = 0.7646, where 0.378 is 0.5 -
        // 0.122. The number's fill grows with rpm, while the limit and red line fills below
        // shrink.
        EXPECT_NEAR(number->FillAmount(), 0.5f + 0.378f * ((c.n + 0.5f) * 1000.0f - 5000.0f) / 5000.0f,
                    1e-4f);
    }
    meter->SetRMPLimit(7500.0f, 5000.0f, 10000.0f, 0.5f, 0.122f);
    // Halfway through the range the fill is halfway from 0.5 to 0.122, which is 0.311.
    EXPECT_NEAR(limit->FillAmount(), 0.5f - 2500.0f * 0.378f / 5000.0f, 1e-4f);
    meter->SetRedline(6500.0f, 5000.0f, 10000.0f, 1.0f, 0.265f);
    const float set = redLine->FillAmount();
    EXPECT_NEAR(set, 1.0f - 1500.0f * 0.735f / 5000.0f, 1e-4f);
    meter->SetRedline(4000.0f, 5000.0f, 10000.0f, 1.0f, 0.265f);
    EXPECT_EQ(redLine->FillAmount(), set) << "a red line below the mark's range leaves it";
}

TEST_F(GaugesTest, FillOnlyMeterEndsAtTheEngineMaximum)
{
    Transform* needle = nullptr;
    auto* meter = Make<RPMMeterCircular>(needle);
    UISprite* fill = Sprite();
    meter->FilledSprites = {fill};
    meter->SetRMPLimit(7000.0f, 5000.0f, 10000.0f, 0.5f, 0.122f);
    // With no needle assigned, the limit becomes the full scale, so 3500 of 7000 fills half the
    // sprite.
    EXPECT_EQ(meter->maxValue, 7000.0f);
    for (int i = 0; i < 100; ++i)
        meter->SetValue(3500.0f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(GaugesTest, AnalogGaugeJumpsAfterEnablingThenEases)
{
    Transform* needle = nullptr;
    auto* gauge = Make<AnalogGauge>(needle);
    gauge->needle = needle;
    gauge->maxValue = 8000.0f;
    gauge->MaxSpeed = 600.0f;
    gauge->SetValue(5000.0f);
    EXPECT_EQ(gauge->Value(), 5000.0f);
    gauge->SetValue(6000.0f);
    // 600 a second over 1/60 s is a move of 10.
    EXPECT_NEAR(gauge->Value(), 5010.0f, 0.01f);
    gauge->GetGameObject()->SetActive(false);
    // Switching the object off and on makes the next value jump again, as the first one did.
    gauge->GetGameObject()->SetActive(true);
    gauge->SetValue(2000.0f);
    EXPECT_EQ(gauge->Value(), 2000.0f);
    EXPECT_EQ(needle->LocalRotation(), Quaternion::Euler(0.0f, gauge->AngleOf(2000.0f), 0.0f));
}

TEST_F(GaugesTest, LinearMeterTakesUpToTwiceItsScale)
{
    auto* meter = GameObject::Create("Linear")->AddComponent<RPMMeterLinear>();
    UISprite* bar = Sprite();
    meter->needle = bar;
    // The scale is left at the component's default, so the expected 210 depends on it. A single
    // call reaches that cap.
    meter->SetValue(500.0f);
    EXPECT_EQ(meter->Value(), 210.0f);
}

} // namespace
} // namespace vel::test
