/*
 * Checks the sound and exhaust effects that follow a car's state: the master level, the engine's
 * layers and the flames. A silent audio backend is created before the car, so sources can be
 * played and read without a sound device. Tests change speed, gear, camera mode or settings, step
 * the world and compare volumes and flags.
 */
#include "CarFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/vehicle/look/EngineSound.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/world/environment/EnvManager.h"

namespace vel::test
{

class SoundAndFlamesTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        AudioSystem::Create(EAudioBackend::eSilent);
        mCar = SpawnCar("ChevroletCamaro");
        ASSERT_NE(mCar, nullptr);
    }

    PlayerVehicleController* mCar = nullptr;
};

// A change interrupted by another reverses from where it is and ends exactly on its target.
TEST_F(SoundAndFlamesTest, MasterSoundLevelMovesSmoothlyAndEndsExactly)
{
    EnvManager& env = EnvManager::Instance();
    Step(60);
    EXPECT_FLOAT_EQ(env.GetSmoothSoundLevel(), 1.0f);
    env.SetSoundLevelSmoothly(0.0f, 0.2f);
    // Six steps stop partway through the fade to 0, so the next call has to take over from a level
    // between 0 and 1.
    Step(6);
    const float midway = env.GetSmoothSoundLevel();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    env.SetSoundLevelSmoothly(1.0f, 0.6f);
    float lowest = midway;
    for (int i = 0; i < 40; ++i)
    {
        Step(1);
        // The lowest level is tracked over the steps, since a drop to 0 followed by a recovery
        // would not show at the end.
        lowest = std::min(lowest, env.GetSmoothSoundLevel());
    }
    EXPECT_GT(lowest, 0.0f) << "the first change never reaches its 0";
    // The rise is still under way after 40 steps; 20 more must end on exactly 1, not merely close
    // to it.
    EXPECT_LT(env.GetSmoothSoundLevel(), 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(env.GetSmoothSoundLevel(), 1.0f);
}

// The three layers play, the low layer loudest at idle and the high one at the limit.
TEST_F(SoundAndFlamesTest, EngineLayersCrossFadeWithTheRevs)
{
    auto* sound = mCar->GetComponent<EngineSound>();
    ASSERT_NE(sound, nullptr);
    // Noise on the revs would make the volumes vary between readings, so it is switched off before
    // idle and high revs are compared.
    sound->RPMNoise = 0.0f;
    Step(60);
    EngineSimulator* engine = mCar->Engine();
    ASSERT_TRUE(sound->EngineLowRPMSource.Get()->IsPlaying());
    ASSERT_TRUE(sound->EngineHighRPMSource.Get()->IsPlaying());
    ASSERT_TRUE(sound->EngineThrottleSource.Get()->IsPlaying());
    const float lowAtIdle = sound->EngineLowRPMSource.Get()->Volume();
    const float highAtIdle = sound->EngineHighRPMSource.Get()->Volume();
    mCar->StartRace(true);
    // Works back from 95% of the rev limit to a road speed in index 3, the starting gear. With a
    // limit of 6000, radius 0.3, gear ratio 2 and final ratio 3: 5700 / 60 = 95 turns a second, ×
    // 1.884 m / 6 gives about 29.8 m/s.
    mCar->SetCurrentSpeedMs(engine->MaxEngineRPM * 0.95f / 60.0f * (mCar->Setup()->WheelRadius * 6.28f) /
                            (engine->GearRatio[3] * engine->GetFinalRatio()));
    for (int i = 0; i < 60; ++i)
    {
        mCar->SetThrottle(1.0f);
        Step(1);
    }
    EXPECT_GT(engine->GetRPM(), engine->MinEngineRPM * 3.0f);
    EXPECT_LT(sound->EngineLowRPMSource.Get()->Volume(), lowAtIdle);
    EXPECT_GT(sound->EngineHighRPMSource.Get()->Volume(), highAtIdle);
    EXPECT_GT(sound->EngineHighRPMSource.Get()->Pitch(), 1.0f);
}

TEST_F(SoundAndFlamesTest, AQuietSettingSilencesTheCar)
{
    // The level is set before the car is spawned, and at 0.04 its engine layer does not play and
    // it has no scrape source at all.
    PlayerData::Instance().SetSoundLevel(0.04f);
    PlayerVehicleController* quiet = SpawnCar("FordFiesta");
    Step(30);
    auto* sound = quiet->GetComponent<EngineSound>();
    EXPECT_FALSE(sound->EngineLowRPMSource.Get()->IsPlaying());
    EXPECT_EQ(quiet->ScrapeSound.Get(), nullptr);
}

TEST_F(SoundAndFlamesTest, ShiftFlameShowsOnDownShiftsAndHidesInTheCockpit)
{
    auto* exhaust = mCar->GetComponentInChildren<ExhaustFireParticleAdjuster>(true);
    ASSERT_NE(exhaust, nullptr);
    Step(1);
    mCar->SetCameraMode(2);
    mCar->SetCurrentSpeedMs(30.0f);
    // The first shift compares with neutral; after it the flame knows the gear.
    mCar->SetIncrementGear(true);
    Step(30);
    // The 30 steps may have changed the speed, so it is set again: the flame's start speed of -27
    // belongs to a shift at 30 m/s.
    mCar->SetCurrentSpeedMs(30.0f);
    mCar->SetDecrementGear(true);
    EXPECT_TRUE(mCar->GetExhaustFireActive());
    EXPECT_FLOAT_EQ(exhaust->GearShiftStartSpeed(), -27.0f);
    Step(30);
    EXPECT_FALSE(mCar->GetExhaustFireActive());
    mCar->SetCameraMode(3);
    // The button is still held from the last shift. Without this release the next call would not
    // be a new press, and the missing flame would prove nothing about the camera.
    mCar->SetDecrementGear(false);
    mCar->SetDecrementGear(true);
    EXPECT_FALSE(mCar->GetExhaustFireActive());
    mCar->UseNitro(true);
    EXPECT_FALSE(exhaust->NitroEffectActive());
    mCar->SetCameraMode(1);
    // Nitro is asked for again after leaving the cockpit view, and the same request now shows its
    // flame.
    mCar->UseNitro(true);
    EXPECT_TRUE(exhaust->NitroEffectActive());
}

} // namespace vel::test
