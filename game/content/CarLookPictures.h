#pragma once

#include <memory>

namespace vel
{

class Cubemap;
class Texture;

// The pictures a drivable car's glass and reflections share, painted by code, and the template
// of the data object that hands them out (PlayerVehicleShaderAdjustmentData).
namespace CarLookPictures
{

enum class EGlassView
{
    eExterior,
    eInterior,
    eGarage
};

// Window tint (bottom row first, the shade band at the top) and how much of the view it takes.
std::shared_ptr<Texture> GlassMain(EGlassView aView);
std::shared_ptr<Texture> GlassAlpha(EGlassView aView);
// The showroom around the turntable: dark walls, their light strips and the ceiling's panels.
std::shared_ptr<Cubemap> GarageCube();

// Registers the data object's template (a second call changes nothing).
void RegisterTemplates();

} // namespace CarLookPictures

} // namespace vel
