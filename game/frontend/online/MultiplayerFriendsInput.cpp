/*
 * Runs the code panel around three pieces of state: the edited code, whether the panel is open and
 * whether it is sliding out. SetUp builds the animations and loads the stored code; Start and both
 * fades call it, so a fade that comes before Start finds everything ready. Typed text is filtered
 * by CodeOf in OnFilterClicked, which rewrites the field and the Done button from the result. Done
 * and Close share one path that slides the panel out first and acts on the answer when the slide
 * has ended.
 */
#include "game/frontend/online/MultiplayerFriendsInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/TextUtils.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/data/PlayerData.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/dialogs/DialogPlacement.h"
#include "game/shell/utils/ZQVUtils.h"

#include <utility>

namespace vel
{

// Constructor and destructor are defined here, where the animation classes are complete, because
// the unique_ptr members must be able to delete them and the header only declares those classes.
MultiplayerFriendsInput::MultiplayerFriendsInput() = default;
MultiplayerFriendsInput::~MultiplayerFriendsInput() = default;

std::string MultiplayerFriendsInput::CodeOf(std::string_view aText)
{
    const std::string numerics = ZQVUtils::Instance().GetNumerics(aText);
    std::string code;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < numerics.size() && characters < MAX_CODE_LENGTH;)
    {
        const std::size_t start = at;
        TextUtils::NextCodePoint(numerics, at);
        // Characters are copied whole or not at all, so the byte limit can't split one. Ten 3-byte
        // characters take 30 bytes and fit; of 4-byte ones, eight fill the 32 bytes and the ninth
        // ends the loop.
        if (at - start + code.size() > MAX_CODE_BYTES)
            break;
        code.append(numerics, start, at - start);
        ++characters;
    }
    return code;
}

void MultiplayerFriendsInput::Start()
{
    SetUp();
}

void MultiplayerFriendsInput::SetUp()
{
    if (mRootWidgetAnimEn || mFilterSpriteAnimEn)
        return;
    mSound = MenuSoundRef(SoundController.Get());
    if (UIWidget* root = MenuRoot.Get())
        mRootWidgetAnimEn =
            std::make_unique<PositionAnimatedEnable>(root, DialogPlacement::HiddenOffset(*root));
    if (UIWidget* filter = FilterSprite.Get())
        mFilterSpriteAnimEn = std::make_unique<FadeAnimatedEnable>(filter, 0.0f);
    // Only a code is taken from the store; anything else there (the first run's prompt) is
    // shown as the field's hint, and Done waits for digits.
    const std::string stored = PlayerData::Instance().MultiplayerFriendVariant();
    // A stored text counts as a code only if CodeOf leaves it unchanged: "12.34" passes, while
    // "Code 1234" would shrink to "1234" and so leaves the code empty.
    mFriendVariant = CodeOf(stored) == stored ? stored : std::string();
    if (UIInput* field = InputField.Get())
    {
        field->SetCharacterLimit(static_cast<int>(MAX_CODE_LENGTH));
        if (mFriendVariant.empty())
            field->SetDefaultText(stored);
    }
    ShowCode();
    SetDoneButtonState(CodeLongEnough());
    // No time and no delay, so the panel starts out hidden.
    HideWidget(0.0f, 0.0f);
}

bool MultiplayerFriendsInput::CodeLongEnough() const
{
    // Counts characters, not bytes, in step with the character limit in CodeOf.
    return TextUtils::CodePointCount(mFriendVariant) >= MIN_CODE_LENGTH;
}

void MultiplayerFriendsInput::ShowCode()
{
    if (UIInput* field = InputField.Get())
    {
        field->SetValue(mFriendVariant);
        return;
    }
    if (UILabel* label = InputLabel.Get())
        label->SetText(mFriendVariant);
}

void MultiplayerFriendsInput::FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete,
                                       DoneAction aOnDone)
{
    SetUp();
    // Replaces a callback left over from an earlier opening. The time is kept as well, so Close
    // slides out as fast as the panel came in.
    mOnDoneAction = std::move(aOnDone);
    mTransititionTime = aTime;
    ShowWidget(aTime, aDelay, std::move(aOnComplete));
}

void MultiplayerFriendsInput::FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete)
{
    SetUp();
    mTransititionTime = aTime;
    const UIWidget* root = MenuRoot.Get();
    if (root == nullptr || !root->GetGameObject()->ActiveInHierarchy())
        return;
    HideWidget(aTime, aDelay, std::move(aOnComplete));
}

void MultiplayerFriendsInput::ShowWidget(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    SetDoneButtonState(CodeLongEnough());
    mOpened = true;
    // Lets Done and Close work again when the panel is reopened during its slide out.
    mClosing = false;
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Show(aDuration, aDelay);
    // With no root to animate, the callback runs at once, so a caller waiting for it still goes
    // on.
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Show(aDuration, aDelay, std::move(aOnComplete), {}, 1, true);
    else if (aOnComplete)
        aOnComplete();
}

void MultiplayerFriendsInput::HideWidget(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Hide(aDuration, aDelay);
    // Expires together with the panel, so a late end of the animation returns before it touches
    // this.
    std::weak_ptr<int> alive = mAlive;
    auto done = [this, alive, onComplete = std::move(aOnComplete)]
    {
        if (alive.expired())
            return;
        // Cleared only when the slide has ended, so IsOpen stays true until then, and before the
        // callback, which already sees the panel as closed.
        mOpened = false;
        if (onComplete)
            onComplete();
    };
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Hide(aDuration, aDelay, done, {}, -1, true);
    else
        done();
}

void MultiplayerFriendsInput::OnFilterClicked()
{
    const UIInput* field = UIInput::Current() ? UIInput::Current() : InputField.Get();
    if (field == nullptr)
        return;
    // "12a34" becomes "1234", is written back to the field and enables Done.
    mFriendVariant = CodeOf(field->Value());
    ShowCode();
    SetDoneButtonState(CodeLongEnough());
}

void MultiplayerFriendsInput::Close(std::function<void()> aAfter)
{
    if (!mOpened || mClosing)
        return;
    const UIWidget* root = MenuRoot.Get();
    if (root == nullptr || !root->GetGameObject()->ActiveInHierarchy())
        return;
    // Set before the fade begins, so a second press returns at the check above.
    mClosing = true;
    PlayButtonSound();
    if (UIInput* field = InputField.Get())
        field->SetSelected(false);
    FadeOutUI(mTransititionTime, 0.0f,
              [this, after = std::move(aAfter)]
              {
                  mClosing = false;
                  // Runs before OnClosedEvent, so listeners find the answer already dealt with. It
                  // is called unchecked and must not be empty.
                  after();
                  OnClosedEvent.Invoke();
              });
}

void MultiplayerFriendsInput::OnDoneButtonClicked()
{
    // The enter key submits too, so the length is checked here as well as on the button.
    if (!CodeLongEnough())
        return;
    Close(
        [this]
        {
            // The code is stored only here, so one that was edited and then closed never reaches
            // the player data.
            PlayerData::Instance().SetMultiplayerFriendVariant(mFriendVariant);
            // The member is emptied before the call, so an opening is answered at most once and
            // the callback can open the panel again with a new one.
            if (DoneAction done = std::exchange(mOnDoneAction, {}))
                done(mFriendVariant);
        });
}

void MultiplayerFriendsInput::OnCloseButtonClicked()
{
    Close(
        [this]
        {
            if (DoneAction done = std::exchange(mOnDoneAction, {}))
                done(std::string());
        });
}

void MultiplayerFriendsInput::SetDoneButtonState(bool aEnabled)
{
    UIButton* button = DoneButton.Get();
    if (button == nullptr)
        return;
    button->SetIsEnabled(aEnabled);
    if (UILabel* label = DoneButtonLabel.Get())
        label->SetText(aEnabled ? LocalizedStringBuilder::Done() : LocalizedStringBuilder::EnterMin4Digits());
}

void MultiplayerFriendsInput::PlayButtonSound(int /*aType*/)
{
    mSound.PlayButtonSound();
}

} // namespace vel
