#pragma once

#include <string_view>

namespace vel
{

// The six track scenes, registered under their names after "Menu": "Highway", "Desert",
// "City" and their "Night" variants. Each holds the level's road tiles, the road and traffic
// managers, the sun, the camera and the car.
namespace TrackScenes
{

inline constexpr int FIRST_BUILD_INDEX = 2;

void Register();
// Builds the track scene of that name into the active scene.
void Build(std::string_view aName);

} // namespace TrackScenes

} // namespace vel
