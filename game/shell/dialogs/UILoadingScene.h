#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/FadeAnimatedEnable.h"

#include <functional>
#include <memory>

namespace vel
{

// A scene's loading overlay: hidden at first, it fades in on the first progress report and
// shows the progress in per cent on output channel 20 until the next scene replaces it.
class UILoadingScene : public Behaviour
{
public:
    using ProgressAction = std::function<void(float)>;

    Ref<UIRect> RootWidget;

    void Start() override { Init(); }

    // The progress action to hand to the scene loader (made once).
    ProgressAction LoadingAction();
    void Init();
    void OnSceneLoading(float aProgress);
    void ShowWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});
    void HideWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});

    bool IsShown() const { return mShow; }

private:
    std::unique_ptr<FadeAnimatedEnable> mRootWidgetAE;
    ProgressAction mLoadingAction;
    bool mShow = false;
    bool mInitiated = false;
};

} // namespace vel
