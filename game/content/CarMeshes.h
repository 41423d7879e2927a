#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace vel
{

class Mesh;
class Material;
class Transform;
class WorldText;
struct VehicleDrivingData;

// The low-poly looks of the cars: a body drawn from its style's side profile, a darker
// greenhouse, and wheels with paintable rims. Meshes are made once per car and shared.
class CarMeshes
{
public:
    // Adds the body, cabin, lamps and plate renderers under aBody (the car's ride-height node
    // frame: x right, y up from the road, z forward). Answers the paintable body material.
    static std::shared_ptr<Material> AddBody(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint);
    // The body, cabin and unlit lamps only, for a copy that is only looked at (the showroom's
    // reflection). Answers the paintable body material.
    static std::shared_ptr<Material> AddLook(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint);
    // Adds a tyre and a rim to a wheel's spinning node. Answers the paintable rim material.
    static std::shared_ptr<Material> AddWheel(Transform* aAxis, const VehicleDrivingData& aData,
                                              const std::shared_ptr<Material>& aRim);
    // The plate labels that AddBody or AddLook put under aBody, back then front.
    static std::vector<Ref<WorldText>> Plates(Transform* aBody);
    static std::shared_ptr<Material> NewRimMaterial(const Color& aColor);
    // Makes every car's meshes and their coarse levels on a worker (a windowed run, under the
    // logo), so the showroom's cars are built without making them.
    static void Prepare();
    // Waits for that worker (before shutdown).
    static void FinishPreparing();
    // The car's default paint, from its place in the table.
    static Color DefaultPaint(int aIndex);
};

} // namespace vel
