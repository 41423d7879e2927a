#pragma once

#include "engine/ui/UIAtlas.h"

#include <memory>

namespace vel
{

// The two pictures laid over the screen after a fatal crash, drawn by code once and kept:
// the windscreen cracked from one impact point, and the blood the player may choose to see.
namespace CrashPictures
{
inline constexpr int WIDTH = 640;
inline constexpr int HEIGHT = 360;

const std::shared_ptr<UIImage>& CrackedGlass();
const std::shared_ptr<UIImage>& Blood();
} // namespace CrashPictures

} // namespace vel
