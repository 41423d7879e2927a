#pragma once

#include "engine/core/Event.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/shell/dialogs/SlidingDialog.h"

#include <functional>
#include <string>

namespace vel
{

// The prompt asking the player to rate the game: opens by itself after enough games and
// remembers the answer (ask again later, or never).
class RateUsMenuManager : public SlidingDialog, public IMenuDialogInterface
{
public:
    using Action = std::function<void()>;

    static constexpr int GAMES_BEFORE_PROMPT = 10;
    static constexpr float AUTO_OPEN_DELAY = 1.0f;
    static constexpr float AUTO_OPEN_TIME = 0.18f;

    // Scene data: the store page.
    std::string StoreLink;

    Event<> OnClosedEvent;

    bool IsRateUsEnabled() const;
    void WarnForRateUs();
    void FadeInUI(float aTime, float aDelay, Action aOnComplete);
    void FadeOutUI(float aTime, float aDelay, Action aOnComplete);
    void OnRateButtonClicked();
    void OnLaterButtonClicked();
    void OnNeverButtonClicked();

    // IMenuDialogInterface.
    bool IsOpen() const override { return SlidingDialog::IsOpen(); }
    void FadeInUI(float aDuration, float aDelay) override { FadeInUI(aDuration, aDelay, {}); }
    void OnCloseButtonClicked() override;

private:
    void Answer(Action aEffect);
};

} // namespace vel
