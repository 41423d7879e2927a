/*
 * Drives a panel's slide and its backdrop's fade together. Both animators are built on first use,
 * so showing or hiding works even before Start.
 */
#include "game/shell/dialogs/SlidingDialog.h"

#include "game/shell/dialogs/DialogPlacement.h"

namespace vel
{
namespace
{
constexpr int SLIDE_IN = 1;
constexpr int SLIDE_OUT = -1;
} // namespace

void SlidingDialog::SetUp()
{
    if (mRootWidgetAnimEn)
        return;
    UIRect* root = MenuRoot.Get();
    mRootWidgetAnimEn = std::make_unique<PositionAnimatedEnable>(
        root, root ? DialogPlacement::HiddenOffset(*root) : Vector3::Zero());
    mSound = MenuSoundRef(SoundController.Get());
    mFilterSpriteAnimEn = std::make_unique<FadeAnimatedEnable>(FilterSprite.Get(), 0.0f);
    // HideWidget calls SetUp again; that call returns early because the root animator exists, so
    // both animators must be made before this line.
    HideWidget(0.0f, 0.0f);
}

void SlidingDialog::ShowWidget(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    SetUp();
    // Set after SetUp, whose initial hide has a completion that clears it.
    mOpened = true;
    mRootWidgetAnimEn->Show(aDuration, aDelay, std::move(aOnComplete), {}, SLIDE_IN, true);
    mFilterSpriteAnimEn->Show(aDuration, aDelay);
}

void SlidingDialog::HideWidget(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    SetUp();
    mFilterSpriteAnimEn->Hide(aDuration, aDelay);
    // The dialog may be gone when the slide ends; the caller's callback still runs then.
    Ref<SlidingDialog> self(this);
    mRootWidgetAnimEn->Hide(
        aDuration, aDelay,
        [self, onComplete = std::move(aOnComplete)]
        {
            if (SlidingDialog* live = self.Get())
                live->mOpened = false;
            if (onComplete)
                onComplete();
        },
        {}, SLIDE_OUT, true);
}

} // namespace vel
