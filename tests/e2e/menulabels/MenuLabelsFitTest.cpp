/*
 * Measures where the menu's texts really land and fails on those that are cut, off screen or
 * printed over a neighbour. The test sets a language, opens the menu and hands CheckScreen to a
 * walk through the screens. CheckScreen draws one frame, has Place turn the visible labels into
 * rectangles in root units, judges them one by one and then compares the unclipped ones in pairs.
 */
#include "e2e/menu/MenuSceneFixture.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UISoftwareCanvas.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vel::test
{
namespace
{
// One label's text rectangle, with y growing upwards. The pointers are borrowed from the scene, so
// a Printed must not outlive the CheckScreen call that made it.
struct Printed
{
    const UILabel* mLabel = nullptr;
    const UIPanel* mPanel = nullptr;
    float mLeft = 0.0f;
    float mRight = 0.0f;
    float mBottom = 0.0f;
    float mTop = 0.0f;
};

std::string Describe(const UILabel& aLabel)
{
    return aLabel.GetGameObject()->Name() + " \"" + aLabel.Text() + "\"";
}
} // namespace

// Every label of every menu screen, in every language, at the three screen shapes the menu is
// laid out for: its text is printed whole inside its box (shrunk or wrapped, never cut), on
// screen, and clear of every other label of its panel.
class MenuLabelsFit : public MenuSceneFixture,
                      public ::testing::WithParamInterface<std::tuple<std::pair<int, int>, int>>
{
protected:
    int ScreenWidth() const override { return std::get<0>(GetParam()).first; }
    int ScreenHeight() const override { return std::get<0>(GetParam()).second; }
    bool RegisterTracks() const override { return false; }

    static constexpr int SETTLE_FRAMES = 40;

    // Where the label's text is drawn, in root units: its block placed in the box as the label
    // places it (by alignment across, by pivot up and down).
    static Printed Place(const UILabel& aLabel, const UIRoot& aRoot)
    {
        const auto corners = aLabel.WorldCorners();
        // The bounds start inside out, so the first corner replaces all four and the order of the
        // corners does not matter.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vector3& corner : corners)
        {
            const Vector3 at = aRoot.WorldToRoot(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        UILabel& label = const_cast<UILabel&>(aLabel);
        // Turns label units into root units: a label 200 wide whose box spans 100 root units gives
        // 0.5, so text of 80 by 20 counts as 40 by 10. A width of zero would divide by zero and
        // takes 1 instead.
        const float scale = aLabel.Width() > 0 ? (right - left) / static_cast<float>(aLabel.Width()) : 1.0f;
        const Vector2 size = label.PrintedSize() * scale;
        Printed printed;
        printed.mLabel = &aLabel;
        printed.mPanel = aLabel.GetComponentInParent<UIPanel>();
        if (aLabel.Alignment() == EUITextAlignment::eLeft)
            printed.mLeft = left;
        else if (aLabel.Alignment() == EUITextAlignment::eRight)
            printed.mLeft = right - size.x;
        else
            printed.mLeft = (left + right - size.x) / 2.0f;
        printed.mRight = printed.mLeft + size.x;
        const float pivotY = aLabel.PivotOffset().y;
        // The spare height is shared out by the pivot. With a box from 0 to 40 and text 20 high,
        // pivot 1 puts the top at 40, 0.5 at 30 and 0 at 20.
        printed.mTop = top - ((top - bottom) - size.y) * (1.0f - pivotY);
        printed.mBottom = printed.mTop - size.y;
        return printed;
    }

    void CheckScreen(const std::string& aScreen)
    {
        // The failure messages below name the label but not the screen; the trace adds it.
        SCOPED_TRACE(aScreen);
        // A frame drawn lays every label out at the screen's own scale.
        UISoftwareCanvas canvas;
        UISystem::Instance().Render(canvas);
        const UIRoot* root = Object::FindObjectOfType<UIRoot>();
        ASSERT_NE(root, nullptr);
        // Root units have their origin at the centre, so a root 1280 wide runs from -640 to 640.
        const float halfW = static_cast<float>(root->Width()) / 2.0f;
        const float halfH = static_cast<float>(root->Height()) / 2.0f;
        std::vector<Printed> shown;
        for (UILabel* label : Object::FindObjectsOfType<UILabel>())
        {
            if (!label->GetGameObject()->ActiveInHierarchy() || label->FinalAlpha() < 0.05f ||
                label->Text().empty())
                continue;
            const Printed printed = Place(*label, *root);
            // Panels waiting outside the screen.
            const UIPanel* clip = printed.mPanel;
            // Climbs from the label's nearest panel to the first one that clips, and ends with
            // null when none does.
            while (clip && clip->Clipping() == EUIClipping::eNone)
                clip = clip->GetTransform()->Parent()
                           ? clip->GetTransform()->Parent()->GetGameObject()->GetComponentInParent<UIPanel>()
                           : nullptr;
            // A scrolling strip's items beyond its window are clipped, not cut.
            if (clip)
            {
                EXPECT_TRUE(label->PrintedWhole()) << Describe(*label) << " is cut";
                // Clipped labels stay out of the screen-edge and overlap checks, since their
                // rectangle may reach past the window that hides them.
                continue;
            }
            // Drops text lying wholly outside. With halfW 640, text from 700 to 800 is skipped,
            // while text from 600 to 700 goes on and fails the edge check below.
            if (printed.mRight < -halfW || printed.mLeft > halfW || printed.mTop < -halfH ||
                printed.mBottom > halfH)
                continue;
            EXPECT_TRUE(label->PrintedWhole()) << Describe(*label) << " is cut";
            EXPECT_TRUE(printed.mLeft >= -halfW - 1.0f && printed.mRight <= halfW + 1.0f &&
                        printed.mBottom >= -halfH - 1.0f && printed.mTop <= halfH + 1.0f)
                << Describe(*label) << " runs off the screen";
            shown.push_back(printed);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
            {
                const Printed& a = shown[i];
                const Printed& b = shown[j];
                // Panels are compared by address, so labels without a panel are checked against
                // one another.
                if (a.mPanel != b.mPanel)
                    continue;
                // A positive value is the shared length, a negative one the gap: 0 to 50 against
                // 45 to 90 gives 5. Both directions must exceed 2 units to fail, so edges that
                // merely touch pass.
                const float across = std::min(a.mRight, b.mRight) - std::max(a.mLeft, b.mLeft);
                const float up = std::min(a.mTop, b.mTop) - std::max(a.mBottom, b.mBottom);
                EXPECT_FALSE(across > 2.0f && up > 2.0f)
                    << Describe(*a.mLabel) << " overlaps " << Describe(*b.mLabel);
            }
    }
};

TEST_P(MenuLabelsFit, EveryLabelOfEveryScreen)
{
    PlayerData::Instance().SetLanguage(std::get<1>(GetParam()));
    HoldTheDailyBonusBack();
    OpenMenu();
    VisitEveryMenuScreen(SETTLE_FRAMES,
                         [this](EMenuScreen aScreen) { CheckScreen(MenuScreenName(aScreen)); });
}

// A case's name: the screen's size and the language's number.
static std::string ShapeAndLanguageName(const ::testing::TestParamInfo<MenuLabelsFit::ParamType>& aInfo)
{
    const auto size = std::get<0>(aInfo.param);
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_Language" +
           std::to_string(std::get<1>(aInfo.param));
}

// Range leaves out its end, so languages 0 to 7 at three sizes make 24 cases. A language numbered
// 8 would go untested until the range grows.
INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, MenuLabelsFit,
                         ::testing::Combine(::testing::Values(std::make_pair(1024, 768),
                                                              std::make_pair(1280, 720),
                                                              std::make_pair(1560, 720)),
                                            ::testing::Range(0, 8)),
                         ShapeAndLanguageName);

} // namespace vel::test
