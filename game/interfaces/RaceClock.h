#pragma once

#include <functional>

namespace vel
{

// The race's frame time, which the player's car, the opponent's puppet, its synchroniser and
// the traffic all step by. The race controller installs its own clock while it lives; without
// one (a scene with no race, a test) it is the engine's frame time.
class RaceClock
{
public:
    // An empty source gives the engine's frame time back.
    static void SetDeltaTimeSource(std::function<float()> aSource);
    static float DeltaTime();
};

} // namespace vel
