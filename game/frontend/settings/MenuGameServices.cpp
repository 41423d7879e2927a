/*
 * Keeps the sign-in label in step with the game service and turns button taps into service calls.
 * The label is refreshed at start, on each enable and from the authentication handler. Sign-in and
 * the two service screens are started through a short delay, while signing out happens at once.
 */
#include "game/frontend/settings/MenuGameServices.h"

#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/GameServiceInterface.h"

namespace vel
{

void MenuGameServices::Start()
{
    mSound = MenuSoundRef(SoundController.Get());
    Ref<MenuGameServices> self(this);
    // The handler holds a Ref, not a bare this, and checks it before each call, so a late answer
    // finds no panel instead of a destroyed one.
    mAuthenticatedHandler = GameServiceInterface::Instance().AddAuthenticatedHandler(
        [self](bool aSuccess)
        {
            if (MenuGameServices* live = self.Get())
                live->OnAuthenticated(aSuccess);
        });
    mSubscribed = true;
    OnAuthenticated(GameServiceInterface::Instance().IsAuthenticated());
}

void MenuGameServices::OnEnable()
{
    OnAuthenticated(GameServiceInterface::Instance().IsAuthenticated());
}

void MenuGameServices::OnDestroy()
{
    // Without a Start there is no handler to remove, which the flag records.
    if (mSubscribed)
        GameServiceInterface::Instance().RemoveAuthenticatedHandler(mAuthenticatedHandler);
    mSubscribed = false;
}

void MenuGameServices::OnAuthenticated(bool aSuccess)
{
    if (UILabel* label = LogInLabel.Get())
        label->SetText(aSuccess ? LocalizedStringBuilder::SignOut() : LocalizedStringBuilder::SignIn());
}

void MenuGameServices::OnLogInButtonClicked()
{
    PlayButtonSound();
    GameServiceInterface& services = GameServiceInterface::Instance();
    if (services.IsAuthenticated())
    {
        services.SignOut();
        // The label changes here without waiting for the handler to report the sign-out.
        OnAuthenticated(false);
        return;
    }
    mDelayed.InvokeLater(*this, ACTION_DELAY, [] { GameServiceInterface::Instance().SignIn({}, false); });
}

void MenuGameServices::OnLeaderboardsButtonClicked()
{
    PlayButtonSound();
    if (!GameServiceInterface::Instance().IsAuthenticated())
    {
        // The sign-in does not lead on to the leaderboard; that takes another tap.
        OnLogInButtonClicked();
        return;
    }
    mDelayed.InvokeLater(*this, ACTION_DELAY, [] { GameServiceInterface::Instance().ShowLeaderboardUI(); });
}

void MenuGameServices::OnAchievementsButtonClicked()
{
    PlayButtonSound();
    if (!GameServiceInterface::Instance().IsAuthenticated())
    {
        OnLogInButtonClicked();
        return;
    }
    mDelayed.InvokeLater(*this, ACTION_DELAY, [] { GameServiceInterface::Instance().ShowAchievementsUI(); });
}

} // namespace vel
