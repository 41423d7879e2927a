/*
 * Closes a service screen once, whichever comes first of an answer, the close button, the back
 * key, the end of its life time or its destruction. mDone is the latch the closing paths test and
 * set, and Update stands still while it is set. Reopen lifts it again for a screen that was only
 * hidden.
 */
#include "game/services/UIServiceOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include <utility>

namespace vel
{

void UIServiceOverlay::Answer(const std::function<void()>& aAction)
{
    if (mDone)
        return;
    mDone = true;
    // Dropped before aAction runs, so nothing the action does can set off the close action as
    // well.
    OnCloseAction = nullptr;
    if (aAction)
        aAction();
    Finish();
}

void UIServiceOverlay::OnCloseButtonClicked()
{
    if (mDone)
        return;
    mDone = true;
    if (auto close = std::exchange(OnCloseAction, nullptr))
        close();
    Finish();
}

void UIServiceOverlay::Finish()
{
    GameObject* root = Root.Get();
    if (!root)
        return;
    if (HideOnClose)
        root->SetActive(false);
    else
        Object::Destroy(root);
}

// A closing has emptied OnCloseAction, so the next showing reports its close only if a new one is
// set.
void UIServiceOverlay::Reopen()
{
    mDone = false;
    mAge = 0.0f;
    if (GameObject* root = Root.Get())
        root->SetActive(true);
}

void UIServiceOverlay::Update()
{
    if (mDone)
        return;
    mAge += Time::UnscaledDeltaTime();
    if (LifeTime > 0.0f && mAge >= LifeTime)
        OnCloseButtonClicked();
    else if (CloseOnBackKey && Input::BackPressed())
    {
        // Noted before closing: afterwards IsOpen is false, and only this frame number tells
        // HasTakenBackKey that the press is used up.
        sBackKeyFrame = Time::FrameCount();
        OnCloseButtonClicked();
    }
}

bool UIServiceOverlay::HasTakenBackKey()
{
    if (Input::BackPressed() && sBackKeyFrame == Time::FrameCount())
        return true;
    for (const UIServiceOverlay* overlay : Object::FindObjectsOfType<UIServiceOverlay>())
        if (overlay->IsOpen() && overlay->CloseOnBackKey)
            return true;
    return false;
}

void UIServiceOverlay::OnDestroy()
{
    // Gone without an answer (the run ends): the waiting caller still hears "closed".
    if (!mDone)
    {
        mDone = true;
        if (auto close = std::exchange(OnCloseAction, nullptr))
            close();
    }
}

} // namespace vel
