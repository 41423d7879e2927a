/*
 * Registers each gauge type with the binding registry, together with one float property that
 * forwards to the gauge's setter. Register is the single entry point and does its work once.
 */
#include "game/vehicle/controls/GaugeBindings.h"

#include <string>

#include "engine/core/BindRegistry.h"
#include "game/vehicle/controls/AnalogGauge.h"
#include "game/vehicle/controls/AnalogGaugeLCD.h"
#include "game/vehicle/controls/AnalogGaugeThree.h"
#include "game/vehicle/controls/RPMMeter.h"
#include "game/vehicle/controls/RPMMeterCircular.h"
#include "game/vehicle/controls/RPMMeterLinear.h"
#include "game/vehicle/controls/Speedometer.h"

namespace vel::GaugeBindings
{

namespace
{
// The type is registered before its property. The lambda keeps its own copy of the member pointer,
// so it stays valid after this call returns.
template <class T>
void Gauge(const std::string& aName, const std::string& aProperty, void (T::*aSetter)(float))
{
    BindRegistry::RegisterType<T>(aName);
    BindRegistry::RegisterProperty<T, float>(
        aName, aProperty, [aSetter](T& aGauge, float aValue) { (aGauge.*aSetter)(aValue); });
}
} // namespace

void Register()
{
    // The first type registered below stands for the whole set, so it must stay part of the list
    // for this check to work.
    if (BindRegistry::HasType("RPMMeterCircular"))
        return;
    Gauge<RPMMeterCircular>("RPMMeterCircular", "Value", &RPMMeterCircular::SetValue);
    Gauge<RPMMeter>("RPMMeter", "Value", &RPMMeter::SetValue);
    Gauge<RPMMeterLinear>("RPMMeterLinear", "Value", &RPMMeterLinear::SetValue);
    Gauge<AnalogGauge>("AnalogGauge", "Value", &AnalogGauge::SetValue);
    Gauge<AnalogGaugeLCD>("AnalogGaugeLCD", "Value", &AnalogGaugeLCD::SetValue);
    Gauge<AnalogGaugeThree>("AnalogGaugeThree", "Value", &AnalogGaugeThree::SetValue);
    // Unlike the other gauges, this one is bound through "Speed", not "Value".
    Gauge<Speedometer>("Speedometer", "Speed", &Speedometer::SetSpeed);
}

} // namespace vel::GaugeBindings
