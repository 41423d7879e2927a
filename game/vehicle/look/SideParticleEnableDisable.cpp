/*
 * Matches one object's active state to the camera view every frame, calling SetActive only when
 * the two differ.
 */
#include "game/vehicle/look/SideParticleEnableDisable.h"

#include "engine/core/GameObject.h"
#include "game/data/PlayerData.h"

namespace vel
{

void SideParticleEnableDisable::Update()
{
    Transform* node = EnableDisableObject.Get();
    if (node == nullptr)
        return;
    const bool shown = PlayerData::Instance().CameraView() != ECameraMode::Inside;
    if (node->GetGameObject()->ActiveSelf() != shown)
        node->GetGameObject()->SetActive(shown);
}

} // namespace vel
