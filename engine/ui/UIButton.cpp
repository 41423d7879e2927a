/*
 * Turns touch notifications into a button state, a tint and events. State changes go through
 * SetState, which sets the colour at once or notes a blend that Update carries on in unscaled
 * time. Events are raised inside AsCurrent, which puts this button in a shared slot and afterwards
 * restores the previous one, so nested raises keep the right Current().
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIWidget.h"

namespace vel
{

Ref<UIButton>& UIButton::CurrentSlot()
{
    static Ref<UIButton> sCurrent;
    return sCurrent;
}

UIButton* UIButton::Current()
{
    return CurrentSlot().Get();
}

UIWidget* UIButton::TweenTarget() const
{
    if (UIWidget* target = mTarget.Get())
        return target;
    return GetGameObject()->GetComponent<UIWidget>();
}

void UIButton::SetTweenTarget(UIWidget* aWidget)
{
    mTarget = aWidget;
    // Until a normal colour is set explicitly, it follows the colour of the attached target.
    if (aWidget && mDefaultFromTarget)
        mColors[0] = aWidget->GetColor();
    SetState(mState, true);
}

void UIButton::SetDefaultColor(const Color& aColor)
{
    mDefaultFromTarget = false;
    SetStateColor(EUIButtonState::eNormal, aColor);
}

void UIButton::SetStateColor(EUIButtonState aState, const Color& aColor)
{
    mColors[static_cast<int>(aState)] = aColor;
    if (aState == EUIButtonState::eNormal)
        mDefaultFromTarget = false;
    if (aState == mState)
        SetState(mState, true);
}

void UIButton::SetIsEnabled(bool aEnabled)
{
    mIsEnabled = aEnabled;
    if (!aEnabled)
        mPressed = false;
    // A disabled button lets touches through to whatever lies below.
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(aEnabled);
    // OnUIHover records mHovered even while disabled, so a button enabled under the pointer goes
    // straight to hover.
    SetState(aEnabled ? (mHovered ? EUIButtonState::eHover : EUIButtonState::eNormal)
                      : EUIButtonState::eDisabled,
             false);
}

void UIButton::Awake()
{
    // The colour must be read before the first SetState, which paints mColors[0] over it.
    if (UIWidget* target = TweenTarget())
    {
        if (mDefaultFromTarget)
            mColors[0] = target->GetColor();
    }
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
}

void UIButton::OnEnable()
{
    mHovered = false;
    mPressed = false;
    SetState(mIsEnabled ? EUIButtonState::eNormal : EUIButtonState::eDisabled, true);
}

void UIButton::SetState(EUIButtonState aState, bool aInstant)
{
    mState = aState;
    UIWidget* target = TweenTarget();
    if (!target)
        return;
    mTo = mColors[static_cast<int>(aState)];
    // The target keeps its alpha, so the alpha of a state colour has no effect.
    mTo.a = target->GetColor().a;
    if (aInstant || mDuration <= 0.0f)
    {
        target->SetColor(mTo);
        mBlend = 1.0f;
        return;
    }
    // Starting from the colour shown now avoids a jump when the state changes in mid-blend.
    mFrom = target->GetColor();
    mBlend = 0.0f;
}

void UIButton::Update()
{
    if (mBlend >= 1.0f)
        return;
    UIWidget* target = TweenTarget();
    if (!target)
        return;
    // At the default 0.2 seconds, a frame of 0.05 adds a quarter of the blend.
    mBlend = std::min(1.0f, mBlend + Time::UnscaledDeltaTime() / mDuration);
    Color c = Color::Lerp(mFrom, mTo, mBlend);
    c.a = target->GetColor().a; // alpha belongs to fades, not to the state
    target->SetColor(c);
}

void UIButton::OnUIHover(bool aOver)
{
    mHovered = aOver;
    // A held button keeps its pressed colour; the release then looks at mHovered.
    if (mIsEnabled && !mPressed)
        SetState(aOver ? EUIButtonState::eHover : EUIButtonState::eNormal, false);
}

void UIButton::OnUIPress(bool aPressed)
{
    if (!mIsEnabled)
        return;
    mPressed = aPressed;
    SetState(aPressed ? EUIButtonState::ePressed
                      : (mHovered ? EUIButtonState::eHover : EUIButtonState::eNormal),
             false);
    // The state is set first, so a handler that disables the button is not overruled afterwards.
    AsCurrent(
        [&]
        {
            if (aPressed)
                OnPress.Invoke();
            else
                OnRelease.Invoke();
        });
}

void UIButton::OnUIClick()
{
    if (mIsEnabled)
        AsCurrent([&] { OnClick.Invoke(); });
}

void UIButton::OnUIDrag(const Vector2& aPixelDelta)
{
    if (mIsEnabled)
        AsCurrent([&] { OnDrag.Invoke(aPixelDelta); });
}

} // namespace vel
