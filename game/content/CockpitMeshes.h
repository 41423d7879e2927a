#pragma once

namespace vel
{

class GameObject;
class Transform;
struct VehicleDrivingData;

// The cabin seen from the driver's seat, made by code for the inside view.
class CockpitMeshes
{
public:
    // Adds the cockpit under aBody (the car's ride-height node frame) at floor height aFloor;
    // answers its root object, named "Cockpit".
    static GameObject* AddCockpit(Transform* aBody, const VehicleDrivingData& aData, float aFloor);
};

} // namespace vel
