#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <functional>
#include <memory>

namespace vel
{

// A dialog panel that waits above the screen and slides down over a fading backdrop.
// Open from the start of a show until a hide has finished.
class SlidingDialog : public Behaviour
{
public:
    Ref<UIRect> MenuRoot;
    Ref<UIRect> FilterSprite;
    Ref<Transform> SoundController;

    void Start() override { SetUp(); }

    void ShowWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});
    void HideWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});
    bool IsOpen() const { return mOpened; }

protected:
    void SetUp();
    void PlayButtonSound() const { mSound.PlayButtonSound(); }

    float mTransititionTime = 0.1f;

private:
    std::unique_ptr<PositionAnimatedEnable> mRootWidgetAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mFilterSpriteAnimEn;
    MenuSoundRef mSound;
    bool mOpened = false;
};

} // namespace vel
