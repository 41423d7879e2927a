#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vel
{

class FadeAnimatedEnable;
class PositionAnimatedEnable;
class Transform;
class UIButton;
class UIInput;
class UILabel;
class UIWidget;

// The friend-race code panel: two friends meet by typing the same code. It drops in from
// above over a dimming backdrop, keeps only digits (and "." ","), allows Done from four
// characters on, remembers the last confirmed code and hands it to the menu view's callback
// (an empty text when the player closed it).
class MultiplayerFriendsInput : public Behaviour, public IMenuDialogInterface
{
public:
    static constexpr float TRANSITION_TIME = 0.1f;
    static constexpr std::size_t MIN_CODE_LENGTH = 4;
    // In characters; a code also stays within the room server's 32 bytes.
    static constexpr std::size_t MAX_CODE_LENGTH = 10;
    static constexpr std::size_t MAX_CODE_BYTES = 32;

    using DoneAction = std::function<void(const std::string&)>;

    // Set by the scene.
    Ref<UIWidget> MenuRoot;
    Ref<UIWidget> FilterSprite;
    Ref<Transform> SoundController;
    Ref<UILabel> InputLabel;
    Ref<UIInput> InputField;
    Ref<UIButton> DoneButton;
    Ref<UILabel> DoneButtonLabel;

    Event<> OnClosedEvent;

    MultiplayerFriendsInput();
    ~MultiplayerFriendsInput() override;

    void Start() override;

    // The digits, "." and "," of a text, in their order, cut to MAX_CODE_LENGTH characters
    // and MAX_CODE_BYTES bytes.
    static std::string CodeOf(std::string_view aText);

    bool IsOpen() const override { return mOpened; }
    void FadeInUI(float aDuration, float aDelay) override { FadeInUI(aDuration, aDelay, {}, {}); }
    void FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete, DoneAction aOnDone);
    // Only while the panel is on screen; otherwise nothing happens and aOnComplete never runs.
    void FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete = {});
    void ShowWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});
    void HideWidget(float aDuration, float aDelay, std::function<void()> aOnComplete = {});

    void OnFilterClicked();
    void OnDoneButtonClicked();
    void OnCloseButtonClicked() override;
    void SetDoneButtonState(bool aEnabled);
    void PlayButtonSound(int aType = 0);

    // The code being edited: what a search again from the searching screen sends.
    const std::string& FriendVariant() const { return mFriendVariant; }

private:
    void SetUp();
    bool CodeLongEnough() const;
    void ShowCode();
    // Done and Close: slides out once, then runs aAfter; a second press meanwhile does nothing.
    void Close(std::function<void()> aAfter);

    std::unique_ptr<PositionAnimatedEnable> mRootWidgetAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mFilterSpriteAnimEn;
    MenuSoundRef mSound;
    bool mOpened = false;
    bool mClosing = false;
    float mTransititionTime = TRANSITION_TIME;
    DoneAction mOnDoneAction;
    std::string mFriendVariant;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vel
