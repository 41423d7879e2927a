/*
 * Shows the overtake combo count with a sprite that follows the time left on the combo timer.
 * SetCombo sets the text and visibility, Follow attaches to the timer once, and Update copies its
 * fill while the display is active.
 */
#include "game/race/UIOvertakeCombo.h"

#include <algorithm>
#include <cmath>

#include "game/race/GameManager.h"
#include "game/shell/time/ZQVTimer.h"

namespace vel
{

float UIOvertakeCombo::FillOf(float aValue, float aInterval)
{
    // Written as a negation so that a NaN interval is refused along with zero and negative ones. A
    // value of 1.5 in an interval of 3 gives 0.5.
    if (!(aInterval > 0.0f) || !std::isfinite(aValue))
        return 0.0f;
    return std::clamp(aValue / aInterval, 0.0f, 1.0f);
}

void UIOvertakeCombo::Start()
{
    if (GameObject* widget = ComboWidget.Get())
        widget->SetActive(false);
}

// A non-null mTimer only says that one was given; mTimerOwner tells whether its owner still
// exists, so check this before reading the timer.
bool UIOvertakeCombo::TimerAlive() const
{
    return mTimer != nullptr && mTimerOwner;
}

void UIOvertakeCombo::SetCombo(int aCombo, ZQVTimer* aTimer)
{
    Follow(aTimer);
    mComboText = std::to_string(aCombo);
    if (UILabel* label = ComboLabel.Get())
        label->SetText(mComboText);
    // A single overtake is no combo: 1 hides the display, 2 shows it.
    if (aCombo > 1)
        Show();
    else
        Hide();
}

void UIOvertakeCombo::Follow(ZQVTimer* aTimer)
{
    // The first timer is kept and later ones are ignored, so the tick handler is added once.
    if (mTimer == nullptr && aTimer != nullptr)
    {
        // The combo timer belongs to the race controller: read only while it lives.
        mTimer = aTimer;
        if (!GameManager::IsDestroyed())
            mTimerOwner = &GameManager::Instance();
        // The handler may outlive this component, so it holds a Ref and checks it instead of
        // capturing this.
        Ref<UIOvertakeCombo> self(this);
        mTimer->OnTick().Add(
            [self]
            {
                if (UIOvertakeCombo* live = self.Get())
                    live->Hide();
            });
    }
}

void UIOvertakeCombo::Show()
{
    mActive = true;
    if (GameObject* widget = ComboWidget.Get())
        widget->SetActive(true);
}

void UIOvertakeCombo::Hide()
{
    mActive = false;
    if (GameObject* widget = ComboWidget.Get())
        widget->SetActive(false);
}

void UIOvertakeCombo::Update()
{
    if (mActive && TimerAlive())
    {
        mFill = FillOf(mTimer->Value(), mTimer->Interval());
        if (UISprite* sprite = ComboSprite.Get())
            sprite->SetFillAmount(mFill);
    }
}

} // namespace vel
