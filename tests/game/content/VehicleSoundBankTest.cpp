#include "game/content/VehicleSoundBank.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

// Clips made on the worker under the logo are the ones a car is given later, and asking while
// the worker runs gives the same clip as it makes.
TEST(VehicleSoundBankTest, PreparedClipsAreTheOnesCarsAreGiven)
{
    VehicleSoundBank::Prepare({4, 6});
    const std::shared_ptr<AudioClip> early =
        VehicleSoundBank::Clip(VehicleSoundBank::EngineClipName("high", 6));
    VehicleSoundBank::FinishPreparing();
    for (const std::string& name : {VehicleSoundBank::EngineClipName("low", 4),
                                   VehicleSoundBank::EngineClipName("throttle", 6), std::string("horn")})
    {
        const std::shared_ptr<AudioClip> clip = VehicleSoundBank::Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.0f) << name;
        EXPECT_EQ(VehicleSoundBank::Clip(name), clip) << name;
    }
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(VehicleSoundBank::Clip(VehicleSoundBank::EngineClipName("high", 6)), early);
    EXPECT_EQ(VehicleSoundBank::Clip("no_such_sound"), nullptr);
}

} // namespace
} // namespace vel
