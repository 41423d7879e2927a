#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace vel::RaceWidgets
{

// The race interface's generated atlas: "white", "panel", "button", "disc".
std::shared_ptr<UIAtlas> Atlas();

GameObject* Node(const std::string& aName, Transform* aParent, float aX, float aY);
UISprite* Sprite(const std::string& aName, const std::string& aSprite, Transform* aParent, float aX, float aY,
                 int aWidth, int aHeight, const Color& aColor, int aDepth);
UISprite* Panel(const std::string& aName, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
                int aDepth = 1);
// A bar filled from the left by its fill amount, over a dark track.
UISprite* Bar(const std::string& aName, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
              const Color& aColor, int aDepth);
UILabel* Label(const std::string& aText, Transform* aParent, float aX, float aY, int aSize, int aDepth,
               EUIPivot aPivot = EUIPivot::eCenter, const Color& aColor = Color::White());
// One of the HUD's pictures (drawn by code, the same in every language), square.
UISprite* Picture(std::string_view aPicture, Transform* aParent, float aX, float aY, int aSize, int aDepth);
// A button with a caption; aOnClick runs on click.
UIButton* Button(const std::string& aCaption, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
                 const Color& aColor, std::function<void()> aOnClick, int aDepth = 20);
// A driving button: aOnPress while held down, aOnRelease when let go.
UIButton* HoldButton(const std::string& aCaption, Transform* aParent, float aX, float aY, int aSize,
                     const Color& aColor, std::function<void()> aOnPress, std::function<void()> aOnRelease);

} // namespace vel::RaceWidgets
