#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace vel
{

class ZQVTimer;

// The overtake combo badge: the count from 2 on, and a radial fill that runs down with the
// combo window; it leaves when the window ends.
class UIOvertakeCombo : public Behaviour
{
public:
    static constexpr float ANIMATION_TIME = 0.2f;

    // Scene references.
    Ref<GameObject> ComboWidget;
    Ref<UILabel> ComboLabel;
    Ref<UISprite> ComboSprite;

    void Start() override;
    void Update() override;

    void SetCombo(int aCombo, ZQVTimer* aTimer);
    // Hides the combo when the timer runs out; the first call subscribes (the race's start, so
    // the first combo mid-race subscribes nothing).
    void Follow(ZQVTimer* aTimer);
    void Show();
    void Hide();

    bool Active() const { return mActive; }
    const std::string& ComboText() const { return mComboText; }
    float Fill() const { return mFill; }
    // The fill of a window: time left over its length, 0 for a window of no length.
    static float FillOf(float aValue, float aInterval);

private:
    bool TimerAlive() const;

    ZQVTimer* mTimer = nullptr;
    Ref<Behaviour> mTimerOwner;
    bool mActive = false;
    std::string mComboText;
    float mFill = 0.0f;
};

} // namespace vel
