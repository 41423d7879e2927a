#pragma once

namespace vel
{

// The race camera's modes; 1 to 4 are the player's views and the stored camera setting.
enum class ECameraMode
{
    Nothing = 0,
    Overhead = 1,
    Outside = 2,
    Inside = 3,
    Hood = 4,
    GameOver = 5
};

} // namespace vel
