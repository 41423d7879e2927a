#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

// The modal message box of a scene, with one button (done) or two (accept, cancel) and a
// close button. A request made while a box is showing waits for it, first come first shown.
class UIMessageBox : public ZQVSingleManager<UIMessageBox>
{
public:
    using Action = std::function<void()>;

    enum class MessageBoxType
    {
        ONE_BUTTON = 0,
        TWO_BUTTON = 1
    };

    struct Config
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float MenuDelayTime = 0.03f;
    };

    // Set by the scene.
    Ref<Transform> SoundController;
    Ref<UIRect> RootWidget;
    Ref<UIRect> FilterSprite;
    Ref<UIRect> DoneButton;
    Ref<UIRect> OkButton;
    Ref<UIRect> CancelButton;
    Ref<UILabel> HeadingLabel;
    Ref<UILabel> MessageLabel;
    Ref<UILabel> OkButtonLabel;
    Ref<UILabel> CancelButtonLabel;
    Ref<UILabel> DoneButtonLabel;

    void Start() override;

    void ShowWithOneButton(std::string aHeading, std::string aText, std::string aButtonText, Action aOnDone,
                           Action aOnClose, bool aCloseOnlyCloseButton);
    // Closing a two-button box runs aOnCancel; aOnClose is kept but never run.
    void ShowWithTwoButton(std::string aHeading, std::string aText, std::string aAcceptText,
                           std::string aCancelText, Action aOnAccept, Action aOnCancel, Action aOnClose,
                           bool aCloseOnlyCloseButton);
    void SetText(const std::string& aText);
    void SetHeading(const std::string& aText);

    void OnDoneButtonClicked();
    void OnOkButtonClicked();
    void OnCancelButtonClicked();
    void OnCloseButtonClicked();
    // Closes as the close button does, without its sound.
    void CloseWidget();

    bool IsOpen() const { return mShowing; }
    // A box is on screen or sliding (set when a show starts, cleared when a hide has finished).
    bool Showing() const { return mShowing; }
    MessageBoxType Type() const { return mMessageBoxType; }
    int QueuedCount() const { return static_cast<int>(mQueue.size()); }

private:
    struct MessageBoxActions
    {
        Action mOnCloseAction;
        Action mOnAcceptAction;
        Action mOnCancelAction;
        Action mOnDoneAction;
    };

    void SetUp();
    void Show();
    void Hide(Action aAfterHide);
    void ButtonClicked(Action MessageBoxActions::*aAction);
    void ClearActions();

    std::unique_ptr<PositionAnimatedEnable> mRootWidgetAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mFilterSpriteAnimEn;
    MenuSoundRef mSound;
    MessageBoxActions mActions;
    MessageBoxType mMessageBoxType = MessageBoxType::ONE_BUTTON;
    bool mCloseOnlyCloseButton = false;
    bool mShowing = false;
    // Waiting requests; each re-issues one request with all its arguments.
    std::vector<Action> mQueue;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vel
