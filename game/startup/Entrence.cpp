/*
 * Runs the start-up scene as a chain of callbacks: the logo fades in, stands and fades out, then
 * the consent stage goes on to the menu load, directly or after the privacy dialog. Awake has to
 * run before Start, because it makes the fade object that Start shows. Beside the chain, Update
 * feeds the menu's preparation and the back button. Callbacks hold a Ref and look the object up
 * again when they fire, so a late one touches nothing of a scene that has gone.
 */
#include "game/startup/Entrence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/data/PlayerData.h"
#include "game/data/ZQVStringKeys.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/startup/GameLoader.h"

#include <algorithm>
#include <array>

namespace vel
{
namespace
{
// Codes are compared whole, case included: "de" gives German, while "DE" or "de-AT" matches no
// entry and gives English.
struct SystemLanguage
{
    std::string_view mCode;
    ELanguage mLanguage;
};

// Brazil's Portuguese is never chosen here: the system reports one Portuguese.
constexpr std::array<SystemLanguage, 6> SYSTEM_LANGUAGES = {{{"tr", ELanguage::eTurkish},
                                                             {"de", ELanguage::eGerman},
                                                             {"fr", ELanguage::eFrench},
                                                             {"es", ELanguage::eSpanish},
                                                             {"pt", ELanguage::ePortuguesePortugal},
                                                             {"ru", ELanguage::eRussian}}};
} // namespace

ELanguage Entrence::LanguageForSystem(std::string_view aCode)
{
    for (const SystemLanguage& entry : SYSTEM_LANGUAGES)
        if (entry.mCode == aCode)
            return entry.mLanguage;
    return ELanguage::eEnglish;
}

void Entrence::Awake()
{
    mZQVGamesAE = std::make_unique<FadeAnimatedEnable>(ZQVGames.Get(), 0.0f);
    mZQVGamesAE->Hide(0.0f, 0.0f);
    PlayerData& data = PlayerData::Instance();
    if (data.FirstPlayedVersion() == FIRST_RUN_VERSION)
        data.SetLanguage(LanguageForSystem(Device::SystemLanguage()));
}

void Entrence::Start()
{
    // Caps the credit for the window's opening at the lead-in. Opened in 0.1 s: the fade-in waits
    // 0.15 s and the hold timer runs 3.4 s. Opened in 2 s: counted as 0.25, so the fade-in starts
    // at once and the timer runs 3.25 s.
    const float opened = std::clamp(mOpeningTime, 0.0f, LOGO_SHOW_DELAY);
    // The value is static and outlives this object; cleared, it cannot shorten the logo of a later
    // Start.
    mOpeningTime = 0.0f;
    mZQVGamesAE->Show(LOGO_FADE_TIME, LOGO_SHOW_DELAY - opened);
    // Back-dated by the same amount, so that Update's window and the hold timer count from one
    // moment.
    mLogoStart = Time::RealtimeSinceStartup() - opened;
    Ref<Entrence> self(this);
    DelayedInvoke(*this, LOGO_HOLD_TIME - opened,
                  [self]
                  {
                      Entrence* live = self.Get();
                      if (!live)
                          return;
                      // With consent given there is no dialog: the menu's load runs under the
                      // logo's fade-out and activates as soon as the consent stage is reached.
                      if (PlayerData::Instance().PrivacyPolicyAccepted())
                          GameLoader::Instance().PreloadMenu();
                      live->mZQVGamesAE->Hide(LOGO_FADE_TIME, 0.0f,
                                              [self]
                                              {
                                                  if (Entrence* after = self.Get())
                                                      DelayedInvoke(*after, CONSENT_DELAY,
                                                                    [self]
                                                                    {
                                                                        if (Entrence* consent = self.Get())
                                                                            consent->PrivacyDialogStage();
                                                                    });
                                              });
                  });
}

void Entrence::Update()
{
    // While the logo stands still, one piece of the menu's preparation a frame.
    const double shown = Time::RealtimeSinceStartup() - mLogoStart;
    // The time tests come before Step, so no piece is begun once the fade-out is due. Pieces left
    // at 3.5 s stay undone; a finished preparation is freed, and the null test then ends the work.
    if (mMenuPreparation && shown >= MENU_PREPARATION_TIME && shown < LOGO_HOLD_TIME &&
        !mMenuPreparation->Step())
        mMenuPreparation.reset();
    if (!Input::BackPressed())
        return;
    UIMessageBox& box = UIMessageBox::Instance();
    PrivacyDialog* dialog = mPrivacyDialog.Get();
    // The message box goes first: the link question is opened from the privacy dialog, so back
    // closes the question and leaves the dialog for the next press.
    if (box.Showing())
        box.OnCloseButtonClicked();
    else if (dialog && dialog->IsOpen())
        dialog->OnQuitButtonClicked();
}

void Entrence::PrivacyDialogStage()
{
    if (PlayerData::Instance().PrivacyPolicyAccepted())
    {
        ActivateServicesAndLoadMenu();
        return;
    }
    PrivacyDialog* dialog = mPrivacyDialog.Get();
    if (!dialog)
    {
        Log::Error("Entrence: no privacy dialog; going on without consent");
        ActivateServicesAndLoadMenu();
        return;
    }
    Ref<Entrence> self(this);
    dialog->FadeInUI(
        DIALOG_TIME, 0.0f, {},
        [self]
        {
            // Stored before the object is looked up, so the consent is kept even if the scene has
            // gone by then.
            PlayerData::Instance().SetPrivacyPolicyAccepted(true);
            if (Entrence* live = self.Get())
                live->ActivateServicesAndLoadMenu();
        },
        [self]
        {
            if (Entrence* live = self.Get())
                live->ReadPrivacyPolicy();
        });
}

void Entrence::ActivateServicesAndLoadMenu()
{
    if (GameObject* adverts = AdvertNetworkObject.Get())
        adverts->SetActive(true);
    if (GameObject* analytics = AnalyticsObject.Get())
        analytics->SetActive(true);
    UILoadingScene* overlay = LoadingScene.Get();
    GameLoader::Instance().LoadMenu(overlay ? overlay->LoadingAction() : UILoadingScene::ProgressAction{},
                                    false);
}

void Entrence::ReadPrivacyPolicy()
{
    std::string link = PrivacyPolicyLink;
    if (link.empty())
        link = ZQVStringKeys::Instance().PrivacyPolicyLink;
    if (link.empty())
        link = DEFAULT_PRIVACY_POLICY_LINK;
    // The link is captured by value, because the answer comes after this function has returned and
    // its local string is gone.
    UIMessageBox::Instance().ShowWithTwoButton(
        "",
        LocalizedStringBuilder::LeaveToReadPrivacy() + "\n\n" + LocalizedStringBuilder::DoYouWantToContinue(),
        LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(), [link] { Device::OpenUrl(link); }, {},
        {}, false);
}

} // namespace vel
