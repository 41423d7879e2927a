#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <functional>
#include <memory>

namespace vel
{

class FadeAnimatedEnable;
class PositionAnimatedEnable;
class Transform;
class UIWidget;

// A dialog of the menu that drops in from the top over a dimming backdrop and leaves again:
// the frame the exit, rate-us, daily-bonus, friend-code and cloud-save dialogs are built in.
class MenuOverlayPanel : public Behaviour, public IMenuDialogInterface
{
public:
    // Set by the scene.
    Ref<UIWidget> RootWidget;
    Ref<UIWidget> FilterSprite;
    Ref<Transform> SoundController;

    MenuOverlayPanel();
    ~MenuOverlayPanel() override;

    void Start() override;

    bool IsOpen() const override { return mOpened; }
    void FadeInUI(float aDuration, float aDelay) override;
    void OnCloseButtonClicked() override;
    void FadeOutUI(float aDuration, float aDelay, std::function<void()> aOnComplete = {});

private:
    void SetUp();

    std::unique_ptr<PositionAnimatedEnable> mRootWidgetAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mFilterSpriteAnimEn;
    MenuSoundRef mSound;
    bool mOpened = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vel
