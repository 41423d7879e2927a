/*
 * Builds the menu's widgets by layering: the small helpers forward to SceneWidgets, and the larger
 * ones put pictures, labels and a UIButton on a rounded panel. Children hang from that panel's
 * transform and take depths counted up from aDepth, so a position given here is relative to the
 * panel's centre. OptionTile, TextButton and IconButton return a button without an action, which
 * the caller attaches through OnClick. LockBadge takes its action directly and needs a tile that
 * OptionTile has already filled, because it measures the frame and the picture.
 */
#include "game/uikit/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"

#include <algorithm>

namespace vel::MenuWidgets
{

// A width of zero or less counts as unknown and gives 1280, the 16:9 width at 720 units high. A
// known width is raised to at least 960, so a 900 unit root is laid out as 960.
float RootWidth()
{
    const float width = SceneWidgets::ScreenRootWidth(720.0f);
    return width > 0.0f ? std::max(960.0f, width) : 1280.0f;
}

// The list keeps 226 units free at the left and 14 at the right, 240 together. A 1280 root leaves
// room for exactly 1040 units at scale 1. A 960 root leaves 720, so the width stays 1040 and the
// scale drops to about 0.69, which brings it back to 720 on screen.
ListFrame ListArea(float aRootWidth)
{
    constexpr float LEAST_WIDTH = 1040.0f;
    const float halfW = aRootWidth / 2.0f;
    const float room = aRootWidth - 240.0f;
    ListFrame frame;
    // Midpoint between the two margins. The half widths cancel out, so the centre is 106 for any
    // root width.
    frame.mX = (-halfW + 226.0f + halfW - 14.0f) / 2.0f;
    frame.mWidth = static_cast<int>(std::max(room, LEAST_WIDTH));
    frame.mScale = std::min(1.0f, room / LEAST_WIDTH);
    return frame;
}

// Sets a size and nothing else: no sprite name, colour or depth is given.
UISprite* Container(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                    const Vector3& aPosition)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    auto* sprite = object->AddComponent<UISprite>();
    sprite->SetDimensions(aWidth, aHeight);
    return sprite;
}

UISprite* Rounded(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                  int aDepth, const Vector3& aPosition)
{
    return SceneWidgets::MakeRoundedPanel(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
}

UISprite* Solid(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                int aDepth, const Vector3& aPosition)
{
    return SceneWidgets::MakePanel(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
}

// White leaves the picture's own colours untinted. The sprite name is set after Solid has made the
// widget, so it replaces whatever Solid used.
UISprite* Picture(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition)
{
    UISprite* sprite = Solid(aName, aParent, aWidth, aHeight, Color::White(), aDepth, aPosition);
    sprite->SetSpriteName(std::string(aSprite));
    return sprite;
}

UILabel* Text(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
              int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    UILabel* label =
        SceneWidgets::MakeLabel(aName, aParent, aText, aFontSize, aWidth, aHeight, aDepth, aPosition);
    label->SetEffect(EUILabelEffect::eShadow);
    // Text too long for the given box is made smaller, so the width and height passed in act as
    // limits.
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    return label;
}

UILabel* Row(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth, int aHeight,
             int aDepth, const Vector3& aPosition)
{
    UILabel* label =
        SceneWidgets::MakeLocalizedLabel(aName, aParent, aRow, aFontSize, aWidth, aHeight, aDepth, aPosition);
    label->SetEffect(EUILabelEffect::eShadow);
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    return label;
}

// Stacks the picture under the top edge and fits the caption into what is left below. A negative
// aCaptionRow makes no caption and leaves mCaption null, so users of the tile must check it.
Tile OptionTile(const std::string& aName, Transform* aParent, std::string_view aKey, int aCaptionRow,
                int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    Tile tile;
    tile.mFrame = Rounded(aName, aParent, aWidth, aHeight, PANEL_LIGHT, aDepth, aPosition);
    tile.mButton = tile.mFrame->GetGameObject()->AddComponent<UIButton>();
    // An 8 unit border at each side, with the height following at 160 to 100. A 176 by 140 tile
    // gets a 160 by 100 picture centred at y 12.
    const int pictureWidth = aWidth - 16;
    const int pictureHeight = pictureWidth * 100 / 160;
    const float pictureY =
        static_cast<float>(aHeight) / 2.0f - 8.0f - static_cast<float>(pictureHeight) / 2.0f;
    tile.mPicture = Picture(aName + " Picture", tile.mFrame->GetTransform(), aKey, pictureWidth,
                            pictureHeight, aDepth + 2, Vector3(0.0f, pictureY, 0.0f));
    // Middle of the strip between the picture's lower edge and the tile's. In the 176 by 140 tile
    // that strip runs from -38 to -70, so the caption sits at -54.
    const float captionY =
        (pictureY - static_cast<float>(pictureHeight) / 2.0f - static_cast<float>(aHeight) / 2.0f) / 2.0f;
    // Height of the same strip less 6 units of air: 32 - 6 = 26 in that example. A tile too low
    // for its width would make this zero or negative.
    const int captionHeight = static_cast<int>(pictureY - static_cast<float>(pictureHeight) / 2.0f +
                                               static_cast<float>(aHeight) / 2.0f) -
                              6;
    if (aCaptionRow >= 0)
        tile.mCaption = Row(aName + " Caption", tile.mFrame->GetTransform(), aCaptionRow, 22, aWidth - 12,
                            captionHeight, aDepth + 3, Vector3(0.0f, captionY, 0.0f));
    return tile;
}

// Covers the whole frame with a dimmed panel that is itself the buy button. The tile's frame and
// picture and aPriceLabel must not be null, since they are used unchecked. The price starts as "0"
// and the caller writes the real one through aPriceLabel.
UISprite* LockBadge(const std::string& aName, const Tile& aTile, int aDepth, UILabel** aPriceLabel,
                    std::function<void()> aOnBuy)
{
    const UISprite* frame = aTile.mFrame;
    const int width = frame->Width();
    UISprite* badge = Rounded(aName, aTile.mFrame->GetTransform(), width, frame->Height(),
                              Color(0.02f, 0.03f, 0.06f, 0.7f), aDepth);
    OnClick(badge->GetGameObject()->AddComponent<UIButton>(), std::move(aOnBuy));
    // Lock and price over the picture; the option's own caption stays readable under them.
    const Vector3 picture = aTile.mPicture->GetTransform()->LocalPosition();
    // The badge is centred on the frame and has its size, so the picture's local position is valid
    // under the badge too.
    const float pictureHalf = static_cast<float>(aTile.mPicture->Height()) / 2.0f;
    // The lock takes at most half the picture's height, leaving the lower half for the price. A
    // picture 100 high gets a 50 unit lock, 6 below its top edge.
    const int lock = std::min(54, aTile.mPicture->Height() / 2);
    Picture(aName + " Lock", badge->GetTransform(), MenuPictures::LOCK, lock, lock, aDepth + 1,
            picture + Vector3(0, pictureHalf - static_cast<float>(lock) / 2.0f - 6.0f, 0));
    // Half of the 38 unit plate plus a 6 unit margin gives the 25, so the plate ends 6 above the
    // picture's lower edge.
    UISprite* price = Rounded(aName + " Price", badge->GetTransform(), width - 28, 38, GREEN, aDepth + 2,
                              picture - Vector3(0, pictureHalf - 25.0f, 0));
    // The icon's centre lies 22 in from the plate's left edge, so it ends at 36. The value label
    // starts at 44, which leaves 8 between them.
    Picture(aName + " Cash", price->GetTransform(), MenuPictures::CASH_ICON, 28, 28, aDepth + 3,
            Vector3(-static_cast<float>(width - 28) / 2.0f + 22.0f, 0, 0));
    *aPriceLabel = Text(aName + " Value", price->GetTransform(), "0", 22, width - 88, 32, aDepth + 3,
                        Vector3(14.0f, 0, 0));
    return badge;
}

UIButton* TextButton(const std::string& aName, Transform* aParent, int aRow, std::string_view aIcon,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     UILabel** aLabel)
{
    UISprite* back = Rounded(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    int textWidth = aWidth - 20;
    float textX = 0.0f;
    if (!aIcon.empty())
    {
        // The icon is square and 26 units lower than the button, so a button with an icon has to
        // be taller than 26.
        const int icon = aHeight - 26;
        Picture(aName + " Icon", back->GetTransform(), aIcon, icon, icon, aDepth + 2,
                Vector3(-static_cast<float>(aWidth) / 2.0f + 14.0f + static_cast<float>(icon) / 2.0f, 0.0f,
                        0.0f));
        // The caption gives up the icon's width plus a gap of 8 and moves right by half of that. A
        // 60 high button has a 34 unit icon, so the text loses 42 and shifts by 21.
        textWidth -= icon + 8;
        textX = static_cast<float>(icon + 8) / 2.0f;
    }
    // Tall buttons keep a caption size at which one long word (LEADERBOARDS) fits its line:
    // a label that may wrap breaks such a word before it shrinks.
    const int fontSize = std::min(aHeight * 2 / 5, 24);
    UILabel* label = Row(aName + " Label", back->GetTransform(), aRow, fontSize, textWidth, aHeight - 12,
                         aDepth + 2, Vector3(textX, 0.0f, 0.0f));
    if (aLabel)
        *aLabel = label;
    return button;
}

// With a caption the icon shrinks to half the size and moves up: at size 80 it is 40 wide at y 10,
// with the caption at y -24. Without one it is 48 wide and centred.
UIButton* IconButton(const std::string& aName, Transform* aParent, std::string_view aIcon, int aCaptionRow,
                     int aSize, int aDepth, const Vector3& aPosition)
{
    UISprite* back = Rounded(aName, aParent, aSize, aSize, PANEL_LIGHT, aDepth, aPosition);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    const int icon = aCaptionRow >= 0 ? aSize / 2 : aSize * 3 / 5;
    const float iconY = aCaptionRow >= 0 ? static_cast<float>(aSize) / 8.0f : 0.0f;
    Picture(aName + " Icon", back->GetTransform(), aIcon, icon, icon, aDepth + 2, Vector3(0.0f, iconY, 0.0f));
    if (aCaptionRow >= 0)
        Row(aName + " Caption", back->GetTransform(), aCaptionRow, 15, aSize - 8, aSize / 4, aDepth + 2,
            Vector3(0.0f, -static_cast<float>(aSize) * 0.3f, 0.0f));
    return button;
}

// A null button or an empty action is ignored, so callers may pass an optional handler on without
// checking it.
void OnClick(UIButton* aButton, std::function<void()> aAction)
{
    if (aButton && aAction)
        aButton->OnClick.Add(std::move(aAction));
}

} // namespace vel::MenuWidgets
