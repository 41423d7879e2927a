/*
 * Opens and closes pages with scale animations while a highlight fades at the matching tab button.
 * Handle decides what a press means and delegates to Show and Hide, which may also be called
 * directly. mActiveWidgets changes only when an animation completes, so it describes finished
 * states, not pages in motion. To switch tabs, the opening of the new page travels as the
 * completion callback of the old page's Hide.
 */
#include "game/shell/controls/UITabControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace vel
{

void UITabControl::Start()
{
    // The flags and the animators share the page index, so both lists are built from Widgets.
    mActiveWidgets.assign(Widgets.size(), false);
    mCurrentActiveSpriteAE = std::make_unique<FadeAnimatedEnable>(CurrentActiveSprite.Get(), 0.0f);
    mCurrentActiveSpriteAE->Hide(0.0f, 0.0f);
    mWidgetsAEs.clear();
    for (const Ref<UIRect>& page : Widgets)
    {
        mWidgetsAEs.push_back(std::make_unique<ScaleAnimatedEnable>(page.Get(), Vector3(1.0f, 0.0f, 1.0f)));
        // Zero duration puts the pages in their hidden state without a visible animation.
        mWidgetsAEs.back()->Hide(0.0f, 0.0f, false);
    }
    mSound = MenuSoundRef(SoundController.Get());
}

bool UITabControl::ValidIndex(int aIndex) const
{
    // Checks the animator list, which is empty until Start, so earlier requests are refused with a
    // warning.
    if (aIndex >= 0 && aIndex < static_cast<int>(mWidgetsAEs.size()))
        return true;
    Log::Warning("UITabControl: no page " + std::to_string(aIndex));
    return false;
}

bool UITabControl::IsOpen(int aIndex) const
{
    return aIndex >= 0 && aIndex < static_cast<int>(mActiveWidgets.size()) && mActiveWidgets[aIndex];
}

void UITabControl::Handle(int aIndex)
{
    if (!ValidIndex(aIndex))
        return;
    // Pressing the open tab closes it and opens nothing in its place.
    if (mActiveWidgets[aIndex])
    {
        PlayButtonSound();
        Hide(aIndex, Config::MenuTranstitionTime, Config::MenuDelayTime, {});
        return;
    }
    Ref<UITabControl> self(this);
    // Runs once the old page has gone, so in a switch the button sound comes with the new page
    // rather than with the press. With page 0 open, pressing tab 2 hides page 0 first and then
    // shows page 2.
    auto openNext = [self, aIndex]
    {
        if (UITabControl* live = self.Get())
        {
            live->PlayButtonSound();
            live->Show(aIndex, Config::MenuTranstitionTime, Config::MenuDelayTime, {});
        }
    };
    bool anyOpen = false;
    for (int page = 0; page < static_cast<int>(mActiveWidgets.size()); ++page)
    {
        if (mActiveWidgets[page])
        {
            anyOpen = true;
            Hide(page, Config::MenuTranstitionTime, Config::MenuDelayTime, openNext);
        }
    }
    // The opening is left to openNext; going on would show the new page while the old one is still
    // closing.
    if (anyOpen)
        return;
    PlayButtonSound();
    Show(aIndex, Config::MenuTranstitionTime, Config::MenuDelayTime, {});
}

void UITabControl::Hide(int aIndex, float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    if (!ValidIndex(aIndex))
        return;
    // While a page is closing, a further Hide is dropped and its completion is not called.
    if (std::any_of(mWidgetsAEs.begin(), mWidgetsAEs.end(),
                    [](const auto& aAnimator) { return aAnimator->Hiding(); }))
        return;
    // The completion needs both the page and the highlight to have gone.
    auto completions = std::make_shared<int>(0);
    // Both callbacks below get their own copy of this lambda, so the counter is shared through a
    // pointer; a plain int would be counted separately in each copy.
    auto countOne = [completions, onComplete = std::move(aOnComplete)]
    {
        if (++*completions == 2 && onComplete)
            onComplete();
    };
    Ref<UITabControl> self(this);
    mWidgetsAEs[aIndex]->Hide(
        aDuration, aDelay,
        [self, aIndex, countOne]
        {
            // Cleared before countOne, so a completion that runs from here already finds the page
            // closed.
            if (UITabControl* live = self.Get())
                live->mActiveWidgets[aIndex] = false;
            countOne();
        },
        {}, 0, true, false);
    if (CurrentActiveSprite.Get() && !mCurrentActiveSpriteAE->IsHiding())
        mCurrentActiveSpriteAE->Hide(aDuration, aDelay, countOne);
}

void UITabControl::Show(int aIndex, float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    if (!ValidIndex(aIndex))
        return;
    // Only one page may be opening at a time; a second request is dropped along with its
    // completion.
    if (std::any_of(mWidgetsAEs.begin(), mWidgetsAEs.end(),
                    [](const auto& aAnimator) { return aAnimator->Showing(); }))
        return;
    Ref<UITabControl> self(this);
    mWidgetsAEs[aIndex]->Show(
        aDuration, aDelay,
        [self, aIndex, onComplete = std::move(aOnComplete)]
        {
            if (UITabControl* live = self.Get())
                live->mActiveWidgets[aIndex] = true;
            if (onComplete)
                onComplete();
        },
        {}, 0, true, false);
    UIRect* highlight = CurrentActiveSprite.Get();
    if (highlight && !mCurrentActiveSpriteAE->IsShowing())
    {
        // The highlight moves before its fade-in starts. A page without a button leaves it where
        // it was.
        if (aIndex < static_cast<int>(ButtonTransforms.size()))
            if (Transform* button = ButtonTransforms[aIndex].Get())
                highlight->GetTransform()->SetPosition(button->Position());
        mCurrentActiveSpriteAE->Show(aDuration, aDelay);
    }
}

} // namespace vel
