/*
 * Drives the cloud-save panel. Show slides it in and asks the game services for a saved game; the
 * answer closes the panel, saves straight away when there is nothing to preview, or fills the
 * cloud column and enables the save and load buttons. Those buttons only record the choice and
 * open the confirmation, and Continue then runs SaveGame or LoadGame. Service answers arrive in
 * callbacks that hold a Ref, so a panel that is gone by then is skipped. Labels, objects and
 * animators may be absent and are checked before use.
 */
#include "game/services/UISaveLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleInfo.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/GameServicesGooglePlay.h"
#include "game/services/ServiceScreens.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/dialogs/DialogPlacement.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace vel
{

namespace
{
void SetText(const Ref<UILabel>& aLabel, const std::string& aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}

std::string TextOf(const Ref<UILabel>& aLabel)
{
    const UILabel* label = aLabel.Get();
    return label ? label->Text() : std::string();
}

void SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}

// Gives null for a missing widget, which is why the callers test each animator before using it.
template <class TAnimator> std::unique_ptr<TAnimator> FadeOf(const Ref<UIRect>& aWidget)
{
    UIRect* widget = aWidget.Get();
    return widget ? std::make_unique<TAnimator>(widget, 0.0f) : nullptr;
}
} // namespace

UISaveLoad::UISaveLoad() = default;
UISaveLoad::~UISaveLoad() = default;

// Local time as day/month/year and a 24-hour clock: 19 characters with a four-digit year, well
// inside the 32-byte buffer. The same text serves the local column and the date stamped on a save.
std::string UISaveLoad::NowText()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

void UISaveLoad::Start()
{
    EnsureStarted();
}

// Runs once, from Start or from a Show that comes first. The flag keeps a later Start from hiding
// a panel that is already open and from dropping its close action.
void UISaveLoad::EnsureStarted()
{
    if (mStarted)
        return;
    mStarted = true;
    mOnCloseAction = nullptr;
    if (UIRect* root = RootWidget.Get())
        mRootWidgetAnimEn =
            std::make_unique<PositionAnimatedEnable>(root, DialogPlacement::HiddenOffset(*root));
    mFilterSpriteAnimEn = FadeOf<FadeAnimatedEnable>(FilterSprite);
    mConfirmationDialogAnimEn = FadeOf<FadeAnimatedEnable>(ConfirmationDialog);
    mSaveLoadDialogAnimEn = FadeOf<FadeAnimatedEnable>(SaveLoadDialog);
    if (GameObject* sound = SoundController.Get())
        mSound = MenuSoundRef(sound->GetTransform());
    if (mConfirmationDialogAnimEn)
        mConfirmationDialogAnimEn->Hide(0.0f, 0.0f);
    if (mSaveLoadDialogAnimEn)
        mSaveLoadDialogAnimEn->Show(0.0f, 0.0f);
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Hide(0.0f, 0.0f, {}, {}, -1, true);
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Hide(0.0f, 0.0f);
}

void UISaveLoad::Show(std::function<void()> aOnUIClosed)
{
    // Must come first: the setup clears the close action stored below and hides the root that is
    // shown further down.
    EnsureStarted();
    // Without a cover picture of its own the save shows the game as it was before the panel.
    if (!mTexture)
        mFrameCover = std::make_shared<const Image>(GameServicesGooglePlay::CaptureFrame());
    mOnCloseAction = std::move(aOnUIClosed);
    if (mConfirmationDialogAnimEn)
        mConfirmationDialogAnimEn->Hide(0.0f, 0.0f);
    if (mSaveLoadDialogAnimEn)
        mSaveLoadDialogAnimEn->Show(0.0f, 0.0f);
    SetButtonsActive(false);
    FillLocalColumn();
    SetMessage(LocalizedStringBuilder::ReadingDataFromCloud());
    for (const Ref<UILabel>* label :
         {&CloudDate, &CloudCash, &CloudGold, &CloudCars, &CloudMultilayerRaceCoin})
        SetText(*label, "-");
    mOpened = true;
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Show(DURATION, DELAY);
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Show(DURATION, DELAY, {}, {}, 1, true);
    // Numbers this opening so that a late answer to an earlier one is ignored: if the panel is
    // reopened while request 1 is pending, mOpening becomes 2 and the callback holding 1 does
    // nothing.
    const std::uint64_t opening = ++mOpening;
    Ref<UISaveLoad> self(this);
    GameServiceInterface::Instance().ShowSaveGameUI(
        [self, opening](std::optional<GameServiceInterface::Preview> aPreview, std::string aStatus)
        {
            UISaveLoad* panel = self.Get();
            if (panel && panel->mOpened && opening == panel->mOpening)
                panel->OnSavedGameOpened(std::move(aPreview), aStatus);
        });
}

void UISaveLoad::OnSavedGameOpened(std::optional<GameServiceInterface::Preview> aPreview,
                                   const std::string& aStatus)
{
    if (aStatus != "success")
    {
        // A saved game that cannot be read says so; a picker closed by the player says nothing.
        if (aStatus == "error")
            ServiceScreens::BuildToast(LocalizedStringBuilder::LoadingFailedToCloud());
        Close();
        return;
    }
    // Success without a preview leaves nothing to compare or load, so the current progress is
    // written at once, without the confirmation step.
    if (!aPreview)
    {
        SaveGame();
        return;
    }
    SetCloudColumn(*aPreview);
    SetButtonsActive(true);
    SetMessage(LocalizedStringBuilder::YouCanLoadSave());
}

// The panel counts as open until the root has finished hiding, and the close action runs only
// then. With no root animator the same steps run immediately.
void UISaveLoad::Close()
{
    if (mFilterSpriteAnimEn)
        mFilterSpriteAnimEn->Hide(DURATION, DELAY);
    auto closed = [self = Ref<UISaveLoad>(this)]
    {
        UISaveLoad* panel = self.Get();
        if (!panel)
            return;
        panel->mOpened = false;
        // Taken out of the member before the call, so it runs once even if Close is called twice,
        // and an action that calls Show again can store a new one without losing it.
        if (auto action = std::exchange(panel->mOnCloseAction, nullptr))
            action();
    };
    if (mRootWidgetAnimEn)
        mRootWidgetAnimEn->Hide(DURATION, DELAY, closed, {}, -1, true);
    else
        closed();
}

void UISaveLoad::OnCloseButtonClicked()
{
    PlayButtonSound();
    Close();
}

void UISaveLoad::PlayButtonSound()
{
    mSound.PlayButtonSound();
}

// Reads the live progress, so LoadGame calls it again after a restore. SaveGame takes its car
// count from the label written here.
void UISaveLoad::FillLocalColumn()
{
    PlayerData& player = PlayerData::Instance();
    SetText(LocalMultilayerRaceCoin, std::to_string(player.MultiPlayerRaceCoin()));
    SetText(LocalDate, NowText());
    SetText(LocalCash, std::to_string(player.Cash()));
    SetText(LocalGold, std::to_string(player.Gold()));
    SetText(LocalCars, std::to_string(PlayerData::VehicleInfo::GetOwnedVehicleCount(false)));
}

// The preview order is cash, gold, cars, date, race coin. SaveGame builds a preview of its own in
// this order, so a change to one must be made in the other.
void UISaveLoad::SetCloudColumn(const GameServiceInterface::Preview& aPreview)
{
    SetText(CloudMultilayerRaceCoin, aPreview[4]);
    SetText(CloudDate, aPreview[3]);
    SetText(CloudCars, aPreview[2]);
    SetText(CloudGold, aPreview[1]);
    SetText(CloudCash, aPreview[0]);
}

void UISaveLoad::SetMessage(const std::string& aText)
{
    SetText(MessageLabel, aText);
}

void UISaveLoad::SetButtonsActive(bool aActive)
{
    SetActive(SaveButton, aActive);
    SetActive(LoadButton, aActive);
}

void UISaveLoad::OnSaveButtonClicked()
{
    PlayButtonSound();
    mSaveOperationSelected = true;
    SetText(LoadSaveWarning,
            LocalizedStringBuilder::CloudToLocal() + " " + LocalizedStringBuilder::PressContinueToConfirm());
    // The arrow points from the side that is copied: this device to the saved game.
    if (UISprite* arrow = ConfirmationArrowSprite.Get())
        arrow->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (mSaveLoadDialogAnimEn)
        mSaveLoadDialogAnimEn->Hide(0.0f, 0.0f);
    ShowConfirmationDialog(DURATION, DELAY, {});
}

void UISaveLoad::OnLoadButtonClicked()
{
    PlayButtonSound();
    mSaveOperationSelected = false;
    SetText(LoadSaveWarning,
            LocalizedStringBuilder::LocalToCloud() + " " + LocalizedStringBuilder::PressContinueToConfirm());
    // A negative x scale mirrors the arrow, as the copy now runs from the saved game to this
    // device. Both handlers set the scale, because the sprite keeps the last one.
    if (UISprite* arrow = ConfirmationArrowSprite.Get())
        arrow->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    if (mSaveLoadDialogAnimEn)
        mSaveLoadDialogAnimEn->Hide(0.0f, 0.0f);
    ShowConfirmationDialog(DURATION, DELAY, {});
}

// The request is issued first and the dialogs then switch back; the outcome appears in the message
// label when the service answers.
void UISaveLoad::OnContinueButtonClicked()
{
    PlayButtonSound();
    if (mSaveOperationSelected)
        SaveGame();
    else
        LoadGame();
    BackToChoosing();
}

void UISaveLoad::OnCancelButtonClicked()
{
    PlayButtonSound();
    SetMessage(LocalizedStringBuilder::Cancelled());
    mMessageReset.InvokeLater(*this, CANCEL_MESSAGE_TIME,
                              [this] { SetMessage(LocalizedStringBuilder::YouCanLoadSave()); });
    BackToChoosing();
}

void UISaveLoad::BackToChoosing()
{
    Ref<UISaveLoad> self(this);
    // The choice dialog starts to fade in only when the confirmation has finished hiding, so the
    // two do not overlap.
    HideConfirmationDialog(DURATION, DELAY,
                           [self]
                           {
                               if (UISaveLoad* panel = self.Get(); panel && panel->mSaveLoadDialogAnimEn)
                                   panel->mSaveLoadDialogAnimEn->Show(DURATION, DELAY);
                           });
}

// Without an animator the completion runs at once, so a sequence waiting on it still goes on.
void UISaveLoad::ShowConfirmationDialog(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    if (mConfirmationDialogAnimEn)
        mConfirmationDialogAnimEn->Show(aDuration, aDelay, std::move(aOnComplete));
    else if (aOnComplete)
        aOnComplete();
}

void UISaveLoad::HideConfirmationDialog(float aDuration, float aDelay, std::function<void()> aOnComplete)
{
    if (mConfirmationDialogAnimEn)
        mConfirmationDialogAnimEn->Hide(aDuration, aDelay, std::move(aOnComplete));
    else if (aOnComplete)
        aOnComplete();
}

void UISaveLoad::SaveGame()
{
    PlayerData& player = PlayerData::Instance();
    // The blob carries the new date; the date stays only when the save goes through.
    const std::string previousDate = player.SavedToCloudDate();
    const std::string date = NowText();
    // The blob is built while the new date is set, and the old date goes back right after. If the
    // stored date is A and the save starts at B, the blob holds B while the player keeps A until
    // the callback reports success.
    player.SetSavedToCloudDate(date);
    const std::vector<std::uint8_t> blob = player.GetSaveGameData();
    player.SetSavedToCloudDate(previousDate);
    const std::string description =
        "Cash : " + std::to_string(player.Cash()) + ", Gold : " + std::to_string(player.Gold()) +
        ", Multiplayer Race Coin : " + std::to_string(player.MultiPlayerRaceCoin()) +
        ", Num of Cars : " + TextOf(LocalCars);
    Ref<UISaveLoad> self(this);
    GameServiceInterface::Instance().SaveGame(
        blob, description, mTexture ? mTexture : mFrameCover,
        [self, date](bool aSaved)
        {
            UISaveLoad* panel = self.Get();
            if (!panel)
                return;
            if (!aSaved)
            {
                panel->SetMessage(LocalizedStringBuilder::SavingFailedToCloud());
                return;
            }
            PlayerData& player = PlayerData::Instance();
            // Applies the captured date, the same one the blob carries, rather than the time of
            // the answer.
            player.SetSavedToCloudDate(date);
            panel->SetCloudColumn({std::to_string(player.Cash()), std::to_string(player.Gold()),
                                   TextOf(panel->LocalCars), player.SavedToCloudDate(),
                                   std::to_string(player.MultiPlayerRaceCoin())});
            panel->SetMessage(LocalizedStringBuilder::SavedSuccessfulyToCloud());
        });
}

void UISaveLoad::LoadGame()
{
    Ref<UISaveLoad> self(this);
    GameServiceInterface::Instance().LoadGameData(
        [self](std::vector<std::uint8_t> aData)
        {
            UISaveLoad* panel = self.Get();
            if (!panel)
                return;
            // Nothing, or a blob that does not restore whole, leaves the progress as it is.
            if (aData.empty() || !PlayerData::Instance().SetSaveGameData(aData))
            {
                panel->SetMessage(LocalizedStringBuilder::LoadingFailedToCloud());
                return;
            }
            // The restored progress is shown before the event goes out, so its listeners run with
            // the player data and the local column already up to date.
            panel->FillLocalColumn();
            panel->SetMessage(LocalizedStringBuilder::LoadedSuccessfulyToCloud());
            panel->OnGameLoadedEvent.Invoke();
        });
}

} // namespace vel
