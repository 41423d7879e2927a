#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>

namespace vel
{

class GameObject;

// A screen of the game services on its own interface root: closes by its close button, the
// back key or an answer, running its close action once (not after an answer).
class UIServiceOverlay : public Behaviour
{
public:
    // Runs aAction (may be empty), then destroys the screen without its close action.
    void Answer(const std::function<void()>& aAction);
    // Runs the close action, then destroys the screen.
    void OnCloseButtonClicked();
    bool IsOpen() const { return !mDone; }
    // True while a screen that closes on the back key is open, and in the frame one closed on
    // it: that press was the screen's, not the scene's under it.
    static bool HasTakenBackKey();
    // Shows a screen kept hidden (HideOnClose) again, its life time counted afresh.
    void Reopen();

    void Update() override;
    void OnDestroy() override;

    std::function<void()> OnCloseAction;
    Ref<GameObject> Root;
    // Seconds of real time after which it closes by itself (toasts); 0 stays open.
    float LifeTime = 0.0f;
    bool CloseOnBackKey = true;
    // Closing hides the root rather than destroying it (a screen shown again and again).
    bool HideOnClose = false;

private:
    void Finish();

    bool mDone = false;
    float mAge = 0.0f;
    static inline std::int64_t sBackKeyFrame = -1;
};

} // namespace vel
