/*
 * Checks how the screen size and the orientation set before it combine. The size decides between
 * landscape and portrait, and the earlier orientation is kept if it fits.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace vel
{

TEST(Screen, SizeDecidesLandscapeOrPortraitAndKeepsWhichWayRound)
{
    struct Case
    {
        int width;
        int height;
        EScreenOrientation set;
        EScreenOrientation expected;
    };
    // For example, 1280x720 after ePortrait becomes eLandscapeLeft, while eLandscapeRight stays as
    // it was.
    const Case cases[] = {
        {1280, 720, EScreenOrientation::eLandscapeRight, EScreenOrientation::eLandscapeRight},
        {720, 1280, EScreenOrientation::eLandscapeLeft, EScreenOrientation::ePortrait},
        {720, 1280, EScreenOrientation::ePortraitUpsideDown, EScreenOrientation::ePortraitUpsideDown},
        {1280, 720, EScreenOrientation::ePortrait, EScreenOrientation::eLandscapeLeft},
    };
    for (const Case& c : cases)
    {
        Screen::SetOrientation(c.set);
        Screen::Set(c.width, c.height, 160.0f, 2.0f);
        EXPECT_EQ(Screen::Orientation(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(Screen::Width(), c.width);
    }
    // Unusable sizes are raised to 1 and a zero DPI becomes 96.
    Screen::Set(0, -5, 0, 0);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
    // Screen state is static, so an ordinary landscape screen is left for later tests.
    Screen::SetOrientation(EScreenOrientation::eLandscapeLeft);
    Screen::Set(1280, 720, 96.0f);
}

} // namespace vel
