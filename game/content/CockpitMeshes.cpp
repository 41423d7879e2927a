#include "game/content/CockpitMeshes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/content/MeshKit.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace vel
{

// The driver's side of the cabin seen from the seat: dashboard with two dials, the steering
// wheel on its own node (it turns with the steering), pillars and the roof's lining.
GameObject* CockpitMeshes::AddCockpit(Transform* aBody, const VehicleDrivingData& aData, float aFloor)
{
    const float h = aData.Height, w = aData.Width;
    const float driverX = -0.37f;
    const float dashY = aFloor + h * 0.56f;
    const float dashZ = 0.95f;
    const Color trim(0.09f, 0.09f, 0.1f);
    const Color lining(0.32f, 0.31f, 0.3f);
    MeshKit kit;
    kit.Box(Vector3(0.0f, dashY, dashZ), Vector3(w * 0.86f, h * 0.12f, 0.5f), trim);
    kit.Box(Vector3(driverX, dashY + h * 0.07f, dashZ - 0.12f), Vector3(0.5f, h * 0.05f, 0.22f), trim);
    for (const float x : {driverX - 0.12f, driverX + 0.12f})
    {
        kit.Cylinder(Vector3(x, dashY + h * 0.05f, dashZ - 0.24f), 0.055f, 0.02f, 16,
                     Color(0.85f, 0.85f, 0.8f), Vector3(90.0f, 0.0f, 0.0f));
        kit.Box(Vector3(x, dashY + h * 0.05f + 0.02f, dashZ - 0.255f), Vector3(0.01f, 0.045f, 0.01f),
                Color(0.9f, 0.15f, 0.1f));
    }
    for (const float side : {-1.0f, 1.0f})
        kit.Box(Vector3(side * w * 0.45f, aFloor + h * 0.8f, 0.8f), Vector3(0.07f, h * 0.45f, 0.07f), trim);
    kit.Box(Vector3(0.0f, aFloor + h * 0.99f, -0.3f), Vector3(w * 0.9f, 0.04f, 1.2f), lining);
    kit.Box(Vector3(0.0f, aFloor + h * 0.96f, 0.55f), Vector3(w * 0.9f, 0.08f, 0.1f), trim);
    kit.Box(Vector3(0.12f, aFloor + h * 0.32f, -0.1f), Vector3(0.25f, h * 0.35f, 0.9f), trim);
    GameObject* cockpit = GameObject::Create("Cockpit", aBody);
    MeshKit::Attach(*cockpit, kit.Build("Cockpit"));

    GameObject* wheel = GameObject::Create("SteeringWheel", cockpit->GetTransform());
    wheel->GetTransform()->SetLocalPosition(Vector3(driverX, dashY - h * 0.04f, dashZ - 0.45f));
    wheel->GetTransform()->SetLocalRotation(Quaternion::Euler(-25.0f, 0.0f, 0.0f));
    MeshKit rim;
    constexpr int SEGMENTS = 14;
    for (int i = 0; i < SEGMENTS; ++i)
    {
        const float a = 360.0f * static_cast<float>(i) / SEGMENTS;
        const float r = 0.18f;
        const float rad = a * 3.14159265f / 180.0f;
        rim.Cylinder(Vector3(std::cos(rad) * r, std::sin(rad) * r, 0.0f), 0.02f, 0.085f, 6, trim,
                     Vector3(0.0f, 0.0f, a));
    }
    rim.Box(Vector3(0.0f, -0.06f, 0.0f), Vector3(0.05f, 0.13f, 0.03f), trim);
    rim.Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.34f, 0.04f, 0.03f), trim);
    rim.Cylinder(Vector3::Zero(), 0.055f, 0.05f, 10, Color(0.15f, 0.15f, 0.16f), Vector3(90.0f, 0.0f, 0.0f));
    MeshKit::Attach(*wheel, rim.Build("SteeringWheel"));
    return cockpit;
}

} // namespace vel
