#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace vel
{

class GameObject;
class UILabel;
class UISprite;

// The full-screen overlay of a simulated rewarded video: a plain label saying what it is, a
// countdown in real seconds and a close button. The video has run to its end when the
// countdown reaches 0; closing before that gives no reward. Its own interface root survives
// scene loads; it is destroyed when it closes.
class UISimulatedVideo : public Behaviour
{
public:
    // Builds and shows the overlay. aOnCompleted runs when the countdown reaches 0,
    // aOnClosed(completed) once when the overlay closes.
    static UISimulatedVideo* Open(const std::string& aNetwork, float aSeconds,
                                  std::function<void()> aOnCompleted, std::function<void(bool)> aOnClosed);
    // The overlay on screen, or null.
    static UISimulatedVideo* Current();

    void OnCloseButtonClicked();
    float SecondsLeft() const { return mSecondsLeft; }
    bool IsCompleted() const { return mCompleted; }

    void Update() override;
    void OnDestroy() override;

    // Set by the scene.
    Ref<UILabel> CountdownLabel;
    Ref<UILabel> CloseLabel;
    Ref<UILabel> StatusLabel;
    Ref<UISprite> ProgressFill;
    Ref<GameObject> Root;

private:
    void Refresh();
    void Answer();

    float mDuration = 0.0f;
    float mSecondsLeft = 0.0f;
    bool mCompleted = false;
    bool mAnswered = false;
    std::function<void()> mOnCompleted;
    std::function<void(bool)> mOnClosed;
};

} // namespace vel
