#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>

namespace vel
{

class Transform;
class UIButton;
class UILabel;
class UIRoot;
class UISprite;

// Small builders for the scenes' interface: a root, plain panels, labels and buttons.
namespace SceneWidgets
{

constexpr Color PANEL_COLOR{0.08f, 0.09f, 0.12f, 0.95f};
constexpr Color BACKDROP_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color BUTTON_COLOR{0.85f, 0.55f, 0.1f, 1.0f};
constexpr Color TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// The interface root (virtual height 720) with its geometry helper.
UIRoot* MakeRoot(const std::string& aName);
// The width in root units of the screen the scene opens on, for a root of aHeight units; 0
// when no screen size is known yet.
float ScreenRootWidth(float aHeight);
UISprite* MakePanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                    const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero());
// The same with rounded, sliced corners (buttons, dialog panels).
UISprite* MakeRoundedPanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                           const Color& aColor, int aDepth, const Vector3& aPosition = Vector3::Zero());
UILabel* MakeLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                   int aWidth, int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());

// A label whose text is the GUI label table's row aRow in the current language.
UILabel* MakeLocalizedLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                            int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());

struct Button
{
    UISprite* mSprite = nullptr;
    UIButton* mButton = nullptr;
    UILabel* mLabel = nullptr;
};

// A coloured sprite with a centred label that calls aOnClick when clicked.
Button MakeButton(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                  const std::string& aText, int aDepth, const Vector3& aPosition,
                  std::function<void()> aOnClick);
// The same with its label taken from the GUI label table's row aRow.
Button MakeLocalizedButton(const std::string& aName, Transform* aParent, int aWidth, int aHeight, int aRow,
                           int aDepth, const Vector3& aPosition, std::function<void()> aOnClick);

// Calls a handler of a component for as long as the component lives.
template <class T> std::function<void()> Call(T* aComponent, void (T::*aHandler)());

template <class T> std::function<void()> Call(T* aComponent, void (T::*aHandler)())
{
    Ref<T> ref(aComponent);
    return [ref, aHandler]
    {
        if (T* live = ref.Get())
            (live->*aHandler)();
    };
}

} // namespace SceneWidgets

} // namespace vel
