#include <string>

#include "TrackSceneFixture.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/vehicle/controls/RPMMeterCircular.h"
#include "game/vehicle/controls/UISteeringWheel.h"

namespace vel::test
{
namespace
{

class HudAndWheelRace : public TrackSceneFixture
{
protected:
    void TearDown() override
    {
        if (mInput)
            Engine::Instance().RemoveSystem(mInput.get());
        mInput.reset();
        TrackSceneFixture::TearDown();
    }

    // Replays a script of touches from the next frame on.
    void Script(const std::string& aText)
    {
        mInput = InputSystem::Setup({false, {}});
        ASSERT_EQ(mInput->Script().Parse(aText), 0);
    }

    UISteeringWheel* ActiveWheel() const
    {
        for (UISteeringWheel* wheel : Object::FindObjectsOfType<UISteeringWheel>())
            if (wheel->IsLive())
                return wheel;
        return nullptr;
    }

    std::shared_ptr<InputSystem> mInput;
};

// Wheel mode with throttle buttons: a finger puts down on the wheel's rim at its top and
// drags right, turning it clockwise; the car moves right until the finger lifts.
TEST_F(HudAndWheelRace, OnScreenWheelSteersTheCar)
{
    PlayerData::Instance().SetControllerMode(4);
    GameScenario::Instance().SetTrafficDensity(0.0f);
    Load(EModeType::eFREE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    UISteeringWheel* wheel = ActiveWheel();
    ASSERT_NE(wheel, nullptr) << "the wheel layout is shown in mode 4";
    IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    const float startX = car->GetTrasnform()->Position().x;

    // The wheel's centre is at (180, 210) pixels on the 1280 x 720 screen.
    Script("frame 1 touch down 7 180 320\n"
           "frame 2 touch move 7 190 320\n"
           "frame 3 touch move 7 200 319\n"
           "frame 4 touch move 7 210 318\n"
           "frame 5 touch move 7 220 316\n"
           "frame 6 touch move 7 230 314\n"
           "frame 40 touch up 7\n");
    Step(7, FRAME);
    EXPECT_LT(wheel->Angle(), -5.0f) << "turned clockwise";
    EXPECT_GT(car->GetSteer(), 0.05f) << "steering right";
    Step(30, FRAME);
    EXPECT_GT(car->GetTrasnform()->Position().x, startX + 0.3f);
    Step(30, FRAME);
    EXPECT_TRUE(wheel->Released());
    EXPECT_EQ(wheel->Angle(), 0.0f) << "back at the centre once let go";
    EXPECT_EQ(car->GetSteer(), 0.0f);
}

// The revs bars end at the car's maximum; the cockpit's marks its red line.
TEST_F(HudAndWheelRace, RevBarsFollowTheCarsEngineLimits)
{
    Load(EModeType::eINFINITE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    UIManager* ui = GameManager::Instance().GetUIManager();
    IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
    ASSERT_NE(ui->ExterriorRPMMeter.Get(), nullptr);
    ASSERT_NE(ui->InterriorRPMMeter.Get(), nullptr);
    EXPECT_FLOAT_EQ(ui->ExterriorRPMMeter->maxValue, car->GetMaxRPM());
    RPMMeterCircular* inside = ui->InterriorRPMMeter.Get();
    EXPECT_FLOAT_EQ(inside->maxValue, car->GetMaxRPM());
    ASSERT_NE(inside->RedLineSprite.Get(), nullptr);
    EXPECT_NEAR(inside->RedLineSprite->FillAmount(), 1.0f - car->GetRedLineRPM() / car->GetMaxRPM(), 1e-4f);
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    Step(120, FRAME);
    EXPECT_GT(ui->ExterriorRPMMeter->Value(), 1000.0f) << "fed by the engine speed's channel";
}

// Driving buttons and gauges are pictures: no caption in any language to translate.
TEST_F(HudAndWheelRace, HudCarriesNoUntranslatedCaptions)
{
    Load(EModeType::eINFINITE, "Highway");
    for (const UILabel* label : Object::FindObjectsOfType<UILabel>(true))
        for (const char* caption : {"GAS", "BRAKE", "LIGHT", "CAM", "N2O", "RPM"})
            EXPECT_NE(label->Text(), caption);
}

} // namespace
} // namespace vel::test
