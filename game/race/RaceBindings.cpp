/*
 * Registers the score multiplier's handler and its integer setter with BindRegistry, so that both
 * can be found by name.
 */
#include "game/race/RaceBindings.h"

#include "engine/core/BindRegistry.h"
#include "game/race/ScoreMultipliedHandler.h"

namespace vel::RaceBindings
{

void Register()
{
    // A function-local static is initialised once, so repeated calls to Register add nothing.
    static const bool REGISTERED = []
    {
        BindRegistry::RegisterType<ScoreMultipliedHandler>("ScoreMultipliedHandler");
        BindRegistry::RegisterMethod<ScoreMultipliedHandler, int>(
            "ScoreMultipliedHandler", "SetMultiplier", "int",
            [](ScoreMultipliedHandler& aHandler, int aMultiplier) { aHandler.SetMultiplier(aMultiplier); });
        return true;
    }();
    (void)REGISTERED;
}

} // namespace vel::RaceBindings
