/*
 * Writes the player's figures and state into the menu view's widgets. The three balance setters
 * share one path: CountTo updates the label, either directly or through a counter kept per
 * balance, and then the matching sound is played if asked for. The other setters write straight to
 * their widgets. Widgets are looked up through the view on each call and skipped when absent, so a
 * scene may leave some out.
 */
#include "game/frontend/menu/MenuCounters.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/race/PointsCounter.h"
#include "game/shell/controls/ToggleOnOff.h"

#include <charconv>

namespace vel
{

// Only a reference is kept, so the view must outlive this object.
MenuCounters::MenuCounters(MenuManager& aView) : mView(aView) {}

// Defined here because the header only forward-declares PointsCounter, and destroying the
// unique_ptr array needs the full type.
MenuCounters::~MenuCounters() = default;

// Shows a balance in a label, counting up or down from the number now displayed when an effect is
// wanted, and otherwise going straight to the value.
void MenuCounters::CountTo(ECounter aCounter, UILabel* aLabel, int aValue, bool aWithEffect,
                           float aAnimationTime)
{
    if (!aLabel)
        return;
    // The enum value is the array index, so the array size must grow with the enum. The slot is
    // taken by reference so that a counter made below stays in it.
    std::unique_ptr<PointsCounter>& counter = mCounters[static_cast<std::size_t>(aCounter)];
    float from = static_cast<float>(aValue);
    float time = 0.0f;
    if (aWithEffect)
    {
        int parsed = 0;
        const std::string& text = aLabel->Text();
        // The whole text must be a plain integer for the count to start there. With "1200" shown
        // and 1500 passed, it runs from 1200 to 1500. Text such as "1,200" stops at the comma, and
        // empty or out-of-range text gives an error, so those start from 0.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        from = error == std::errc{} && end == text.data() + text.size() ? static_cast<float>(parsed) : 0.0f;
        time = aAnimationTime;
    }
    else if (!counter)
    {
        // No counter has ever run on this label, so none can overwrite the text later and none
        // needs to be made.
        aLabel->SetText(std::to_string(aValue));
        return;
    }
    // One counter per label, restarted by every new balance: a count still running never
    // lands after the newer value (a start at the end value stops it at once).
    const auto format = PointsCounter::EPointsCounterFormat::INTEGER;
    if (counter)
        counter->Init("", aLabel, format, from, static_cast<float>(aValue), time, {});
    else
        counter = std::make_unique<PointsCounter>("", aLabel, format, from, static_cast<float>(aValue), time,
                                                  PointsCounter::Action{});
}

void MenuCounters::SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    // The sound below does not depend on the label or the effect: it plays for the given time even
    // if the label is missing or the number jumps.
    CountTo(ECounter::eCash, mView.CashLabel.Get(), aCash, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mView.mSound.Get())
            sound->PlayCashSound(aAnimationTime);
}

void MenuCounters::SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    CountTo(ECounter::eGold, mView.CoinLabel.Get(), aGold, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mView.mSound.Get())
            sound->PlayGoldSound(aAnimationTime);
}

void MenuCounters::SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    CountTo(ECounter::eCredits, mView.CreditsLabel.Get(), aCredits, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mView.mSound.Get())
            sound->PlayCreditsSound(aAnimationTime);
}

void MenuCounters::SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName)
{
    // The picture and the name are independent, so either can be updated alone. A non-null pointer
    // to an empty name does clear the label.
    if (aAvatar)
        if (UITexture* texture = mView.PlayerAvatarTexture.Get())
            texture->SetImage(std::move(aAvatar));
    if (aPlayerName)
        if (UILabel* label = mView.PlayerNameLabel.Get())
            label->SetText(*aPlayerName);
}

void MenuCounters::SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer)
{
    auto show = [](const Ref<UILabel>& aLabel, int aValue)
    {
        // Scores below 1 count as not set: 0 shows "-", 1 shows "1".
        if (UILabel* live = aLabel.Get())
            live->SetText(aValue < 1 ? std::string("-") : std::to_string(aValue));
    };
    show(mView.OneWayHighScore, aOneWay);
    show(mView.TwoWayHighScore, aTwoWay);
    show(mView.RandomMultiplayerHighScore, aRandomMultiplayer);
    show(mView.InviteMultiplayerHighScore, aInviteMultiplayer);
}

void MenuCounters::SetNitroUsage(bool aEnabled)
{
    // The same setting has a switch on two screens; both are set so they cannot disagree.
    if (ToggleOnOff* carrier = mView.CarrierNitroOnOff.Get())
        carrier->SetState(aEnabled);
    if (ToggleOnOff* options = mView.OptionsNitroOnOff.Get())
        options->SetState(aEnabled);
}

void MenuCounters::SetDailyBonusAnimationEnabled(bool aEnabled)
{
    if (Behaviour* animation = mView.DailyBonusButtonAnimation.Get())
        animation->SetEnabled(aEnabled);
}

void MenuCounters::SetSearching(const std::string& aText, bool aSearching)
{
    // The text is replaced even when the search stops, so an empty string clears the old message.
    if (UILabel* label = mView.MultiplayerSearchingLabel.Get())
        label->SetText(aText);
    for (const Ref<Behaviour>* spinner :
         {&mView.MultiplayerSearchAnimation1, &mView.MultiplayerSearchAnimation2})
        if (Behaviour* live = spinner->Get())
            live->SetEnabled(aSearching);
}

} // namespace vel
