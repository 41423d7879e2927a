#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace vel
{

// Lets an animation event or a button switch its own object off; the object is on when the
// component first runs.
class GameObjectDisable : public Behaviour
{
public:
    void Start() override { GetGameObject()->SetActive(true); }
    void Disable() { GetGameObject()->SetActive(false); }
};

} // namespace vel
