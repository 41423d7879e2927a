#pragma once

#include <array>

#include "game/data/VehiclePerformanceData.h"

namespace vel
{

// Static configuration constants in nested groups.
struct Config
{
    struct Game
    {
        static constexpr float TimeScale = 1.2f;
        static constexpr float HighSpeedThrehsold = 100.0f;
        static constexpr float GroundHeight = 0.0f;
        static constexpr std::array<float, 4> Lines = {-4.94f, -1.67f, 1.67f, 4.94f};
        static inline VehiclePerformanceData PlayerVehiclePerformancedata{};

        struct Graphics
        {
            static inline bool MirrorsEnabled = true;
        };
        struct Controllers
        {
            enum class EControllerType
            {
                eTilt = 0,
                eButtons = 1,
                eWheel = 2
            };
        };
    };

    struct GameUtils
    {
        // True in the garage scenes (build index 0, 1 or 8).
        static bool IsGarageScene();
    };
};

} // namespace vel
