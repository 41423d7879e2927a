#pragma once

namespace vel
{

// A small scene of the renderer's own parts (road, blocks, sun, spot lights, flares,
// particles, fog, sky) with a camera driving along it; the app shows it while no game
// scene is registered.
void BuildRenderDemoScene();

} // namespace vel
