#pragma once

namespace vel::GaugeBindings
{

// Makes the gauges' values reachable by name ("AnalogGauge.Value", "Speedometer.Speed", ...)
// for the output-channel nodes. Safe to call again.
void Register();

} // namespace vel::GaugeBindings
