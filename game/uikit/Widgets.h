#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vel
{

class GameObject;
class Transform;
class UIAtlas;
class UIButton;
class UILabel;
class UIRoot;
class UISprite;

// The builders of every scene's interface. One argument order throughout: name, parent, what
// it shows (sprite, text or label row), size, colour, depth, position (last, at the parent's
// origin when left out), then what it does (actions) or how it sits (pivot). Widgets whose
// caption names them (the race's labels, pictures and buttons) take the caption as their name.
namespace Widgets
{

// Roots and room.

// The interface root (virtual height 720) with its geometry helper.
UIRoot* Root(const std::string& aName);
// The width in root units of the screen the scene opens on, for a root of aHeight units; 0
// when no screen size is known yet.
float ScreenRootWidth(float aHeight);
// The width of a 720-unit root on the screen the scene opens on, at least aLeastWidth; 1280
// when no screen size is known yet.
float RootWidth(float aLeastWidth = 0.0f);

// Where the menu's option lists sit: right of the caption column, above the bottom bar. They
// are laid out in at least a 16:9 screen's room (mWidth units); on a narrower screen (4:3)
// they shrink as a whole (mScale), so their tiles and rows keep their spacing and stay off the
// column.
struct ListFrame
{
    float mX = 0.0f;
    int mWidth = 0;
    float mScale = 1.0f;
};
ListFrame ListArea(float aRootWidth);

// Nodes.

GameObject* Node(const std::string& aName, Transform* aParent, const Vector3& aPosition = Vector3::Zero());
// A widget of a size that draws nothing: a page or a group that slides and fades with its
// children.
UISprite* Group(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                const Vector3& aPosition = Vector3::Zero());

// A node with a panel of its own, drawn at aDepth over the panels below it.
GameObject* Panel(const std::string& aName, Transform* aParent, int aDepth,
                  const Vector3& aPosition = Vector3::Zero());
// Hides an object as it is built; returns it.
GameObject* Hidden(GameObject* aObject);

// Sprites of the interface atlas.

// Any of its sprites; the rounded one is sliced.
UISprite* Sprite(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                 int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero());
UISprite* Solid(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                int aDepth, const Vector3& aPosition = Vector3::Zero());
// Rounded, sliced corners (buttons, dialog panels).
UISprite* Rounded(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                  int aDepth, const Vector3& aPosition = Vector3::Zero());
// A picture in its own colours.
UISprite* Picture(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());

// Labels.

// A white label of a box.
UILabel* Label(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
               int aWidth, int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());
// The same showing row aRow of the scene's label table in the current language.
UILabel* RowLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());
// The menu's labels: shadowed, shrunk to fit their box.
UILabel* Text(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
              int aWidth, int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());
UILabel* Row(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth, int aHeight,
             int aDepth, const Vector3& aPosition = Vector3::Zero());
// One line of a width, as tall as its font and shrunk to fit, sitting on aPivot (the garage's
// and the career's labels).
UILabel* Caption(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                 int aWidth, const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero(),
                 EUIPivot aPivot = EUIPivot::eLeft);
UILabel* RowCaption(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                    const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero(),
                    EUIPivot aPivot = EUIPivot::eLeft);
// A white label as wide as its text, in a box of 400 by its font.
UILabel* FreeLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                   int aDepth, const Vector3& aPosition = Vector3::Zero());
// The same showing row aRow, registered as it wakes (built outside a scene's construction too).
UILabel* RowFreeLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aDepth,
                      const Vector3& aPosition = Vector3::Zero());
// Makes a label show row aRow of the scene's label table.
void Localize(UILabel* aLabel, int aRow);

// Buttons.

struct Button
{
    UISprite* mBack = nullptr;
    UIButton* mButton = nullptr;
    UILabel* mLabel = nullptr;
};

// A dialog's button: a rounded sprite in the dialog colour with a centred label.
Button LabelButton(const std::string& aName, Transform* aParent, const std::string& aText, int aWidth,
                   int aHeight, int aDepth, const Vector3& aPosition, std::function<void()> aOnClick);
// The same with its label taken from the label table's row aRow.
Button RowButton(const std::string& aName, Transform* aParent, int aRow, int aWidth, int aHeight, int aDepth,
                 const Vector3& aPosition, std::function<void()> aOnClick);
// The garage's button: a rounded sprite of a colour with a one-line caption of a size.
Button CaptionButton(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     std::function<void()> aOnClick);
// The menu's coloured button with a table row for its caption and an optional icon at its left.
UIButton* TextButton(const std::string& aName, Transform* aParent, int aRow, std::string_view aIcon,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     UILabel** aLabel = nullptr);
// The menu's square button with an icon and a short caption under it.
UIButton* IconButton(const std::string& aName, Transform* aParent, std::string_view aIcon, int aCaptionRow,
                     int aSize, int aDepth, const Vector3& aPosition);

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

void OnClick(UIButton* aButton, std::function<void()> aAction);

// Sprites of an atlas of the caller's (the race's end screens draw their own).

// A sprite in its own colours.
UISprite* AtlasPicture(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                       std::string_view aSprite, int aWidth, int aHeight, int aDepth,
                       const Vector3& aPosition = Vector3::Zero());
// The same sliced: a box of any size.
UISprite* AtlasBox(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                   std::string_view aSprite, int aWidth, int aHeight, int aDepth,
                   const Vector3& aPosition = Vector3::Zero());
// A full ring that an offer's countdown drains.
UISprite* TimerRing(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                    std::string_view aSprite, int aSize, int aDepth,
                    const Vector3& aPosition = Vector3::Zero());
// A sliced box with a free label of aFontSize (named aName + "Label"); aOnClick runs on click.
Button AtlasButton(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                   std::string_view aSprite, const std::string& aText, int aFontSize, int aWidth, int aHeight,
                   int aDepth, const Vector3& aPosition, std::function<void()> aOnClick);

// Calls a handler of a component for as long as the component lives.
template <class T> std::function<void()> Call(T* aComponent, void (T::*aHandler)());

// The race's interface, on its own generated atlas.

// "white", "panel", "button", "disc".
std::shared_ptr<UIAtlas> HudAtlas();
// Any of its sprites; all but "white" are sliced.
UISprite* HudSprite(const std::string& aName, Transform* aParent, const std::string& aSprite, int aWidth,
                    int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero());
UISprite* HudPanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight, int aDepth,
                   const Vector3& aPosition = Vector3::Zero());
// A bar filled from the left by its fill amount, over a dark track.
UISprite* HudBar(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                 int aDepth, const Vector3& aPosition = Vector3::Zero());
// A shadowed label as wide as its text, sitting on aPivot.
UILabel* HudLabel(const std::string& aText, Transform* aParent, int aFontSize, const Color& aColor,
                  int aDepth, const Vector3& aPosition = Vector3::Zero(),
                  EUIPivot aPivot = EUIPivot::eCenter);
// The same showing row aRow, registered as it wakes.
UILabel* HudRowLabel(int aRow, Transform* aParent, int aFontSize, const Color& aColor, int aDepth,
                     const Vector3& aPosition = Vector3::Zero(), EUIPivot aPivot = EUIPivot::eCenter);
// One of the HUD's pictures (drawn by code, the same in every language), square.
UISprite* HudPicture(std::string_view aPicture, Transform* aParent, int aSize, int aDepth,
                     const Vector3& aPosition = Vector3::Zero());
// A button with a caption; aOnClick runs on click.
UIButton* HudButton(const std::string& aCaption, Transform* aParent, int aWidth, int aHeight,
                    const Color& aColor, int aDepth, const Vector3& aPosition,
                    std::function<void()> aOnClick);
// A driving button: aOnPress while held down, aOnRelease when let go.
UIButton* HudHoldButton(const std::string& aCaption, Transform* aParent, int aSize, const Color& aColor,
                        const Vector3& aPosition, std::function<void()> aOnPress,
                        std::function<void()> aOnRelease);

template <class T> std::function<void()> Call(T* aComponent, void (T::*aHandler)())
{
    Ref<T> ref(aComponent);
    return [ref, aHandler]
    {
        if (T* live = ref.Get())
            (live->*aHandler)();
    };
}

} // namespace Widgets

} // namespace vel
