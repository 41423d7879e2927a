#pragma once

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
UISprite* MakePanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                    int aDepth, const Vector3& aPosition = Vector3::Zero());
UILabel* MakeLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize, int aWidth,
                   int aHeight, int aDepth, const Vector3& aPosition = Vector3::Zero());

struct Button
{
    UISprite* mSprite = nullptr;
    UIButton* mButton = nullptr;
    UILabel* mLabel = nullptr;
};

// A coloured sprite with a centred label that calls aOnClick when clicked.
Button MakeButton(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const std::string& aText,
                  int aDepth, const Vector3& aPosition, std::function<void()> aOnClick);

} // namespace SceneWidgets

} // namespace vel
