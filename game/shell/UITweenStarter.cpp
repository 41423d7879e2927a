/*
 * Keeps an object's tween components disabled until the object is enabled, then replays them from
 * the beginning. Awake gathers them only if the list is empty.
 */
#include "game/shell/UITweenStarter.h"

#include "engine/core/GameObject.h"
#include "game/shell/IUITweenComponentInterface.h"

namespace vel
{

void UITweenStarter::Awake()
{
    if (tweens.empty())
        for (Behaviour* behaviour : GetGameObject()->GetComponents<Behaviour>())
            if (dynamic_cast<IUITweenComponentInterface*>(behaviour))
                tweens.emplace_back(behaviour);
    // None plays on its own.
    for (const Ref<Behaviour>& tween : tweens)
        if (Behaviour* live = tween.Get())
            live->SetEnabled(false);
}

void UITweenStarter::OnEnable()
{
    for (const Ref<Behaviour>& tween : tweens)
    {
        Behaviour* live = tween.Get();
        // A destroyed entry gives null here, and casting null gives null, so one test covers both
        // that and a missing interface.
        auto* playable = dynamic_cast<IUITweenComponentInterface*>(live);
        if (!playable)
            continue;
        live->SetEnabled(true);
        playable->ResetToBeginning();
        playable->PlayForward();
    }
}

} // namespace vel
