/*
 * Each update turns the object by Speed times the unscaled frame time: at -180, half a second
 * gives a quarter turn.
 */
#include "game/frontend/menu/RotateAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vel
{

void RotateAnimation::Update()
{
    Transform* transform = GetTransform();
    transform->SetLocalRotation(transform->LocalRotation() *
                                Quaternion::Euler(0.0f, 0.0f, Speed * Time::UnscaledDeltaTime()));
}

} // namespace vel
