/*
 * Drives the race screen's counters, captions, badges and layouts one at a time and compares their
 * text, colour or visibility with expected values. Most cases sit in tables: a row holds the
 * inputs and the expected result, and a test either loops over the rows or is instantiated once
 * for each. Widgets are wired to fresh objects first, then the call under test is made, and Step
 * moves the engine on where a result needs frames to arrive. The last-seconds test loads a race,
 * while the formatting and step-size tests call static functions and need no engine.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/race/GameObjectDisable.h"
#include "game/race/PointsCounter.h"
#include "game/race/ScoreMultipliedHandler.h"
#include "game/race/UIControllerManager.h"
#include "game/race/UIKMtoMIL.h"
#include "game/race/UIManager.h"
#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using Format = PointsCounter::EPointsCounterFormat;
using EModeType = GameScenario::EModeType;

class InterfaceWidgets : public RaceFixture
{
protected:
    UILabel* NewLabel() { return GameObject::Create("Label")->AddComponent<UILabel>(); }
};

struct FormatCase
{
    float Value;
    Format Kind;
    const char* Text;
};

// The rows pin down the rounding. Times cut the tenths, so 75.37 s is one minute and 15.37 s and
// reads "1:15.3", not 15.4. Metres round to the nearest, 1234.6 giving 1235. The single decimal
// rounds a half up, 2.25 giving "2.3", where a plain printf with ties to even would give 2.2.
const FormatCase FORMAT_CASES[] = {{75.37f, Format::TIME_FORMAT, "1:15.3"},
                                   {1234.6f, Format::METER_FORMAT, "1235 m"},
                                   {1500.0f, Format::INTEGER, "1500"},
                                   {2.25f, Format::ONE_DECIMAL_DIGIT, "2.3"},
                                   {2.5f, Format::TWO_DECIMAL_DIGIT, "2.50"}};

TEST(PointsCounterFormat, Table)
{
    for (const FormatCase& c : FORMAT_CASES)
        EXPECT_EQ(PointsCounter::Format(c.Value, c.Kind), c.Text) << c.Value;
}

TEST(PointsCounterStep, NoFrameTimeGivesTheWholeDifference)
{
    // A zero frame time, and a zero count time on the next line, would leave no frames to spread
    // the difference over, so the whole 100 comes back in one step.
    EXPECT_EQ(PointsCounter::StepOf(0.0f, 100.0f, 1.0f, 0.0f, 1.2f), 100.0f);
    EXPECT_EQ(PointsCounter::StepOf(0.0f, 100.0f, 0.0f, 0.02f, 1.2f), 100.0f);
    // 1.0 / 0.02 is 50 frames, stretched by the factor 1.2 to 60, so a step is 100 / 60, about
    // 1.67.
    EXPECT_NEAR(PointsCounter::StepOf(0.0f, 100.0f, 1.0f, 0.02f, 1.2f), 100.0f / 60.0f, 1e-3f);
}

struct CountCase
{
    const char* Name;
    float From;
    float To;
    float Time;
    const char* Prefix;     // null: the form without a prefix
    const char* TextAtOnce; // null: not looked at
    // Completions expected straight after construction, before a frame has run.
    int DoneAtOnce;
    int Frames;
    const char* TextAfter;
    bool DropCounter = false; // the count runs on the label's object, not on the counter
};

// Equal ends complete inside the constructor. A zero time differs: the label reads "10" at once,
// but the completion waits for a frame. The row with the prefix also destroys its counter early.
const CountCase COUNT_CASES[] = {
    {"EqualEndsCompleteAtOnce", 42.4f, 42.4f, 1.0f, nullptr, "42", 1, 60, "42"},
    {"CountsWithPrefixAndCompletesOnce", 0.0f, 1500.0f, 0.5f, "+", nullptr, 0, 60, "+1500", true},
    {"ZeroTimeEndsOnTheNextFrame", 0.0f, 10.0f, 0.0f, nullptr, "10", 0, 2, "10"},
    {"CountsDown", 100.0f, 0.0f, 0.2f, nullptr, nullptr, 0, 30, "0"},
};

class PointsCounting : public InterfaceWidgets, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(PointsCounting, EndsOnItsTargetAndCompletesOnce)
{
    const CountCase& c = GetParam();
    UILabel* label = NewLabel();
    int done = 0;
    // Held in an optional so that a row can destroy the counter while its count is still running.
    std::optional<PointsCounter> counter;
    // The constructor with a prefix and the one without are separate overloads, and a null prefix
    // selects the second.
    if (c.Prefix)
        counter.emplace("", label, Format::INTEGER, c.From, c.To, c.Time, c.Prefix, [&] { ++done; });
    else
        counter.emplace("", label, Format::INTEGER, c.From, c.To, c.Time, [&] { ++done; });
    // With the counter gone, the label must still reach "+1500" and the callback must still fire,
    // so neither may depend on the counter object.
    if (c.DropCounter)
        counter.reset();
    if (c.TextAtOnce)
    {
        EXPECT_EQ(label->Text(), c.TextAtOnce);
    }
    EXPECT_EQ(done, c.DoneAtOnce);
    Step(c.Frames, FRAME);
    EXPECT_EQ(label->Text(), c.TextAfter);
    // Exactly one for each row: a count that completed at construction must not complete again
    // during the frames that follow.
    EXPECT_EQ(done, 1);
}

// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Counts, PointsCounting, ::testing::ValuesIn(COUNT_CASES),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The flag picks the speed caption over the distance one. EXPECT_STREQ compares the characters,
// not the pointers.
TEST_F(InterfaceWidgets, UnitCaptions)
{
    EXPECT_STREQ(UIKMtoMIL::Caption(EUnitSystem::eMetric, false), "KM");
    EXPECT_STREQ(UIKMtoMIL::Caption(EUnitSystem::eMetric, true), "KMH");
    EXPECT_STREQ(UIKMtoMIL::Caption(EUnitSystem::eImperial, false), "MIL");
    EXPECT_STREQ(UIKMtoMIL::Caption(EUnitSystem::eImperial, true), "MPH");
}

struct BadgeCase
{
    std::vector<int> Multipliers;
    bool First;
    bool Second;
};

// The order of calls matters. A 2 after a 4 leaves both badges lit, so a lower multiplier does not
// take the second one away, but a 1 clears both.
const BadgeCase BADGE_CASES[] = {{{}, false, false},     {{2}, true, false},   {{4}, true, true},
                                 {{4, 1}, false, false}, {{2, 4}, true, true}, {{2, 2}, true, false},
                                 {{4, 2}, true, true}};

TEST_F(InterfaceWidgets, MultiplierBadges)
{
    for (const BadgeCase& c : BADGE_CASES)
    {
        // A new host for each row keeps the badges lit by one row from leaking into the next.
        GameObject* host = GameObject::Create("Badge");
        ScoreMultipliedHandler* badge = host->AddComponent<ScoreMultipliedHandler>();
        badge->MultiplierWidget1 = GameObject::Create("x2", host->GetTransform());
        badge->MultiplierWidget2 = GameObject::Create("x4", host->GetTransform());
        // The empty row relies on this frame alone: with no multiplier set, both badges must be
        // hidden after it.
        Step(1, FRAME);
        for (int m : c.Multipliers)
            badge->SetMultiplier(m);
        EXPECT_EQ(badge->MultiplierWidget1->ActiveSelf(), c.First);
        EXPECT_EQ(badge->MultiplierWidget2->ActiveSelf(), c.Second);
    }
}

TEST_F(InterfaceWidgets, ControllerLayoutsByMode)
{
    GameObject* host = GameObject::Create("Controllers");
    UIControllerManager* controllers = host->AddComponent<UIControllerManager>();
    for (int i = 0; i < 6; ++i)
        controllers->Controllers.push_back(GameObject::Create("Layout", host->GetTransform()));
    controllers->ManualGearButtons.push_back(GameObject::Create("Up", host->GetTransform()));
    controllers->SetControllerMode(3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(controllers->Controllers[static_cast<std::size_t>(i)]->ActiveSelf(), i == 3);
    // 9 is past the six layouts, so no layout matches and all of them are hidden, rather than the
    // last choice being kept.
    controllers->SetControllerMode(9);
    for (const auto& layout : controllers->Controllers)
        EXPECT_FALSE(layout->ActiveSelf());
    // The argument means automatic gears: false shows the manual buttons, true hides them.
    controllers->SetGearboxUIController(false);
    EXPECT_TRUE(controllers->ManualGearButtons[0]->ActiveSelf());
    controllers->SetGearboxUIController(true);
    EXPECT_FALSE(controllers->ManualGearButtons[0]->ActiveSelf());
}

TEST_F(InterfaceWidgets, LastSecondsLatch)
{
    Load(EModeType::eTIME);
    UIManager& ui = *Race().GetUIManager();
    ui.TimeLabel = NewLabel();
    // The limit is 10.0 and must be undercut: 9.9 turns the label red, exactly 10.0 turns it back,
    // and 9.5 shows that it can turn red a second time.
    const std::vector<std::pair<float, bool>> steps = {
        {12.0f, false}, {9.9f, true}, {9.0f, true}, {10.0f, false}, {9.5f, true}};
    for (const auto& [seconds, red] : steps)
    {
        ui.HandleLastSecond(10.0f, seconds);
        EXPECT_EQ(ui.TimeLabelsRed(), red) << seconds;
        const Color expected = red ? Color(Config::Menu::RedColor) : Color(Config::Menu::GreenColor);
        // At 12.0 the label has not changed state yet, so its colour is left unchecked. Later
        // steps compare just the red channel.
        if (seconds != 12.0f)
        {
            EXPECT_EQ(ui.TimeLabel->GetColor().r, expected.r) << seconds;
        }
    }
}

struct CounterCase
{
    EModeType Mode;
    bool Time;
    bool Distance;
    bool Score;
};

const CounterCase COUNTER_CASES[] = {{EModeType::eCARRIER, false, true, true},
                                     {EModeType::eINFINITE, false, true, true},
                                     {EModeType::eTIME, true, true, true},
                                     {EModeType::eFREE, false, true, false}};

TEST_F(InterfaceWidgets, CountersPerMode)
{
    GameObject* host = GameObject::Create("UI");
    UIManager* ui = host->AddComponent<UIManager>();
    ui->TimeWidget = GameObject::Create("Time", host->GetTransform());
    ui->DistanceWidget = GameObject::Create("Distance", host->GetTransform());
    ui->ScoreWidget = GameObject::Create("Score", host->GetTransform());
    for (const CounterCase& c : COUNTER_CASES)
    {
        GameScenario::Instance().SetModeType(c.Mode);
        // The same UIManager is initialised again for each mode, so Init has to show widgets as
        // well as hide them: the time widget is hidden for eINFINITE and must return for eTIME.
        ui->Init();
        EXPECT_EQ(ui->TimeWidget->ActiveSelf(), c.Time);
        EXPECT_EQ(ui->DistanceWidget->ActiveSelf(), c.Distance);
        EXPECT_EQ(ui->ScoreWidget->ActiveSelf(), c.Score);
    }
}

TEST_F(InterfaceWidgets, SelfDisablingObject)
{
    GameObject* host = GameObject::Create("Flash");
    GameObjectDisable* disable = host->AddComponent<GameObjectDisable>();
    Step(1, FRAME);
    disable->Disable();
    // No frame runs in between, so the object has to be inactive as soon as Disable returns.
    EXPECT_FALSE(host->ActiveSelf());
}

} // namespace
} // namespace vel::test
