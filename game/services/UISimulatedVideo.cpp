/*
 * Counts a simulated video down in unscaled time and reports its end and its closing to the caller
 * of Open. Open stores both callbacks and makes the overlay the current one, then Update runs the
 * countdown and fires the completion once. The close button and OnDestroy both lead to Answer,
 * where mAnswered keeps the closing report to one.
 */
#include "game/services/UISimulatedVideo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/services/ServiceScreens.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{
Ref<UISimulatedVideo>& CurrentOverlay()
{
    static Ref<UISimulatedVideo> sCurrent;
    return sCurrent;
}
} // namespace

UISimulatedVideo* UISimulatedVideo::Open(const std::string& aNetwork, float aSeconds,
                                         std::function<void()> aOnCompleted,
                                         std::function<void(bool)> aOnClosed)
{
    UISimulatedVideo* overlay = ServiceScreens::BuildSimulatedVideo(aNetwork);
    // A negative length counts as 0, so the video completes on its first Update.
    overlay->mDuration = std::max(0.0f, aSeconds);
    overlay->mSecondsLeft = overlay->mDuration;
    overlay->mOnCompleted = std::move(aOnCompleted);
    overlay->mOnClosed = std::move(aOnClosed);
    CurrentOverlay() = overlay;
    overlay->Refresh();
    return overlay;
}

UISimulatedVideo* UISimulatedVideo::Current()
{
    return CurrentOverlay().Get();
}

void UISimulatedVideo::Update()
{
    if (mAnswered || mCompleted)
        return;
    mSecondsLeft = std::max(0.0f, mSecondsLeft - Time::UnscaledDeltaTime());
    if (mSecondsLeft <= 0.0f)
    {
        // Set before the callback, so IsCompleted already reads true inside it.
        mCompleted = true;
        if (mOnCompleted)
            mOnCompleted();
    }
    Refresh();
}

void UISimulatedVideo::Refresh()
{
    if (UILabel* countdown = CountdownLabel.Get())
        countdown->SetText(mCompleted ? "0" : std::to_string(static_cast<int>(std::ceil(mSecondsLeft))));
    if (UILabel* close = CloseLabel.Get())
        close->SetText(mCompleted ? "CLOSE" : "CLOSE - NO REWARD");
    if (UILabel* status = StatusLabel.Get())
        status->SetText(mCompleted ? "[00ff00]REWARD EARNED[-]" : "WATCH TO THE END FOR YOUR REWARD");
    if (UISprite* fill = ProgressFill.Get())
        fill->SetFillAmount(mDuration > 0.0f ? 1.0f - mSecondsLeft / mDuration : 1.0f);
}

void UISimulatedVideo::OnCloseButtonClicked()
{
    if (mAnswered)
        return;
    Answer();
    if (GameObject* root = Root.Get())
        Object::Destroy(root);
}

void UISimulatedVideo::Answer()
{
    mAnswered = true;
    // A later Open may have put a newer overlay here, which must stay. Clearing comes before the
    // callback, so a video opened from inside it remains the current one.
    if (CurrentOverlay() == this)
        CurrentOverlay() = nullptr;
    auto closed = std::move(mOnClosed);
    mOnClosed = nullptr;
    mOnCompleted = nullptr;
    if (closed)
        closed(mCompleted);
}

void UISimulatedVideo::OnDestroy()
{
    // Torn down without a close (the run ends): the network still gets its one answer.
    if (!mAnswered)
        Answer();
}

} // namespace vel
