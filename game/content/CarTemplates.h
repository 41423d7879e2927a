#pragma once

#include <string_view>

namespace vel
{

class GameObject;
struct VehicleDrivingData;

// The car templates: one object tree per catalogue car with the nodes the car's components use
// (collider, rotation pivots, wheels on camber nodes, skid positions, camera anchors, exhaust
// and side emitters, shadow, plate, sounds), registered under the car's key.
class CarTemplates
{
public:
    // Registers the 28 cars (a second call changes nothing).
    static void RegisterAll();
    // Builds one car in the active scene; null for an unknown key.
    static GameObject* Build(std::string_view aKey);
    static GameObject* Build(const VehicleDrivingData& aData);
    // The showroom's mirrored copy of a car, registered under its key + "Reflection": the car's
    // look upside down under a mirroring node, with the setup the garage carries tuning over to.
    static GameObject* BuildReflection(const VehicleDrivingData& aData);
};

} // namespace vel
