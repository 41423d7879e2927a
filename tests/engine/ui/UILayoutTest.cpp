#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vel
{

TEST(UIScreenScale, RootExtentsTable)
{
    struct Case
    {
        float mWidth, mHeight, mVirtual, mRootWidth, mRootHeight;
    };
    const Case cases[] = {{1920, 1080, 720, 1280, 720},
                          {1280, 720, 640, 1138, 640},
                          {1280, 720, 720, 1280, 720},
                          {800, 480, 720, 1200, 720},
                          {2400, 1080, 720, 1600, 720}};
    for (const Case& c : cases)
    {
        const UIScreenScale scale{c.mWidth, c.mHeight, c.mVirtual};
        EXPECT_EQ(scale.RootWidth(), c.mRootWidth);
        EXPECT_EQ(scale.RootHeight(), c.mRootHeight);
    }
}

TEST(UIScreenScale, ScreenAndRootConvertBothWays)
{
    const UIScreenScale scale{1920, 1080, 720};
    EXPECT_EQ(scale.ScreenToRoot({960, 540}), Vector2(0, 0));
    EXPECT_EQ(scale.ScreenToRoot({0, 0}), Vector2(-640, -360));
    EXPECT_EQ(scale.ScreenToRoot({1920, 1080}), Vector2(640, 360));
    for (Vector2 p : {Vector2(13, 700), Vector2(1900, 3)})
    {
        const Vector2 back = scale.RootToScreen(scale.ScreenToRoot(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(ResolveAnchors, Table)
{
    const Rect screen(-640, -360, 1280, 720);
    const Rect current(0, 0, 100, 50);
    const UIEdgeAnchor off;
    auto at = [](float aRelative, int aAbsolute) { return UIEdgeAnchor{true, aRelative, aAbsolute}; };
    struct Case
    {
        const char* mName;
        UIEdgeAnchor mLeft, mBottom, mRight, mTop;
        Rect mExpected;
    };
    const Case cases[] = {
        {"none keeps the rect", off, off, off, off, current},
        {"stretch with margins", at(0, 10), at(0, 20), at(1, -10), at(1, -20), Rect(-630, -340, 1260, 680)},
        {"top-right corner, size kept", off, off, at(1, -16), at(1, -16), Rect(524, 294, 100, 50)},
        {"left edge only", at(0, 8), off, off, off, Rect(-632, 0, 100, 50)},
        {"centre band", at(0.5f, -100), off, at(0.5f, 100), off, Rect(-100, 0, 200, 50)},
        {"crossed edges clamp to minimum", at(1, 0), off, at(0, 0), off, Rect(640, 0, 2, 50)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const Rect r = ResolveAnchors(current, screen, c.mLeft, c.mBottom, c.mRight, c.mTop);
        EXPECT_EQ(r.x, c.mExpected.x);
        EXPECT_EQ(r.y, c.mExpected.y);
        EXPECT_EQ(r.width, c.mExpected.width);
        EXPECT_EQ(r.height, c.mExpected.height);
    }
}

TEST(UIDrawKey, PanelDepthBeatsWidgetDepthThenOrder)
{
    std::vector<UIDrawKey> keys = {{1, 0, 0, 0}, {0, 1, 50, 1}, {0, 1, 50, 0}, {0, 0, 99, 0}, {-1, 2, 0, 0}};
    std::sort(keys.begin(), keys.end());
    const std::vector<int> widgetDepths = {0, 99, 50, 50, 0};
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i].mWidgetDepth, widgetDepths[i]);
    EXPECT_EQ(keys[2].mWidgetOrder, 0);
    EXPECT_EQ(keys.back().mPanelDepth, 1);
}

} // namespace vel
