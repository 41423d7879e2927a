/*
 * Drives a real race and checks that the car's look follows the road. The test presses the
 * throttle, steps until the car is under way, compares the cube map on its body and glass with
 * that of the road piece below, then takes a snapshot of the angles and looks for change 30 frames
 * later.
 */
#include "TrackSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/UIEventForwarder.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"
#include "game/world/road/RoadCubeMapInfo.h"
#include "game/world/traffic/AIVehicle.h"

#include <map>

namespace vel::test
{
namespace
{

class CarLookRace : public TrackSceneFixture
{
protected:
    // Null when the car has no child named Body; such cars are left out of the snapshot below.
    static std::shared_ptr<Material> BodyOf(AIVehicle& aCar)
    {
        Transform* body = aCar.GetTransform()->Find("Body");
        return body ? body->GetGameObject()->GetComponent<MeshRenderer>()->SharedMaterial() : nullptr;
    }
};

// A real race, stepped: the player's car reflects the road piece it drives on and the
// reflection turns as it goes; the traffic beside it turns its wheels.
TEST_F(CarLookRace, TheCarReflectsTheRoadAndTrafficWheelsTurn)
{
    Load(EModeType::eINFINITE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    Step(120, FRAME);

    const IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
    ASSERT_NE(car, nullptr);
    auto* look = car->GetTrasnform()->GetGameObject()->GetComponent<PlayerVehicleShaderAdjustment>();
    ASSERT_NE(look, nullptr);
    RoadCubeMapInfo* piece = look->CurrentCubeMapInfo();
    ASSERT_NE(piece, nullptr) << "no road piece under the car";
    ASSERT_TRUE(piece->GetCube());
    for (const auto& material : look->CubeMappedBodyMaterials)
        EXPECT_EQ(material->GetCubemap("_Cube"), look->CurrentCubeMap());
    EXPECT_EQ(look->Glass->GetCubemap("_CubeTex"), look->CurrentCubeMap());

    // Wheel angles before the wait, kept by car so that a car is compared with itself.
    std::map<AIVehicle*, float> angles;
    for (AIVehicle* traffic : Object::FindObjectsOfType<AIVehicle>())
        if (const auto body = BodyOf(*traffic))
            angles[traffic] = body->GetFloat("_WheelAngle");
    const float turn = look->CubemapXRotation();
    Step(30, FRAME);
    // Asks for more than one unit of turn, so rounding noise cannot pass for movement.
    EXPECT_GT(look->CubemapXRotation(), turn + 1.0f);
    int turning = 0;
    // Slow or standing cars need not turn their wheels, so they are skipped; one moving car with a
    // changed angle is enough.
    for (const auto& [traffic, angle] : angles)
        if (traffic->CurrentSpeed() > 1.0f && BodyOf(*traffic)->GetFloat("_WheelAngle") != angle)
            ++turning;
    EXPECT_GT(turning, 0) << "no traffic car turned its wheels";
}

} // namespace
} // namespace vel::test
