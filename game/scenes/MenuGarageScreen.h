#pragma once

namespace vel
{

struct MenuScenePanels;

// The garage's part of the menu scene: the showroom made by code (floor, turntable, lights, the
// pivot that the main camera orbits), the contents of the garage panels the menu view slides,
// and the garage panel, car carousel and orbit camera components wired to them.
void BuildMenuGarageScreen(const MenuScenePanels& aPanels);

// The garage camera's field of view on a root of aRootWidth units for the one it has on a 16:9
// screen: a narrower screen opens it so the car stays whole between the side columns.
float GarageFieldOfView(float aRootWidth, float aFieldOfView);

} // namespace vel
