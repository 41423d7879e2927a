#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IUIEventHandlerInterface.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace vel
{

// Picks a paint colour: the spectrum picture's colour under a thumb that follows the touch.
// Exactly one event per touch reports pressed: the touch-down's.
class ZQVColorPicker : public Behaviour, public IUIEventHandlerInterface
{
public:
    Event<bool, Color> OnColorChangeEvent;

    // Set by the scene.
    Ref<UITexture> colorSpectrum;
    Ref<UIWidget> thumb;

    void Awake() override;

    Color Value() const { return mValue; }
    void SetValue(const Color& aColor);
    Vector2 ThumbPosition() const;
    // Does not clamp to the picking area; only following a touch does.
    void SetThumbPosition(const Vector2& aPosition);
    // The bilinear sample under the thumb; white without a readable picture.
    Color GetColor() const;

    void OnUIPress(bool aPressed) override { OnPress(aPressed); }
    void OnUIDrag(const Vector2& aPixelDelta) override { OnDrag(aPixelDelta); }
    void OnPress(bool aPressed);
    void OnDrag(const Vector2& aDelta);
    void UpdateThumbPosition();

private:
    Color mValue = Color::White();
    Ref<Transform> thumbTrans;
    Ref<UIWidget> uiWidget;
    std::shared_ptr<UIImage> texture;
    bool mPressed = false;
};

} // namespace vel
