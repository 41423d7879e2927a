/*
 * Declares the quit dialog, which joins the sliding dialog's show and hide to the menu's dialog
 * interface and owns the promotion panel's animator and its own delayed calls.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/shell/dialogs/SlidingDialog.h"
#include "game/shell/time/DelayedInvoke.h"

#include <functional>
#include <memory>
#include <string>

namespace vel
{

class PositionAnimatedEnable;
class UITexture;

// The question whether to quit, with a panel promoting the maker's other game beside it.
class ExitGameManager : public SlidingDialog, public IMenuDialogInterface
{
public:
    using Action = std::function<void()>;

    static constexpr float QUIT_DELAY = 0.5f;
    static constexpr float STORE_DELAY = 0.2f;
    static constexpr float REOPEN_TIME = 0.18f;

    // Set by the scene.
    Ref<UIRect> OtherGameRoot;
    Ref<UITexture> OtherGameTexture;
    std::string OtherGameLink;

    ExitGameManager();
    // Defined in the .cpp because the unique_ptr member needs the full PositionAnimatedEnable to
    // delete it, and here that type is only declared.
    ~ExitGameManager() override;

    void Start() override;

    void FadeInUI(float aTime, float aDelay, Action aOnComplete);
    void FadeOutUI(float aTime, float aDelay, Action aOnComplete);
    void OnQuitButtonClicked();
    void OnCancelButtonClicked();
    void OnDownloadButtonClicked();

    // IMenuDialogInterface.
    bool IsOpen() const override { return SlidingDialog::IsOpen(); }
    // The empty third argument picks the overload with a callback, so this does not call itself.
    void FadeInUI(float aDuration, float aDelay) override { FadeInUI(aDuration, aDelay, {}); }
    void OnCloseButtonClicked() override { OnCancelButtonClicked(); }

private:
    void SetUpOtherGame();
    bool HasOtherGamePicture() const;

    // Null until SetUpOtherGame finds OtherGameRoot; the fades leave the promotion out while it is
    // null.
    std::unique_ptr<PositionAnimatedEnable> mOtherGameRootAnimEn;
    DelayedInvoke mDelayed;
};

} // namespace vel
