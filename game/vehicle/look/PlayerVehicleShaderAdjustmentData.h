#pragma once

#include "game/shell/singletons/ZQVSinglePrefab.h"

#include <memory>

namespace vel
{

class Cubemap;
class Texture;

// The pictures every drivable car's glass and reflections share: the window textures of the
// inside, outside and garage views and the garage's cube map. Made from the stored template
// of this name when the scene has none.
class PlayerVehicleShaderAdjustmentData : public ZQVSinglePrefab<PlayerVehicleShaderAdjustmentData>
{
public:
    // Kept for the track scenes' authoring; the road pieces carry the cube maps cars use.
    std::shared_ptr<Cubemap> DayCityCubemap;
    std::shared_ptr<Cubemap> NightCityCubemap;
    std::shared_ptr<Cubemap> DayHighwayCubemap;
    std::shared_ptr<Cubemap> NightHighwayCubemap;
    std::shared_ptr<Cubemap> DayDesertCubemap;
    std::shared_ptr<Cubemap> NightDesertCubemap;
    std::shared_ptr<Cubemap> GarageCubemap;
    std::shared_ptr<Texture> GlassMainTexExterrior;
    std::shared_ptr<Texture> GlassAlphaTexExterrior;
    std::shared_ptr<Texture> GlassMainTexInterrior;
    std::shared_ptr<Texture> GlassAlphaTexInterrior;
    std::shared_ptr<Texture> GlassMainTexGarage;
    std::shared_ptr<Texture> GlassAlphaTexGarage;
};

} // namespace vel
