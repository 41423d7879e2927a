#pragma once

namespace vel
{

// What a view clears before it draws: the renderer acts on it, a camera chooses it.
enum class ECameraClearFlags
{
    eSkybox,
    eSolidColor,
    eDepth,
    eNothing
};

} // namespace vel
