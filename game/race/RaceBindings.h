#pragma once

namespace vel::RaceBindings
{

// Makes the race interface's components reachable by name for the output-channel nodes.
void Register();

} // namespace vel::RaceBindings
