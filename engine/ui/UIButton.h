#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

class UIWidget;

enum class EUIButtonState
{
    eNormal,
    eHover,
    ePressed,
    eDisabled
};

// A clickable control on a widget's object: tints its target widget by state and raises click,
// press, release and drag events. Inside a handler, Current() is the button that raised it.
class UIButton : public Behaviour, public IUIEventHandlerInterface
{
public:
    static UIButton* Current();

    Event<> OnClick;
    Event<> OnPress;
    Event<> OnRelease;
    Event<const Vector2&> OnDrag; // screen pixels since the last report

    // The widget that is tinted: the object's own widget unless set.
    UIWidget* TweenTarget() const;
    void SetTweenTarget(UIWidget* aWidget);

    const Color& DefaultColor() const { return mColors[0]; }
    void SetDefaultColor(const Color& aColor);
    const Color& HoverColor() const { return mColors[1]; }
    void SetHoverColor(const Color& aColor) { SetStateColor(EUIButtonState::eHover, aColor); }
    const Color& PressedColor() const { return mColors[2]; }
    void SetPressedColor(const Color& aColor) { SetStateColor(EUIButtonState::ePressed, aColor); }
    const Color& DisabledColor() const { return mColors[3]; }
    void SetDisabledColor(const Color& aColor) { SetStateColor(EUIButtonState::eDisabled, aColor); }
    void SetStateColor(EUIButtonState aState, const Color& aColor);
    // Seconds of real time to blend between state colours; 0 switches at once.
    float Duration() const { return mDuration; }
    void SetDuration(float aSeconds) { mDuration = aSeconds; }

    // A disabled button shows its disabled colour and raises nothing.
    bool IsEnabled() const { return mIsEnabled; }
    void SetIsEnabled(bool aEnabled);
    EUIButtonState State() const { return mState; }

    void OnUIHover(bool aOver) override;
    void OnUIPress(bool aPressed) override;
    void OnUIClick() override;
    void OnUIDrag(const Vector2& aPixelDelta) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Runs aCall with this button as Current().
    template <class F> void AsCurrent(F&& aCall);

private:
    static Ref<UIButton>& CurrentSlot();
    void SetState(EUIButtonState aState, bool aInstant);

    Ref<UIWidget> mTarget;
    Color mColors[4] = {Color::White(), Color(225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1.0f),
                        Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1.0f), Color(0.5f, 0.5f, 0.5f, 1.0f)};
    bool mDefaultFromTarget = true;
    float mDuration = 0.2f;
    bool mIsEnabled = true;
    bool mHovered = false;
    bool mPressed = false;
    EUIButtonState mState = EUIButtonState::eNormal;
    Color mFrom;
    Color mTo;
    float mBlend = 1.0f;
};

template <class F> void UIButton::AsCurrent(F&& aCall)
{
    Ref<UIButton> previous = CurrentSlot();
    CurrentSlot() = this;
    aCall();
    CurrentSlot() = previous;
}

} // namespace vel
