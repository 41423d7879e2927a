#pragma once

#include <memory>
#include <string>

namespace vel
{

class GameObject;
class Material;
class Texture;
class Transform;
struct CarBodyShape;
struct VehicleDrivingData;

// The cabin seen from the driver's seat, made by code for the inside view.
class CockpitMeshes
{
public:
    // The name of the cockpit's live mirror, under its root.
    static constexpr const char* MIRROR = "Mirror";

    // Adds the cockpit under aBody (the car's ride-height node frame) at floor height aFloor,
    // fitted to the body's shape, with the door mirrors in aPaint; answers its root object,
    // named "Cockpit". It closes the cabin round the seat by itself: doors, floor, dashboard,
    // pillars and lining.
    static GameObject* AddCockpit(Transform* aBody, const VehicleDrivingData& aData,
                                  const CarBodyShape& aShape, std::shared_ptr<Material> aPaint, float aFloor);
    // Paints a dashboard display's text: light digits centred on a dark glass.
    static void PaintDisplay(Texture& aTexture, const std::string& aText);
};

} // namespace vel
