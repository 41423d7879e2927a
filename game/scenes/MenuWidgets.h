#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

namespace vel
{

class Transform;
class UIButton;
class UILabel;
class UISprite;

// Builders for the menu scene's look: containers, framed pictures, icon and text buttons.
namespace MenuWidgets
{

constexpr Color PANEL{0.06f, 0.08f, 0.13f, 0.92f};
constexpr Color PANEL_LIGHT{0.13f, 0.16f, 0.24f, 0.96f};
constexpr Color ACCENT{1.0f, 0.58f, 0.1f, 1.0f};
constexpr Color ACCENT_DARK{0.75f, 0.36f, 0.04f, 1.0f};
constexpr Color GREEN{0.2f, 0.75f, 0.35f, 1.0f};
constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color TEXT_DIM{0.7f, 0.76f, 0.88f, 1.0f};
constexpr Color GOLD{1.0f, 0.78f, 0.19f, 1.0f};

// The root's width in root units for the screen the menu opens on (720 units high, at least
// 960 wide).
float RootWidth();

// Where the option lists sit: right of the caption column, above the bottom bar. They are laid
// out in at least a 16:9 screen's room (mWidth units); on a narrower screen (4:3) they shrink
// as a whole (mScale), so their tiles and rows keep their spacing and stay off the column.
struct ListFrame
{
    float mX = 0.0f;
    int mWidth = 0;
    float mScale = 1.0f;
};
ListFrame ListArea(float aRootWidth);

// An invisible widget of a size: a panel's hit-free frame that slides with its children.
UISprite* Container(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                    const Vector3& aPosition);
UISprite* Rounded(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                  int aDepth, const Vector3& aPosition = Vector3::Zero());
UISprite* Solid(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                int aDepth, const Vector3& aPosition = Vector3::Zero());
UISprite* Picture(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());
UILabel* Text(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
              int aWidth, int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());
// A label showing a row of the scene's label table.
UILabel* Row(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth, int aHeight,
             int aDepth, const Vector3& aPosition = Vector3::Zero());

struct Tile
{
    UISprite* mFrame = nullptr;
    UISprite* mPicture = nullptr;
    UIButton* mButton = nullptr;
    UILabel* mCaption = nullptr;
};

// A framed option picture with its caption below; the picture's sprite name is the key.
Tile OptionTile(const std::string& aName, Transform* aParent, std::string_view aKey, int aCaptionRow,
                int aWidth, int aHeight, int aDepth, const Vector3& aPosition);

// A lock over a tile: the lock and "unlock" over the picture, the price where the caption
// was, the whole badge the button that buys it.
UISprite* LockBadge(const std::string& aName, const Tile& aTile, int aDepth, UILabel** aPriceLabel,
                    std::function<void()> aOnBuy);

// A coloured button with a table row for its caption and an optional icon at its left.
UIButton* TextButton(const std::string& aName, Transform* aParent, int aRow, std::string_view aIcon,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     UILabel** aLabel = nullptr);
// A square button with an icon and a short caption under it.
UIButton* IconButton(const std::string& aName, Transform* aParent, std::string_view aIcon, int aCaptionRow,
                     int aSize, int aDepth, const Vector3& aPosition);

void OnClick(UIButton* aButton, std::function<void()> aAction);

} // namespace MenuWidgets

} // namespace vel
