/*
 * Fades in a loading overlay and publishes load progress. The loader calls the action from
 * LoadingAction, which forwards to OnSceneLoading while the overlay exists. Init builds the
 * animator once, and each entry point that needs it calls Init first.
 */
#include "game/shell/dialogs/UILoadingScene.h"

#include "game/shell/output/OutputManager.h"

namespace vel
{

void UILoadingScene::Init()
{
    if (mInitiated)
        return;
    mShow = false;
    mRootWidgetAE = std::make_unique<FadeAnimatedEnable>(RootWidget.Get(), 0.0f);
    mRootWidgetAE->Hide(0.0f, 0.0f);
    mInitiated = true;
}

UILoadingScene::ProgressAction UILoadingScene::LoadingAction()
{
    Init();
    if (!mLoadingAction)
    {
        // The loader outlives this scene: the action holds the overlay weakly.
        Ref<UILoadingScene> self(this);
        mLoadingAction = [self](float aProgress)
        {
            if (UILoadingScene* overlay = self.Get())
                overlay->OnSceneLoading(aProgress);
        };
    }
    return mLoadingAction;
}

void UILoadingScene::OnSceneLoading(float aProgress)
{
    // Later reports find mShow set, so they don't restart the fade.
    if (!mShow)
        ShowWidget(0.1f, 0.0f);
    // A progress of 0.25 goes out as 25.0; the float overload leaves formatting to the receiving
    // nodes.
    OutputManager::Instance().SetData(OutputManager::EOutputChannel::TWENTY, aProgress * 100.0f);
}

void UILoadingScene::ShowWidget(float aDuration, float aDelay, std::function<void()>)
{
    Init();
    mShow = true;
    mRootWidgetAE->Show(aDuration, aDelay);
}

void UILoadingScene::HideWidget(float aDuration, float aDelay, std::function<void()>)
{
    Init();
    mRootWidgetAE->Hide(aDuration, aDelay);
}

} // namespace vel
