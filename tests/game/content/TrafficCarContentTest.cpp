#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/TrafficCarContent.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/TrafficCatalogue.h"
#include "support/EngineFixture.h"

namespace vel::test
{

class TrafficCarContentTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        TrafficCarContent::RegisterTemplates();
    }

    // The draws a car costs: one per material slot of each live renderer that has a mesh.
    static int Draws(GameObject& aCar)
    {
        int draws = 0;
        for (MeshRenderer* renderer : aCar.GetComponentsInChildren<MeshRenderer>())
        {
            const MeshFilter* filter = renderer->GetGameObject()->GetComponent<MeshFilter>();
            if (filter == nullptr || !filter->SharedMesh())
                continue;
            draws += std::min(static_cast<int>(renderer->SharedMaterials().size()),
                              filter->SharedMesh()->SubMeshCount());
        }
        return draws;
    }
};

// Forty cars on the road must stay cheap to draw: each model draws in two calls with its lamps
// dark or lit, and no two models share a body.
TEST_F(TrafficCarContentTest, EveryModelDrawsInTwoCallsAndLooksItsOwn)
{
    std::set<std::string> bodies;
    for (const TrafficCatalogue::Model& model : TrafficCatalogue::MODELS)
    {
        GameObject* car = Templates::Instantiate(std::string(model.Template), Vector3::Zero());
        ASSERT_NE(car, nullptr) << model.Template;
        auto* vehicle = car->GetComponent<AIVehicle>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_LE(Draws(*car), 2) << model.Template << " with its lamps off";
        vehicle->OpenLamps(true);
        EXPECT_LE(Draws(*car), 2) << model.Template << " with its lamps on";

        Transform* body = car->GetTransform()->Find("Body");
        ASSERT_NE(body, nullptr);
        const std::shared_ptr<Mesh>& mesh = body->GetGameObject()->GetComponent<MeshFilter>()->SharedMesh();
        ASSERT_NE(mesh, nullptr);
        std::string signature = std::to_string(mesh->Vertices().size()) + ":";
        for (std::size_t i = 0; i < mesh->Vertices().size(); i += 7)
            signature += std::to_string(static_cast<int>(mesh->Vertices()[i].y * 100)) + "," +
                         std::to_string(static_cast<int>(mesh->Colors()[i].r * 100)) + ";";
        EXPECT_TRUE(bodies.insert(signature).second) << model.Template << " looks like another model";
    }
}

// The lamp part of the body glows exactly while the car's lamps are on.
TEST_F(TrafficCarContentTest, LampsGlowWhileTheyAreOn)
{
    GameObject* car = Templates::Instantiate("VW_Golf_VII_2013", Vector3::Zero());
    ASSERT_NE(car, nullptr);
    auto* vehicle = car->GetComponent<AIVehicle>();
    auto* renderer = car->GetTransform()->Find("Body")->GetGameObject()->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    auto lampGlow = [&] { return renderer->SharedMaterials()[1]->GetFloat("_Intensity"); };
    vehicle->OpenLamps(false);
    EXPECT_FLOAT_EQ(lampGlow(), 0.0f);
    vehicle->OpenLamps(true);
    EXPECT_GT(lampGlow(), 0.5f);
    vehicle->OpenLamps(false);
    EXPECT_FLOAT_EQ(lampGlow(), 0.0f);
}

} // namespace vel::test

namespace vel::test
{

// The wheels turn inside the body's one mesh: each wheel vertex carries its hub (direction and
// distance from the mesh's origin), the body's vertices none, and the car's own body material
// takes the angle its wheel nodes are turned to.
TEST_F(TrafficCarContentTest, WheelsTurnInsideTheBodysMesh)
{
    for (const char* name : {"VW_Golf_VII_2013", "MB_Unimog_U5023_2013"})
    {
        GameObject* car = Templates::Instantiate(name, Vector3::Zero());
        ASSERT_NE(car, nullptr) << name;
        auto* renderer = car->GetTransform()->Find("Body")->GetGameObject()->GetComponent<MeshRenderer>();
        const Mesh& mesh =
            *car->GetTransform()->Find("Body")->GetGameObject()->GetComponent<MeshFilter>()->SharedMesh();
        ASSERT_EQ(mesh.Tangents().size(), mesh.Vertices().size()) << name;
        std::size_t wheel = 0;
        for (std::size_t i = 0; i < mesh.Vertices().size(); ++i)
        {
            const Vector4& t = mesh.Tangents()[i];
            if (t.w <= 0.0f)
                continue;
            ++wheel;
            const Vector3 hub = Vector3(t.x, t.y, t.z) * t.w;
            const Vector3& v = mesh.Vertices()[i];
            EXPECT_LT(std::hypot(v.y - hub.y, v.z - hub.z), 0.55f) << name << " vertex " << i;
        }
        EXPECT_GT(wheel, 0u) << name;
        EXPECT_LT(wheel, mesh.Vertices().size()) << name;

        // Two cars of a model draw with their own angles.
        GameObject* other = Templates::Instantiate(name, Vector3::Zero());
        const auto& otherBody = other->GetTransform()
                                    ->Find("Body")
                                    ->GetGameObject()
                                    ->GetComponent<MeshRenderer>()
                                    ->SharedMaterial();
        ASSERT_NE(renderer->SharedMaterial(), otherBody);
        Transform* front = car->GetTransform()->Find("Body/FrontWheels");
        ASSERT_NE(front, nullptr);
        front->SetLocalRotation(Quaternion::Euler(40.0f, 0.0f, 0.0f));
        Engine::Instance().Step(1.0 / 60.0);
        EXPECT_NEAR(renderer->SharedMaterial()->GetFloat("_WheelAngle"), 40.0f, 0.01f) << name;
        EXPECT_FLOAT_EQ(otherBody->GetFloat("_WheelAngle"), 0.0f) << name;
        // Lit lamps keep the car's own body material.
        car->GetComponent<AIVehicle>()->OpenLamps(true);
        EXPECT_NEAR(renderer->SharedMaterials()[0]->GetFloat("_WheelAngle"), 40.0f, 0.01f) << name;
    }
}

} // namespace vel::test
