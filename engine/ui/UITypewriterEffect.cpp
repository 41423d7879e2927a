/*
 * Turns unscaled time since the last reset into a count of visible characters on the object's
 * label. Enabling restarts the count, reaching the label's length goes through Finish, and
 * disabling shows the full text without raising OnFinished.
 */
#include "engine/ui/UITypewriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"

namespace vel
{

void UITypewriterEffect::ResetToBeginning()
{
    mElapsed = 0;
    mActive = true;
    if (UILabel* label = GetGameObject()->GetComponent<UILabel>())
        label->SetVisibleCharacters(0);
}

void UITypewriterEffect::Finish()
{
    if (UILabel* label = GetGameObject()->GetComponent<UILabel>())
        label->SetVisibleCharacters(-1);
    if (mActive)
    {
        // Cleared before the event, so a handler may call ResetToBeginning to type again, and a
        // second Finish raises nothing.
        mActive = false;
        OnFinished.Invoke();
    }
}

void UITypewriterEffect::OnEnable()
{
    ResetToBeginning();
}

void UITypewriterEffect::OnDisable()
{
    mActive = false;
    if (UILabel* label = GetGameObject()->GetComponent<UILabel>())
        label->SetVisibleCharacters(-1);
}

void UITypewriterEffect::Update()
{
    if (!mActive)
        return;
    UILabel* label = GetGameObject()->GetComponent<UILabel>();
    if (!label)
        return;
    mElapsed += Time::UnscaledDeltaTime();
    // Truncated: at 20 characters a second, 0.12 s gives 2.4 and shows 2.
    const int shown = static_cast<int>(mElapsed * static_cast<float>(mCharsPerSecond));
    // A text changed while typing is typed from where the count stands.
    if (shown >= label->CharacterCount())
        Finish();
    else
        label->SetVisibleCharacters(shown);
}

} // namespace vel
