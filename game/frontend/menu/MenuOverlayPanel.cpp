/*
 * Slides a dialog's root widget in and out over a fading filter, with both animators made on first
 * use and mOpened telling whether it is up. Missing widgets are skipped, and closing still
 * completes.
 */
#include "game/frontend/menu/MenuOverlayPanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/dialogs/DialogPlacement.h"

namespace vel
{
namespace
{
constexpr float SLIDE_TIME = 0.18f;
} // namespace

MenuOverlayPanel::MenuOverlayPanel() = default;
MenuOverlayPanel::~MenuOverlayPanel() = default;

void MenuOverlayPanel::Start()
{
    SetUp();
}

void MenuOverlayPanel::SetUp()
{
    // The root animator marks the setup as done; a repeat would measure the hidden offset from a
    // root already moved.
    if (mRootWidgetAnimEn)
        return;
    mSound = MenuSoundRef(SoundController.Get());
    if (UIWidget* root = RootWidget.Get())
    {
        mRootWidgetAnimEn =
            std::make_unique<PositionAnimatedEnable>(root, DialogPlacement::HiddenOffset(*root));
        mRootWidgetAnimEn->Hide(0.0f, 0.0f, {}, {}, -1, true);
    }
    if (UIWidget* filter = FilterSprite.Get())
    {
        mFilterSpriteAnimEn = std::make_unique<FadeAnimatedEnable>(filter, 0.0f);
        mFilterSpriteAnimEn->Hide(0.0f, 0.0f);
    }
}

void MenuOverlayPanel::FadeInUI(float aDuration, float aDelay)
{
    // The panel may be opened before Start has run.
    SetUp();
    if (mOpened)
        return;
    mOpened = true;
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Show(aDuration, aDelay);
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Show(aDuration, aDelay, {}, {}, 1, true);
}

void MenuOverlayPanel::FadeOutUI(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    SetUp();
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Hide(aDuration, aDelay);
    // The slide can outlast the panel, so the callback tests this before touching members.
    std::weak_ptr<int> alive = mAlive;
    auto done = [this, alive, onComplete = std::move(aOnComplete)]
    {
        if (alive.expired())
            return;
        // IsOpen stays true until the slide has ended, and FadeInUI does nothing up to then.
        mOpened = false;
        if (onComplete)
            onComplete();
    };
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Hide(aDuration, aDelay, done, {}, -1, true);
    else
        done();
}

void MenuOverlayPanel::OnCloseButtonClicked()
{
    mSound.PlayButtonSound();
    FadeOutUI(SLIDE_TIME, 0.0f);
}

} // namespace vel
