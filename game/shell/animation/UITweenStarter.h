#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweener.h"

#include <vector>

namespace vel
{

// Replays the tween components of its object every time the object is shown.
class UITweenStarter : public Behaviour
{
public:
    // Scene data; when empty, every tween component on the same object.
    std::vector<Ref<UITweener>> tweens;

    void Awake() override;
    void OnEnable() override;
};

} // namespace vel
