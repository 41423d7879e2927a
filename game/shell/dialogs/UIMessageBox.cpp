/*
 * Shows one message box at a time and runs the action that belongs to the way it was left. A
 * request fills the labels, actions and buttons and slides the box in; a button or close request
 * slides it out through Hide, whose completion runs the action and then releases waiting requests.
 * mShowing stays set through that action, and this is what keeps new requests from overwriting a
 * box that is still finishing.
 */
#include "game/shell/dialogs/UIMessageBox.h"

#include "engine/core/GameObject.h"
#include "game/shell/dialogs/DialogPlacement.h"

namespace vel
{
namespace
{
constexpr int SLIDE_IN = 1;
constexpr int SLIDE_OUT = -1;

void SetLabel(const Ref<UILabel>& aLabel, const std::string& aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}

void SetActive(const Ref<UIRect>& aWidget, bool aActive)
{
    if (UIRect* widget = aWidget.Get())
        widget->GetGameObject()->SetActive(aActive);
}
} // namespace

void UIMessageBox::Start()
{
    SetUp();
}

// Builds the animators once; the root animator doubles as the marker that this has been done.
void UIMessageBox::SetUp()
{
    if (mRootWidgetAnimEn)
        return;
    mMessageBoxType = MessageBoxType::ONE_BUTTON;
    UIRect* root = RootWidget.Get();
    mRootWidgetAnimEn = std::make_unique<PositionAnimatedEnable>(
        root, root ? DialogPlacement::HiddenOffset(*root) : Vector3::Zero());
    mFilterSpriteAnimEn = std::make_unique<FadeAnimatedEnable>(FilterSprite.Get(), 0.0f);
    mSound = MenuSoundRef(SoundController.Get());
    // Uses the animators directly, because the member Hide would also clear mShowing and release
    // the queue.
    mRootWidgetAnimEn->Hide(0.0f, 0.0f, {}, {}, SLIDE_OUT, true);
    mFilterSpriteAnimEn->Hide(0.0f, 0.0f);
}

void UIMessageBox::ShowWithOneButton(std::string aHeading, std::string aText, std::string aButtonText,
                                     Action aOnDone, Action aOnClose, bool aCloseOnlyCloseButton)
{
    // Captures copies of the arguments, since the request may run long after the caller has
    // returned.
    if (mShowing)
    {
        mQueue.push_back(
            [this, aHeading, aText, aButtonText, aOnDone, aOnClose, aCloseOnlyCloseButton]
            { ShowWithOneButton(aHeading, aText, aButtonText, aOnDone, aOnClose, aCloseOnlyCloseButton); });
        return;
    }
    SetUp();
    mQueue.clear();
    // When set, the choice buttons run their actions without closing the box.
    mCloseOnlyCloseButton = aCloseOnlyCloseButton;
    SetLabel(DoneButtonLabel, aButtonText);
    SetLabel(MessageLabel, aText);
    SetLabel(HeadingLabel, aHeading);
    mActions.mOnCloseAction = std::move(aOnClose);
    mActions.mOnDoneAction = std::move(aOnDone);
    mMessageBoxType = MessageBoxType::ONE_BUTTON;
    SetActive(OkButton, false);
    SetActive(CancelButton, false);
    SetActive(DoneButton, true);
    Show();
}

void UIMessageBox::ShowWithTwoButton(std::string aHeading, std::string aText, std::string aAcceptText,
                                     std::string aCancelText, Action aOnAccept, Action aOnCancel,
                                     Action aOnClose, bool aCloseOnlyCloseButton)
{
    // Shares the queue with one-button requests, so both kinds keep their common order.
    if (mShowing)
    {
        mQueue.push_back(
            [this, aHeading, aText, aAcceptText, aCancelText, aOnAccept, aOnCancel, aOnClose,
             aCloseOnlyCloseButton]
            {
                ShowWithTwoButton(aHeading, aText, aAcceptText, aCancelText, aOnAccept, aOnCancel, aOnClose,
                                  aCloseOnlyCloseButton);
            });
        return;
    }
    SetUp();
    mQueue.clear();
    mCloseOnlyCloseButton = aCloseOnlyCloseButton;
    SetLabel(OkButtonLabel, aAcceptText);
    SetLabel(CancelButtonLabel, aCancelText);
    SetLabel(MessageLabel, aText);
    SetLabel(HeadingLabel, aHeading);
    mActions.mOnAcceptAction = std::move(aOnAccept);
    mActions.mOnCancelAction = std::move(aOnCancel);
    mActions.mOnCloseAction = std::move(aOnClose);
    mMessageBoxType = MessageBoxType::TWO_BUTTON;
    SetActive(OkButton, true);
    SetActive(CancelButton, true);
    SetActive(DoneButton, false);
    Show();
}

void UIMessageBox::Show()
{
    // Set before the slide starts, so a request arriving during the start delay already waits.
    mShowing = true;
    mRootWidgetAnimEn->Show(Config::MenuTranstitionTime, Config::MenuDelayTime, {}, {}, SLIDE_IN, true);
    mFilterSpriteAnimEn->Show(Config::MenuTranstitionTime, Config::MenuDelayTime);
}

void UIMessageBox::Hide(Action aAfterHide)
{
    SetUp();
    mFilterSpriteAnimEn->Hide(Config::MenuTranstitionTime, Config::MenuDelayTime);
    // The completion captures a raw this; the token expires with the box and stops the callback
    // from touching it afterwards.
    std::weak_ptr<int> alive = mAlive;
    mRootWidgetAnimEn->Hide(
        Config::MenuTranstitionTime, Config::MenuDelayTime,
        [this, alive, after = std::move(aAfterHide)]
        {
            if (alive.expired())
                return;
            // Runs while mShowing is still true: a box requested by the action is queued, so the
            // ClearActions that follows the action cannot erase the new box's actions.
            if (after)
                after();
            mShowing = false;
            std::vector<Action> waiting;
            // Requests may queue themselves again while the list is walked, so it is moved out
            // first. With A, B and C waiting, A shows and B and C return to mQueue in that order.
            waiting.swap(mQueue);
            for (const Action& request : waiting)
                request();
        },
        {}, SLIDE_OUT, true);
}

void UIMessageBox::ClearActions()
{
    mActions = {};
}

// Takes a pointer to member, so that the action is looked up when it is due rather than when the
// click is set up.
void UIMessageBox::ButtonClicked(Action MessageBoxActions::*aAction)
{
    mSound.PlayButtonSound();
    if (mCloseOnlyCloseButton)
    {
        // The action may replace the box's text or request another box: call a copy.
        if (Action action = mActions.*aAction)
            action();
        return;
    }
    // The action waits for the slide-out to end, and all actions are dropped after it.
    Hide(
        [this, aAction]
        {
            Action action = mActions.*aAction;
            if (action)
                action();
            ClearActions();
        });
}

void UIMessageBox::OnDoneButtonClicked()
{
    ButtonClicked(&MessageBoxActions::mOnDoneAction);
}
void UIMessageBox::OnOkButtonClicked()
{
    ButtonClicked(&MessageBoxActions::mOnAcceptAction);
}
void UIMessageBox::OnCancelButtonClicked()
{
    ButtonClicked(&MessageBoxActions::mOnCancelAction);
}

void UIMessageBox::OnCloseButtonClicked()
{
    mSound.PlayButtonSound();
    CloseWidget();
}

// A one-button box runs its close action. A two-button box runs its cancel action, or none if
// mCloseOnlyCloseButton is set.
void UIMessageBox::CloseWidget()
{
    Hide(
        [this]
        {
            Action action;
            if (mMessageBoxType == MessageBoxType::ONE_BUTTON)
                action = mActions.mOnCloseAction;
            else if (!mCloseOnlyCloseButton)
                action = mActions.mOnCancelAction;
            if (action)
                action();
            ClearActions();
        });
}

// Changes the label at once; a waiting request still sets its own text when its turn comes.
void UIMessageBox::SetText(const std::string& aText)
{
    SetLabel(MessageLabel, aText);
}
void UIMessageBox::SetHeading(const std::string& aText)
{
    SetLabel(HeadingLabel, aText);
}

} // namespace vel
