#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/GameServiceInterface.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/DelayedInvoke.h"

#include <functional>
#include <memory>
#include <optional>

namespace vel
{

class FadeAnimatedEnable;
class GameObject;
class PositionAnimatedEnable;
class UILabel;
class UISprite;
class UIRect;

// The cloud-save panel: the local figures beside those of a picked saved game, a choice of
// save or load, a confirmation, then the write or the restore. A failed or empty save or
// load never touches the progress and says so; the save date is kept only when the save
// went through.
class UISaveLoad : public ZQVSingleManager<UISaveLoad>
{
public:
    // Set by the scene.
    Ref<GameObject> SoundController;
    Ref<UIRect> RootWidget;
    Ref<UIRect> FilterSprite;
    Ref<UIRect> SaveLoadDialog;
    Ref<UIRect> ConfirmationDialog;
    Ref<UISprite> ConfirmationArrowSprite;
    Ref<UILabel> LocalDate, LocalCash, LocalGold, LocalCars, LocalMultilayerRaceCoin;
    Ref<UILabel> CloudDate, CloudCash, CloudGold, CloudCars, CloudMultilayerRaceCoin;
    Ref<GameObject> SaveButton, LoadButton, ContinueButton, CancelButton, CloseButton;
    Ref<UILabel> MessageLabel;
    Ref<UILabel> LoadSaveWarning;

    Event<> OnGameLoadedEvent;

    static constexpr float DURATION = 0.18f;
    static constexpr float DELAY = 0.03f;
    static constexpr float CANCEL_MESSAGE_TIME = 3.0f;

    void Show(std::function<void()> aOnUIClosed);
    void Close();
    void OnCloseButtonClicked();
    void OnSaveButtonClicked();
    void OnLoadButtonClicked();
    void OnContinueButtonClicked();
    void OnCancelButtonClicked();
    bool IsOpen() const { return mOpened; }
    void SetTexture(GameServiceInterface::Picture aTexture) { mTexture = std::move(aTexture); }
    void PlayButtonSound();
    void ShowConfirmationDialog(float aDuration, float aDelay, std::function<void()> aOnComplete);
    void HideConfirmationDialog(float aDuration, float aDelay, std::function<void()> aOnComplete);
    void Testing() { OnGameLoadedEvent.Invoke(); }

    // The local date and time as the panel shows it.
    static std::string NowText();

    void Start() override;
    UISaveLoad();
    ~UISaveLoad() override;

private:
    void EnsureStarted();
    void FillLocalColumn();
    void SetCloudColumn(const GameServiceInterface::Preview& aPreview);
    void SetMessage(const std::string& aText);
    void SetButtonsActive(bool aActive);
    void OnSavedGameOpened(std::optional<GameServiceInterface::Preview> aPreview, const std::string& aStatus);
    void SaveGame();
    void LoadGame();
    void BackToChoosing();

    std::unique_ptr<PositionAnimatedEnable> mRootWidgetAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mFilterSpriteAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mConfirmationDialogAnimEn;
    std::unique_ptr<FadeAnimatedEnable> mSaveLoadDialogAnimEn;
    std::function<void()> mOnCloseAction;
    MenuSoundRef mSound;
    bool mSaveOperationSelected = false;
    GameServiceInterface::Picture mTexture;
    GameServiceInterface::Picture mFrameCover;
    bool mOpened = false;
    bool mStarted = false;
    // Each opening has its own number: an answer to an earlier opening changes nothing.
    std::uint64_t mOpening = 0;
    DelayedInvoke mMessageReset;
};

} // namespace vel
