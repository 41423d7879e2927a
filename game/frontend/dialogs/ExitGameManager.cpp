/*
 * Slides the quit question in and out together with a second panel that offers another game. Both
 * fades first make sure that panel's animator exists, then start the animator and the dialog's own
 * widget with the same time and delay. The buttons play a sound and then quit after a pause, close
 * the dialog, or close it and ask in a message box before opening the link. The download callbacks
 * hold a Ref to the dialog and check it before touching it, as they run well after the click.
 */
#include "game/frontend/dialogs/ExitGameManager.h"

#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/UITexture.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/shell/utils/UIRootUtils.h"

namespace vel
{
namespace
{
constexpr int SLIDE_IN = 1;
constexpr int SLIDE_OUT = -1;
constexpr float MARGIN = 20.0f;
} // namespace

ExitGameManager::ExitGameManager() = default;
ExitGameManager::~ExitGameManager() = default;

void ExitGameManager::Start()
{
    SlidingDialog::Start();
    // Closing time used until FadeInUI stores the one it was opened with.
    mTransititionTime = 0.1f;
    SetUpOtherGame();
}

void ExitGameManager::SetUpOtherGame()
{
    // The animator is built once, so the offset is measured from the panel's resting place and not
    // again after it has moved.
    if (mOtherGameRootAnimEn)
        return;
    UIRect* panel = OtherGameRoot.Get();
    if (!panel)
        return;
    // The promotion waits below the screen, its top edge 20 units over the bottom edge.
    const Vector3 rootPosition = UIRootUtils::RootCoordinates(panel->GetTransform()->Position());
    const auto* widget = dynamic_cast<const UIWidget*>(panel);
    const int height = widget ? widget->Height() : static_cast<int>(panel->LocalRect().height);
    // With a root height of 720, a panel centred at y -200 and 100 high gives 20 - (-200 + 360 +
    // 50) = -190. Its top edge then goes from -150 to -340, which is 20 above the bottom edge at
    // -360.
    const float offset =
        MARGIN - (rootPosition.y + UIRootUtils::Height() / 2.0f + static_cast<float>(height / 2));
    mOtherGameRootAnimEn = std::make_unique<PositionAnimatedEnable>(panel, Vector3(0.0f, offset, 0.0f));
    mOtherGameRootAnimEn->Hide(0.0f, 0.0f, {}, {}, SLIDE_OUT, true);
}

bool ExitGameManager::HasOtherGamePicture() const
{
    const UITexture* texture = OtherGameTexture.Get();
    return texture && texture->Image();
}

void ExitGameManager::FadeInUI(float aTime, float aDelay, Action aOnComplete)
{
    SetUpOtherGame();
    // A second request while open is dropped, and its aOnComplete is not called.
    if (IsOpen())
        return;
    mTransititionTime = aTime;
    // Without a picture the question opens alone and the promotion stays hidden.
    if (mOtherGameRootAnimEn && HasOtherGamePicture())
        mOtherGameRootAnimEn->Show(aTime, aDelay, {}, {}, SLIDE_IN, true);
    ShowWidget(aTime, aDelay, std::move(aOnComplete));
}

void ExitGameManager::FadeOutUI(float aTime, float aDelay, Action aOnComplete)
{
    SetUpOtherGame();
    if (mOtherGameRootAnimEn)
        mOtherGameRootAnimEn->Hide(aTime, aDelay, {}, {}, SLIDE_OUT, true);
    HideWidget(aTime, aDelay, std::move(aOnComplete));
}

void ExitGameManager::OnQuitButtonClicked()
{
    PlayButtonSound();
    mDelayed.InvokeLater(*this, QUIT_DELAY, [] { Device::Quit(); });
}

void ExitGameManager::OnCancelButtonClicked()
{
    PlayButtonSound();
    FadeOutUI(mTransititionTime, 0.0f, {});
}

void ExitGameManager::OnDownloadButtonClicked()
{
    PlayButtonSound();
    Ref<ExitGameManager> self(this);
    // The message box is opened from the fade's completion, so it follows the dialog instead of
    // covering it.
    FadeOutUI(mTransititionTime, 0.0f,
              [self]
              {
                  const std::string text = LocalizedStringBuilder::LeaveToAnotherGame() + "\n\n" +
                                           LocalizedStringBuilder::DoYouWantToContinue();
                  UIMessageBox::Instance().ShowWithTwoButton(
                      "", text, LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(),
                      [self]
                      {
                          // The link is copied into the delayed call, which then needs nothing
                          // from the dialog.
                          if (ExitGameManager* live = self.Get())
                              live->mDelayed.InvokeLater(*live, STORE_DELAY,
                                                         [link = live->OtherGameLink]
                                                         { Device::OpenUrl(link); });
                      },
                      [self]
                      {
                          // Answering No brings the dialog back, and REOPEN_TIME becomes its next
                          // closing time too.
                          if (ExitGameManager* live = self.Get())
                              live->FadeInUI(REOPEN_TIME, 0.0f, {});
                      },
                      {}, false);
              });
}

} // namespace vel
