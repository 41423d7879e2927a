/*
 * Keeps one process-wide time function and falls back to the engine's frame time while that
 * function is empty.
 */
#include "game/interfaces/RaceClock.h"

#include "engine/core/Time.h"

#include <utility>

namespace vel
{
namespace
{

std::function<float()>& Source()
{
    // Created on first use, so static initialisation order cannot matter.
    static std::function<float()> sSource;
    return sSource;
}

} // namespace

void RaceClock::SetDeltaTimeSource(std::function<float()> aSource)
{
    Source() = std::move(aSource);
}

float RaceClock::DeltaTime()
{
    return Source() ? Source()() : Time::DeltaTime();
}

} // namespace vel
