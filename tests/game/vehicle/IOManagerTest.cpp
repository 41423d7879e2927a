/*
 * Drives the input manager with a fake device and checks what arrives at the car, the race
 * controller and the gauges. A test sets fields of mDevice or presses on-screen buttons, runs
 * frames with Drive, then reads either the manager's eased inputs or what the car was handed. The
 * manager must be given a race, a car, a sensitivity slider and a mode through Init, and have its
 * inputs enabled, before controls reach the car. In the other direction, telemetry goes out on
 * numbered channels, where probe objects stand in for gauges.
 */
#include <map>

#include "../race/VehicleControlStub.h"
#include "CarFixture.h"
#include "engine/core/BindRegistry.h"
#include "engine/core/World.h"
#include "game/shell/output/OutputManager.h"
#include "game/shell/output/OutputNode.h"
#include "game/vehicle/controls/IOManager.h"

namespace vel::test
{

// A dashboard gauge: remembers what its channel last sent.
class TelemetryProbe : public Behaviour
{
public:
    // Starts at a value no test expects, so a channel that sent nothing is not mistaken for one
    // that sent zero.
    float Value = -1.0f;
    std::string Text;
};

// A race controller as the input manager sees it.
class StubGameManager : public GameManager
{
public:
    int CameraChanges = 0;
    void ChangeCamera() override { ++CameraChanges; }
};

class IOManagerTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("ToyotaGT86");
        ASSERT_NE(mCar, nullptr);
        mRace = GameObject::Create("Race")->AddComponent<StubGameManager>();
        // The source reads mDevice through the fixture each time it is called, so a test can
        // change the device between frames without installing it again.
        IOManager::SetDeviceInputSource([this] { return mDevice; });
        mInput = &IOManager::Instance();
        mCar->StartRace(true);
    }

    void TearDown() override
    {
        // The installed source holds a pointer to this fixture and must be removed before the
        // fixture is destroyed.
        IOManager::SetDeviceInputSource({});
        CarFixture::TearDown();
    }

    void Init(int aMode)
    {
        // Init alone leaves the car held with its inputs off, so enabling them is a separate step.
        // A slider of 0.5 gives a sensitivity of 0.5.
        mInput->Init(mRace, mCar, 0.5f, aMode);
        mInput->SetInputsEnabled(true);
    }

    // Steering after aFrames of holding "left" through whichever control the mode reads.
    float SteerLeftFor(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
            Drive(1);
        return mCar->InputSteer();
    }

    // A gauge bound to one channel's value (float) or text.
    TelemetryProbe* Probe(OutputManager::EOutputChannel aChannel, const char* aMember)
    {
        // The registry is static and outlives a single test, so the type and its two properties
        // are registered only the first time.
        if (!BindRegistry::HasType("TelemetryProbe"))
        {
            BindRegistry::RegisterType<TelemetryProbe>("TelemetryProbe");
            BindRegistry::RegisterProperty<TelemetryProbe, float>("TelemetryProbe", "Value",
                                                                  [](TelemetryProbe& aProbe, float aValue)
                                                                  { aProbe.Value = aValue; });
            BindRegistry::RegisterProperty<TelemetryProbe, std::string>(
                "TelemetryProbe", "Text",
                [](TelemetryProbe& aProbe, std::string aText) { aProbe.Text = aText; });
        }
        ConstructionScope scope;
        GameObject* object = GameObject::Create("Gauge");
        auto* probe = object->AddComponent<TelemetryProbe>();
        auto* node = object->AddComponent<OutputNode>();
        // The node finds its target by name: the component type and the property must match the
        // strings registered above, and the component sits on the same object.
        node->channel = aChannel;
        node->componentName = "TelemetryProbe";
        node->PropertyName = aMember;
        return probe;
    }

    PlayerVehicleController* mCar = nullptr;
    StubGameManager* mRace = nullptr;
    IOManager* mInput = nullptr;
    IOManager::DeviceInput mDevice;
};

TEST_F(IOManagerTest, NothingReachesTheCarBeforeInit)
{
    // The key is held for all 30 frames, so a throttle of zero comes from the missing Init and not
    // from missing input.
    mDevice.UpArrow = true;
    Drive(30);
    EXPECT_FLOAT_EQ(mCar->InputThrottle(), 0.0f);
    EXPECT_FALSE(mInput->Initiated());
}

// Keys on the desktop, the accelerometer on a phone in tilt modes, the turn buttons in button
// modes: all steer the car through the same control.
TEST_F(IOManagerTest, InputModesMapToTheSameControls)
{
    struct Source
    {
        int Mode;
        bool Mobile;
        bool Key;
        bool Button;
        float Tilt;
    };
    for (const Source source : {Source{0, false, true, false, 0.0f}, Source{2, false, false, true, 0.0f},
                                Source{0, true, false, false, -0.2f}, Source{2, true, false, true, 0.0f}})
    {
        // Each case gets a newly spawned car. The SetUp after the loop leaves a live fixture for
        // the framework's own TearDown.
        SetUp();
        Init(source.Mode);
        // SetUp does not reset the device, so keys and tilt from the previous case have to be
        // cleared here.
        mDevice = {};
        mDevice.Mobile = source.Mobile;
        mDevice.LeftArrow = source.Key;
        mDevice.AccelerationX = source.Tilt;
        mDevice.UpArrow = true;
        if (source.Button)
            mInput->OnTurnLeftPressed();
        const float steer = SteerLeftFor(60);
        EXPECT_LT(steer, -0.5f) << "mode " << source.Mode
                                << (source.Mobile ? " on a phone" : " on the desktop");
        EXPECT_GT(mCar->InputThrottle(), 0.9f);
        // The car must really have moved to the left, so the steering sign is checked down to the
        // motion and not just on the input.
        EXPECT_LT(mCar->GetTransform()->Position().x, -0.5f);
        TearDown();
    }
    SetUp();
}

// Every stored controller mode, on a phone and on the desktop, with every steering source held
// at once: tilt modes read the accelerometer, button modes the turn buttons, the desktop the
// arrows and buttons in modes 0 to 3; the wheel modes leave steering to the on-screen wheel.
TEST_F(IOManagerTest, EachControllerModeSteersFromItsOwnSource)
{
    // Tilt pulls right and the button pulls left, so the sign of the steering alone tells which
    // source was read.
    enum class ESteers
    {
        eTilt,   // right, from the accelerometer
        eButton, // left, from the turn-left button
        eNone,
    };
    struct Case
    {
        int Mode;
        bool Mobile;
        ESteers Expected;
    };
    const Case cases[] = {
        {0, true, ESteers::eTilt},    {1, true, ESteers::eTilt},    {2, true, ESteers::eButton},
        {3, true, ESteers::eButton},  {4, true, ESteers::eNone},    {5, true, ESteers::eNone},
        {0, false, ESteers::eButton}, {1, false, ESteers::eButton}, {2, false, ESteers::eButton},
        {3, false, ESteers::eButton}, {4, false, ESteers::eNone},   {5, false, ESteers::eNone},
    };
    for (const Case& c : cases)
    {
        SetUp();
        Init(c.Mode);
        mDevice = {};
        mDevice.Mobile = c.Mobile;
        mDevice.AccelerationX = 0.3f;
        mInput->OnTurnLeftPressed();
        Drive(40);
        // Read from the manager rather than the car, so the result is what the mode selected,
        // before the car handles it.
        const float steer = mInput->SteerInput();
        const std::string where =
            "mode " + std::to_string(c.Mode) + (c.Mobile ? " on a phone" : " on the desktop");
        switch (c.Expected)
        {
        case ESteers::eTilt:
            EXPECT_GT(steer, 0.5f) << where;
            break;
        case ESteers::eButton:
            EXPECT_LT(steer, -0.5f) << where;
            break;
        case ESteers::eNone:
            EXPECT_FLOAT_EQ(steer, 0.0f) << where;
            break;
        }
        TearDown();
    }
    SetUp();
}

TEST_F(IOManagerTest, TiltHasAnInclusiveDeadZoneAndIsNotClamped)
{
    Init(0);
    mDevice.Mobile = true;
    mDevice.AccelerationX = 0.005f;
    Drive(10);
    // A tilt of exactly 0.005 still counts as no steering.
    EXPECT_FLOAT_EQ(mInput->SteerInput(), 0.0f);
    mInput->SetSensitivity(1.0f);
    mDevice.AccelerationX = 0.2f;
    Drive(30);
    // A slider of 1 gives a factor of 0.9. The tilt of 0.2 becomes 0.19598, and times 0.9 x 11
    // that is about 1.94. The manager passes on more than full lock, and the car limits it to 1.
    // The 30 frames let the easing settle.
    EXPECT_NEAR(mInput->SteerInput(), (0.2f * 1.0050251f - 0.0050251f) * 0.9f * 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mCar->InputSteer(), 1.0f);
}

TEST_F(IOManagerTest, BrakeDropsAtOnceWhileTheThrottleDecays)
{
    Init(2);
    mInput->OnBrakePressed();
    mInput->OnThrottlePressed();
    Drive(30);
    EXPECT_GT(mInput->BrakeInput(), 0.9f);
    mInput->OnBrakeReleased();
    mInput->OnThrottleReleased();
    Drive(1);
    // One frame after both releases the brake is already at zero, while the throttle still has
    // more than half its travel left.
    EXPECT_FLOAT_EQ(mInput->BrakeInput(), 0.0f);
    EXPECT_GT(mInput->ThrottleInput(), 0.5f);
}

TEST_F(IOManagerTest, NitroPressesTheThrottle)
{
    Init(2);
    mDevice.F = true;
    Drive(30);
    // No throttle control is held here: the nitro key alone brings the pedal up.
    EXPECT_GT(mInput->ThrottleInput(), 0.9f);
    EXPECT_TRUE(mCar->UsingNitro());
}

TEST_F(IOManagerTest, AKeyShiftsOnceAButtonEveryFrame)
{
    Init(2);
    const int start = mCar->GetGear();
    // A key reports its press for a single frame, so the flag is set for one Drive and then
    // cleared.
    mDevice.WDown = true;
    Drive(1);
    mDevice.WDown = false;
    Drive(10);
    EXPECT_EQ(mCar->GetGear(), start + 1);
    mInput->OnShiftDownButtonPressed();
    // The button is never released during these ten frames, yet the gear drops by one only.
    Drive(10);
    EXPECT_EQ(mCar->GetGear(), start) << "a held button asks every frame; the car shifts on the edge";
}

TEST_F(IOManagerTest, DisabledInputClearsEverythingAndHoldsTheCar)
{
    Init(2);
    mInput->OnThrottlePressed();
    Drive(20);
    mInput->SetInputsEnabled(false);
    // One frame after disabling, the throttle is zero on both sides, without the gradual decay of
    // a normal release.
    Drive(1);
    EXPECT_FLOAT_EQ(mInput->ThrottleInput(), 0.0f);
    EXPECT_FLOAT_EQ(mCar->InputThrottle(), 0.0f);
    // A key pressed while inputs are off must not reach the car either.
    mDevice.UpArrow = true;
    Drive(10);
    EXPECT_FLOAT_EQ(mCar->InputThrottle(), 0.0f);
}

TEST_F(IOManagerTest, CameraKeyAsksTheRaceController)
{
    Init(0);
    // Held for one frame out of two, the key must give exactly one camera change.
    mDevice.CDown = true;
    Drive(1);
    mDevice.CDown = false;
    Drive(1);
    EXPECT_EQ(mRace->CameraChanges, 1);
}

TEST_F(IOManagerTest, TelemetryGoesOutOnItsChannelsInMiles)
{
    using C = OutputManager::EOutputChannel;
    // Speed goes out on channel one, gear text on two, nitro on eight and rpm on zero.
    TelemetryProbe* speed = Probe(C::ONE, "Value");
    TelemetryProbe* gear = Probe(C::TWO, "Text");
    TelemetryProbe* nitro = Probe(C::EIGHT, "Value");
    TelemetryProbe* rpm = Probe(C::ZERO, "Value");
    Drive(1);
    PlayerData::Instance().SetUnits(1);
    Init(0);
    mCar->SetCurrentSpeedMs(100.0f / 3.6f);
    mCar->MovementSimulation(0.0f, 0.0f, true);
    mCar->PauseRace(false);
    Drive(1);
    // 100 km/h divided by 1.6 is 62.5; the conversion uses 1.6, not the exact length of a mile.
    EXPECT_NEAR(speed->Value, 62.5f, 0.01f);
    EXPECT_EQ(gear->Text, mCar->GetGearStr());
    EXPECT_FLOAT_EQ(nitro->Value, 100.0f);
    EXPECT_GT(rpm->Value, 0.0f);
}

// The steering of the first frame from straight ahead, per source: tilt eases 0.6 of the way to
// its target, the phone's buttons sensitivity x 0.175, the desktop's sensitivity x 0.2. The
// slider at 0.5 gives a sensitivity of 0.5.
TEST_F(IOManagerTest, FirstFrameSteeringOfEachSourceAndTheTiltDeadZoneEdges)
{
    enum class EHold
    {
        eNothing,
        eLeftButton,
        eRightButton,
        eBothButtons,
        eLeftArrow,
    };
    struct Case
    {
        const char* Name;
        int Mode;
        bool Mobile;
        float Tilt;
        EHold Hold;
        float Steer;
    };
    // This line is zero at a tilt of 0.005 and one at a tilt of 1, so steering starts from nothing
    // at the edge of the dead zone instead of jumping.
    const float slope = 1.0050251f;
    const float constant = 0.0050251f;
    // For a tilt of 0.006 the line gives 0.001005, and 0.6 x 0.5 x 11 turns that into about
    // 0.0033. Full tilt gives 3.3, again not limited to 1. With both buttons held, left wins.
    // Modes 0 and 1 share the tilt formula, and modes 2 and 3 the button one.
    const Case cases[] = {
        {"tilt at the dead zone", 0, true, 0.005f, EHold::eNothing, 0.0f},
        {"tilt at the dead zone, left", 0, true, -0.005f, EHold::eNothing, 0.0f},
        {"tilt just past it", 0, true, 0.006f, EHold::eNothing,
         0.6f * (0.006f * slope - constant) * 0.5f * 11.0f},
        {"tilt just past it, left", 1, true, -0.006f, EHold::eNothing,
         0.6f * (-0.006f * slope + constant) * 0.5f * 11.0f},
        {"tilt left", 1, true, -0.2f, EHold::eNothing, 0.6f * (-0.2f * slope + constant) * 0.5f * 11.0f},
        {"full tilt", 0, true, 1.0f, EHold::eNothing, 0.6f * 0.5f * 11.0f},
        {"phone left button", 2, true, 0.0f, EHold::eLeftButton, -0.5f * 0.175f},
        {"phone right button", 3, true, 0.0f, EHold::eRightButton, 0.5f * 0.175f},
        {"phone both buttons", 2, true, 0.0f, EHold::eBothButtons, -0.5f * 0.175f},
        {"desktop left arrow", 0, false, 0.0f, EHold::eLeftArrow, -0.5f * 0.2f},
        {"desktop right button", 3, false, 0.0f, EHold::eRightButton, 0.5f * 0.2f},
    };
    for (const Case& c : cases)
    {
        SetUp();
        Init(c.Mode);
        mDevice = {};
        mDevice.Mobile = c.Mobile;
        mDevice.AccelerationX = c.Tilt;
        mDevice.LeftArrow = c.Hold == EHold::eLeftArrow;
        if (c.Hold == EHold::eLeftButton || c.Hold == EHold::eBothButtons)
            mInput->OnTurnLeftPressed();
        if (c.Hold == EHold::eRightButton || c.Hold == EHold::eBothButtons)
            mInput->OnTurnRightPressed();
        // A single frame, because easing would hide the per-source rates in later ones.
        Drive(1);
        EXPECT_NEAR(mInput->SteerInput(), c.Steer, 1e-5f) << c.Name;
        TearDown();
    }
    SetUp();
}

TEST_F(IOManagerTest, HandbrakeRampsUpAndDropsAtOnce)
{
    Init(2);
    mInput->OnHandBrakePressed();
    Drive(1);
    const float first = mInput->HandBrakeInput();
    EXPECT_GT(first, 0.0f);
    // The upper bound shows that the handbrake ramps instead of switching fully on in the first
    // frame.
    EXPECT_LT(first, 0.5f);
    Drive(60);
    EXPECT_GT(mInput->HandBrakeInput(), 0.9f);
    mInput->OnHandBrakeReleased();
    Drive(1);
    // Like the foot brake, it falls to zero in one frame.
    EXPECT_FLOAT_EQ(mInput->HandBrakeInput(), 0.0f);
}

// 1600 m driven goes out as 1.6 on the distance channel in kilometres and as 1.0 in miles.
TEST_F(IOManagerTest, DistanceGoesOutInKilometresOrMiles)
{
    for (const int units : {0, 1})
    {
        SetUp();
        TelemetryProbe* distance = Probe(OutputManager::EOutputChannel::SIX, "Value");
        PlayerData::Instance().SetUnits(units);
        Init(2);
        Drive(1);
        Transform* car = mCar->GetTransform();
        // Moving the transform directly adds the distance without driving it. The 0.02 km
        // tolerance leaves 20 m for whatever the car travels in the frames around the move.
        car->SetPosition(car->Position() + Vector3(0.0f, 0.0f, 1600.0f));
        Drive(2);
        const float km = static_cast<float>(mCar->GetDistanceMeters()) / 1000.0f;
        EXPECT_NEAR(km, 1.6f, 0.02f);
        // Compared with the car's own reading rather than a fixed 1.6, so small movements do not
        // matter and the tolerance can be tight.
        EXPECT_NEAR(distance->Value, units ? km / 1.6f : km, 1e-4f) << (units ? "miles" : "kilometres");
        TearDown();
    }
    SetUp();
}

// The pedals a car is handed, frame by frame.
class PedalRecorder : public VehicleControlStub
{
public:
    void SetThrottle(float aThrottle) override { Throttle = aThrottle; }
    // Keeps every call in order, so the length of the list also shows how many times the brake was
    // set.
    void SetExtraBrake(float aBrake) override { ExtraBrakes.push_back(aBrake); }
    // Starts below zero, so a recorded 0 proves that the throttle was actually handed over.
    float Throttle = -1.0f;
    std::vector<float> ExtraBrakes;
};

// Held input holds the car on a standing brake of 0.8 every frame; live input releases it.
TEST_F(IOManagerTest, DisabledInputHoldsTheCarOnTheStandingBrake)
{
    PedalRecorder* car = GameObject::Create("Recorder")->AddComponent<PedalRecorder>();
    // Calls the manager directly instead of the fixture's Init, which would enable the inputs.
    mInput->Init(mRace, car, 0.5f, 2);
    mInput->OnThrottlePressed();
    Drive(3);
    // Three frames give three calls, so the brake is applied again each frame and not just once.
    EXPECT_EQ(car->ExtraBrakes, (std::vector<float>{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(car->Throttle, 0.0f);
    car->ExtraBrakes.clear();
    mInput->SetInputsEnabled(true);
    // Pressed again after enabling, so the test does not count on a press made while inputs were
    // off.
    mInput->OnThrottlePressed();
    Drive(2);
    EXPECT_EQ(car->ExtraBrakes, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_GT(car->Throttle, 0.0f);
}

// In the first frame of a press the throttle moves 12 and the brakes 6 times the frame time.
TEST_F(IOManagerTest, PedalsRampAtTheirOwnRates)
{
    Init(2);
    mInput->OnThrottlePressed();
    mInput->OnBrakePressed();
    mInput->OnHandBrakePressed();
    Drive(1);
    const float frame = static_cast<float>(Time::DeltaTime());
    // With a frame time of zero the expected values below would all be zero and would prove
    // nothing about the rates.
    ASSERT_GT(frame, 0.0f);
    // At a frame of 1/60 s this is 0.2 for the throttle and 0.1 for either brake.
    EXPECT_NEAR(mInput->ThrottleInput(), 12.0f * frame, 1e-5f);
    EXPECT_NEAR(mInput->BrakeInput(), 6.0f * frame, 1e-5f);
    EXPECT_NEAR(mInput->HandBrakeInput(), 6.0f * frame, 1e-5f);
}

} // namespace vel::test
