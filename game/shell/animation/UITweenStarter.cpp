/*
 * Gathers an object's tweens, switches them off in Awake, and restarts the live ones whenever
 * OnEnable runs.
 */
#include "game/shell/animation/UITweenStarter.h"

#include "engine/core/GameObject.h"

namespace vel
{

void UITweenStarter::Awake()
{
    if (tweens.empty())
        for (UITweener* tween : GetGameObject()->GetComponents<UITweener>())
            tweens.emplace_back(tween);
    // None plays on its own.
    for (const Ref<UITweener>& tween : tweens)
        if (UITweener* live = tween.Get())
            live->SetEnabled(false);
}

void UITweenStarter::OnEnable()
{
    for (const Ref<UITweener>& tween : tweens)
    {
        UITweener* live = tween.Get();
        if (!live)
            continue;
        live->SetEnabled(true);
        // Rewinding comes before playing, so a tween that finished in an earlier showing starts
        // from its beginning again.
        live->ResetToBeginning();
        live->PlayForward();
    }
}

} // namespace vel
