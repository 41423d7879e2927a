/*
 * Builds cars from their templates and inspects the finished node trees, without driving or
 * drawing them. One test builds straight from each row of the driving table, while the other two
 * register the templates first and then instantiate them by name, which is the order Instantiate
 * needs. Checks on pointers that later lines dereference use ASSERT, so a missing node ends that
 * test there, while the EXPECT checks let it go on and report further mismatches.
 */
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "game/content/CarTemplates.h"
#include "game/data/Config.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/ReflectionVehicleSetup.h"
#include "support/EngineFixture.h"

namespace vel::test
{

class CarTemplatesTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A new store for each test keeps preferences written by one test out of the next, and in
        // memory rather than on the machine.
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    }
};

// Every car carries the nodes its components use, and a body of its own.
TEST_F(CarTemplatesTest, EveryCarHasItsNodeTreeAndItsOwnBody)
{
    // Declared outside the loop because each car is compared with all the cars built before it.
    std::set<std::string> bodies;
    for (const VehicleDrivingData& data : VehicleDrivingTable())
    {
        GameObject* car = CarTemplates::Build(data);
        ASSERT_NE(car, nullptr) << data.Key;
        Transform* root = car->GetTransform();
        for (const char* node :
             {"MainCollider", "SteeringRotationPoint", "SteeringRotationPoint/LongitudalRotationPoint",
              "SteeringRotationPoint/LongitudalRotationPoint/LateralRotationPoint", "TopCamRefPos", "BackPos",
              "FrontLeftSkid", "RearRightSkid", "SideParticles/LeftParticles", "SideParticles/RightParticles",
              "Shadow", "Explosion", "SteeringRotationPoint/FrontLeftMount/FrontLeftCamber/FrontLeftAxis"})
            EXPECT_NE(root->Find(node), nullptr) << data.Key << " " << node;
        auto* controller = car->GetComponent<PlayerVehicleController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(controller->GetDriverTransform(), nullptr);
        EXPECT_NE(controller->GetHoodTransform(), nullptr);
        EXPECT_EQ(controller->GetMainCollider()->GetGameObject()->Layer(),
                  Config::Layers::PlayerVehicleLayer());
        Transform* body = root->Find("SteeringRotationPoint/LongitudalRotationPoint/LateralRotationPoint/"
                                     "RideHeight/Body/BodyMesh");
        ASSERT_NE(body, nullptr) << data.Key;
        const std::shared_ptr<Mesh>& mesh = body->GetGameObject()->GetComponent<MeshFilter>()->SharedMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_FALSE(mesh->Vertices().empty());
        // Coordinates are cut to whole hundredths, so 1.237 becomes 123. Bodies that differ by
        // less than that can give the same text and count as the same car.
        std::string signature;
        for (const Vector3& v : mesh->Vertices())
            signature += std::to_string(static_cast<int>(v.x * 100)) + "," +
                         std::to_string(static_cast<int>(v.y * 100)) + "," +
                         std::to_string(static_cast<int>(v.z * 100)) + ";";
        // insert reports false in second when the set already holds this signature, so the later
        // car of a matching pair is the one named.
        EXPECT_TRUE(bodies.insert(signature).second) << data.Key << " looks like another car";
    }
}

TEST_F(CarTemplatesTest, TemplatesAreRegisteredByCatalogueKey)
{
    CarTemplates::RegisterAll();
    // The repeated call is deliberate: registering twice must still leave a template that
    // instantiates.
    CarTemplates::RegisterAll();
    GameObject* car = Templates::Instantiate("AudiR8", Vector3(1.67f, 0.0f, 5.0f));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Name(), "AudiR8");
    EXPECT_NE(car->GetComponent<PlayerVehicleController>(), nullptr);
    EXPECT_EQ(CarTemplates::Build("NoSuchCar"), nullptr);
}

// The showroom's mirrored copy: registered under the car's key + "Reflection", hanging upside
// down, and a lowered car raises the copy's body by as much.
TEST_F(CarTemplatesTest, ReflectionHangsMirroredAndFollowsRideHeight)
{
    CarTemplates::RegisterAll();
    GameObject* copy = Templates::Instantiate("AudiR8Reflection", Vector3(0.5f, 0.0f, 0.0f));
    ASSERT_NE(copy, nullptr);
    auto* reflection = copy->GetComponent<ReflectionVehicleSetup>();
    ASSERT_NE(reflection, nullptr);
    Transform* rideHeight = copy->GetTransform()->Find("Mirror/RideHeight");
    ASSERT_NE(rideHeight, nullptr);
    Transform* body = rideHeight->Find("Body/BodyMesh");
    ASSERT_NE(body, nullptr);
    // A negative determinant means the body is truly mirrored. Merely rotating it upside down
    // would keep the determinant positive.
    EXPECT_LT(body->LocalToWorldMatrix().Determinant(), 0.0f);
    EXPECT_LT(body->TransformPoint(Vector3(0.0f, 1.0f, 0.0f)).y, 0.0f) << "the roof is under the floor";
    const float before = rideHeight->Position().y;
    reflection->SetRideHeightAdjusment(-35);
    // An adjustment of -35 must move the copy by +0.035, so one unit is a thousandth and the sign
    // turns over. Comparing with the height read before makes the starting height irrelevant.
    EXPECT_NEAR(rideHeight->Position().y - before, 0.035f, 1e-4f);
}

} // namespace vel::test
